#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "noyau/listemots.h"
#include "noyau/pagecodes.h"
#include "plateforme/recodage.h"

namespace plateforme {

class ModeleListe;

// The word list box: one column, unsorted, extended multiple selection or single selection, uniform rows.
// Its items are a noyau::ListeMots, shown through a model.
// It stays a QListView for the assistive technologies and the item view's mouse and keyboard handling, but
// places and draws its rows itself: they are all one height, so a row's place is a product, where Qt's list
// view lays every row out again each time a word is added.
class ListeBoite : public QListView {
    Q_OBJECT
public:
    explicit ListeBoite(QWidget* parent = nullptr);
    ~ListeBoite() override;

    const noyau::ListeMots& Items() const noexcept { return m_mots; }
    std::int32_t Count() const noexcept { return m_mots.Nombre(); }
    std::string_view Item(std::int32_t index) const { return m_mots.Item(index); } // valid until a change
    std::int32_t Add(std::string_view mot);
    // Find-or-add on the items (see noyau::ListeMots::ChercheOuAjoute).
    std::int32_t ChercheOuAjoute(std::string_view mot, bool exacte);
    void Delete(std::int32_t index);
    void DeleteIndices(std::vector<std::int32_t> indices);
    void Clear();

    // Echec("List index out of bounds") outside 0..Count()-1.
    bool Selected(std::int32_t index) const;
    std::vector<std::int32_t> SelectedIndices() const; // ascending
    void SetSelected(std::int32_t index, bool selectionne);

    // Selects that item alone and scrolls it into view.
    void SetItemIndex(std::int32_t index);
    std::int32_t ItemIndex() const; // -1 when no current item

    // The page its words are shown through (that of the text they come from).
    const noyau::PageCodes& Page() const noexcept { return m_page; }
    void SetPage(const noyau::PageCodes& page);
    // Every word's bytes moved to a new page (same words, same order, selection kept).
    void Recode(const Recodage& recodage);

    bool MultiSelect() const;
    void SetMultiSelect(bool multiple);

Q_SIGNALS:
    // A key released (not an auto-repeat): its Windows virtual-key code and the modifiers held.
    void ToucheRelachee(int codeVirtuel, Qt::KeyboardModifiers modificateurs);
    // Enter or Return pressed in the list.
    void EntreePressee();

public:
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint indication = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modificateurs) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags commande) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void rowsInserted(const QModelIndex& parent, int debut, int fin) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int debut, int fin) override;
    void currentChanged(const QModelIndex& courant, const QModelIndex& precedent) override;
    void selectionChanged(const QItemSelection& choisis, const QItemSelection& retires) override;

private:
    int HauteurLigne() const;   // of every row, in pixels
    int LignesVisibles() const; // rows wholly inside the viewport, at least 1
    int Premiere() const;       // the first row shown

    noyau::ListeMots m_mots;
    noyau::PageCodes m_page;
    ModeleListe* m_modele;
    mutable int m_hauteur = 0; // 0 until measured
};

// Windows virtual-key code of a Qt key (letters and digits by their upper-case code, Delete 46, F1-F12
// 112-123...); 0 when it has none.
int CodeVirtuel(int cleQt);

} // namespace plateforme
