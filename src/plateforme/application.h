// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <initializer_list>

#include "noyau/langue.h"

class QTranslator;

namespace plateforme {

inline constexpr const char* TitreApplication = "Le Fariboleur 2";

// The application object: title, the "Windows" style that draws the forms' three-dimensional frames, and
// the fonts the forms use (MS Sans Serif from fonts-wine when present).
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

private:
    // Qt's file dialog stores its last folder and view in the user's settings; the program keeps nothing
    // between runs, so those settings live in a folder that goes with the process.
    QTemporaryDir m_reglages;
};

// Registers the application fonts and style and installs the interface's language (the one chosen last, or
// the system's); called by Application and by the tests.
void PrepareApplication(QApplication& app);

// Sets the interface's language: the translation of our texts and of Qt's own (the file dialogs), and the
// locale numbers are written in. Forms built afterwards speak it. Callable before the application exists
// (the command line's help). False when the translation is missing (a build without Qt's Linguist tools):
// the texts then stay French.
bool InstalleLangue(noyau::Langue langue);

// Our texts' translation, to translate with before the application exists.
const QTranslator& Traduction();

// The model's %1, %2... (up to %9) filled in one pass: a value's own "%2" stays as it is, and a translation
// may leave a value out.
QString Remplit(const QString& modele, std::initializer_list<QString> valeurs);

// The translation of source in contexte whose form follows n (Qt's plural forms: a form may say "un mot"
// with no number), filled in by Remplit; %n, where a form has it, is n.
QString TraduitN(const char* contexte, const char* source, std::int64_t n,
                 std::initializer_list<QString> valeurs = {});

} // namespace plateforme
