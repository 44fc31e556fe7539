// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plateforme {

class TexteMemo;

// The pane's undo history: every edit with the bytes it removed and added and the selection before it.
// Typing, erasing backwards and erasing forwards in one go each make one step.
class HistoriqueMemo {
public:
    // How an edit may join the previous one.
    enum class Genre { Autre, Frappe, EffaceArriere, EffaceAvant };
    struct Selection {
        std::size_t ancre;
        std::size_t curseur;
    };
    // Beyond this many bytes of history (removed plus added bytes of the steps) the oldest steps are
    // forgotten; the newest one always stays. A new step empties the redo side, and undo and redo only
    // move steps between the sides, so both together never hold more. Twice the pane's capacity: a
    // whole-text replacement of a full pane is one step that fits.
    static constexpr std::size_t LimiteParDefaut = 32u * 1024u * 1024u;

    explicit HistoriqueMemo(std::size_t limite = LimiteParDefaut) : m_limite(limite) {}

    // Makes an edit on the text and keeps it, joined to the previous step when it continues the same
    // typing or erasing and nothing came between. Nothing changes when the text refuses the edit.
    void Modifie(TexteMemo& texte, std::size_t debut, std::size_t fin, std::string_view nouveaux, Genre genre,
                 Selection avant);
    // Replaces the whole text as one step named by libelle (UTF-8, e.g. "le mélange"); only the bytes
    // between the common start and the common end are kept.
    void RemplaceTout(TexteMemo& texte, std::string_view nouveau, std::string libelle, Selection avant);
    // Names the last step for the context menu (UTF-8), when it is not to be joined to by typing.
    void Nomme(std::string libelle);
    // Undoes the last step: the selection it had before; nothing when there is no step.
    std::optional<Selection> Annule(TexteMemo& texte);
    // Redoes the last step undone: the offset just after its new bytes.
    std::optional<std::size_t> Retablit(TexteMemo& texte);
    // The next edit starts a step of its own (the caret moved, or the edit was not the user's typing).
    void Interrompt() noexcept { m_fusion = false; }
    void Vide() noexcept;
    // The bytes 128-255 its steps hold (they must keep their characters when the page changes).
    void MarqueOctets(std::array<bool, 128>& utilises) const noexcept;
    // Every byte it holds through a table of 256, as TexteMemo::Recode does to the text.
    void Recode(const std::array<unsigned char, 256>& table) noexcept;
    // Every byte it holds into a sequence (the text goes to UTF-8): texte is the text as it stands, in the
    // former bytes, and the offsets of every step move as the bytes before them grow.
    void Transcode(std::string texte, const std::array<std::string, 256>& sequences);

    bool PeutAnnuler() const noexcept { return !m_annulations.empty(); }
    bool PeutRetablir() const noexcept { return !m_retablissements.empty(); }
    std::size_t NbEtapes() const noexcept { return m_annulations.size(); }
    // The names of the steps Annule and Retablit would take back or make again; empty for an edit.
    std::string_view LibelleAnnulation() const noexcept;
    std::string_view LibelleRetablissement() const noexcept;
    // The ranks (RangSuivant) of the steps Annule and Retablit would take back or make again; 0 for none.
    std::uint64_t RangAnnulation() const noexcept {
        return m_annulations.empty() ? 0 : m_annulations.back().rang;
    }
    std::uint64_t RangRetablissement() const noexcept {
        return m_retablissements.empty() ? 0 : m_retablissements.back().rang;
    }
    // Names the text as it stands: the same value again exactly when undo and redo bring back this text
    // (Vide starts afresh), so that a saved state can be recognised.
    std::uint64_t Etat() const noexcept { return m_annulations.empty() ? m_base : m_annulations.back().id; }
    // Every value Etat() can take again through undo and redo, the present one included.
    std::vector<std::uint64_t> Etats() const;
    // Bytes held by the steps that can be undone.
    std::size_t Octets() const noexcept { return m_octets; }

private:
    struct Modification {
        std::size_t position;
        std::string retire;
        std::string ajoute;
        Selection avant;
        Genre genre;
        std::uint64_t id;
        std::string libelle;
        std::uint64_t rang = 0;
    };

    std::size_t m_limite;
    std::deque<Modification> m_annulations;
    std::vector<Modification> m_retablissements;
    std::size_t m_octets = 0;
    bool m_fusion = false;
    std::uint64_t m_base = 0;      // Etat() with nothing to undo
    std::uint64_t m_dernierId = 0; // the last id given
};

} // namespace plateforme
