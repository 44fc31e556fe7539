// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/memo/historiquememo.h"

#include <algorithm>
#include <utility>

#include "plateforme/memo/textememo.h"
#include "plateforme/rangannulation.h"

namespace plateforme {

// The text is changed first and the history afterwards, so if Remplace throws the steps and the
// redo side stay as they were. The edit then either grows the newest step or becomes a new one,
// and old steps are dropped last, once the byte count includes this edit.
void HistoriqueMemo::Modifie(TexteMemo& texte, std::size_t debut, std::size_t fin, std::string_view nouveaux,
                             Genre genre, Selection avant) {
    // The removed bytes must be copied out before Remplace, since they are what Annule puts back.
    std::string retire = texte.Octets().substr(debut, fin - debut);
    texte.Remplace(debut, fin, nouveaux);
    m_retablissements.clear();
    m_octets += retire.size() + nouveaux.size();
    bool joint = false;
    // Autre never joins, and neither does an edit that follows Annule, Retablit or Interrompt,
    // since these clear m_fusion.
    if (m_fusion && genre != Genre::Autre && !m_annulations.empty() && m_annulations.back().genre == genre) {
        Modification& d = m_annulations.back();
        // The step now leads to another text.
        if (genre == Genre::Frappe && retire.empty() && d.position + d.ajoute.size() == debut) {
            // Typing joins when it starts where the step's added bytes end: a step at 10 that
            // added 2 bytes takes in an insertion at 12. The step keeps its first avant, so one
            // undo restores the selection from before the whole run.
            d.ajoute += nouveaux;
            joint = true;
        } else if (genre == Genre::EffaceArriere && nouveaux.empty() && fin == d.position) {
            // Erasing backwards moves the start down: after removing 5 to 6, an edit that removes
            // 4 to 5 puts its byte in front and the position becomes 4.
            d.retire.insert(0, retire);
            d.position = debut;
            joint = true;
        } else if (genre == Genre::EffaceAvant && nouveaux.empty() && debut == d.position) {
            // Erasing forwards keeps the position, because the following bytes slide up to it; the
            // newly removed ones go at the end.
            d.retire += retire;
            joint = true;
        }
    }
    if (joint)
        m_annulations.back().id = ++m_dernierId;
    else
        m_annulations.push_back(
            {debut, std::move(retire), std::string(nouveaux), avant, genre, ++m_dernierId, {}, 0});
    m_annulations.back().rang = RangSuivant();
    // With the oldest step gone, the text it led to is the earliest one undo can reach, so its id
    // becomes m_base. Keeping at least one step means a single edit larger than the limit can
    // still be undone.
    while (m_octets > m_limite && m_annulations.size() > 1) {
        m_octets -= m_annulations.front().retire.size() + m_annulations.front().ajoute.size();
        m_base = m_annulations.front().id;
        m_annulations.pop_front();
    }
    m_fusion = true;
}

// The common start and end are trimmed byte by byte and the middle goes through Modifie as one
// edit. Equal texts still make a step.
void HistoriqueMemo::RemplaceTout(TexteMemo& texte, std::string_view nouveau, std::string libelle,
                                  Selection avant) {
    const std::string_view ancien = texte.Octets();
    const std::size_t plus = std::min(ancien.size(), nouveau.size());
    std::size_t debut = 0;
    while (debut < plus && ancien[debut] == nouveau[debut])
        ++debut;
    std::size_t fin = 0;
    // The bound plus - debut keeps the common end from overlapping the common start. From "aa" to
    // "aaa", debut is 2 and fin stays 0, so one "a" is inserted at 2.
    while (fin < plus - debut && ancien[ancien.size() - 1 - fin] == nouveau[nouveau.size() - 1 - fin])
        ++fin;
    // A CR LF pair is never split: a bound inside one moves out of it.
    if (debut > 0 && ancien[debut - 1] == '\r')
        --debut;
    // From "a\r\nb" to "a\nb" the common end is first "\nb"; giving back the line feed makes the
    // edit replace the whole "\r\n" by "\n".
    if (fin > 0 && ancien[ancien.size() - fin] == '\n')
        --fin;
    m_fusion = false;
    Modifie(texte, debut, ancien.size() - fin, nouveau.substr(debut, nouveau.size() - fin - debut),
            Genre::Autre, avant);
    Nomme(std::move(libelle));
    // Modifie has just set m_fusion again, so it is cleared a second time to keep this step
    // closed.
    m_fusion = false;
}

void HistoriqueMemo::Nomme(std::string libelle) {
    if (!m_annulations.empty())
        m_annulations.back().libelle = std::move(libelle);
}

std::string_view HistoriqueMemo::LibelleAnnulation() const noexcept {
    return m_annulations.empty() ? std::string_view() : std::string_view(m_annulations.back().libelle);
}

std::string_view HistoriqueMemo::LibelleRetablissement() const noexcept {
    return m_retablissements.empty() ? std::string_view()
                                     : std::string_view(m_retablissements.back().libelle);
}

std::optional<HistoriqueMemo::Selection> HistoriqueMemo::Annule(TexteMemo& texte) {
    if (m_annulations.empty())
        return std::nullopt;
    m_fusion = false;
    const Modification& m = m_annulations.back();
    // The bytes before the edit are the same with or without it, so position holds in both texts
    // and only the length to replace differs between Annule and Retablit.
    texte.Remplace(m.position, m.position + m.ajoute.size(), m.retire);
    // The sizes are taken off before the step is moved, because moving it may empty the strings
    // that m refers to.
    m_octets -= m.retire.size() + m.ajoute.size();
    m_retablissements.push_back(std::move(m_annulations.back()));
    m_annulations.pop_back();
    return m_retablissements.back().avant;
}

std::optional<std::size_t> HistoriqueMemo::Retablit(TexteMemo& texte) {
    if (m_retablissements.empty())
        return std::nullopt; // typing goes on as one step
    m_fusion = false;
    const Modification& m = m_retablissements.back();
    texte.Remplace(m.position, m.position + m.retire.size(), m.ajoute);
    // Only the undo side counts in m_octets, so a step brought back by redo adds its bytes again,
    // also before the move.
    m_octets += m.retire.size() + m.ajoute.size();
    m_annulations.push_back(std::move(m_retablissements.back()));
    m_retablissements.pop_back();
    return m_annulations.back().position + m_annulations.back().ajoute.size();
}

std::vector<std::uint64_t> HistoriqueMemo::Etats() const {
    std::vector<std::uint64_t> etats{m_base};
    for (const Modification& m : m_annulations)
        etats.push_back(m.id);
    // The back of this vector is the next step to redo, so these ids run from the farthest state
    // to the nearest; the result is a set of values, not a timeline.
    for (const Modification& m : m_retablissements)
        etats.push_back(m.id);
    return etats;
}

void HistoriqueMemo::Vide() noexcept {
    // A fresh id for the empty history keeps a state saved before Vide from being taken for the
    // present one.
    m_base = ++m_dernierId;
    m_annulations.clear();
    m_retablissements.clear();
    m_octets = 0;
    m_fusion = false;
}

namespace {

void Marque(const std::string& s, std::array<bool, 128>& utilises) noexcept {
    for (const char o : s) {
        const auto u = static_cast<unsigned char>(o);
        if (u >= 0x80)
            utilises[u - 0x80u] = true;
    }
}

void RecodeChaine(std::string& s, const std::array<unsigned char, 256>& table) noexcept {
    for (char& o : s)
        o = static_cast<char>(table[static_cast<unsigned char>(o)]);
}

} // namespace

void HistoriqueMemo::MarqueOctets(std::array<bool, 128>& utilises) const noexcept {
    for (const Modification& m : m_annulations) {
        Marque(m.retire, utilises);
        Marque(m.ajoute, utilises);
    }
    for (const Modification& m : m_retablissements) {
        Marque(m.retire, utilises);
        Marque(m.ajoute, utilises);
    }
}

// One byte becomes one byte, so positions, selections and m_octets need no change, unlike in
// Transcode.
void HistoriqueMemo::Recode(const std::array<unsigned char, 256>& table) noexcept {
    for (Modification& m : m_annulations) {
        RecodeChaine(m.retire, table);
        RecodeChaine(m.ajoute, table);
    }
    for (Modification& m : m_retablissements) {
        RecodeChaine(m.retire, table);
        RecodeChaine(m.ajoute, table);
    }
}

void HistoriqueMemo::Transcode(std::string texte, const std::array<std::string, 256>& sequences) {
    const auto transcode = [&](std::string& s) {
        std::string t;
        for (const char o : s)
            t += sequences[static_cast<unsigned char>(o)];
        s = std::move(t);
    };
    // Turns an offset in the former bytes into one in the new bytes by adding up the sequences
    // before it. If the first of two bytes becomes two bytes and the second stays one, offset 2
    // becomes 3. What lies past the end of the text is carried over unchanged.
    const auto decale = [&](const std::string& t, std::size_t p) {
        std::size_t n = 0;
        const std::size_t fin = std::min(p, t.size());
        for (std::size_t i = 0; i < fin; ++i)
            n += sequences[static_cast<unsigned char>(t[i])].size();
        return n + (p - fin);
    };
    // Each step's offsets belong to the texts just before and just after it (the bytes before the edit
    // are the same in both): undoing the steps one by one on a copy gives them back, newest first; redoing
    // them gives those of the redo side.
    std::string t = texte;
    for (auto it = m_annulations.rbegin(); it != m_annulations.rend(); ++it) {
        const std::size_t position = decale(t, it->position);
        t.replace(it->position, it->ajoute.size(), it->retire);
        // The selection belongs to the text before the edit, so it is measured once t has been
        // taken back to that text.
        it->avant = {decale(t, it->avant.ancre), decale(t, it->avant.curseur)};
        // The old position was still needed by the replace above, and the step's strings too had
        // to stay in the former bytes until then.
        it->position = position;
        transcode(it->retire);
        transcode(it->ajoute);
    }
    t = std::move(texte);
    for (auto it = m_retablissements.rbegin(); it != m_retablissements.rend(); ++it) {
        const std::size_t position = decale(t, it->position);
        // On the redo side t is already the text before the edit, so the selection is measured
        // before the step is replayed.
        it->avant = {decale(t, it->avant.ancre), decale(t, it->avant.curseur)};
        t.replace(it->position, it->retire.size(), it->ajoute);
        it->position = position;
        transcode(it->retire);
        transcode(it->ajoute);
    }
    // The sequences may differ in length from the single bytes, so the count is made afresh. The
    // limit is applied again at the next Modifie.
    m_octets = 0;
    for (const Modification& m : m_annulations)
        m_octets += m.retire.size() + m.ajoute.size();
    m_fusion = false;
}

} // namespace plateforme
