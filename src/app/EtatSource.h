// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "noyau/encodage.h"

// What a file was like when the window last read or wrote it; another program's write changes it.
struct Empreinte {
    std::int64_t taille = 0;
    std::int64_t modifieNs = 0; // modification time, in nanoseconds
    std::uint64_t inode = 0;
    std::uint64_t peripherique = 0;
    QByteArray somme; // of the bytes: a write that kept the size and the time changes it

    // Of a regular file as it stands on disk; octets, when given, are its bytes (just written), saving a
    // read. std::nullopt when it is not a regular file or cannot be read.
    static std::optional<Empreinte> De(const QString& nom, const std::string* octets = nullptr);
    // The same file, its size, time and inode unchanged (no read).
    bool MemeAspect(const Empreinte& autre) const noexcept {
        return taille == autre.taille && modifieNs == autre.modifieNs && inode == autre.inode &&
               peripherique == autre.peripherique;
    }
};

// Whether the file nom, that the window knew as connue, was changed on disk by someone else since: its
// size, time or inode differ, or its bytes when these agree. A file gone, or never known, has not changed.
bool ModifieAilleurs(const QString& nom, const std::optional<Empreinte>& connue, bool relire);

// What the window knows of the source text's file besides the text, as one value: undo and redo bring it
// back with the text it went with.
struct EtatSource {
    QString fichier; // the pane's own file, that a plain save replaces without a question; empty before any
    QString legende; // the caption of FichierEnCours
    noyau::FormeTexte forme;
    QString remarques; // what the reading of the file found odd
    // Files whose text was cut at a NUL when read: saving the pane onto one asks first.
    std::vector<std::pair<QString, noyau::CoupureNul>> coupes;
    std::uint64_t sauve = 0;            // the pane's Etat() when last opened or saved
    std::optional<Empreinte> empreinte; // of the own file, when last read or written
};

// The file states the pane's texts went with, by the pane's Etat(): a text that undo or redo brings back
// finds its own. One state is shared by every text that went with it.
class SuiviEtats {
public:
    std::shared_ptr<const EtatSource> Trouve(std::uint64_t etat) const {
        const auto it = m_etats.find(etat);
        return it == m_etats.end() ? nullptr : it->second;
    }
    // Forgets, now and then, the texts that undo and redo can no longer bring back (atteignables gives
    // those they can).
    template <typename Atteignables>
    void Retiens(std::uint64_t etat, std::shared_ptr<const EtatSource> source,
                 const Atteignables& atteignables) {
        m_etats[etat] = std::move(source);
        if (m_etats.size() < m_seuil)
            return;
        std::map<std::uint64_t, std::shared_ptr<const EtatSource>> gardes;
        for (const std::uint64_t e : atteignables())
            if (const auto it = m_etats.find(e); it != m_etats.end())
                gardes.insert(*it);
        m_etats = std::move(gardes);
        m_seuil = 2 * m_etats.size() + 64;
    }

private:
    std::map<std::uint64_t, std::shared_ptr<const EtatSource>> m_etats;
    std::size_t m_seuil = 64;
};
