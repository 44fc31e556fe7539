// SPDX-License-Identifier: GPL-3.0-or-later
// The source pane's events: keys, input method, painting, mouse, wheel, focus and timers.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <memory>

#include "noyau/pagecodes.h"
#include "plateforme/boites/garde.h"
#include "plateforme/memo/memosource.h"
#include "plateforme/memo/saisiememo.h"
#include "plateforme/texte/cp1252.h"

namespace plateforme {

namespace {
constexpr int IntervalleDefilement = 50; // ms between lines while a selection is dragged past an edge
} // namespace

bool MemoSource::event(QEvent* e) {
    // Editing keys belong to the pane, not to a window shortcut bound to the same key.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* touche = static_cast<QKeyEvent*>(e);
        if (EstToucheEdition(touche)) {
            // Qt sends an accepted override again as an ordinary key press, which is how the key
            // reaches keyPressEvent.
            touche->accept();
            return true;
        }
    }
    return QFrame::event(e);
}

void MemoSource::keyPressEvent(QKeyEvent* e) {
    bool prise = true;
    Garde([&] {
        // Commands and caret moves are tried first and end the handling when they take the key, so
        // the branches below see only what both have left.
        if (Commande(e) || Deplace(e))
            return;
        // The keypad flag and Shift are taken out, so Backspace, Delete and Enter act the same
        // with Shift or from the keypad. Any other modifier makes simple false.
        const auto m = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        const bool simple = m == Qt::NoModifier;
        // A selection is erased as a whole. Otherwise Backspace and Delete pass different kinds,
        // so the history joins a run of either but never mixes the two in one step.
        if (e->key() == Qt::Key_Backspace && simple) {
            if (SelLength() > 0)
                EffaceSelection();
            else
                Efface(m_texte.Precedent(m_curseur), m_curseur, Genre::EffaceArriere);
        } else if (e->key() == Qt::Key_Delete && simple) {
            if (SelLength() > 0)
                EffaceSelection();
            else
                Efface(m_curseur, Ecran().Suivant(m_curseur), Genre::EffaceAvant);
        } else if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && simple) {
            // Shift+Enter too starts a line: the text has only one kind of line break.
            InsereConverti(QStringLiteral("\n"), true, Genre::Frappe);
        } else if (e->key() == Qt::Key_Tab && m == Qt::ControlModifier) {
            // Tab moves the focus; Ctrl+Tab is how a tab gets typed, as in the system's own edit boxes.
            InsereConverti(QStringLiteral("\t"), true, Genre::Frappe);
        } else if (InsereTexte(e) && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) {
            InsereConverti(e->text(), true, Genre::Frappe);
        } else {
            // Tab is never text here; it moves the focus, even where there is no other control.
            prise = false;
        }
    });
    // A key left unaccepted is passed on by Qt to the parent widget. prise is cleared only in the
    // last branch, so a key that was tried as an edit is never passed on.
    e->setAccepted(prise);
}

void MemoSource::inputMethodEvent(QInputMethodEvent* e) {
    // Committed text counts as typing, so it can join the step of the keys typed before it.
    if (!e->commitString().isEmpty())
        Garde([&] { InsereConverti(e->commitString(), true, Genre::Frappe); });
    e->accept();
}

