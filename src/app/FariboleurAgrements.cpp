// SPDX-License-Identifier: GPL-3.0-or-later
#include "FariboleurAgrements.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "FariboleurMF.h"
#include "noyau/generateur.h"
#include "plateforme/controles/boutonrapide.h"
#include "plateforme/controles/etiquette.h"
#include "plateforme/controles/minuterie.h"
#include "plateforme/liste/listeboite.h"
#include "plateforme/memo/memosource.h"

#ifndef FARIBOLEUR_VERSION
#define FARIBOLEUR_VERSION "?"
#endif

namespace {

bool s_reglages = false;

// The stored form's place, frame included.
const QPoint PlaceInitiale(259, 141);

// The frame a window manager usually adds, until the real one is known.
const QMargins CadreSuppose(4, 24, 4, 4);

const QString CleGeometrie = QStringLiteral("fenetre/geometrie");
const QString CleMaximisee = QStringLiteral("fenetre/maximisee");
const QString CleMontre = QStringLiteral("parcours/montrer");
const QString CleSuit = QStringLiteral("parcours/suivre");

// The screen whose available area holds the middle of the title bar of a frame, or null.
QScreen* EcranDe(const QRect& cadre) {
    const QPoint titre(cadre.center().x(), cadre.top() + 8);
    for (QScreen* ecran : QGuiApplication::screens())
        if (ecran->availableGeometry().contains(titre))
            return ecran;
    return nullptr;
}

} // namespace

Agrements::Agrements(TFariboleurForm* fenetre) : QObject(fenetre), m_fenetre(fenetre) {
    // Files dropped anywhere on the window, the pane included (text dropped there is the pane's).
    fenetre->setAcceptDrops(true);
    fenetre->installEventFilter(this);
    fenetre->MemoSource->installEventFilter(this);
    fenetre->ResListe->viewport()->installEventFilter(this);
    QObject::connect(fenetre->MemoSource, &plateforme::MemoSource::MenuContextuelPret, this,
                     [this](QMenu* menu) { CompleteMenu(menu); });

    if (s_reglages) {
        const QSettings reglages(FichierReglages(), QSettings::IniFormat);
        m_montre = reglages.value(CleMontre, false).toBool();
        m_suit = reglages.value(CleSuit, false).toBool();
    }
    InstalleRaccourcis();
}

Agrements::~Agrements() = default;

void Agrements::ActiveReglages(bool actif) {
    s_reglages = actif;
}

QString Agrements::FichierReglages() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/fariboleur/fariboleur.conf");
}

