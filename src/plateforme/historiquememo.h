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
    // Beyond this many bytes of history the oldest steps are forgotten (the newest one always stays).
    static constexpr std::size_t LimiteParDefaut = 32u * 1024u * 1024u;

    explicit HistoriqueMemo(std::size_t limite = LimiteParDefaut) : m_limite(limite) {}

    // Makes an edit on the text and keeps it, joined to the previous step when it continues the same
    // typing or erasing and nothing came between. Nothing changes when the text refuses the edit.
    void Modifie(TexteMemo& texte, std::size_t debut, std::size_t fin, std::string_view nouveaux, Genre genre,
                 Selection avant);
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

    bool PeutAnnuler() const noexcept { return !m_annulations.empty(); }
    bool PeutRetablir() const noexcept { return !m_retablissements.empty(); }
    std::size_t NbEtapes() const noexcept { return m_annulations.size(); }
    // Bytes held by the steps that can be undone.
    std::size_t Octets() const noexcept { return m_octets; }

private:
    struct Modification {
        std::size_t position;
        std::string retire;
        std::string ajoute;
        Selection avant;
        Genre genre;
    };

    std::size_t m_limite;
    std::deque<Modification> m_annulations;
    std::vector<Modification> m_retablissements;
    std::size_t m_octets = 0;
    bool m_fusion = false;
};

} // namespace plateforme