QVariant MemoSource::inputMethodQuery(Qt::InputMethodQuery requete) const {
    switch (requete) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        // This rectangle is empty when the caret is scrolled out of view.
        return RectDe(m_curseur, false);
    case Qt::ImFont:
        return m_police;
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: {
        // From the start of the caret's line, in the units of the surrounding text.
        const std::size_t debut = m_texte.DebutLigne(m_texte.LigneDe(m_curseur));
        // The surrounding text is only the caret's line, so an anchor outside it is brought to the
        // nearer end. With a line from 100 to 140, an anchor at 60 is reported as 0; without the
        // clamp the unsigned subtraction below would wrap round.
        const std::size_t position =
            requete == Qt::ImCursorPosition
                ? m_curseur
                : std::clamp(m_ancre, debut, m_texte.FinLigne(m_texte.LigneDe(m_curseur)));
        // The input method counts in UTF-16 units, which differ from byte offsets as soon as a
        // character takes several bytes.
        return static_cast<int>(
            UnitesUtf16(std::string_view(Text()).substr(debut, position - debut), m_page));
    }
    case Qt::ImSurroundingText: {
        const std::size_t ligne = m_texte.LigneDe(m_curseur);
        return VersUnicode(
            std::string_view(Text()).substr(m_texte.DebutLigne(ligne),
                                            m_texte.FinLigne(ligne) - m_texte.DebutLigne(ligne)),
            m_page);
    }
    case Qt::ImCurrentSelection:
        return VersUnicode(SelText(), m_page);
    default:
        return QFrame::inputMethodQuery(requete);
    }
}

void MemoSource::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    const QRect zone = contentsRect();
    // The last line may reach below the pane, and the clip keeps it off the frame.
    p.setClipRect(zone);
    p.setFont(m_police);
    // Rebuilt at each painting: it stays invalid when the caret is on no visible line, and
    // timerEvent relies on it to know what to repaint. The loop therefore goes through all the
    // visible lines even when only a small region is due.
    m_rectCurseur = QRect();
    int y = zone.top() + MargeHaut;
    for (std::size_t s = m_haut; s != Aucune && y <= zone.bottom(); y += m_hauteurLigne) {
        const std::size_t ligne = m_texte.LigneDe(s);
        const std::size_t fin = m_texte.FinLigne(ligne);
        const std::size_t e2 = Ecran().Coupe(s, fin);
        // The marks are filled first because the text must lie over their tint.
        DessineMarques(p, s, e2, y);
        DessineLigne(p, s, e2, fin, y);
        // An offset where a line wraps belongs to the screen line that starts there. If a line
        // from 0 to 100 is cut at 60, a caret at 60 shows on the second row, while one at 100
        // shows at that row's end because no further row follows in the line.
        if (m_curseur >= s && (m_curseur < e2 || (e2 == fin && m_curseur == fin))) {
            const int x = zone.left() + Marge + static_cast<int>(std::floor(Ecran().XDe(s, m_curseur)));
            m_rectCurseur = QRect(x, y, 1, m_hauteurLigne);
        }
        // Goes on within the same line while part of it is left, then to the next line, and ends
        // the loop after the last one.
        s = e2 < fin ? e2 : (ligne + 1 < m_texte.NbLignes() ? m_texte.DebutLigne(ligne + 1) : Aucune);
    }
    if (hasFocus() && m_curseurAllume && m_rectCurseur.isValid())
        p.fillRect(m_rectCurseur, palette().color(QPalette::Text));
}

