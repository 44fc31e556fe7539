// SPDX-License-Identifier: GPL-3.0-or-later
// The list box as a view: selection, rows on screen, drawing, scrolling, keys.
#include "plateforme/liste/listeboite.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleOption>
#include <algorithm>
#include <memory>

#include "noyau/echec.h"
#include "plateforme/boites/garde.h"
#include "plateforme/liste/modeleliste.h"
#include "plateforme/memo/saisiememo.h"
#include "plateforme/rangannulation.h"
#include "plateforme/texte/cp1252.h"

namespace plateforme {

bool ListeBoite::Selected(std::int32_t index) const {
    if (index < 0 || index >= Count())
        HorsLimites();
    return selectionModel()->isSelected(m_modele->index(index));
}

std::vector<std::int32_t> ListeBoite::SelectedIndices() const {
    std::vector<std::int32_t> indices;
    for (const QItemSelectionRange& r : selectionModel()->selection()) {
        for (int i = r.top(); i <= r.bottom(); ++i)
            indices.push_back(i);
    }
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

void ListeBoite::SetSelected(std::int32_t index, bool selectionne) {
    if (index < 0 || index >= Count())
        HorsLimites();
    const QModelIndex m = m_modele->index(index);
    if (selectionne && !MultiSelect())
        selectionModel()->setCurrentIndex(m, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->select(m,
                                 selectionne ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void ListeBoite::SetItemIndex(std::int32_t index) {
    if (index == -1) {
        selectionModel()->clear();
        return;
    }
    if (index < 0 || index >= Count())
        HorsLimites();
    // setCurrentRow() would add to an extended selection.
    const QModelIndex m = m_modele->index(index);
    selectionModel()->setCurrentIndex(m, QItemSelectionModel::ClearAndSelect);
    scrollTo(m);
}

std::int32_t ListeBoite::ItemIndex() const {
    const QModelIndex m = currentIndex();
    return m.isValid() ? m.row() : -1;
}

bool ListeBoite::MultiSelect() const {
    return selectionMode() != QAbstractItemView::SingleSelection;
}

void ListeBoite::SetMultiSelect(bool multiple) {
    if (multiple == MultiSelect())
        return;
    setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    if (!multiple) {
        // Single selection holds one word at most: the current one, if it was selected.
        const QModelIndex m = currentIndex();
        const bool garde = m.isValid() && selectionModel()->isSelected(m);
        selectionModel()->clearSelection();
        if (garde)
            selectionModel()->select(m, QItemSelectionModel::Select);
    }
}

int ListeBoite::HauteurLigne() const {
    if (m_hauteur > 0)
        return m_hauteur;
    // Every row is as high as the first, as in a list view of uniform rows.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    if (Count() == 0)
        return std::max(1, itemDelegate()->sizeHint(option, QModelIndex()).height());
    m_hauteur = std::max(1, itemDelegate()->sizeHint(option, m_modele->index(0)).height());
    return m_hauteur;
}

int ListeBoite::LignesVisibles() const {
    return std::max(1, viewport()->height() / HauteurLigne());
}

int ListeBoite::Premiere() const {
    return verticalScrollBar()->value();
}

QRect ListeBoite::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != m_modele || index.column() != 0 || index.parent().isValid())
        return {};
    const int h = HauteurLigne();
    return {0, (index.row() - Premiere()) * h, viewport()->width(), h};
}

QModelIndex ListeBoite::indexAt(const QPoint& point) const {
    if (point.x() < 0 || point.x() >= viewport()->width())
        return {};
    const int y = point.y() + verticalOffset();
    if (y < 0)
        return {};
    return m_modele->index(y / HauteurLigne());
}

void ListeBoite::scrollTo(const QModelIndex& index, ScrollHint indication) {
    if (!index.isValid() || index.model() != m_modele)
        return;
    executeDelayedItemsLayout();
    const int ligne = index.row();
    const int page = LignesVisibles();
    int premiere = Premiere();
    switch (indication) {
    case EnsureVisible:
        if (ligne < premiere)
            premiere = ligne;
        else if (ligne >= premiere + page)
            premiere = ligne - page + 1;
        break;
    case PositionAtTop:
        premiere = ligne;
        break;
    case PositionAtBottom:
        premiere = ligne - page + 1;
        break;
    case PositionAtCenter:
        premiere = ligne - page / 2;
        break;
    }
    verticalScrollBar()->setValue(premiere);
}

void ListeBoite::doItemsLayout() {
    // Nothing to lay out: skip the list view's pass over every row.
    QAbstractItemView::doItemsLayout();
}

void ListeBoite::paintEvent(QPaintEvent* e) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State etat = option.state;
    const QModelIndex courant = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && courant.isValid();
    const QModelIndex survol =
        viewport()->underMouse() ? indexAt(viewport()->mapFromGlobal(QCursor::pos())) : QModelIndex();
    const int h = HauteurLigne();
    const int premiere = Premiere() + std::max(0, e->rect().top()) / h;
    const int derniere = std::min(Count() - 1, Premiere() + e->rect().bottom() / h);
    QPainter peintre(viewport());
    for (int ligne = premiere; ligne <= derniere; ++ligne) {
        const QModelIndex index = m_modele->index(ligne);
        option.rect = visualRect(index);
        option.state = etat;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (etat & QStyle::State_Enabled)
            option.palette.setCurrentColorGroup(QPalette::Normal);
        if (focus && index == courant)
            option.state |= QStyle::State_HasFocus;
        option.state.setFlag(QStyle::State_MouseOver, index == survol);
        itemDelegate()->paint(&peintre, option, index);
    }
    // Without a current row (an empty list too) the focus still shows, around the whole list.
    if ((hasFocus() || viewport()->hasFocus()) && !courant.isValid()) {
        QStyleOptionFocusRect cadre;
        cadre.initFrom(this);
        cadre.rect = viewport()->rect().adjusted(1, 1, -1, -1);
        cadre.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &cadre, &peintre, this);
    }
}

// The focus frame of a list without a current row covers the whole list.
void ListeBoite::focusInEvent(QFocusEvent* e) {
    QListView::focusInEvent(e);
    viewport()->update();
}

void ListeBoite::focusOutEvent(QFocusEvent* e) {
    QListView::focusOutEvent(e);
    viewport()->update();
}

void ListeBoite::resizeEvent(QResizeEvent* e) {
    // Not the list view's, which skips the scroll bar's update while its own layout is pending.
    QAbstractItemView::resizeEvent(e);
}

void ListeBoite::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        m_hauteur = 0;
    QListView::changeEvent(e);
}

