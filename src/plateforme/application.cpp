#include "plateforme/application.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace plateforme {

namespace {

constexpr const char* FichierPolice = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr const char* FamillePolice = "MS Sans Serif";
constexpr int HauteurPolice = 13; // 8 points at 120 pixels per inch

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Not the display name: Qt would append it to every window title.
    setApplicationName(QString::fromLatin1(TitreApplication));
    if (m_reglages.isValid()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_reglages.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_reglages.path());
    }
    PrepareApplication(*this);
}

void PrepareApplication(QApplication& app) {
    QApplication::setStyle(QStringLiteral("Windows"));

    // The interface is French, Qt's own dialogs (the file dialogs) included.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    static QTranslator traduction;
    if (traduction.isEmpty())
        (void)traduction.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!traduction.isEmpty())
        app.installTranslator(&traduction);

    // Registered once, however many times the application is prepared.
    static const bool presente = [] {
        if (!QFile::exists(QLatin1String(FichierPolice)))
            return false;
        const int id = QFontDatabase::addApplicationFont(QLatin1String(FichierPolice));
        return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(QLatin1String(FamillePolice));
    }();
    QFont police;
    if (presente) {
        police = QFont(QLatin1String(FamillePolice));
    } else {
        police = QFont(QStringLiteral("Liberation Sans"));
        police.setStyleHint(QFont::SansSerif);
    }
    police.setPixelSize(HauteurPolice);
    QApplication::setFont(police);
}

} // namespace plateforme