void MemoSource::DessineLigne(QPainter& p, std::size_t debut, std::size_t fin, std::size_t finLigne,
                              int y) const {
    const std::size_t a = SelStart();
    const std::size_t b = a + SelLength();
    const QColor texte = palette().color(QPalette::Text);
    const QColor fond = palette().color(QPalette::Highlight);
    const QColor texteChoisi = palette().color(QPalette::HighlightedText);
    const double x0 = contentsRect().left() + Marge;
    const int base = y + m_ascendante;
    const MesureOctets& mesure = Ecran().Mesure();
    const std::string& t = Text();
    std::size_t d0 = 0;
    // When the line has a layout, drawing is left to it and positions are counted in its units
    // from d0. Otherwise the line is drawn below in runs, with widths added up from the measure.
    if (const auto l = Ecran().Disposee(debut, d0)) {
        const QTextLine ligne = l->LigneEcran(l->Unite(debut - d0));
        // Both ends are brought into the line before d0 is subtracted. A selection wholly outside
        // the line then gives two equal ends, so nothing is highlighted, and the unsigned
        // subtraction cannot wrap.
        const int ua = l->Unite(std::clamp(a, d0, finLigne) - d0);
        const int ub = l->Unite(std::clamp(b, d0, finLigne) - d0);
        p.setPen(texte);
        DessineLigneDisposee(p, *l, ligne.lineNumber(), x0, y, m_hauteurLigne, ua, ub, fond, texteChoisi);
        // A selected line break shows as a blank's width of selection where the line ends.
        if (fin == finLigne && finLigne < t.size() && finLigne >= a && finLigne < b) {
            // In a right-to-left line the text ends on the left, so the blank is placed one width
            // before that end instead of after it.
            const double bout = l->droiteAGauche ? ligne.cursorToX(ligne.textStart() + ligne.textLength()) -
                                                       std::max(1.0, mesure.Largeur(' '))
                                                 : ligne.cursorToX(ligne.textStart() + ligne.textLength());
            p.fillRect(QRectF(x0 + bout, y, std::max(1.0, mesure.Largeur(' ')), m_hauteurLigne), fond);
        }
        return;
    }
    double x = 0;
    QString morceau;
    for (std::size_t i = debut; i < fin;) {
        const bool choisi = i >= a && i < b;
        if (t[i] == '\t') {
            // A tab's width depends on where it starts, so it is measured at x and kept out of the
            // runs of text.
            const double w = mesure.Avance('\t', x);
            if (choisi)
                p.fillRect(QRectF(x0 + x, y, w, m_hauteurLigne), fond);
            x += w;
            ++i;
            continue;
        }
        // A run of characters alike in selection, up to a tab.
        morceau.clear();
        double w = 0;
        // The run also stops where the selection starts or ends, since each run has one background
        // and one text colour.
        while (i < fin && t[i] != '\t' && (i >= a && i < b) == choisi) {
            const auto o = static_cast<unsigned char>(t[i]);
            if (o >= 0x80 && mesure.Utf8()) {
                // The character is read through a copy of the offset, because i is moved on by
                // Avance below and must not move twice.
                std::size_t j = i;
                AjouteCaractere(morceau, Affiche(noyau::LitUtf8(t, j)));
            } else {
                AjouteCaractere(morceau, m_affiches[o]);
            }
            w += mesure.Avance(t, i, x + w);
        }
        // The background goes in before the text, which it would otherwise cover.
        if (choisi)
            p.fillRect(QRectF(x0 + x, y, w, m_hauteurLigne), fond);
        p.setPen(choisi ? texteChoisi : texte);
        p.drawText(QPointF(x0 + x, base), morceau);
        x += w;
    }
    // A selected line break shows as a blank's width of selection.
    if (fin == finLigne && finLigne < t.size() && finLigne >= a && finLigne < b)
        p.fillRect(QRectF(x0 + x, y, std::max(1.0, mesure.Largeur(' ')), m_hauteurLigne), fond);
}

void MemoSource::FixeMarques(std::vector<std::size_t> marques, std::size_t forte) {
    // Setting the same marks again costs no repaint.
    if (marques == m_marques && forte == m_marqueForte)
        return;
    // The offsets must come in ascending order: DessineMarques finds the first one of a line by
    // binary search and stops at the first one past its end.
    m_marques = std::move(marques);
    m_marqueForte = forte;
    update();
}

QColor MemoSource::TeinteMarque(const QColor& base, bool forte) {
    // Amber over the base: apart from the selection's blue, pale on white, deep on a dark base.
    const QColor teinte = forte ? QColor(255, 128, 0) : QColor(255, 200, 40);
    const double part = forte ? 0.55 : 0.35;
    // Each channel goes the given part of the way to the tint. On white, the strong mark gives
    // 255, then 255 - 127 × 0.55 = 185, then 255 × 0.45 = 114, fractions being cut off.
    const auto melange = [part](int a, int b) { return static_cast<int>(a + (b - a) * part); };
    return {melange(base.red(), teinte.red()), melange(base.green(), teinte.green()),
            melange(base.blue(), teinte.blue())};
}

