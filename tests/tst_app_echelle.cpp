// SPDX-License-Identifier: GPL-3.0-or-later
// The window and the options dialog on a screen of another scale: geometry, fonts, captions and glyphs.
// CTest runs this file once per scale (QT_SCALE_FACTOR, QT_FONT_DPI), since Qt reads them at start-up.
#include <QAccessible>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>
#include <memory>

#include "FariboleurAgrements.h"
#include "FariboleurMF.h"
#include "FariboleurOptions.h"
#include "Outils.h"
#include "aide/fenetre.h"
#include "aide/repondeur.h"
#include "plateforme/application.h"
#include "plateforme/boites/boitemessage.h"
#include "plateforme/boites/dialoguefichier.h"
#include "plateforme/controles/boutonrapide.h"
#include "plateforme/controles/etiquette.h"
#include "plateforme/fiche.h"

using plateforme::BoutonRapide;
using plateforme::Etiquette;

namespace {

struct Controle {
    const char* nom;
    QRect table; // at 120 pixels per inch
};

constexpr Controle Principale[] = {
    {"Label1", {64, 16, 228, 42}},
    {"Label2", {416, 16, 129, 16}},
    {"Label3", {416, 40, 248, 16}},
    {"Label5", {64, 80, 107, 16}},
    {"MotsTrouves", {384, 80, 97, 16}},
    {"OuvreSBtn", {144, 384, 80, 50}},
    {"SauverMotsSBtn", {520, 384, 80, 50}},
    {"FichierEnCours", {64, 104, 225, 16}},
    {"FichierSauvegarde", {384, 104, 215, 16}},
    {"KillSBtn", {688, 136, 49, 33}},
    {"StopSBtn", {688, 200, 49, 97}},
    {"MelangeSBtn", {8, 200, 49, 97}},
    {"OptionsSBtn", {688, 72, 49, 33}},
    {"SauverSourceSBtn", {144, 440, 80, 50}},
    {"HasardSBtn", {688, 328, 49, 33}},
    {"NbMotsLbl", {496, 80, 7, 16}},
    {"Label4", {320, 440, 65, 16}},
    {"PositionLbl", {397, 440, 28, 17}},
    {"AjouterSourceSBtn", {464, 448, 80, 50}},
    {"Lable6", {320, 464, 48, 16}},
    {"LettreLbl", {399, 464, 26, 16}},
    {"PurgeSBtn", {568, 447, 80, 50}},
    {"MemoSource", {64, 128, 300, 241}},
    {"ResListe", {376, 128, 300, 241}},
    {"FaribolerSBtn", {284, 384, 177, 49}},
};

constexpr Controle Options[] = {
    {"AnnuleSBtn", {254, 192, 91, 49}},   {"Label1", {40, 40, 155, 16}},     {"Label2", {248, 40, 36, 16}},
    {"CheckBox2", {32, 104, 281, 17}},    {"CheckBox3", {32, 136, 281, 17}}, {"OkBtn", {32, 192, 81, 49}},
    {"NbLettresEdit", {200, 36, 41, 24}},
};

// The screen's scale as the environment sets it, read without Qt: 96 dpi at a ratio of 1 is 100 %.
double Pourcentage() {
    const double dpi =
        qEnvironmentVariableIsSet("QT_FONT_DPI") ? qEnvironmentVariable("QT_FONT_DPI").toDouble() : 96;
    const double facteur =
        qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1;
    return dpi / 96.0 * facteur;
}

QString SansMnemonique(QString texte) {
    return texte.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

// The width a control's caption needs, and the room the control gives it.
struct Place {
    int besoin = 0;
    int largeur = 0;
};

Place PlaceLegende(QWidget* w) {
    if (auto* e = qobject_cast<Etiquette*>(w))
        return {e->fontMetrics().horizontalAdvance(SansMnemonique(e->text())), e->width()};
    if (auto* b = qobject_cast<BoutonRapide*>(w)) {
        const int glyphe = b->ImageNormale().deviceIndependentSize().toSize().width();
        const int legende =
            b->text().isEmpty() ? 0 : 4 + b->fontMetrics().horizontalAdvance(SansMnemonique(b->text()));
        return {glyphe + legende, b->width() - 4}; // inside the three-dimensional frame
    }
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton option;
        option.initFrom(c);
        option.text = c->text();
        const QRect texte = c->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, c);
        return {texte.left() + c->fontMetrics().horizontalAdvance(c->text()), c->width()};
    }
    if (auto* p = qobject_cast<QPushButton*>(w)) {
        const int icone = p->icon().isNull() ? 0 : p->iconSize().width() + 4;
        return {icone + p->fontMetrics().horizontalAdvance(p->text()), p->width() - 8};
    }
    return {};
}

