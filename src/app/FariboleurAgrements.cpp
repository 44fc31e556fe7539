// SPDX-License-Identifier: GPL-3.0-or-later
#include "FariboleurAgrements.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "FariboleurMF.h"
#include "noyau/generateur.h"
#include "plateforme/boites/dialoguefichier.h"
#include "plateforme/boites/garde.h"
#include "plateforme/controles/accescontroles.h"
#include "plateforme/controles/boutonrapide.h"
#include "plateforme/controles/etiquette.h"
#include "plateforme/controles/minuterie.h"
#include "plateforme/fiche.h"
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
constexpr QMargins CadreSuppose = plateforme::CadreUsuel;

const QString CleGeometrie = QStringLiteral("fenetre/geometrie");
const QString CleMaximisee = QStringLiteral("fenetre/maximisee");
const QString CleMontre = QStringLiteral("parcours/montrer");
const QString CleSuit = QStringLiteral("parcours/suivre");
const QString CleSeparateurs = QStringLiteral("mots/separateursUnicode");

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
        m_separateursUnicode = reglages.value(CleSeparateurs, false).toBool();
    }
    InstalleRaccourcis();
    // Each label tells assistive technologies which value it names.
    fenetre->Label5->SetPour(fenetre->FichierEnCours);
    fenetre->MotsTrouves->SetPour(fenetre->NbMotsLbl);
    fenetre->Label4->SetPour(fenetre->PositionLbl);
    fenetre->Lable6->SetPour(fenetre->LettreLbl);
    // Quitting may ask for both saves in a row: each dialog says which one it is.
    fenetre->SaveSource->SetTitre(tr("Enregistrer le texte source"));
    fenetre->SaveRes->SetTitre(tr("Enregistrer la liste des mots"));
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
        {QKeySequence(Qt::Key_F1), QStringLiteral("F1"), tr("Aide"), nullptr, [this] { MontreAide(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_O), QStringLiteral("Ctrl+O"),
         tr("Ouvrir un fichier (ou l'ajouter au texte)"), f->OuvreSBtn},
        {QKeySequence(Qt::ALT | Qt::Key_T), QStringLiteral("Alt+T"), tr("Sauver le texte source"),
         f->SauverSourceSBtn},
        {QKeySequence(Qt::ALT | Qt::Key_L), QStringLiteral("Alt+L"), tr("Sauver la liste des mots"),
         f->SauverMotsSBtn},
        {QKeySequence(Qt::Key_F5), QStringLiteral("F5"), tr("Fariboler"), f->FaribolerSBtn},
        {QKeySequence(Qt::Key_Escape), tr("Échap"), tr("Stopper le faribolage"), f->StopSBtn},
        {QKeySequence(Qt::ALT | Qt::Key_H), QStringLiteral("Alt+H"), tr("Position au hasard dans le texte"),
         f->HasardSBtn},
        {QKeySequence(Qt::ALT | Qt::Key_M), QStringLiteral("Alt+M"), tr("Mélanger les mots du texte"),
         f->MelangeSBtn},
        {QKeySequence(Qt::ALT | Qt::Key_A), QStringLiteral("Alt+A"),
         tr("Ajouter les mots sélectionnés au texte"), f->AjouterSourceSBtn},
        {QKeySequence(Qt::ALT | Qt::Key_X), QStringLiteral("Alt+X"),
         tr("Supprimer les mots sélectionnés (ou Suppr dans la liste)"), f->KillSBtn},
        {QKeySequence(Qt::ALT | Qt::Key_P), QStringLiteral("Alt+P"), tr("Purger la liste"), f->PurgeSBtn},
        {QKeySequence(Qt::ALT | Qt::Key_O), QStringLiteral("Alt+O"), tr("Options"), f->OptionsSBtn},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), QStringLiteral("Ctrl+Z"),
         tr("Annuler la dernière modification, du texte ou de la liste"), nullptr,
         [this] { AnnuleDernier(); }},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), tr("Ctrl+Maj+Z"), tr("Rétablir ce qui a été annulé"),
         nullptr, [this] { RetablitDernier(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QStringLiteral("Ctrl+Y"), tr("Rétablir ce qui a été annulé"),
         nullptr, [this] { RetablitDernier(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), QStringLiteral("Ctrl+Q"), tr("Quitter"), nullptr,
         [f] { f->close(); }},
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
            plateforme::FixeToucheAccessible(bouton, r.touche.toString(QKeySequence::NativeText));
            const QString bulle = bouton->toolTip().isEmpty() ? bouton->accessibleName() : bouton->toolTip();
            bouton->setToolTip(tr("%1 (%2)").arg(bulle, r.texte));
        } else {
            QObject::connect(raccourci, &QShortcut::activated, this, r.action);
        }
    }
    // The pane and the list take these keys before any window shortcut: they are routed here instead.
    f->ResListe->installEventFilter(this);
    // A word chosen in the list, while idle, shows where it was first found; an emptied list forgets.
    QObject::connect(f->ResListe->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        const std::int32_t i = m_fenetre->ResListe->ItemIndex();
        if (i >= 0 && !m_fenetre->ZeTimer->Enabled())
            MontrePremierePlace(std::string(m_fenetre->ResListe->Item(i)));
    });
    QObject::connect(f->ResListe, &plateforme::ListeBoite::MotsChanges, this, [this] {
        if (m_fenetre->ResListe->Count() == 0)
            m_premieres.clear();
    });
}

