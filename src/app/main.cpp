// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QTranslator>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "Demarrage.h"
#include "FariboleurAgrements.h"
#include "FariboleurMF.h"
#include "Recuperation.h"
#include "plateforme/application.h"
#include "plateforme/texte/nomfichier.h"

namespace {

constexpr int SortieUsage = 2;

constexpr const char* TexteAide = QT_TRANSLATE_NOOP(
    "fariboleur",
    "Usage : fariboleur [FICHIER]\n"
    "\n"
    "Ouvre la fenêtre du Fariboleur, qui invente des mots à partir d'un texte source. Avec FICHIER,\n"
    "ouvre ce fichier au démarrage, comme le bouton d'ouverture.\n"
    "\n"
    "Options :\n"
    "  -h, --help    affiche cette aide\n"
    "  --version     affiche la version\n"
    "  --            termine les options (pour un fichier dont le nom commence par un tiret)\n");

// The command line is read before the application exists: its texts are translated directly, in UTF-8.
std::string Traduit(const char* texte) {
    const QString t = plateforme::Traduction().translate("fariboleur", texte);
    return t.isEmpty() ? std::string(texte) : t.toStdString();
}

// The model's "%1" replaced by the bytes of a name as they were typed.
std::string Avec(std::string modele, std::string_view valeur) {
    if (const std::size_t i = modele.find("%1"); i != std::string::npos)
        modele.replace(i, 2, valeur);
    return modele;
}

int Refuse(const std::string& message) {
    std::fputs(
        Avec(Traduit(QT_TRANSLATE_NOOP("fariboleur", "fariboleur : %1\nEssayez « fariboleur --help ».\n")),
             message)
            .c_str(),
        stderr);
    return SortieUsage;
}

int Affiche(const std::string& texte) {
    std::fputs(texte.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // The command line is read before any window, so that help, version and usage errors need no display.
    (void)plateforme::InstalleLangue(noyau::LangueDuSysteme());
    std::optional<std::string> fichier;
    bool finOptions = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!finOptions && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--")
                finOptions = true;
            else if (arg == "-h" || arg == "--help")
                return Affiche(Traduit(TexteAide));
            else if (arg == "--version")
                return Affiche("fariboleur " FARIBOLEUR_VERSION "\n");
            else
                return Refuse(Avec(Traduit(QT_TRANSLATE_NOOP("fariboleur", "option inconnue : %1")), arg));
            continue;
        }
        if (fichier)
            return Refuse(
                Avec(Traduit(QT_TRANSLATE_NOOP("fariboleur", "un seul fichier est attendu (« %1 » en trop)")),
                     arg));
        if (arg.empty())
            return Refuse(Traduit(QT_TRANSLATE_NOOP("fariboleur", "nom de fichier vide")));
        fichier = std::string(arg);
    }

    // Qt sees no argument: everything on the command line has been read above.
    int argcQt = 1;
    plateforme::Application application(argcQt, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(FARIBOLEUR_ID));
    // The window's place and the walk's display are kept in the user's config folder.
    Agrements::ActiveReglages(true);
    // The unsaved work is kept in the state folder, and offered back after a crash.
    Recuperation::Active(true);
    CreeFiches();
    // Once the window is on screen, before the file named on the command line is opened.
    QTimer::singleShot(0, FariboleurForm, [] { SignaleCopiesRestantes(); });
    QTimer::singleShot(0, FariboleurForm, [] { Recuperation::OffreAuDemarrage(FariboleurForm); });
    if (fichier) {
        // The file dialog would give a full name.
        const QString nom =
            QFileInfo(plateforme::DecodeNom(QByteArrayView(fichier->c_str()))).absoluteFilePath();
        // Once the window is on screen, so that an error box stands over it.
        QTimer::singleShot(0, FariboleurForm, [nom] { FariboleurForm->OuvreAuDemarrage(nom); });
    }
    return application.exec();
}