void ListeBoite::scrollContentsBy(int dx, int dy) {
    // The scroll bar counts rows.
    QAbstractItemView::scrollContentsBy(dx, dy * HauteurLigne());
}

void ListeBoite::updateGeometries() {
    const int page = LignesVisibles();
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setRange(0, std::max(0, Count() - page));
    QAbstractItemView::updateGeometries();
}

int ListeBoite::horizontalOffset() const {
    return 0;
}

int ListeBoite::verticalOffset() const {
    return Premiere() * HauteurLigne();
}

QModelIndex ListeBoite::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int n = Count();
    if (n == 0)
        return {};
    const QModelIndex courant = currentIndex();
    if (!courant.isValid())
        return m_modele->index(0);
    const int ligne = courant.row();
    // A page moves to the last row shown, less one, as the list view does.
    const int page = std::max(1, viewport()->height() / HauteurLigne() - 1);
    int vers = ligne;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        vers = ligne - 1;
        break;
    case MoveDown:
    case MoveNext:
        vers = ligne + 1;
        break;
    case MovePageUp:
        vers = ligne - page;
        break;
    case MovePageDown:
        vers = ligne + page;
        break;
    case MoveHome:
        vers = 0;
        break;
    case MoveEnd:
        vers = n - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return m_modele->index(std::clamp(vers, 0, n - 1));
}

void ListeBoite::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags commande) {
    // From corner to corner as given: normalized() moves the far edge of a rect drawn upwards by a pixel,
    // which at a row's last pixel would leave the clicked row out.
    const QRect r(QPoint(std::min(rect.left(), rect.right()), std::min(rect.top(), rect.bottom())),
                  QPoint(std::max(rect.left(), rect.right()), std::max(rect.top(), rect.bottom())));
    QItemSelection selection;
    const int n = Count();
    if (n > 0 && r.right() >= 0 && r.left() < viewport()->width()) {
        const int h = HauteurLigne();
        const int haut = r.top() + verticalOffset();
        const int bas = r.bottom() + verticalOffset();
        if (bas >= 0 && haut < n * h) {
            const int premiere = std::max(0, haut) / h;
            const int derniere = std::min(n - 1, bas / h);
            selection.select(m_modele->index(premiere), m_modele->index(derniere));
        }
    }
    selectionModel()->select(selection, commande);
}