void Agrements::InstalleRaccourcis() {
    TFariboleurForm* f = m_fenetre;
    // Desktop keys where one exists. Everything else is Alt and a letter of the command's name, never
    // S, Delete or F4 with any modifier: released in the list, those delete the selected word. So the
    // source is saved with Alt+T (texte), not Ctrl+S.
    m_raccourcis = {
        {QKeySequence(Qt::Key_F1), QStringLiteral("F1"), QCoreApplication::translate("Agrements", "Aide"),
         nullptr},
        {QKeySequence(Qt::CTRL | Qt::Key_O), QStringLiteral("Ctrl+O"),
         QCoreApplication::translate("Agrements", "Ouvrir un fichier (ou l'ajouter au texte)"), f->OuvreSBtn},
        {QKeySequence(Qt::ALT | Qt::Key_T), QStringLiteral("Alt+T"),
         QCoreApplication::translate("Agrements", "Sauver le texte source"), f->SauverSourceSBtn},
        {QKeySequence(Qt::ALT | Qt::Key_L), QStringLiteral("Alt+L"),
         QCoreApplication::translate("Agrements", "Sauver la liste des mots"), f->SauverMotsSBtn},
        {QKeySequence(Qt::Key_F5), QStringLiteral("F5"),
         QCoreApplication::translate("Agrements", "Fariboler"), f->FaribolerSBtn},
        {QKeySequence(Qt::Key_Escape), QCoreApplication::translate("Agrements", "Échap"),
         QCoreApplication::translate("Agrements", "Stopper le faribolage"), f->StopSBtn},
        {QKeySequence(Qt::ALT | Qt::Key_H), QStringLiteral("Alt+H"),
         QCoreApplication::translate("Agrements", "Position au hasard dans le texte"), f->HasardSBtn},
        {QKeySequence(Qt::ALT | Qt::Key_M), QStringLiteral("Alt+M"),
         QCoreApplication::translate("Agrements", "Mélanger les mots du texte"), f->MelangeSBtn},
        {QKeySequence(Qt::ALT | Qt::Key_A), QStringLiteral("Alt+A"),
         QCoreApplication::translate("Agrements", "Ajouter les mots sélectionnés au texte"),
         f->AjouterSourceSBtn},
        {QKeySequence(Qt::ALT | Qt::Key_X), QStringLiteral("Alt+X"),
         QCoreApplication::translate("Agrements", "Supprimer les mots sélectionnés (ou Suppr dans la liste)"),
         f->KillSBtn},
        {QKeySequence(Qt::ALT | Qt::Key_P), QStringLiteral("Alt+P"),
         QCoreApplication::translate("Agrements", "Purger la liste"), f->PurgeSBtn},
        {QKeySequence(Qt::ALT | Qt::Key_O), QStringLiteral("Alt+O"),
         QCoreApplication::translate("Agrements", "Options"), f->OptionsSBtn},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), QStringLiteral("Ctrl+Q"),
         QCoreApplication::translate("Agrements", "Quitter"), nullptr},
    };
    for (const Raccourci& r : m_raccourcis) {
        auto* raccourci = new QShortcut(r.touche, f);
        raccourci->setAutoRepeat(false);
        QAbstractButton* bouton = r.bouton;
        if (bouton != nullptr) {
            // The button's own click, at once, and only when the button is there to be clicked.
            QObject::connect(raccourci, &QShortcut::activated, bouton, [bouton] {
                if (bouton->isVisible() && bouton->isEnabled())
                    bouton->click();
            });
            const QString bulle = bouton->toolTip().isEmpty() ? bouton->accessibleName() : bouton->toolTip();
            bouton->setToolTip(QCoreApplication::translate("Agrements", "%1 (%2)").arg(bulle, r.texte));
        } else if (r.touche == QKeySequence(Qt::Key_F1)) {
            QObject::connect(raccourci, &QShortcut::activated, this, [this] { MontreAide(); });
        } else {
            QObject::connect(raccourci, &QShortcut::activated, f, [f] { f->close(); });
        }
    }
}

QRect Agrements::DansZone(const QRect& cadre, const QRect& zone) {
    const auto place = [](int debut, int taille, int zoneDebut, int zoneTaille) {
        if (taille >= zoneTaille)
            return zoneDebut;
        return std::clamp(debut, zoneDebut, zoneDebut + zoneTaille - taille);
    };
    return {place(cadre.x(), cadre.width(), zone.x(), zone.width()),
            place(cadre.y(), cadre.height(), zone.y(), zone.height()), cadre.width(), cadre.height()};
}

void Agrements::PlaceAuDemarrage() {
    TFariboleurForm* f = m_fenetre;
    QRect voulu(PlaceInitiale, f->size()); // frame top left, client size
    bool maximisee = false;
    if (s_reglages) {
        const QSettings reglages(FichierReglages(), QSettings::IniFormat);
        const QRect garde = reglages.value(CleGeometrie).toRect();
        if (garde.isValid() && EcranDe(QRect(garde.topLeft(), garde.size().grownBy(CadreSuppose))) != nullptr)
            voulu = garde;
        maximisee = reglages.value(CleMaximisee, false).toBool();
    }
    const QRect cadre(voulu.topLeft(), voulu.size().grownBy(CadreSuppose));
    QScreen* ecran = EcranDe(cadre);
    if (ecran == nullptr)
        ecran = QGuiApplication::screenAt(cadre.center());
    if (ecran == nullptr)
        ecran = f->screen();
    const QRect place = DansZone(cadre, ecran->availableGeometry());
    f->resize(voulu.size());
    f->move(place.topLeft());
    m_normale = QRect(place.topLeft(), voulu.size());
    if (maximisee)
        f->setWindowState(f->windowState() | Qt::WindowMaximized);
}

