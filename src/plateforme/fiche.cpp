// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/fiche.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace plateforme {

namespace {

constexpr int HauteurBitmap = 13;
// A line of captions, and its width in the 13-pixel strike: the twin is sized to match it.
constexpr const char16_t* Echantillon =
    u"Taille minimale des mots : Ouvrir, Sauver, Ajouter, Purger, Annuler, Fichier source, Mots trouvés";
constexpr double LargeurEchantillon = 447.0;

constexpr const char* ProprieteGeometrie = "plateforme_geometrieStockee";
constexpr const char* ProprietePolice = "plateforme_policeStockee";
constexpr const char* ProprieteEchelle = "plateforme_echelle";

FamillesFenetre& Familles() {
    static FamillesFenetre familles;
    return familles;
}

bool Existe(const QString& famille) {
    return !famille.isEmpty() &&
           QFontInfo(QFont(famille)).family().compare(famille, Qt::CaseInsensitive) == 0;
}

const QScreen* Ecran(const QScreen* ecran) {
    return ecran ? ecran : QGuiApplication::primaryScreen();
}

double Ratio(const QScreen* ecran) {
    return ecran ? ecran->devicePixelRatio() : 1.0;
}

double Dpi(const QScreen* ecran) {
    return ecran ? ecran->logicalDotsPerInchY() : 96.0;
}

int Echelonne(int valeur, double echelle) {
    return static_cast<int>(std::lround(valeur * echelle));
}

} // namespace

void FixeFamillesFenetre(const FamillesFenetre& familles) {
    Familles() = familles;
}

int HauteurTexte(const QScreen* ecran) {
    ecran = Ecran(ecran);
    return static_cast<int>(std::lround(HauteurBitmap * Dpi(ecran) / 96.0 * Ratio(ecran)));
}

QFont PoliceFenetre(const QScreen* ecran, double reduction) {
    ecran = Ecran(ecran);
    const double hauteur = HauteurTexte(ecran) * reduction;
    const double ratio = Ratio(ecran);
    const FamillesFenetre& familles = Familles();
    if (reduction >= 1.0 && HauteurTexte(ecran) == HauteurBitmap && ratio == 1.0 && Existe(familles.bitmap)) {
        QFont police(familles.bitmap);
        police.setPixelSize(HauteurBitmap);
        return police;
    }
    QFont police = Existe(familles.vectorielle) ? QFont(familles.vectorielle)
                                                : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    police.setStyleHint(QFont::SansSerif);
    police.setStyleStrategy(QFont::PreferOutline);
    police.setPixelSize(100);
    const double largeur = QFontMetricsF(police).horizontalAdvance(QString::fromUtf16(Echantillon));
    // In device-independent pixels; points are read at the screen's logical resolution.
    const double taille = 100.0 * LargeurEchantillon / largeur * hauteur / HauteurBitmap / ratio;
    police.setPointSizeF(taille * 72.0 / Dpi(ecran));
    return police;
}

double EchelleEcran(const QScreen* ecran) {
    ecran = Ecran(ecran);
    return HauteurTexte(ecran) / Ratio(ecran) / 16.0;
}

QMargins CadreDe(const QWidget* fenetre) {
    const QWindow* w = fenetre ? fenetre->windowHandle() : nullptr;
    if (w == nullptr || !w->isVisible())
        return CadreUsuel;
    const QMargins cadre = w->frameMargins();
    // Before the window manager has framed it, a window reports none.
    return cadre.isNull() && !(w->flags() & Qt::FramelessWindowHint) ? CadreUsuel : cadre;
}

QSize ZoneClient(const QWidget* fenetre, const QScreen* ecran) {
    ecran = Ecran(ecran);
    const QSize zone = ecran ? ecran->availableGeometry().size() : QSize(640, 480);
    return zone.shrunkBy(CadreDe(fenetre)).expandedTo(QSize(1, 1));
}

double EchelleFiche(const QWidget* racine) {
    const QVariant echelle = racine->property(ProprieteEchelle);
    return echelle.isValid() ? echelle.toDouble() : EchelleEcran(racine->screen());
}