namespace {

// Relative luminance and contrast ratio, as the accessibility guidelines measure them.
double Luminance(const QColor& c) {
    const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

} // namespace

double MemoSource::Contraste(const QColor& a, const QColor& b) {
    // The lighter colour always goes on top, so the order of the arguments does not matter: equal
    // colours give 1, black and white give 21.
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor MemoSource::TraitMarque(const QColor& base, bool forte) {
    // The marks' amber, darkened on a light base and lightened on a dark one until it stands out by 3:1.
    const QColor teinte = forte ? QColor(230, 80, 0) : QColor(255, 170, 0);
    // Around a luminance of 0.18 black and white stand out about equally, near 4.6:1. Going
    // towards the better of the two therefore lets the blend reach either ratio asked for below.
    const QColor vers = Luminance(base) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    const double voulu = forte ? 4.5 : 3.2;
    QColor c = teinte;
    // The amber itself is tried first, then blends in steps of a twentieth. The loop stops at the
    // first colour with enough contrast, so it stays as close to amber as the base allows; the
    // last step is pure black or white.
    for (int pas = 0; pas <= 20 && Contraste(c, base) < voulu; ++pas) {
        const double t = pas / 20.0;
        c = QColor::fromRgbF(static_cast<float>(teinte.redF() + (vers.redF() - teinte.redF()) * t),
                             static_cast<float>(teinte.greenF() + (vers.greenF() - teinte.greenF()) * t),
                             static_cast<float>(teinte.blueF() + (vers.blueF() - teinte.blueF()) * t));
    }
    return c;
}

void MemoSource::DessineMarques(QPainter& p, std::size_t debut, std::size_t fin, int y) const {
    // The current position is tested on its own because it need not be among m_marques.
    const bool forte = m_marqueForte >= debut && m_marqueForte < fin;
    // The first mark at or after the line's start; most of the work below is skipped when it lies
    // past the line's end.
    auto it = std::lower_bound(m_marques.begin(), m_marques.end(), debut);
    if (!forte && (it == m_marques.end() || *it >= fin))
        return;
    const double x0 = contentsRect().left() + Marge;
    const QColor base = palette().color(QPalette::Base);
    // A pale tint under the text keeps it readable; a line under each mark, and a frame at least a
    // character wide around the current position, stand out from the base by 3:1 or more.
    const double trait = std::max(2.0, std::round(m_hauteurLigne / 8.0));
    const double cellule = QFontMetricsF(m_police).horizontalAdvance(QLatin1Char('n')) + trait;
    const auto marque = [&](std::size_t o, bool f) {
        // Where the character is drawn, on either side in a right-to-left run.
        auto [a, b] = Ecran().Etendue(debut, o);
        // A character without width still gets one pixel, so its mark can be seen.
        b = std::max(a + 1, b);
        // A narrow character's frame is widened evenly about its middle: from 10 to 14 with a cell
        // of 12, it becomes 6 to 18.
        if (f && b - a < cellule) {
            const double milieu = (a + b) / 2;
            a = milieu - cellule / 2;
            b = milieu + cellule / 2;
        }
        const QRectF zone(x0 + a, y, b - a, m_hauteurLigne);
        p.fillRect(zone, TeinteMarque(base, f));
        if (f) {
            p.save();
            p.setPen(QPen(TraitMarque(base, true), trait, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            // The pen is centred on the outline, so the rectangle is drawn in by half its
            // thickness to keep the frame inside the zone.
            p.drawRect(zone.adjusted(trait / 2, trait / 2, -trait / 2, -trait / 2));
            p.restore();
        } else {
            p.fillRect(QRectF(zone.left(), zone.bottom() + 1 - trait, zone.width(), trait),
                       TraitMarque(base, false));
        }
    };
    // The current position is left out here and drawn last, so that its frame lies over the tints
    // of its neighbours.
    for (; it != m_marques.end() && *it < fin; ++it)
        if (*it != m_marqueForte)
            marque(*it, false);
    if (forte)
        marque(m_marqueForte, true);
}

void MemoSource::mousePressEvent(QMouseEvent* e) {
    const QPoint point = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        // PlaceCurseur does not reset m_xVoulu, so a click has to.
        m_xVoulu = -1;
        PlaceCurseur(PositionDuPoint(point), (e->modifiers() & Qt::ShiftModifier) != 0);
        // From here on mouseMoveEvent extends the selection, until the button is released or the
        // focus is lost.
        m_selectionSouris = true;
        m_pointSouris = point;
        e->accept();
        return;
    }
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // The caret goes to the click first and any selection is dropped, so the text goes in
        // there and replaces nothing. The clipboard's selection mode is the one filled by
        // selecting, on systems that have it.
        PlaceCurseur(PositionDuPoint(point), false);
        const QString texte = QGuiApplication::clipboard()->text(QClipboard::Selection);
        if (!texte.isEmpty())
            Garde([&] { InsereConverti(texte, false, Genre::Autre); });
        e->accept();
        return;
    }
    QFrame::mousePressEvent(e);
}

void MemoSource::mouseMoveEvent(QMouseEvent* e) {
    if (!m_selectionSouris || !(e->buttons() & Qt::LeftButton)) {
        QFrame::mouseMoveEvent(e);
        return;
    }
    m_pointSouris = e->position().toPoint();
    const QRect zone = contentsRect();
    // Past the top or bottom edge the view scrolls a line at a time (timerEvent) and the caret follows.
    if (m_pointSouris.y() < zone.top() || m_pointSouris.y() > zone.bottom()) {
        // A running timer is left alone: starting it again at each mouse move would keep putting
        // off its tick, and the view would stand still while the pointer moves.
        if (!m_defilement.isActive())
            m_defilement.start(IntervalleDefilement, this);
    } else {
        m_defilement.stop();
    }
    // The height is held within the pane so the caret goes to the edge line; the view itself is
    // moved on by the timer.
    const QPoint dedans(m_pointSouris.x(), std::clamp(m_pointSouris.y(), zone.top(), zone.bottom()));
    PlaceCurseur(PositionDuPoint(dedans), true);
    e->accept();
}

void MemoSource::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        m_selectionSouris = false;
        m_defilement.stop();
        // The finished selection is offered for pasting with the middle button. After a plain
        // click CopieVers finds nothing selected and leaves it alone.
        if (QGuiApplication::clipboard()->supportsSelection())
            CopieVers(QClipboard::Selection);
        e->accept();
        return;
    }
    QFrame::mouseReleaseEvent(e);
}

