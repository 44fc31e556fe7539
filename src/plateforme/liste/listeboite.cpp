// SPDX-License-Identifier: GPL-3.0-or-later
// The list box's words: adding, deleting, the undo of deletions, the menu, the page.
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

namespace {

// Beyond this many separate runs of rows, one reset is cheaper than a removal signal per run.
constexpr std::size_t MaxPlages = 16;

} // namespace

ListeBoite::ListeBoite(QWidget* parent) : QListView(parent), m_modele(new ModeleListe(m_mots, m_page, this)) {
    setModel(m_modele);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    // The scroll bar counts rows: it follows every change of their number.
    connect(m_modele, &QAbstractItemModel::rowsRemoved, this, &ListeBoite::scheduleDelayedItemsLayout);
    connect(m_modele, &QAbstractItemModel::modelReset, this, &ListeBoite::scheduleDelayedItemsLayout);
    // m_version counts the model's signals, while m_etat numbers the contents. An ordinary change
    // takes a new number; under Annule or Retablit, m_etatVise gives the number to land on. For
    // example, a one-run deletion takes state 5 to 6, and undoing it brings back 5, not 7.
    const auto change = [this] {
        ++m_version;
        m_etat = m_etatVise ? *m_etatVise : ++m_dernierEtat;
        Q_EMIT MotsChanges();
    };
    connect(m_modele, &QAbstractItemModel::rowsInserted, this, change);
    connect(m_modele, &QAbstractItemModel::rowsRemoved, this, change);
    connect(m_modele, &QAbstractItemModel::modelReset, this, change);
}

// The view must let go of the model before the words it reads are destroyed.
ListeBoite::~ListeBoite() {
    setModel(nullptr);
}

std::int32_t ListeBoite::Add(std::string_view mot) {
    return m_modele->Ajoute(mot);
}

// exacte only governs the search; a word that is not found is added just as it was given.
std::int32_t ListeBoite::ChercheOuAjoute(std::string_view mot, bool exacte) {
    const std::int32_t i = m_mots.Cherche(mot, exacte);
    return i >= 0 ? i : Add(mot);
}

void ListeBoite::Delete(std::int32_t index) {
    DeleteIndices({index});
}

// Accepts indices in any order and with duplicates. Sorting them first lets the two ends stand for
// the whole range check, made before anything changes, and serves the binary searches and the
// grouping into runs below.
void ListeBoite::DeleteIndices(std::vector<std::int32_t> indices) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    if (indices.empty())
        return;
    if (indices.front() < 0 || indices.back() >= Count())
        HorsLimites();

    // A deleted current item leaves the list without one, rather than moving to a neighbour.
    std::int32_t courant = ItemIndex();
    if (courant >= 0 && std::binary_search(indices.begin(), indices.end(), courant)) {
        // NoUpdate drops the current item without touching the selection.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        courant = -1;
    }

    // Consecutive rows are grouped as inclusive pairs: 2, 3, 4, 7 gives (2, 4) and (7, 7).
    std::vector<std::pair<std::int32_t, std::int32_t>> plages;
    for (const std::int32_t i : indices) {
        if (!plages.empty() && plages.back().second + 1 == i)
            plages.back().second = i;
        else
            plages.emplace_back(i, i);
    }
    if (plages.size() <= MaxPlages) {
        // From the bottom, so that the rows still to go keep their numbers.
        for (auto it = plages.rbegin(); it != plages.rend(); ++it)
            m_modele->SupprimePlage(it->first, it->second);
        return;
    }

    // One reset: the selection and the current item of the words that stay are carried over by hand.
    const auto nouveau = [&indices](std::int32_t ancien) {
        // The new row is the old one less the number of deleted rows before it: with 2 and 5
        // deleted, row 6 becomes 4. It reads indices by reference, so it must not be called once
        // they have been moved into SupprimeEnBloc.
        return ancien - static_cast<std::int32_t>(std::lower_bound(indices.begin(), indices.end(), ancien) -
                                                  indices.begin());
    };
    std::vector<std::int32_t> gardes;
    for (const std::int32_t i : SelectedIndices()) {
        if (!std::binary_search(indices.begin(), indices.end(), i))
            gardes.push_back(nouveau(i));
    }
    if (courant >= 0)
        courant = nouveau(courant);
    const int defilement = verticalScrollBar()->value();

    m_modele->SupprimeEnBloc(std::move(indices));

    // Selection ranges hold persistent indices, which the reset drops: build them only now.
    QItemSelection selection;
    // Neighbouring rows share one range, so a long selection does not become one range per word.
    for (const std::int32_t i : gardes) {
        const QModelIndex m = m_modele->index(i);
        if (!selection.isEmpty() && selection.last().bottom() + 1 == i)
            selection.last() = QItemSelectionRange(selection.last().topLeft(), m);
        else
            selection.append(QItemSelectionRange(m));
    }
    if (courant >= 0)
        selectionModel()->setCurrentIndex(m_modele->index(courant), QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::Select);
    // The layout is done now rather than later, so that the scroll bar has its new range before
    // the old position is put back; setValue brings it within that range if the list has become
    // too short.
    doItemsLayout();
    verticalScrollBar()->setValue(defilement);
}