bool Scalable(const QFont& police) {
    const QFontInfo info(police);
    return QFontDatabase::isSmoothlyScalable(info.family(), info.styleName()) &&
           !QFontDatabase::isBitmapScalable(info.family(), info.styleName());
}

} // namespace

class TestEchelle : public QObject {
    Q_OBJECT

    std::unique_ptr<TFariboleurForm> m_fiche;
    std::unique_ptr<TOptionsForm> m_options;

    // Both forms, with the window font looked up under the given families.
    bool Cree(const plateforme::FamillesFenetre& familles) {
        plateforme::FixeFamillesFenetre(familles);
        m_fiche = std::make_unique<TFariboleurForm>();
        m_options = std::make_unique<TOptionsForm>(m_fiche.get());
        m_options->show();
        return aide::Montre(*m_fiche) && QTest::qWaitForWindowExposed(m_options.get());
    }

    static void Polices() {
        QTest::addColumn<bool>("absente");
        QTest::newRow("polices installées") << false;
        QTest::newRow("police absente") << true;
    }

    bool CreeSelonLigne() {
        QFETCH(bool, absente);
        const QString inexistante = QStringLiteral("Fariboleur Police Inexistante");
        return Cree(absente ? plateforme::FamillesFenetre{inexistante, inexistante}
                            : plateforme::FamillesFenetre{});
    }

    template <std::size_t N>
    static QList<QPair<QWidget*, QRect>> Controles(QWidget* parent, const Controle (&table)[N]) {
        QList<QPair<QWidget*, QRect>> liste;
        for (const Controle& c : table) {
            auto* w = parent->findChild<QWidget*>(QLatin1String(c.nom), Qt::FindDirectChildrenOnly);
            liste.append({w, c.table});
        }
        return liste;
    }

    QList<QList<QPair<QWidget*, QRect>>> Fiches() {
        return {Controles(m_fiche->Client(), Principale), Controles(m_options.get(), Options)};
    }

private slots:
    void initTestCase() { plateforme::PrepareApplication(*qApp); }
    void cleanup() {
        m_options.reset();
        m_fiche.reset();
        plateforme::FixeFamillesFenetre({});
    }

    // The window font's text height follows the screen: 13 device pixels at 100 %, in proportion
    // elsewhere; the factor is that height in device-independent pixels over 16.
    void facteurDeLEcran() {
        QVERIFY(Cree({}));
        const double ratio = m_fiche->devicePixelRatioF();
        const int hauteur = qRound(13 * Pourcentage());
        QCOMPARE(plateforme::HauteurTexte(m_fiche->screen()), hauteur);
        QCOMPARE(plateforme::EchelleEcran(m_fiche->screen()), hauteur / ratio / 16.0);
        // The outer size holds in device-independent pixels, whatever the scale, as far as the screen
        // has room for it.
        const QSize zone =
            m_fiche->screen()->availableGeometry().size().shrunkBy(plateforme::CadreDe(m_fiche.get()));
        QTRY_COMPARE(m_fiche->size(), QSize(742, 503).boundedTo(zone));
    }

    // A form drawn smaller than the screen's factor is drawn at the largest scale that fits its screen;
    // otherwise at the screen's factor.
    void echelleQuiTient() {
        QVERIFY(Cree({}));
        const double ecran = plateforme::EchelleEcran(m_fiche->screen());
        for (QWidget* racine : {m_fiche->Client(), static_cast<QWidget*>(m_options.get())}) {
            QWidget* fenetre = racine->window();
            const double e = plateforme::EchelleFiche(racine);
            QVERIFY(e <= ecran);
            const QSize zone = plateforme::ZoneClient(fenetre, fenetre->screen());
            const QSize forme = racine == m_fiche->Client() ? QSize(742, 503) : QSize(351, 266);
            QVERIFY2(forme.width() * e <= zone.width() + 0.5 && forme.height() * e <= zone.height() + 0.5,
                     qPrintable(fenetre->objectName()));
            if (e < ecran)
                QVERIFY2(qAbs(forme.width() * e - zone.width()) < 1 ||
                             qAbs(forme.height() * e - zone.height()) < 1,
                         qPrintable(QStringLiteral("%1 : %2 x %3 dans %4 x %5")
                                        .arg(fenetre->objectName())
                                        .arg(forme.width() * e)
                                        .arg(forme.height() * e)
                                        .arg(zone.width())
                                        .arg(zone.height())));
        }
    }