// Selects the word (or run of blanks or punctuation) under the pointer.
void MemoSource::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QFrame::mouseDoubleClickEvent(e);
        return;
    }
    const auto [debut, fin] = m_texte.MotSous(PositionDuPoint(e->position().toPoint()));
    // A word's ends are whole characters: a mark after a blank goes with its base.
    m_ancre = debut < fin ? Ecran().Precedent(Ecran().Suivant(debut)) : debut;
    // The anchor was set just above, so the caret is placed as an extension; otherwise
    // PlaceCurseur would move the anchor along with it.
    PlaceCurseur(Ecran().CaleSurCaractere(fin), true);
    // Ends dragging, so that a slight move before the button comes up does not change the selected
    // word.
    m_selectionSouris = false;
    if (QGuiApplication::clipboard()->supportsSelection())
        CopieVers(QClipboard::Selection);
    e->accept();
}

void MemoSource::wheelEvent(QWheelEvent* e) {
    // A wheel notch is 120 units, and finer devices send less at a time. The rest is kept: three
    // events of 50 scroll one notch and leave 30, and the sign works the same the other way.
    m_roue += e->angleDelta().y();
    const int crans = m_roue / 120;
    m_roue -= crans * 120;
    if (crans != 0)
        Defile(-crans * QApplication::wheelScrollLines());
    e->accept();
}

