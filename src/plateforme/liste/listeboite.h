// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "noyau/listemots.h"
#include "noyau/pagecodes.h"
#include "plateforme/texte/recodage.h"

class QMenu;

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

    // Deletes as one step of the list's undo history, named libelle ("la suppression de 3 mots").
    void SupprimeAnnulable(std::vector<std::int32_t> indices, const QString& libelle);
    bool PeutAnnuler() const noexcept { return !m_annulations.empty(); }
    bool PeutRetablir() const noexcept { return !m_retablissements.empty(); }
    // The ranks of the steps Annule and Retablit would take (RangSuivant), 0 for none.
    std::uint64_t RangAnnulation() const noexcept {
        return m_annulations.empty() ? 0 : m_annulations.back().rang;
    }
    std::uint64_t RangRetablissement() const noexcept {
        return m_retablissements.empty() ? 0 : m_retablissements.back().rang;
    }
    // Puts the words of the last step back in their places, selected; a word found again since then
    // moves back to its place.
    void Annule();
    // Deletes those words again.
    void Retablit();
    // "Annuler la suppression de 3 mots", "Rétablir …", or the plain word when there is no step.
    QString LibelleAnnuler() const;
    QString LibelleRetablir() const;
    // The list's context menu (Annuler …, Rétablir …), enabled as the history stands; the caller owns it.
    QMenu* CreeMenuContextuel();
    // Bytes held by the history: the words and their places.
    std::size_t OctetsHistorique() const noexcept { return m_octetsHistorique; }
    // Beyond this many bytes the oldest steps are forgotten; the newest one always stays.
    static constexpr std::size_t LimiteHistorique = 16u * 1024u * 1024u;
    // Grows with every change of the words.
    std::uint64_t Version() const noexcept { return m_version; }
    // Names the words as they stand: undoing or redoing a step gives back the value the list had on the
    // other side of it, when nothing else changed the words since; any other change gives a new value.
    std::uint64_t Etat() const noexcept { return m_etat; }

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
    // Every word's bytes moved to a new page (same words, same order, selection kept), those of the undo
    // and redo steps too.
    void Recode(const Recodage& recodage);
    // The bytes 128-255 that its words and its undo and redo steps use.
    void MarqueOctetsUtilises(OctetsUtilises& utilises) const noexcept;

    bool MultiSelect() const;
    void SetMultiSelect(bool multiple);

Q_SIGNALS:
    // A key released (not an auto-repeat): its Windows virtual-key code and the modifiers held.
    void ToucheRelachee(int codeVirtuel, Qt::KeyboardModifiers modificateurs);
    // Enter or Return pressed in the list.
    void EntreePressee();
    // The words changed (added, deleted, put back).
    void MotsChanges();

public:
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint indication = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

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

    // A step of the history: the words removed, end to end, with their indices before the removal.
    struct Etape {
        std::vector<std::int32_t> indices; // ascending
        std::vector<std::uint32_t> fins;   // where each word ends in octets
        std::string octets;
        QString libelle;
        std::uint64_t rang = 0;
        std::uint64_t etatAvant = 0; // Etat() before the deletion and after it
        std::uint64_t etatApres = 0;
        std::size_t Taille() const noexcept {
            return octets.size() + indices.size() * (sizeof(std::int32_t) + sizeof(std::uint32_t));
        }
        std::string_view Mot(std::size_t k) const noexcept {
            const std::uint32_t debut = k == 0 ? 0 : fins[k - 1];
            return std::string_view(octets).substr(debut, fins[k] - debut);
        }
    };
    void Restaure(const Etape& etape);
    void Supprime(const Etape& etape);
    void Oublie();

    noyau::ListeMots m_mots;
    noyau::PageCodes m_page;
    ModeleListe* m_modele;
    std::deque<Etape> m_annulations;
    std::vector<Etape> m_retablissements;
    std::size_t m_octetsHistorique = 0;
    std::uint64_t m_version = 0;
    std::uint64_t m_etat = 0;
    std::uint64_t m_dernierEtat = 0;
    std::optional<std::uint64_t> m_etatVise; // the value an undo or redo is bringing back
    mutable int m_hauteur = 0;               // 0 until measured
};

// Windows virtual-key code of a Qt key (letters and digits by their upper-case code, Delete 46, F1-F12
// 112-123...); 0 when it has none.
int CodeVirtuel(int cleQt);

} // namespace plateforme
