#include "plateforme/garde.h"

#include <QString>

namespace plateforme {

void MontreEchec(const std::exception& e) {
    MontreErreur(QString::fromUtf8(e.what()));
}

void MontreEchecInconnu() {
    MontreErreur(QStringLiteral("Unknown failure"));
}

} // namespace plateforme