bool Agrements::ToucheAnnulation(QObject* objet, QEvent* e) {
    TFariboleurForm* f = m_fenetre;
    if (objet != f->MemoSource && objet != f->ResListe)
        return false;
    auto* touche = static_cast<QKeyEvent*>(e);
    const auto mods = touche->modifiers() & ~Qt::KeypadModifier;
    const bool annule = touche->matches(QKeySequence::Undo);
    const bool retablit =
        touche->matches(QKeySequence::Redo) || (touche->key() == Qt::Key_Y && mods == Qt::ControlModifier);
    if (!annule && !retablit)
        return false;
    touche->accept();
    if (e->type() == QEvent::KeyPress) {
        if (annule)
            AnnuleDernier();
        else
            RetablitDernier();
    }
    return true;
}

void Agrements::AnnuleDernier() {
    plateforme::MemoSource* memo = m_fenetre->MemoSource;
    plateforme::ListeBoite* liste = m_fenetre->ResListe;
    const std::uint64_t texte = memo->RangAnnulation();
    const std::uint64_t mots = liste->RangAnnulation();
    if (texte == 0 && mots == 0)
        return;
    plateforme::Garde([&] {
        if (texte > mots)
            memo->undo();
        else
            liste->Annule();
    });
}

void Agrements::RetablitDernier() {
    plateforme::MemoSource* memo = m_fenetre->MemoSource;
    plateforme::ListeBoite* liste = m_fenetre->ResListe;
    // Undone most recent first, the steps come back oldest first: the lower rank.
    const std::uint64_t texte = memo->RangRetablissement();
    const std::uint64_t mots = liste->RangRetablissement();
    if (texte == 0 && mots == 0)
        return;
    plateforme::Garde([&] {
        if (mots == 0 || (texte != 0 && texte < mots))
            memo->redo();
        else
            liste->Retablit();
    });
}

QRect Agrements::DansZone(const QRect& cadre, const QRect& zone) {
    return plateforme::DansZone(cadre, zone);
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
    const QSize taille = place.size().shrunkBy(CadreSuppose);
    f->resize(taille);
    f->move(place.topLeft());
    m_normale = QRect(place.topLeft(), taille);
    m_voulue = voulu.size();
    if (maximisee)
        f->setWindowState(f->windowState() | Qt::WindowMaximized);
}

