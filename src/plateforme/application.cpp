// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/application.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QSettings>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTranslator>

#include "plateforme/controles/accescontroles.h"
#include "plateforme/controles/etiquette.h"
#include "plateforme/fiche.h"
#include "plateforme/liste/accesliste.h"

namespace plateforme {

namespace {

constexpr const char* FichierPolice = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// The message boxes' icons, drawn at whatever size and pixel ratio they are asked for: the style's own are
// 32-pixel bitmaps, blurred when stretched on a screen at 200 %. Same pictures as the system's: an "i" and
// a "?" in white circles, a "!" in a yellow triangle, a white cross on a red disc.
class IconeMessage : public QIconEngine {
public:
    explicit IconeMessage(QStyle::StandardPixmap genre) : m_genre(genre) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->translate(rect.topLeft());
        p->scale(rect.width() / 32.0, rect.height() / 32.0);
        const QRectF disque(2.5, 2.5, 27, 27);
        const auto signe = [p](const QString& texte, const QColor& couleur, const QRectF& zone) {
            QFont police(QStringLiteral("Liberation Serif"));
            police.setBold(true);
            police.setPixelSize(22);
            QPainterPath chemin;
            chemin.addText(0, 0, police, texte);
            const QRectF r = chemin.boundingRect();
            p->fillPath(chemin.translated(zone.center() - r.center()), couleur);
        };
        switch (m_genre) {
        case QStyle::SP_MessageBoxWarning: {
            QPainterPath triangle;
            triangle.moveTo(16, 2.5);
            triangle.lineTo(30, 28.5);
            triangle.lineTo(2, 28.5);
            triangle.closeSubpath();
            p->setPen(QPen(Qt::black, 1.2));
            p->setBrush(QColor(255, 214, 0));
            p->drawPath(triangle);
            signe(QStringLiteral("!"), Qt::black, QRectF(2, 9, 28, 19));
            break;
        }
        case QStyle::SP_MessageBoxCritical:
            p->setPen(QPen(QColor(128, 0, 0), 1.2));
            p->setBrush(QColor(220, 0, 0));
            p->drawEllipse(disque);
            p->setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
            p->drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
            p->drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
            break;
        default:
            p->setPen(QPen(Qt::black, 1.2));
            p->setBrush(Qt::white);
            p->drawEllipse(disque);
            signe(m_genre == QStyle::SP_MessageBoxQuestion ? QStringLiteral("?") : QStringLiteral("i"),
                  QColor(0, 0, 200), disque);
            break;
        }
        p->restore();
    }

    // On a transparent ground: the default leaves the pixmap's ground unset.
    QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override {
        QImage image(taille, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            paint(&p, QRect(QPoint(0, 0), taille), mode, etat);
        }
        return QPixmap::fromImage(std::move(image));
    }

    QIconEngine* clone() const override { return new IconeMessage(m_genre); }

private:
    QStyle::StandardPixmap m_genre;
};

// The "Windows" style, but a push button's bold caption in a family without a bold face is drawn twice,
// one pixel apart, as the labels do.
class StyleFenetre : public QProxyStyle {
public:
    StyleFenetre() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

    QIcon standardIcon(StandardPixmap image, const QStyleOption* option,
                       const QWidget* widget) const override {
        switch (image) {
        case SP_MessageBoxInformation:
        case SP_MessageBoxWarning:
        case SP_MessageBoxQuestion:
        case SP_MessageBoxCritical:
            return QIcon(new IconeMessage(image));
        default:
            return QProxyStyle::standardIcon(image, option, widget);
        }
    }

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
    InstalleAccesControles();
    GardeFenetresDansEcran(app);
    // Qt's own boxes and hints take the window font of the primary screen.
    QApplication::setFont(PoliceFenetre());
}

} // namespace plateforme
