// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "noyau/aleatoire.h"
#include "noyau/encodage.h"
#include "noyau/generateur.h"
#include "noyau/generateurlarge.h"
#include "noyau/lexique.h"
#include "noyau/listemots.h"
#include "noyau/ordre.h"
#include "noyau/statistiques.h"
#include "options.h"
#include "progression.h"
#include "tableau.h"

// The exit codes of a run.
inline constexpr int SortieUsage = 2;
inline constexpr int SortieEcriture = 1;
inline constexpr int SortieBoucle = 3; // --mots: the walk repeats before enough words were listed; --cibles:
                                       // a target lacks words

// The input refused: the message said on the error output (main.cpp); the exit code, SortieUsage.
int Refuse(const std::string& message);

// Standard output, remembering the first failure's reason.
struct Sortie {
    bool ok = true;
    int erreur = 0;
    void Ecrit(std::string_view octets) {
        if (!octets.empty() && std::fwrite(octets.data(), 1, octets.size(), stdout) != octets.size())
            Echoue();
    }
    void Echoue() {
        if (ok)
            erreur = errno;
        ok = false;
    }
};

// The starts of the walk's steps at a higher order, where it jumps when it comes round. A start is the
// first letter a step takes (a step from a word break takes the letter after it), so that two positions
// that give the same step are one start.
class Departs {
public:
    // coupure(p): whether the character at p (1..L) is a word break; the text holds a letter.
    Departs(std::int32_t L, std::function<bool(std::int32_t)> coupure)
        : m_coupure(std::move(coupure)), m_vus(static_cast<std::size_t>(L) + 1) {}

    // The first letter from p on, wrapping.
    std::int32_t Lettre(std::int32_t p) const {
        const auto L = static_cast<std::int32_t>(m_vus.size()) - 1;
        while (m_coupure(p))
            p = p == L ? 1 : p + 1;
        return p;
    }
    // Whether the step from p starts where a step already started; it is then counted as started.
    bool DejaVu(std::int32_t p) {
        const auto i = static_cast<std::size_t>(Lettre(p));
        const bool vu = m_vus[i];
        m_vus[i] = true;
        return vu;
    }
    // A new start: the start of the word around a position drawn at random, one never used. After
    // TiragesMax draws in a row on used starts, the text is taken as walked through: false.
    bool Tire(noyau::Aleatoire& tirage, std::int32_t& depart) const {
        const auto L = static_cast<std::int32_t>(m_vus.size()) - 1;
        for (int n = 0; n < TiragesMax; ++n) {
            std::int32_t p = Lettre(tirage.Tire(L) + 1);
            while (p > 1 && !m_coupure(p - 1))
                --p;
            if (!m_vus[static_cast<std::size_t>(p)]) {
                depart = p;
                return true;
            }
        }
        return false;
    }

    static constexpr int TiragesMax = 1000;

private:
    std::function<bool(std::int32_t)> m_coupure;
    std::vector<bool> m_vus; // by first letter
};

// One run of the program, once its options are read: the steps in the order they run, each a method. A step
// that finds the input unusable returns the refusal's message (exit 2, nothing written), empty otherwise.
class Execution {
public:
    Execution(const Options& o, Progression::Horloge::time_point debut)
        : o(o), m_debut(debut), m_pli{o.sansAccents}, m_lexique(m_pli), m_lexiqueStats(m_pli),
          m_motsSource(m_pli) {}

    std::string LitLaSource();
    std::string PrepareLeTexte();
    std::string LitLesLexiques();
    std::string LitLesCibles();
    void PrepareLesStatistiques();
    std::string PlaceLeDepart();
    void Marche();
    void ApparieLesCibles();
    // The exit code.
    int Ecrit();

private:
    const std::string& Texte() const { return m_lu.texte; }
    const noyau::PageCodes& Page() const { return m_lu.forme.page; }
    std::string LitUnLexique(const std::string& nom, noyau::Lexique& dans);
    // A word of the code-point walk (UTF-8) in the words' page.
    std::string VersMots(std::string utf8) const;
    // Words in the page of the words, in the coding of the screen.
    std::string EnJeuEcran(const std::string& mots) const;
    std::string Utf8EnJeu(const std::string& utf8, noyau::Codage codage, bool bom = false) const;
    // The walk.
    void PrepareLaMarche();
    bool Recommence(); // false: the walk stops before its step
    noyau::PasGenere Pas();
    void Trace(std::string_view mot);
    void Liste(const noyau::PasGenere& genere, std::int64_t pas, std::int32_t depart);
    // The filters.
    bool DansLexique(const noyau::Lexique& l, std::string_view mot) const;
    noyau::StatsMot Mesure(std::string_view mot) const;
    bool Passe(std::string_view mot);
    // The writing.
    int EcritLeFichier();
    void EcritLEcran();

    const Options& o;
    Progression::Horloge::time_point m_debut;
    noyau::TexteLu m_lu;
    bool m_large = false; // walked on code points
    noyau::PageCodes m_pageMots;
    noyau::Codage m_jeuEcran = noyau::Codage::Utf8;
    noyau::GenerateurLarge m_generateurLarge;
    std::int32_t m_L = 0;

    noyau::Pli m_pli;
    noyau::Lexique m_lexique;      // --exclure
    noyau::Lexique m_lexiqueStats; // --lexique
    noyau::Lexique m_motsSource;   // --nouveaux: the source's own words, compared as a lexicon's
    std::string m_messagesLexiques;
    std::vector<std::u32string> m_caracteresCibles;
    std::vector<std::string> m_cibles; // in UTF-8
    std::optional<noyau::Statistiques> m_stats;

    noyau::EtatGenerateur m_etat;
    // The draws of --hasard, and the jumps of a higher order (a fixed seed without --hasard, so that a run
    // replays).
    noyau::Aleatoire m_tirage{0};
    noyau::Generateur m_generateur;
    // A higher order on bytes walks its own index, built once over the whole text.
    std::optional<noyau::IndexOrdre> m_index;
    std::optional<noyau::GenerateurOrdre> m_generateurOrdre;
    noyau::PasLarge m_pasLarge; // the last step on code points, which the step's word points into
    bool m_sauts = false;
    std::vector<bool> m_departsVus;
    std::optional<Departs> m_departs;
    bool m_boucle = false;
    // Every distinct word built, listed or not, so that each is filtered once; m_fiche[i] is its row in the
    // table when it was listed, -1 otherwise.
    noyau::ListeMots m_vus;
    std::vector<std::int32_t> m_fiche;
    std::optional<noyau::StatsMot> m_statsDuMot; // of the word Passe saw last
    std::vector<MotListe> m_listes;
    std::string m_trace;
    Sortie m_sortie;
    int m_code = 0;
};