QRegion ListeBoite::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const QRect vue = viewport()->rect();
    for (const QItemSelectionRange& plage : selection) {
        if (!plage.isValid() || plage.model() != m_modele)
            continue;
        const QRect haut = visualRect(m_modele->index(plage.top()));
        const QRect bas = visualRect(m_modele->index(plage.bottom()));
        region += QRect(haut.topLeft(), bas.bottomRight()).intersected(vue);
    }
    return region;
}

bool ListeBoite::isIndexHidden(const QModelIndex&) const {
    return false;
}

void ListeBoite::rowsInserted(const QModelIndex& parent, int debut, int fin) {
    // Not the list view's: it would lay every row out again. The scroll bar follows once, later or
    // when a row is brought into view, not once per word added.
    QAbstractItemView::rowsInserted(parent, debut, fin);
    scheduleDelayedItemsLayout();
}

void ListeBoite::rowsAboutToBeRemoved(const QModelIndex& parent, int debut, int fin) {
    // Not the list view's, for the same reason.
    QAbstractItemView::rowsAboutToBeRemoved(parent, debut, fin);
}

void ListeBoite::currentChanged(const QModelIndex& courant, const QModelIndex& precedent) {
    // The list view would name the row from its own layout, which is not kept here.
    if (QAccessible::isActive() && courant.isValid()) {
        QAccessibleEvent evenement(this, QAccessible::Focus);
        evenement.setChild(courant.row());
        QAccessible::updateAccessibility(&evenement);
    }
    QAbstractItemView::currentChanged(courant, precedent);
}

void ListeBoite::selectionChanged(const QItemSelection& choisis, const QItemSelection& retires) {
    if (QAccessible::isActive()) {
        if (!choisis.isEmpty()) {
            QAccessibleEvent evenement(this, QAccessible::SelectionAdd);
            evenement.setChild(choisis.first().top());
            QAccessible::updateAccessibility(&evenement);
        }
        if (!retires.isEmpty()) {
            QAccessibleEvent evenement(this, QAccessible::SelectionRemove);
            evenement.setChild(retires.first().top());
            QAccessible::updateAccessibility(&evenement);
        }
    }
    QAbstractItemView::selectionChanged(choisis, retires);
}

void ListeBoite::keyPressEvent(QKeyEvent* e) {
    // Undo and redo; none of their keys is a delete key, which act on release.
    if (e->matches(QKeySequence::Undo)) {
        e->accept();
        Garde([this] { Annule(); });
        return;
    }
    if (e->matches(QKeySequence::Redo) || EstRetablirY(e)) {
        e->accept();
        Garde([this] { Retablit(); });
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        Q_EMIT EntreePressee();
        return;
    }
    // S deletes the selected words when released: the search by first letter must not first move the
    // selection onto a word starting with s.
    if (e->key() == Qt::Key_S) {
        e->accept();
        return;
    }
    QListView::keyPressEvent(e);
}

void ListeBoite::keyReleaseEvent(QKeyEvent* e) {
    // A key held down counts once, when it is really released.
    if (!e->isAutoRepeat())
        Q_EMIT ToucheRelachee(CodeVirtuel(e->key()), e->modifiers());
    QListView::keyReleaseEvent(e);
}

int CodeVirtuel(int cleQt) {
    if (cleQt >= Qt::Key_A && cleQt <= Qt::Key_Z)
        return cleQt; // Qt's codes for letters and digits are the upper-case ASCII ones, as Windows'
    if (cleQt >= Qt::Key_0 && cleQt <= Qt::Key_9)
        return cleQt;
    if (cleQt >= Qt::Key_F1 && cleQt <= Qt::Key_F24)
        return 112 + (cleQt - Qt::Key_F1);
    switch (cleQt) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

} // namespace plateforme