// The undo and redo steps are kept: Annule can still put back words deleted before the list was
// emptied.
void ListeBoite::Clear() {
    m_modele->Vide();
}

// Deletes like DeleteIndices, but first keeps the words and their rows as a step for Annule. An
// empty request leaves no step, so every stored step has at least one word.
void ListeBoite::SupprimeAnnulable(std::vector<std::int32_t> indices, const QString& libelle) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    if (indices.empty())
        return;
    if (indices.front() < 0 || indices.back() >= Count())
        HorsLimites();
    Etape etape;
    etape.libelle = libelle;
    etape.rang = RangSuivant();
    etape.fins.reserve(indices.size());
    // The words are copied end to end before they go, each with its end offset: "ab" and "cde"
    // give the bytes "abcde" and the ends 2 and 5.
    for (const std::int32_t i : indices) {
        etape.octets += m_mots.Item(i);
        etape.fins.push_back(static_cast<std::uint32_t>(etape.octets.size()));
    }
    etape.indices = indices;
    // The state is read on both sides of the deletion, so that undoing and redoing can tell
    // whether the list has changed in between.
    etape.etatAvant = m_etat;
    DeleteIndices(std::move(indices));
    etape.etatApres = m_etat;
    // A new deletion ends the redo branch. Its bytes leave the total first, since
    // m_octetsHistorique covers both stacks.
    for (const Etape& e : m_retablissements)
        m_octetsHistorique -= e.Taille();
    m_retablissements.clear();
    m_octetsHistorique += etape.Taille();
    m_annulations.push_back(std::move(etape));
    Oublie();
}

// Forgets the oldest steps until the history is within its limit. The newest one stays even when
// it exceeds the limit alone, so the last deletion can be undone.
void ListeBoite::Oublie() {
    while (m_octetsHistorique > LimiteHistorique && m_annulations.size() > 1) {
        m_octetsHistorique -= m_annulations.front().Taille();
        m_annulations.pop_front();
    }
}

void ListeBoite::Annule() {
    if (m_annulations.empty())
        return;
    const Etape& etape = m_annulations.back();
    // The old state number is taken back only if nothing has changed since the deletion; otherwise
    // the result is a content not seen before and gets a new number.
    m_etatVise = m_etat == etape.etatApres ? etape.etatAvant : ++m_dernierEtat;
    // Clears the target however the function is left. Were it to stay set, later changes would all
    // keep the same state number.
    const auto fin = qScopeGuard([this] { m_etatVise.reset(); });
    Restaure(etape);
    // The step changes stacks only after Restaure has finished with the reference to it. The byte
    // total stays right, as it counts both stacks.
    m_retablissements.push_back(std::move(m_annulations.back()));
    m_annulations.pop_back();
}

void ListeBoite::Retablit() {
    if (m_retablissements.empty())
        return;
    const Etape& etape = m_retablissements.back();
    // The mirror of Annule: the state after the deletion is reached again only from the very state
    // that preceded it.
    m_etatVise = m_etat == etape.etatAvant ? etape.etatApres : ++m_dernierEtat;
    const auto fin = qScopeGuard([this] { m_etatVise.reset(); });
    Supprime(etape);
    m_annulations.push_back(std::move(m_retablissements.back()));
    m_retablissements.pop_back();
}

void ListeBoite::Restaure(const Etape& etape) {
    // Words found again since the deletion leave their new places for their old ones.
    std::vector<std::int32_t> retrouves;
    for (std::size_t k = 0; k < etape.indices.size(); ++k) {
        const std::int32_t i = m_mots.Cherche(etape.Mot(k), true);
        if (i >= 0)
            retrouves.push_back(i);
    }
    // In ascending order, a single cursor r can follow i through the list.
    std::sort(retrouves.begin(), retrouves.end());
    noyau::ListeMots nouvelle;
    std::size_t k = 0;
    std::size_t r = 0;
    // Each stored row is a place in the list before the deletion, so a word goes in when the new
    // list has reached that length. With b and c deleted from a, b, c, d, the list is a, d: a is
    // added, then b at 1 and c at 2, then d.
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (r < retrouves.size() && retrouves[r] == i) {
            ++r;
            continue;
        }
        while (k < etape.indices.size() && etape.indices[k] == nouvelle.Nombre())
            nouvelle.Ajoute(etape.Mot(k++));
        nouvelle.Ajoute(m_mots.Item(i));
    }
    // Places beyond the words that stay: at the end, in their order.
    for (; k < etape.indices.size(); ++k)
        nouvelle.Ajoute(etape.Mot(k));
    // The rows are looked up in the new list, as a word may not get its old one back: stored row 9
    // lands at 3 when only three words stay. This must come before nouvelle is moved into the
    // model.
    std::vector<std::int32_t> places;
    for (std::size_t j = 0; j < etape.indices.size(); ++j)
        places.push_back(nouvelle.Cherche(etape.Mot(j), true));
    const int defilement = verticalScrollBar()->value();
    m_modele->Remplace(std::move(nouvelle));
    doItemsLayout();
    verticalScrollBar()->setValue(defilement);

    // The words put back are the selection, as they were before they went.
    if (!MultiSelect()) {
        // A single-selection list can only show the first of the words put back.
        SetItemIndex(places.front());
        return;
    }
    QItemSelection selection;
    for (const std::int32_t i : places) {
        const QModelIndex m = m_modele->index(i);
        if (!selection.isEmpty() && selection.last().bottom() + 1 == i)
            selection.last() = QItemSelectionRange(selection.last().topLeft(), m);
        else
            selection.append(QItemSelectionRange(m));
    }
    // The current item is set without touching the selection, which the next call then replaces
    // whole. Scrolling comes last, so that the first restored word is visible even if the former
    // position hid it.
    selectionModel()->setCurrentIndex(m_modele->index(places.front()), QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    scrollTo(m_modele->index(places.front()));
}

