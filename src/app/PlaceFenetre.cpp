// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaceFenetre.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include "plateforme/fiche.h"

namespace {

// Opens a window where it was last left, refits it once its real frame is known, and keeps its
// geometry and options in an INI file. PlaceAuDemarrage works with a supposed frame; the first
// Show event, and later Move events that reveal another frame, queue Recale, which fits again with
// the real one. Meanwhile the event filter keeps m_normale current, and Enregistre writes it on
// close or when a setting changes. The flag s_reglages gates reading and writing alike, and must
// be set before construction for the constructor to read its option.
bool s_reglages = false;

// The stored form's place, frame included.
const QPoint PlaceInitiale(259, 141);

// The frame a window manager usually adds, until the real one is known.
constexpr QMargins CadreSuppose = plateforme::CadreUsuel;

const QString CleGeometrie = QStringLiteral("fenetre/geometrie");
const QString CleMaximisee = QStringLiteral("fenetre/maximisee");
const QString CleSeparateurs = QStringLiteral("mots/separateursUnicode");

// The screen whose available area holds the middle of the title bar of a frame, or null.
QScreen* EcranDe(const QRect& cadre) {
    // The point tested lies 8 pixels below the frame's top, at mid-width: a frame whose body is on
    // a screen but whose title bar is above it gives null.
    const QPoint titre(cadre.center().x(), cadre.top() + 8);
    for (QScreen* ecran : QGuiApplication::screens())
        if (ecran->availableGeometry().contains(titre))
            return ecran;
    return nullptr;
}

} // namespace

PlaceFenetre::PlaceFenetre(QWidget* fenetre, QObject* parent) : QObject(parent), m_fenetre(fenetre) {
    fenetre->installEventFilter(this);
    if (s_reglages) {
        const QSettings reglages(FichierReglages(), QSettings::IniFormat);
        m_separateursUnicode = reglages.value(CleSeparateurs, false).toBool();
    }
}

void PlaceFenetre::ActiveReglages(bool actif) {
    s_reglages = actif;
}

bool PlaceFenetre::ReglagesActifs() {
    return s_reglages;
}

QString PlaceFenetre::FichierReglages() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/fariboleur/fariboleur.conf");
}

QRect PlaceFenetre::DansZone(const QRect& cadre, const QRect& zone) {
    return plateforme::DansZone(cadre, zone);
}

void PlaceFenetre::PlaceAuDemarrage() {
    QWidget* f = m_fenetre;
    QRect voulu(PlaceInitiale, f->size()); // frame top left, client size
    bool maximisee = false;
    if (s_reglages) {
        const QSettings reglages(FichierReglages(), QSettings::IniFormat);
        // A missing key reads as an invalid rectangle, so a first run keeps PlaceInitiale.
        const QRect garde = reglages.value(CleGeometrie).toRect();
        if (garde.isValid() && EcranDe(QRect(garde.topLeft(), garde.size().grownBy(CadreSuppose))) != nullptr)
            voulu = garde;
        maximisee = reglages.value(CleMaximisee, false).toBool();
    }
    const QRect cadre(voulu.topLeft(), voulu.size().grownBy(CadreSuppose));
    QScreen* ecran = EcranDe(cadre);
    if (ecran == nullptr)
        ecran = QGuiApplication::screenAt(cadre.center());
    if (ecran == nullptr)
        ecran = f->screen();
    const QRect place = DansZone(cadre, ecran->availableGeometry());
    // The frame comes off again because resize() takes the client size, while move() takes the
    // frame's top left corner.
    const QSize taille = place.size().shrunkBy(CadreSuppose);
    f->resize(taille);
    f->move(place.topLeft());
    m_normale = QRect(place.topLeft(), taille);
    // Kept unbounded, so that Recale can give back room lost here when the real frame is thinner
    // than the supposed one.
    m_voulue = voulu.size();
    if (maximisee)
        f->setWindowState(f->windowState() | Qt::WindowMaximized);
}

// Once shown, the frame is known: the window moves again if its frame crosses the available area.
void PlaceFenetre::Recale() {
    QWidget* f = m_fenetre;
    if (f->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    QScreen* ecran = EcranDe(f->frameGeometry());
    if (ecran == nullptr)
        ecran = f->screen();
    // The size asked for at the start, as far as the screen has room for it with the real frame.
    const QMargins bord = plateforme::CadreDe(f);
    // With 1000 pixels of available height and a real frame of 30 above and 5 below, the client
    // gets 965 at most.
    const QSize taille = m_voulue.boundedTo(ecran->availableGeometry().size().shrunkBy(bord));
    if (m_voulue.isValid() && f->size() != taille)
        f->resize(taille);
    // Computed after the resize, so that the new size decides whether the window must move.
    const QRect cadre = f->geometry().marginsAdded(bord);
    const QRect place = DansZone(cadre, ecran->availableGeometry());
    if (place.topLeft() != cadre.topLeft())
        f->move(place.topLeft());
}

void PlaceFenetre::AjouteReglages(std::function<void(QSettings&)> ecrit) {
    m_autres.push_back(std::move(ecrit));
}

void PlaceFenetre::Enregistre() {
    if (!s_reglages)
        return;
    QSettings reglages(FichierReglages(), QSettings::IniFormat);
    if (m_normale.isValid())
        reglages.setValue(CleGeometrie, m_normale);
    reglages.setValue(CleMaximisee, m_fenetre->isMaximized());
    for (const auto& ecrit : m_autres)
        ecrit(reglages);
    reglages.setValue(CleSeparateurs, m_separateursUnicode);
}

void PlaceFenetre::SetSeparateursUnicode(bool unicode) {
    m_separateursUnicode = unicode;
    Enregistre();
}

bool PlaceFenetre::eventFilter(QObject* objet, QEvent* e) {
    QWidget* f = m_fenetre;
    if (objet != f)
        return QObject::eventFilter(objet, e);
    switch (e->type()) {
    case QEvent::Show:
        // Only the first Show counts; the zero timer lets the event loop finish showing the window
        // before its frame is measured.
        if (!m_place) {
            m_place = true;
            QTimer::singleShot(0, this, [this] { Recale(); });
        }
        break;
    case QEvent::Move:
        // Framed by the window manager only now: the window fits the screen with its real frame.
        if (m_place && plateforme::CadreDe(f) != m_cadre) {
            // Noted before queuing, so that the move made by Recale itself, with the same frame,
            // does not queue another.
            m_cadre = plateforme::CadreDe(f);
            QTimer::singleShot(0, this, [this] { Recale(); });
        }
        [[fallthrough]];
    case QEvent::Resize:
        // A maximised, full-screen or minimised geometry must not replace the one to return to.
        if (!(f->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            m_normale = QRect(f->pos(), f->size());
        break;
    case QEvent::Close:
        // The filter runs before the window handles the event, so the settings are written even if
        // the close is then refused.
        Enregistre();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objet, e);
}