// Once shown, the frame is known: the window moves again if its frame crosses the available area.
void Agrements::Recale() {
    TFariboleurForm* f = m_fenetre;
    if (f->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect cadre = f->frameGeometry();
    QScreen* ecran = EcranDe(cadre);
    if (ecran == nullptr)
        ecran = f->screen();
    const QRect place = DansZone(cadre, ecran->availableGeometry());
    if (place.topLeft() != cadre.topLeft())
        f->move(place.topLeft());
}

void Agrements::Enregistre() {
    if (!s_reglages)
        return;
    QSettings reglages(FichierReglages(), QSettings::IniFormat);
    if (m_normale.isValid())
        reglages.setValue(CleGeometrie, m_normale);
    reglages.setValue(CleMaximisee, m_fenetre->isMaximized());
    reglages.setValue(CleMontre, m_montre);
    reglages.setValue(CleSuit, m_suit);
}

void Agrements::SetMontreParcours(bool montre) {
    m_montre = montre;
    if (!montre)
        m_fenetre->MemoSource->FixeMarques({}, plateforme::TexteMemo::Aucune);
    Enregistre();
}

void Agrements::SetSuitParcours(bool suit) {
    m_suit = suit;
    Enregistre();
}

void Agrements::CompleteMenu(QMenu* menu) {
    menu->addSeparator();
    QAction* montre = menu->addAction(QCoreApplication::translate("Agrements", "&Montrer le parcours"));
    montre->setCheckable(true);
    montre->setChecked(m_montre);
    QObject::connect(montre, &QAction::toggled, this, [this](bool oui) { SetMontreParcours(oui); });
    QAction* suit = menu->addAction(QCoreApplication::translate("Agrements", "Sui&vre le parcours"));
    suit->setCheckable(true);
    suit->setChecked(m_suit);
    QObject::connect(suit, &QAction::toggled, this, [this](bool oui) { SetSuitParcours(oui); });
}

void Agrements::ApresPas(const noyau::PasGenere& pas) {
    ApresPas(pas, pas.mot.size(), [](std::int32_t p) { return static_cast<std::size_t>(p - 1); });
}

void Agrements::ApresPas(const noyau::PasGenere& pas, std::size_t lettres,
                         const std::function<std::size_t(std::int32_t)>& octet) {
    if (!pas.construit)
        return;
    if (pas.aLister)
        m_premieres.try_emplace(std::string(pas.mot), pas.positions[0]);
    plateforme::MemoSource* memo = m_fenetre->MemoSource;
    if (m_montre) {
        std::vector<std::size_t> marques(lettres);
        for (std::size_t k = 0; k < marques.size(); ++k)
            marques[k] = octet(pas.positions[k]);
        std::sort(marques.begin(), marques.end());
        marques.erase(std::unique(marques.begin(), marques.end()), marques.end());
        memo->FixeMarques(std::move(marques), octet(pas.Position));
    }
    if (m_suit)
        memo->MontrePosition(octet(pas.Position));
}

std::int32_t Agrements::PremierePosition(const std::string& mot) const {
    const auto it = m_premieres.find(mot);
    return it == m_premieres.end() ? 0 : it->second;
}

QString Agrements::TexteAide() const {
    QString touches;
    for (const Raccourci& r : m_raccourcis)
        touches += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                       .arg(r.texte.toHtmlEscaped(), r.description.toHtmlEscaped());
    touches += QCoreApplication::translate(
        "Agrements", "<tr><td><b>Suppr, S, F4</b></td><td>dans la liste : supprimer le mot "
                     "sélectionné</td></tr>"
                     "<tr><td><b>Entrée</b></td><td>dans la liste : fariboler</td></tr>"
                     "<tr><td><b>Tab</b></td><td>passer d'une commande à l'autre</td></tr>");
    return QCoreApplication::translate(
               "Agrements",
               "<h3>Le Fariboleur 2, version %1</h3>"
               "<p>Le Fariboleur invente des mots en marchant dans un texte source :<br>"
               "de la lettre courante, il saute à la prochaine occurrence de la même lettre,<br>"
               "y prend la lettre qui la suit, et ainsi de suite jusqu'à un séparateur ;<br>"
               "chaque demi-seconde, un mot nouveau va dans la liste. Le menu du texte (clic droit) peut "
               "« Montrer le parcours ».</p>"
               "<table cellspacing=\"2\">%2</table>"
               "<p>Manuels : <code>man fariboleur</code> (la fenêtre) et <code>man fariboler</code> "
               "(la ligne de commande).<br>Réglages : <code>%3</code></p>"
               "<p>Logiciel libre, sous licence GNU GPL version 3 ou ultérieure, sans aucune garantie.</p>")
        .arg(QStringLiteral(FARIBOLEUR_VERSION), touches,
             QDir::toNativeSeparators(FichierReglages()).toHtmlEscaped());
}

void Agrements::MontreAide() {
    QDialog boite(m_fenetre);
    boite.setObjectName(QStringLiteral("BoiteAide"));
    boite.setWindowTitle(QCoreApplication::translate("Agrements", "Aide – Le Fariboleur 2"));
    auto* texte = new QLabel(TexteAide(), &boite);
    texte->setTextFormat(Qt::RichText);
    texte->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, &boite);
    boutons->button(QDialogButtonBox::Close)->setText(QCoreApplication::translate("Agrements", "Fermer"));
    QObject::connect(boutons, &QDialogButtonBox::rejected, &boite, &QDialog::reject);
    auto* disposition = new QVBoxLayout(&boite);
    disposition->addWidget(texte);
    disposition->addWidget(boutons);
    disposition->setSizeConstraint(QLayout::SetFixedSize);
    boutons->button(QDialogButtonBox::Close)->setFocus();
    boite.exec();
}