// Once shown, the frame is known: the window moves again if its frame crosses the available area.
void Agrements::Recale() {
    TFariboleurForm* f = m_fenetre;
    if (f->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    QScreen* ecran = EcranDe(f->frameGeometry());
    if (ecran == nullptr)
        ecran = f->screen();
    // The size asked for at the start, as far as the screen has room for it with the real frame.
    const QMargins bord = plateforme::CadreDe(f);
    const QSize taille = m_voulue.boundedTo(ecran->availableGeometry().size().shrunkBy(bord));
    if (m_voulue.isValid() && f->size() != taille)
        f->resize(taille);
    const QRect cadre = f->geometry().marginsAdded(bord);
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
    reglages.setValue(CleSeparateurs, m_separateursUnicode);
}

void Agrements::SetSeparateursUnicode(bool unicode) {
    m_separateursUnicode = unicode;
    Enregistre();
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
    QAction* montre = menu->addAction(tr("&Montrer le parcours"));
    montre->setCheckable(true);
    montre->setChecked(m_montre);
    QObject::connect(montre, &QAction::toggled, this, [this](bool oui) { SetMontreParcours(oui); });
    QAction* suit = menu->addAction(tr("Sui&vre le parcours"));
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
    plateforme::MemoSource* memo = m_fenetre->MemoSource;
    std::vector<std::size_t> marques(lettres);
    for (std::size_t k = 0; k < marques.size(); ++k)
        marques[k] = octet(pas.positions[k]);
    std::sort(marques.begin(), marques.end());
    marques.erase(std::unique(marques.begin(), marques.end()), marques.end());
    if (pas.aLister) {
        // A place found in an earlier text, or before the list was purged, gives way to this one.
        PremierePlace& place = m_premieres[std::string(pas.mot)];
        if (place.position == 0 || place.version != memo->Version())
            place = {pas.positions[0], marques, memo->Version()};
    }
    if (m_montre)
        memo->FixeMarques(std::move(marques), octet(pas.Position));
    if (m_suit)
        memo->MontrePosition(octet(pas.Position));
}

const Agrements::PremierePlace* Agrements::Premiere(const std::string& mot) const {
    const auto it = m_premieres.find(mot);
    if (it == m_premieres.end() || it->second.version != m_fenetre->MemoSource->Version())
        return nullptr;
    return &it->second;
}

std::int32_t Agrements::PremierePosition(const std::string& mot) const {
    const PremierePlace* place = Premiere(mot);
    return place ? place->position : 0;
}

void Agrements::MontrePremierePlace(const std::string& mot) {
    const PremierePlace* place = Premiere(mot);
    if (!m_montre || place == nullptr || place->lettres.empty())
        return;
    plateforme::MemoSource* memo = m_fenetre->MemoSource;
    const std::size_t debut = *std::min_element(place->lettres.begin(), place->lettres.end());
    memo->FixeMarques(place->lettres, debut);
    memo->MontrePosition(debut);
}

QString Agrements::TexteAide() const {
    // The keys stand in a column of their own, a gap away from what they do.
    const auto ligne = [](const QString& touche, const QString& description) {
        return QStringLiteral("<tr><td style=\"padding-right: 16px\"><b>%1</b></td><td>%2</td></tr>")
            .arg(touche.toHtmlEscaped(), description.toHtmlEscaped());
    };
    QString touches;
    for (const Raccourci& r : m_raccourcis)
        touches += ligne(r.texte, r.description);
    touches += ligne(tr("Suppr, S, F4"), tr("dans la liste : supprimer le mot sélectionné"));
    touches += ligne(tr("Entrée"), tr("dans la liste : fariboler"));
    touches += ligne(tr("Tab, Maj+Tab"), tr("passer d'une commande à l'autre"));
    touches += ligne(tr("Espace"), tr("sur un bouton : l'actionner"));
    return tr("<h3>Le Fariboleur 2, version %1</h3>"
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
    boite.setWindowTitle(tr("Aide – Le Fariboleur 2"));
    auto* texte = new QLabel(TexteAide());
    texte->setTextFormat(Qt::RichText);
    texte->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texte->setContentsMargins(4, 4, 4, 4);
    const QSize naturelle = texte->sizeHint();
    // On a small screen the text wraps to the box and scrolls in it; Fermer stays in reach.
    texte->setWordWrap(true);
    auto* defilement = new QScrollArea(&boite);
    defilement->setObjectName(QStringLiteral("defilement"));
    defilement->setWidget(texte);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, &boite);
    boutons->button(QDialogButtonBox::Close)->setText(tr("Fermer"));
    QObject::connect(boutons, &QDialogButtonBox::rejected, &boite, &QDialog::reject);
    auto* disposition = new QVBoxLayout(&boite);
    disposition->addWidget(defilement, 1);
    disposition->addWidget(boutons);
    const QMargins marges = disposition->contentsMargins();
    const QSize voulue(naturelle.width() + marges.left() + marges.right() +
                           boite.style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                       naturelle.height() + marges.top() + marges.bottom() + disposition->spacing() +
                           boutons->sizeHint().height());
    boite.resize(voulue.boundedTo(plateforme::ZoneClient(&boite, m_fenetre->screen())));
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
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        if (ToucheAnnulation(objet, e))
            return true;
        break;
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
            QToolTip::showText(aide->globalPos(), tr("Trouvé d'abord à la position %1").arg(position),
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
        // Framed by the window manager only now: the window fits the screen with its real frame.
        if (objet == f && m_place && plateforme::CadreDe(f) != m_cadre) {
            m_cadre = plateforme::CadreDe(f);
            QTimer::singleShot(0, this, [this] { Recale(); });
        }
        [[fallthrough]];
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