void MemoSource::contextMenuEvent(QContextMenuEvent* e) {
    // The menu lives only until this method returns. Receivers of the signal can change it before
    // it is shown, but must not keep the pointer.
    const std::unique_ptr<QMenu> menu(CreeMenuContextuel());
    Q_EMIT MenuContextuelPret(menu.get());
    menu->exec(e->globalPos());
    e->accept();
}

// Text dropped on the pane goes in where it is dropped, as if typed there; files are the window's.
void MemoSource::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasText() && !e->mimeData()->hasUrls())
        e->acceptProposedAction();
    else
        e->ignore();
}

void MemoSource::dragMoveEvent(QDragMoveEvent* e) {
    if (!e->mimeData()->hasText() || e->mimeData()->hasUrls()) {
        e->ignore();
        return;
    }
    // The caret follows the pointer to show where the text would land, which also drops the
    // selection the pane had.
    PlaceCurseur(PositionDuPoint(e->position().toPoint()), false);
    e->acceptProposedAction();
}

void MemoSource::dropEvent(QDropEvent* e) {
    if (!e->mimeData()->hasText() || e->mimeData()->hasUrls()) {
        e->ignore();
        return;
    }
    const QString texte = e->mimeData()->text();
    // The drop point is taken anew, and with the anchor placed there too the insertion replaces
    // nothing.
    PlaceCurseur(PositionDuPoint(e->position().toPoint()), false);
    Garde([&] { InsereConverti(texte, true, Genre::Autre); });
    e->acceptProposedAction();
    // The drag leaves the focus where it was, so it is taken here for typing to go on after the
    // dropped text.
    setFocus(Qt::OtherFocusReason);
}

void MemoSource::focusInEvent(QFocusEvent* e) {
    // Starts the blinking with the caret lit.
    Touche();
    QFrame::focusInEvent(e);
}

void MemoSource::focusOutEvent(QFocusEvent* e) {
    m_clignotement.stop();
    // The release may go elsewhere once the focus is gone, so the drag ends here together with its
    // scrolling timer.
    m_selectionSouris = false;
    m_defilement.stop();
    // The caret is drawn only with the focus, so a repaint is what removes it.
    update();
    QFrame::focusOutEvent(e);
}

void MemoSource::timerEvent(QTimerEvent* e) {
    if (e->timerId() == m_clignotement.timerId()) {
        m_curseurAllume = !m_curseurAllume;
        // Only the caret's strip is repainted at each blink, or the whole pane when the last
        // painting found no caret in view.
        update(m_rectCurseur.isValid() ? m_rectCurseur : rect());
        return;
    }
    if (e->timerId() == m_defilement.timerId()) {
        const QRect zone = contentsRect();
        // A tick may still come after the pointer is back inside or the drag is over; the timer
        // then stops without scrolling.
        if (!m_selectionSouris || (m_pointSouris.y() >= zone.top() && m_pointSouris.y() <= zone.bottom())) {
            m_defilement.stop();
            return;
        }
        const bool haut = m_pointSouris.y() < zone.top();
        Defile(haut ? -1 : 1);
        const QPoint dedans(m_pointSouris.x(), haut ? zone.top() : zone.bottom());
        // The view scrolls first, then the caret takes the edge line now shown. It is set
        // directly, leaving the anchor in place to extend the selection, and without
        // AssureVisible, since Defile has already moved the view.
        m_curseur = PositionDuPoint(dedans);
        m_historique.Interrompt();
        Touche();
        return;
    }
    QFrame::timerEvent(e);
}

void MemoSource::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    // A new width can move the line breaks, so the top offset may no longer start a screen line.
    RecaleHaut();
    update();
}

void MemoSource::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) {
        // The new widths must be in place before RecaleHaut looks for the start of the top line,
        // which depends on them.
        MetAJourPolice();
        RecaleHaut();
        update();
    }
    QFrame::changeEvent(e);
}

} // namespace plateforme
