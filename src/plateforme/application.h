// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTemporaryDir>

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

// Registers the application fonts and style; called by Application and by the tests.
void PrepareApplication(QApplication& app);

} // namespace plateforme
