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
#include <algorithm>
#include <limits>
#include <optional>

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

std::optional<noyau::Langue>& LangueChoisieModifiable() {
    static std::optional<noyau::Langue> langue;
    return langue;
}

const std::optional<noyau::Langue>& LangueChoisie() {
    return LangueChoisieModifiable();
}

QTranslator& TraductionModifiable() {
    static QTranslator traduction;
    return traduction;
}

// Qt's own texts (the file dialogs' buttons, the context menus' standard entries).
QTranslator& TraductionQt() {
    static QTranslator traduction;
    return traduction;
}

} // namespace

const QTranslator& Traduction() {
    return TraductionModifiable();
}

bool InstalleLangue(noyau::Langue langue) {
    LangueChoisieModifiable() = langue;
    // A translator installed in the application is taken out while it loads, then put back, so that
    // every form hears of the change.
    QCoreApplication* app = QCoreApplication::instance();
    if (app != nullptr) {
        QCoreApplication::removeTranslator(&TraductionModifiable());
        QCoreApplication::removeTranslator(&TraductionQt());
    }
    // French is the source: its file holds only the plural forms.
    const bool chargee = TraductionModifiable().load(langue == noyau::Langue::Anglais
                                                         ? QStringLiteral(":/traductions/fariboleur_en.qm")
                                                         : QStringLiteral(":/traductions/fariboleur_fr.qm"));
    // Without its translation the interface stays French, numbers and Qt's own dialogs included.
    const bool anglais = langue == noyau::Langue::Anglais && chargee;
    QLocale::setDefault(anglais ? QLocale(QLocale::English, QLocale::UnitedStates)
                                : QLocale(QLocale::French, QLocale::France));
    // Qt's own texts are English in the source.
    if (anglais ||
        !TraductionQt().load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        (void)TraductionQt().load(QString());
    if (app != nullptr) {
        for (QTranslator* t : {&TraductionQt(), &TraductionModifiable()})
            if (!t->isEmpty())
                QCoreApplication::installTranslator(t);
    }
    return chargee;
}

QString Remplit(const QString& modele, std::initializer_list<QString> valeurs) {
    QString resultat;
    resultat.reserve(modele.size());
    for (qsizetype i = 0; i < modele.size(); ++i) {
        const QChar c = modele.at(i);
        if (c == QLatin1Char('%') && i + 1 < modele.size()) {
            const int rang = modele.at(i + 1).digitValue();
            if (rang >= 1 && static_cast<std::size_t>(rang) <= valeurs.size()) {
                resultat += *(valeurs.begin() + (rang - 1));
                ++i;
                continue;
            }
        }
        resultat += c;
    }
    return resultat;
}

QString TraduitN(const char* contexte, const char* source, std::int64_t n,
                 std::initializer_list<QString> valeurs) {
    // Qt's forms take an int: a larger count is plural in every language we have.
    const int forme = static_cast<int>(std::clamp<std::int64_t>(n, 0, std::numeric_limits<int>::max()));
    return Remplit(QCoreApplication::translate(contexte, source, nullptr, forme), valeurs);
}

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

    // A language already set (by the program's command line, or a test) stays; else the system's.
    (void)InstalleLangue(LangueChoisie().value_or(noyau::LangueDuSysteme()));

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