bool Agrements::DepotFichier(QEvent* e) {
    auto* depot = static_cast<QDropEvent*>(e);
    const QMimeData* donnees = depot->mimeData();
    if (donnees == nullptr || !donnees->hasUrls())
        return false;
    // One text at a time, as the open dialog gives: the first file dropped, the others left.
    const QList<QUrl> urls = donnees->urls();
    const auto local = std::find_if(urls.begin(), urls.end(), [](const QUrl& u) { return u.isLocalFile(); });
    // The open command is there only while idle, as its button.
    if (local == urls.end() || !m_fenetre->OuvreSBtn->isVisible()) {
        depot->ignore();
        return true;
    }
    depot->setDropAction(Qt::CopyAction);
    depot->accept();
    if (e->type() == QEvent::Drop) {
        const QString nom = local->toLocalFile();
        m_fenetre->activateWindow();
        // After the drop has returned to its source: the open command may ask its question.
        QTimer::singleShot(0, m_fenetre, [f = m_fenetre, nom] { f->OuvreAuDemarrage(nom); });
    }
    return true;
}

bool Agrements::eventFilter(QObject* objet, QEvent* e) {
    TFariboleurForm* f = m_fenetre;
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (objet == f || objet == f->MemoSource)
            return DepotFichier(e);
        break;
    case QEvent::ToolTip:
        if (objet == f->ResListe->viewport()) {
            auto* aide = static_cast<QHelpEvent*>(e);
            const QModelIndex index = f->ResListe->indexAt(aide->pos());
            if (!index.isValid())
                break;
            const std::string mot(f->ResListe->Item(index.row()));
            const std::int32_t position = PremierePosition(mot);
            if (position == 0)
                break;
            QToolTip::showText(
                aide->globalPos(),
                QCoreApplication::translate("Agrements", "Trouvé d'abord à la position %1").arg(position),
                f->ResListe->viewport(), f->ResListe->visualRect(index));
            return true;
        }
        break;
    case QEvent::Show:
        if (objet == f && !m_place) {
            m_place = true;
            QTimer::singleShot(0, this, [this] { Recale(); });
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (objet == f &&
            !(f->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            m_normale = QRect(f->pos(), f->size());
        break;
    case QEvent::Close:
        if (objet == f)
            Enregistre();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objet, e);
}