// The words are searched for by their text, since their rows may have changed since the step was
// made; those no longer in the list are skipped. DeleteIndices is called directly, so redoing
// records no new step.
void ListeBoite::Supprime(const Etape& etape) {
    std::vector<std::int32_t> indices;
    for (std::size_t k = 0; k < etape.indices.size(); ++k) {
        const std::int32_t i = m_mots.Cherche(etape.Mot(k), true);
        if (i >= 0)
            indices.push_back(i);
    }
    DeleteIndices(std::move(indices));
}

QString ListeBoite::LibelleAnnuler() const {
    return m_annulations.empty()
               ? QCoreApplication::translate("ListeBoite", "&Annuler")
               : QCoreApplication::translate("ListeBoite", "&Annuler %1").arg(m_annulations.back().libelle);
}

QString ListeBoite::LibelleRetablir() const {
    return m_retablissements.empty() ? QCoreApplication::translate("ListeBoite", "&Rétablir")
                                     : QCoreApplication::translate("ListeBoite", "&Rétablir %1")
                                           .arg(m_retablissements.back().libelle);
}

// Labels and enabled states are those of the moment of the call, so a menu is made for each
// opening. The list is its parent, but the caller may delete it sooner.
QMenu* ListeBoite::CreeMenuContextuel() {
    auto* menu = new QMenu(this);
    QAction* annuler = menu->addAction(LibelleAnnuler());
    annuler->setShortcut(QKeySequence::Undo);
    annuler->setEnabled(PeutAnnuler());
    Connecte(annuler, &QAction::triggered, this, [this] { Annule(); });
    QAction* retablir = menu->addAction(LibelleRetablir());
    retablir->setShortcut(QKeySequence::Redo);
    retablir->setEnabled(PeutRetablir());
    Connecte(retablir, &QAction::triggered, this, [this] { Retablit(); });
    return menu;
}

void ListeBoite::contextMenuEvent(QContextMenuEvent* e) {
    // exec returns once the menu is closed, and the pointer then deletes it; otherwise each
    // opening would leave one more child on the list.
    const std::unique_ptr<QMenu> menu(CreeMenuContextuel());
    menu->exec(e->globalPos());
    e->accept();
}

// The bytes of the words stay as they are; only the page they are read in changes. It is set
// before the model is told, so that whatever reads the words again uses the new one.
void ListeBoite::SetPage(const noyau::PageCodes& page) {
    m_page = page;
    m_modele->Change();
    viewport()->update();
}

// Rewrites the words and the history for another page, then switches to it. With an identity table
// the bytes already suit the new page, and only the switch is made.
void ListeBoite::Recode(const Recodage& recodage) {
    if (!recodage.Identite()) {
        // The table is one-to-one: the words stay distinct and keep their places.
        noyau::ListeMots recodes;
        std::string mot;
        for (const std::string_view m : m_mots) {
            mot.assign(m);
            recodage.Applique(mot);
            recodes.Ajoute(mot);
        }
        // The words are replaced here without going through the model; SetPage, at the end, is
        // what makes the view show them again.
        m_mots = std::move(recodes);
        // The words of the steps are in the same page: undone after the change, they must be these
        // words.
        for (Etape& e : m_annulations)
            recodage.Applique(e.octets);
        // The end offsets of the words are not rewritten: they hold because the table replaces
        // bytes one for one and leaves the lengths alone.
        for (Etape& e : m_retablissements)
            recodage.Applique(e.octets);
    }
    SetPage(recodage.page);
}

// The steps count as well as the visible words: undoing or redoing may need their bytes after a
// change of page.
void ListeBoite::MarqueOctetsUtilises(OctetsUtilises& utilises) const noexcept {
    for (const std::string_view mot : m_mots)
        MarqueOctets(mot, utilises);
    for (const Etape& e : m_annulations)
        MarqueOctets(e.octets, utilises);
    for (const Etape& e : m_retablissements)
        MarqueOctets(e.octets, utilises);
}

} // namespace plateforme