    // Every window and box is within the available area of its screen, every control of the window in
    // reach without scrolling; the help scrolls its text and keeps Fermer on the screen.
    void toutDansLEcran() {
        QVERIFY(Cree({}));
        const QRect zone = m_fiche->screen()->availableGeometry();
        const auto dedans = [&zone](QWidget* w) {
            return QStringLiteral("%1 %2,%3 %4x%5 dans %6x%7")
                .arg(w->objectName())
                .arg(w->frameGeometry().x())
                .arg(w->frameGeometry().y())
                .arg(w->frameGeometry().width())
                .arg(w->frameGeometry().height())
                .arg(zone.width())
                .arg(zone.height());
        };
        QTRY_VERIFY2(zone.contains(m_fiche->frameGeometry()), qPrintable(dedans(m_fiche.get())));
        QTRY_VERIFY2(zone.contains(m_options->frameGeometry()), qPrintable(dedans(m_options.get())));
        for (QWidget* w : m_fiche->Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect place(w->mapTo(m_fiche.get(), QPoint(0, 0)), w->size());
            QVERIFY2(m_fiche->rect().contains(place), qPrintable(w->objectName()));
        }
        QStringList vues;
        const auto regarde = [&](QWidget* modal) {
            QVERIFY2(zone.contains(modal->frameGeometry()), qPrintable(dedans(modal)));
            for (auto* bouton : modal->findChildren<QPushButton*>()) {
                if (bouton->isVisible())
                    QVERIFY2(zone.contains(QRect(bouton->mapToGlobal(QPoint(0, 0)), bouton->size())),
                             qPrintable(bouton->text()));
            }
            vues << modal->objectName();
            modal->close();
        };
        aide::Repond(regarde);
        m_fiche->Agrement()->MontreAide();
        aide::Repond(regarde);
        MessageConfirme(QString(600, u'm').replace(QStringLiteral("mmmmmmmmm"), QStringLiteral("mot long ")));
        aide::Repond(regarde);
        m_fiche->SaveRes->Execute(m_fiche.get());
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(vues,
                 QStringList({"BoiteAide", plateforme::NomBoiteMessage, plateforme::NomDialogueFichier}));
    }

    // Every control at the table's place and size times the factor, to a pixel; a label keeps its place
    // and takes the size of its text, but for a file name's.
    void geometrie_data() { Polices(); }
    void geometrie() {
        QVERIFY(CreeSelonLigne());
        for (const auto& fiche : Fiches()) {
            const double e = plateforme::EchelleFiche(fiche.front().first->parentWidget());
            const auto s = [e](int v) { return qRound(v * e); };
            for (const auto& [w, table] : fiche) {
                QVERIFY(w);
                const QRect attendu(s(table.x()), s(table.y()), s(table.width()), s(table.height()));
                if (auto* etiquette = qobject_cast<Etiquette*>(w)) {
                    QCOMPARE(w->pos(), attendu.topLeft());
                    // A file name's label keeps its width; it shows the name elided to it.
                    if (etiquette->elide())
                        QCOMPARE(w->size(), QSize(attendu.width(), etiquette->sizeHint().height()));
                    else
                        QVERIFY2(w->size() == etiquette->sizeHint(),
                                 qPrintable(QStringLiteral("%1 %2x%3, %4x%5 (%6)")
                                                .arg(w->objectName())
                                                .arg(w->width())
                                                .arg(w->height())
                                                .arg(etiquette->sizeHint().width())
                                                .arg(etiquette->sizeHint().height())
                                                .arg(e)));
                } else {
                    QVERIFY2(w->geometry() == attendu, qPrintable(w->objectName()));
                }
            }
        }
    }

    // Every caption fits inside its control, in a scalable font wherever the bitmap strike would be
    // scaled, with bold drawn from a real bold face; no two controls overlap.
    void legendesEntieres_data() { Polices(); }
    void legendesEntieres() {
        QVERIFY(CreeSelonLigne());
        QFETCH(bool, absente);
        const bool bitmap =
            plateforme::HauteurTexte(m_fiche->screen()) == 13 && m_fiche->devicePixelRatioF() == 1.0 &&
            !absente &&
            plateforme::EchelleFiche(m_fiche->Client()) == plateforme::EchelleEcran(m_fiche->screen());
        for (const auto& fiche : Fiches()) {
            for (const auto& [w, table] : fiche) {
                const QString nom = w->objectName();
                const Place place = PlaceLegende(w);
                QVERIFY2(
                    place.besoin <= place.largeur,
                    qPrintable(QStringLiteral("%1: %2 > %3").arg(nom).arg(place.besoin).arg(place.largeur)));
                if (w->font().family() == QLatin1String("Times New Roman"))
                    continue; // the title, never a bitmap
                QCOMPARE(QFontInfo(w->font()).family() == QLatin1String("MS Sans Serif"), bitmap);
                if (!bitmap) {
                    QVERIFY2(Scalable(w->font()), qPrintable(nom));
                    if (w->font().bold()) {
                        QVERIFY2(!plateforme::GrasParSurimpression(w->font()), qPrintable(nom));
                        QVERIFY2(QFontInfo(w->font()).bold(), qPrintable(nom));
                    }
                }
            }
            for (qsizetype i = 0; i < fiche.size(); ++i) {
                for (qsizetype j = i + 1; j < fiche.size(); ++j)
                    QVERIFY2(!fiche[i].first->geometry().intersects(fiche[j].first->geometry()),
                             qPrintable(fiche[i].first->objectName() + u' ' + fiche[j].first->objectName()));
            }
        }
    }

