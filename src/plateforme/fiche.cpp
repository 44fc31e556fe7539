#include "plateforme/fiche.h"

#include <QFontMetrics>
#include <QWidget>
#include <cmath>

namespace plateforme {

QFont PoliceFenetre() {
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPixelSize(13);
    return police;
}

double EchelleEcran() {
    return QFontMetrics(PoliceFenetre()).height() / 16.0;
}

namespace {

int Echelonne(int valeur, double echelle) {
    return static_cast<int>(std::lround(valeur * echelle));
}

void AdaptePolice(QWidget* w, double echelle) {
    if (!w->testAttribute(Qt::WA_SetFont))
        return;
    QFont police = w->font();
    if (police.pointSizeF() <= 0)
        return;
    police.setPixelSize(
        std::max(1, static_cast<int>(std::lround(police.pointSizeF() * 120.0 / 72.0 * echelle))));
    w->setFont(police);
}

} // namespace

void AdapteFiche(QWidget* racine, double echelle) {
    const QList<QWidget*> enfants = racine->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (echelle != 1.0) {
        for (QWidget* enfant : enfants) {
            const QRect g = enfant->geometry();
            enfant->setGeometry(Echelonne(g.x(), echelle), Echelonne(g.y(), echelle),
                                Echelonne(g.width(), echelle), Echelonne(g.height(), echelle));
        }
        racine->resize(Echelonne(racine->width(), echelle), Echelonne(racine->height(), echelle));
    }
    // After the geometry: a label sizes itself to its text in its new font, inherited or its own.
    AdaptePolice(racine, echelle);
    for (QWidget* enfant : enfants)
        AdaptePolice(enfant, echelle);
}

} // namespace plateforme
