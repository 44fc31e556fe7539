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

#include "plateforme/accesliste.h"
#include "plateforme/etiquette.h"
#include "plateforme/fiche.h"

namespace plateforme {

namespace {

constexpr const char* FichierPolice = "/usr/share/wine/fonts/ms_sans_serif.ttf";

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

    // Registered once, however many times the application is prepared; without it the scalable twin
    // stands in at every size.
    static const bool enregistree = [] {
        return QFile::exists(QLatin1String(FichierPolice)) &&
               QFontDatabase::addApplicationFont(QLatin1String(FichierPolice)) >= 0;
    }();
    (void)enregistree;
    InstalleAccesListe();
    // Qt's own boxes and hints take the window font of the primary screen.
    QApplication::setFont(PoliceFenetre());
}

} // namespace plateforme
