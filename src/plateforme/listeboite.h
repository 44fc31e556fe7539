#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "noyau/listemots.h"

namespace plateforme {

class ModeleListe;

// The word list box: one column, unsorted, extended multiple selection or single selection, uniform rows.
// Its items are a noyau::ListeMots, shown through a model.
class ListeBoite : public QListView {
    Q_OBJECT
public:
    explicit ListeBoite(QWidget* parent = nullptr);
    ~ListeBoite() override;

    const noyau::ListeMots& Items() const noexcept { return m_mots; }
    std::int32_t Count() const noexcept { return m_mots.Nombre(); }
    const std::string& Item(std::int32_t index) const { return m_mots.Item(index); }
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

    bool MultiSelect() const;
    void SetMultiSelect(bool multiple);

Q_SIGNALS:
    // A key released (not an auto-repeat): its Windows virtual-key code and the modifiers held.
    void ToucheRelachee(int codeVirtuel, Qt::KeyboardModifiers modificateurs);
    // Enter or Return pressed in the list.
    void EntreePressee();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    noyau::ListeMots m_mots;
    ModeleListe* m_modele;
};

// Windows virtual-key code of a Qt key (letters and digits by their upper-case code, Delete 46, F1-F12
// 112-123...); 0 when it has none.
int CodeVirtuel(int cleQt);

} // namespace plateforme