QSize AdapteFiche(QWidget* racine, const QScreen* ecran, const QWidget* fenetre) {
    ecran = Ecran(ecran);
    const QList<QWidget*> enfants = racine->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QList<QWidget*> tous{racine};
    tous.append(enfants);
    // The stored form is kept on the widgets, so that another screen starts again from it.
    for (QWidget* w : tous) {
        if (!w->property(ProprieteGeometrie).isValid())
            w->setProperty(ProprieteGeometrie, w->geometry());
        if (!w->property(ProprietePolice).isValid() && w->testAttribute(Qt::WA_SetFont))
            w->setProperty(ProprietePolice, w->font());
    }
    const QSize forme = racine->property(ProprieteGeometrie).toRect().size();
    double reduction = 1.0;
    if (fenetre != nullptr && !forme.isEmpty()) {
        // The largest scale at which the whole form is within reach on this screen.
        const double echelle = EchelleEcran(ecran);
        const QSize zone = ZoneClient(fenetre, ecran);
        reduction = std::min(
            {1.0, zone.width() / (forme.width() * echelle), zone.height() / (forme.height() * echelle)});
    }
    const double echelle = EchelleEcran(ecran) * reduction;
    racine->setProperty(ProprieteEchelle, echelle);
    // Glyphs shrink with the form, in the controls that offer it.
    for (QWidget* w : enfants) {
        if (w->metaObject()->indexOfProperty("reduction") >= 0)
            w->setProperty("reduction", reduction);
    }
    for (QWidget* enfant : enfants) {
        const QRect g = enfant->property(ProprieteGeometrie).toRect();
        enfant->setGeometry(Echelonne(g.x(), echelle), Echelonne(g.y(), echelle),
                            Echelonne(g.width(), echelle), Echelonne(g.height(), echelle));
    }
    const QSize taille(Echelonne(forme.width(), echelle), Echelonne(forme.height(), echelle));
    racine->resize(taille);

    // After the geometry: a label sizes itself to its text in its new font, inherited or its own. The
    // stored window family becomes the screen's window font; any other keeps its family, in pixels.
    const QFont policeFenetre = PoliceFenetre(ecran, reduction);
    for (QWidget* w : tous) {
        const QVariant stockee = w->property(ProprietePolice);
        if (!stockee.isValid())
            continue;
        const QFont origine = stockee.value<QFont>();
        QFont police;
        if (origine.family() == QLatin1String("MS Sans Serif")) {
            police = policeFenetre;
            police.setBold(origine.bold());
        } else if (origine.pointSizeF() > 0) {
            police = origine;
            police.setPixelSize(std::max(1, Echelonne(120, origine.pointSizeF() / 72.0 * echelle)));
        } else {
            continue;
        }
        w->setFont(police);
    }
    // A font set again unchanged sends no event: the controls that size themselves to their text
    // (labels) are told anyway, since their stored size has just been given back to them.
    for (QWidget* w : enfants) {
        QEvent changement(QEvent::FontChange);
        QCoreApplication::sendEvent(w, &changement);
    }
    return taille;
}

namespace {

// Follows the window's screen once the window exists.
class SuiviEcran : public QObject {
public:
    SuiviEcran(QWidget* fenetre, std::function<void()> quand)
        : QObject(fenetre), m_fenetre(fenetre), m_quand(std::move(quand)) {
        fenetre->installEventFilter(this);
        Relie();
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (objet != m_fenetre)
            return false;
        if (e->type() == QEvent::WinIdChange || e->type() == QEvent::Show)
            Relie();
        // The frame is known once the window manager has framed the window: a form that had to shrink
        // for a supposed frame is drawn again for the real one.
        if (e->type() == QEvent::Move)
            SuitCadre();
        else if (e->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] { SuitCadre(); });
        return false;
    }

    void SuitCadre() {
        if (CadreDe(m_fenetre) == m_cadre)
            return;
        m_cadre = CadreDe(m_fenetre);
        m_quand();
    }

private:
    void Relie() {
        QWindow* fenetre = m_fenetre->windowHandle();
        if (fenetre == nullptr || fenetre == m_relie)
            return;
        m_relie = fenetre;
        connect(fenetre, &QWindow::screenChanged, this, [this](QScreen* ecran) {
            RelieEcran(ecran);
            m_quand();
        });
        RelieEcran(fenetre->screen());
    }

    void RelieEcran(QScreen* ecran) {
        disconnect(m_dpi);
        if (ecran)
            m_dpi = connect(ecran, &QScreen::logicalDotsPerInchChanged, this, [this] { m_quand(); });
    }

    QWidget* m_fenetre;
    std::function<void()> m_quand;
    QMargins m_cadre = CadreUsuel;
    QPointer<QWindow> m_relie;
    QMetaObject::Connection m_dpi;
};

} // namespace

void SuitEcran(QWidget* fenetre, std::function<void()> quand) {
    new SuiviEcran(fenetre, std::move(quand));
}

QRect DansZone(const QRect& cadre, const QRect& zone) {
    const auto place = [](int debut, int taille, int zoneDebut, int zoneTaille) {
        if (taille >= zoneTaille)
            return zoneDebut;
        return std::clamp(debut, zoneDebut, zoneDebut + zoneTaille - taille);
    };
    return {place(cadre.x(), cadre.width(), zone.x(), zone.width()),
            place(cadre.y(), cadre.height(), zone.y(), zone.height()), std::min(cadre.width(), zone.width()),
            std::min(cadre.height(), zone.height())};
}

namespace {

// Brings every window and dialog, as it is shown, inside the available area of its screen.
class GardeDansEcran : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() != QEvent::Show || !objet->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(objet);
        const Qt::WindowType genre = w->windowType();
        if (!w->isWindow() || (genre != Qt::Window && genre != Qt::Dialog) ||
            (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return false;
        const QScreen* ecran = w->screen();
        if (ecran == nullptr)
            return false;
        const QMargins bord = CadreDe(w);
        const QRect cadre = w->geometry().marginsAdded(bord);
        const QRect place = DansZone(cadre, ecran->availableGeometry());
        if (place.size() != cadre.size())
            w->resize(place.size().shrunkBy(bord).expandedTo(QSize(1, 1)));
        if (place.topLeft() != cadre.topLeft())
            w->move(place.topLeft());
        return false;
    }
};

} // namespace

void GardeFenetresDansEcran(QApplication& app) {
    static QPointer<GardeDansEcran> garde;
    if (garde)
        return;
    garde = new GardeDansEcran(&app);
    app.installEventFilter(garde);
}

} // namespace plateforme
