// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/fiche.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>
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

QFont PoliceFenetre(const QScreen* ecran) {
    ecran = Ecran(ecran);
    const int hauteur = HauteurTexte(ecran);
    const double ratio = Ratio(ecran);
    const FamillesFenetre& familles = Familles();
    if (hauteur == HauteurBitmap && ratio == 1.0 && Existe(familles.bitmap)) {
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

QSize AdapteFiche(QWidget* racine, const QScreen* ecran) {
    ecran = Ecran(ecran);
    const double echelle = EchelleEcran(ecran);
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
    for (QWidget* enfant : enfants) {
        const QRect g = enfant->property(ProprieteGeometrie).toRect();
        enfant->setGeometry(Echelonne(g.x(), echelle), Echelonne(g.y(), echelle),
                            Echelonne(g.width(), echelle), Echelonne(g.height(), echelle));
    }
    const QSize stockee = racine->property(ProprieteGeometrie).toRect().size();
    const QSize taille(Echelonne(stockee.width(), echelle), Echelonne(stockee.height(), echelle));
    racine->resize(taille);

    // After the geometry: a label sizes itself to its text in its new font, inherited or its own. The
    // stored window family becomes the screen's window font; any other keeps its family, in pixels.
    const QFont fenetre = PoliceFenetre(ecran);
    for (QWidget* w : tous) {
        const QVariant stockee = w->property(ProprietePolice);
        if (!stockee.isValid())
            continue;
        const QFont origine = stockee.value<QFont>();
        QFont police;
        if (origine.family() == QLatin1String("MS Sans Serif")) {
            police = fenetre;
            police.setBold(origine.bold());
        } else if (origine.pointSizeF() > 0) {
            police = origine;
            police.setPixelSize(std::max(1, Echelonne(120, origine.pointSizeF() / 72.0 * echelle)));
        } else {
            continue;
        }
        w->setFont(police);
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
        if (objet == m_fenetre && (e->type() == QEvent::WinIdChange || e->type() == QEvent::Show))
            Relie();
        return false;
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
    QPointer<QWindow> m_relie;
    QMetaObject::Connection m_dpi;
};

} // namespace

void SuitEcran(QWidget* fenetre, std::function<void()> quand) {
    new SuiviEcran(fenetre, std::move(quand));
}

} // namespace plateforme