    // Each glyph has the screen's device pixel ratio and keeps its size; at a whole ratio it is the
    // image drawn for that ratio, pixel for pixel, not a blurred enlargement.
    void glyphes() {
        QVERIFY(Cree({}));
        if (plateforme::EchelleFiche(m_fiche->Client()) < plateforme::EchelleEcran(m_fiche->screen()))
            QSKIP(
                "the form is drawn smaller than the screen's scale: its glyphs follow it (legendesEntieres)");
        const double ratio = m_fiche->devicePixelRatioF();
        const int entier = qRound(ratio);
        for (auto* bouton : m_fiche->Client()->findChildren<BoutonRapide*>()) {
            const QPixmap image = bouton->ImageNormale();
            QCOMPARE(image.devicePixelRatio(), ratio);
            const QString chemin = bouton->glyphe();
            const QImage une(chemin);
            QCOMPARE(image.deviceIndependentSize().toSize(), QSize(une.width() / 2, une.height()));
            if (qFuzzyCompare(ratio, double(entier)) && entier > 1) {
                QPixmap normale;
                QPixmap inactive;
                const QString nom =
                    QString(chemin).insert(chemin.lastIndexOf(u'.'), QStringLiteral("@%1x").arg(entier));
                plateforme::DecoupeGlyphe(QImage(nom), normale, inactive);
                QVERIFY2(!normale.isNull(), qPrintable(nom));
                QCOMPARE(image.toImage().convertToFormat(QImage::Format_ARGB32),
                         normale.toImage().convertToFormat(QImage::Format_ARGB32));
            }
        }
        // The icon and the OK glyph carry an image at the ratio too.
        for (const auto& [icone, cote] :
             {std::pair{m_fiche->windowIcon(), 32}, std::pair{m_options->OkBtn->icon(), 18}}) {
            const QPixmap image = icone.pixmap(QSize(cote, cote), ratio);
            QCOMPARE(image.size(), QSize(qRound(cote * ratio), qRound(cote * ratio)));
        }
    }

    // The client area fills the window: a label that grows is shown to the window's right edge.
    void etiquetteJusquAuBord() {
        QVERIFY(Cree({}));
        auto& f = *m_fiche;
        QCOMPARE(f.Client()->width(), f.width());
        f.NbMotsLbl->setText(QString(200, u'8'));
        const QRect visible = f.NbMotsLbl->visibleRegion().boundingRect().translated(f.NbMotsLbl->pos());
        QCOMPARE(visible.right(), f.width() - 1);
    }

    // Moved to a screen of another scale, the window scales again from its stored form.
    void changementDEcran() {
        if (QGuiApplication::screens().size() < 2)
            QSKIP("one screen only (the two-screen run uses an offscreen configuration)");
        QVERIFY(Cree({}));
        QScreen* autre = QGuiApplication::screens().at(1);
        m_fiche->windowHandle()->setScreen(autre);
        m_options->windowHandle()->setScreen(autre);
        QTRY_COMPARE(m_fiche->devicePixelRatioF(), autre->devicePixelRatio());
        const double e = plateforme::EchelleEcran(autre);
        QVERIFY(e != plateforme::EchelleEcran(QGuiApplication::screens().at(0)));
        for (const auto& fiche : Fiches()) {
            for (const auto& [w, table] : fiche) {
                QCOMPARE(w->pos(), QPoint(qRound(table.x() * e), qRound(table.y() * e)));
                if (!qobject_cast<Etiquette*>(w))
                    QCOMPARE(w->width(), qRound(table.width() * e));
                QVERIFY2(Scalable(w->font()), qPrintable(w->objectName()));
            }
        }
        QCOMPARE(m_fiche->OuvreSBtn->ImageNormale().devicePixelRatio(), autre->devicePixelRatio());
    }
};

QTEST_MAIN(TestEchelle)
#include "tst_app_echelle.moc"
