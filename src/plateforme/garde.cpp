/*
 * Turns a caught exception, or a fixed text for other failures, into a MontreErreur message,
 * reading what() as UTF-8.
 */
#include "plateforme/garde.h"

#include <QString>

namespace plateforme {

void MontreEchec(const std::exception& e) {
    MontreErreur(QString::fromUtf8(e.what()));
}

void MontreManqueMemoire() {
    MontreErreur(QStringLiteral("Out of memory"));
}

void MontreEchecInconnu() {
    MontreErreur(QStringLiteral("Unknown failure"));
}

} // namespace plateforme
