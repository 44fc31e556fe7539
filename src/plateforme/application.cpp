#include "plateforme/application.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QSettings>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTranslator>

#include "plateforme/etiquette.h"

namespace plateforme {

namespace {

constexpr const char* FichierPolice = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr const char* FamillePolice = "MS Sans Serif";
constexpr int HauteurPolice = 13; // 8 points at 120 pixels per inch

// The "Windows" style, but a push button's bold caption in a family without a bold face is drawn twice,
// one pixel apart, as the labels do.
class StyleFenetre : public QProxyStyle {
public:
    StyleFenetre() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* p,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, p, widget);
        if (element == CE_PushButtonLabel && widget != nullptr && GrasParSurimpression(widget->font())) {
            if (const auto* bouton = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                QStyleOptionButton texteSeul(*bouton);
                texteSeul.rect.translate(1, 0);
                texteSeul.icon = QIcon();
                QProxyStyle::drawControl(element, &texteSeul, p, widget);
            }
        }
    }
};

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
    QApplication::setStyle(new StyleFenetre);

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
