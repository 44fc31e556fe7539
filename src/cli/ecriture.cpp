// SPDX-License-Identifier: GPL-3.0-or-later
// fariboler's output: the word list or table written to -o (a signal while writing names the copy of
// the former text) or to the screen.
#include "execution.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.h"
#include "evaluation.h"
#include "lexiques.h"
#include "noyau/aleatoire.h"
#include "noyau/caracteres.h"
#include "noyau/cibles.h"
#include "noyau/echec.h"
#include "noyau/encodage.h"
#include "noyau/fichiertexte.h"
#include "noyau/generateur.h"
#include "noyau/generateurlarge.h"
#include "noyau/lexique.h"
#include "noyau/listemots.h"
#include "noyau/ordre.h"
#include "noyau/statistiques.h"
#include "noyau/texte.h"
#include "options.h"
#include "progression.h"
#include "raison.h"
#include "sortie.h"
#include "tableau.h"

namespace {

// What the handler writes, in the user's language: the text before "%1", the copy's name, the rest.
const char* MessageInterruption = "";
std::size_t AvantNomInterruption = 0;
const char* ApresNomInterruption = "";

// SIGINT, SIGTERM or SIGHUP while -o is being written: the save's temporary file goes, a copy of the former
// text that the file now needs is named, then the signal ends the program as it would have (the handler is
// reset, and the signal, held while it runs, is delivered on its return). Only async-signal-safe calls.
extern "C" void Interrompu(int signal) {
    const noyau::SauvegardeEnCours s = noyau::SauvegardeInterrompue();
    if (s.aRetirer != nullptr)
        ::unlink(s.aRetirer);
    if (s.copieGardee != nullptr) {
        const auto dit = [](const char* t) {
            [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, t, std::strlen(t));
        };
        // The message was translated before the signal could come: here it is only written, around the name.
        [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, MessageInterruption, AvantNomInterruption);
        dit(s.copieGardee);
        dit(ApresNomInterruption);
    }
    ::raise(signal); // the handler is reset to the default action
}

// The handler for the signals that would end the program, except those the caller chose to ignore.
void NettoieSurSignal() {
    MessageInterruption =
        Tr("fariboler : interrompu pendant l'écriture ; l'ancien contenu du fichier est gardé dans "
           "« %1 »\n");
    const char* nom = std::strstr(MessageInterruption, "%1");
    AvantNomInterruption = nom != nullptr ? static_cast<std::size_t>(nom - MessageInterruption) : 0;
    ApresNomInterruption = nom != nullptr ? nom + 2 : MessageInterruption;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction avant {};
        if (::sigaction(signal, nullptr, &avant) != 0 || avant.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = Interrompu;
        sigemptyset(&action.sa_mask);
        for (const int autre : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&action.sa_mask, autre);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace

int Execution::EcritLeFichier() {
    // A list takes the source file's form, as the window's list file does; a table only its charset, with
    // the line ends of its format.
    noyau::FormeTexte forme = FormeListe(m_lu.forme, o.jeuSortie);
    forme.page = m_pageMots;
    if (o.format != Format::Liste && !o.jeuSortie) { // tables in UTF-8, as programs read them
        forme.codage = noyau::Codage::Utf8;
        forme.bom = false;
    }
    std::string contenu = TexteMots(m_listes, o.format, true, m_pageMots, {o.cibles.has_value(), o.stats});
    if (o.format == Format::Liste) {
        if (forme.codage == noyau::Codage::Utf8) { // which cannot hold a lone surrogate
            contenu = MotsEnUtf8(contenu, forme.page);
            forme.page = noyau::PageCodes::Utf8();
        }
        contenu = noyau::TexteEnForme(contenu, forme);
    } else if (o.format != Format::Json)
        contenu = Utf8EnJeu(contenu, forme.codage, forme.bom);
    NettoieSurSignal();
    try {
        noyau::EcritFichier(*o.sortie, contenu);
    } catch (const noyau::EchecEcriture& e) {
        std::fputs(
            Remplit(
                Tr("fariboler : erreur d'écriture dans le fichier « %1 »%2 ; son ancien contenu est gardé "
                   "dans « %3 »\n"),
                {*o.sortie, Raison(e.ErreurSysteme()), e.Copie()})
                .c_str(),
            stderr);
        return SortieEcriture;
    } catch (const noyau::Echec& e) {
        const std::string raison = Raison(e.ErreurSysteme());
        if (e.Genre() == noyau::GenreEchec::Creation)
            return Refuse(Remplit(Tr("impossible de créer le fichier « %1 »%2"), {*o.sortie, raison}));
        std::fputs(
            Remplit(Tr("fariboler : erreur d'écriture dans le fichier « %1 »%2\n"), {*o.sortie, raison})
                .c_str(),
            stderr);
        return SortieEcriture;
    }
    return m_code;
}

void Execution::EcritLEcran() {
    if (o.trace) {
        m_sortie.Ecrit(EnJeuEcran(m_trace));
        return;
    }
    // Tables are read by programs, which expect UTF-8 whatever the terminal: only --sortie changes it.
    const std::string contenu =
        TexteMots(m_listes, o.format, false, m_pageMots, {o.cibles.has_value(), o.stats});
    if (o.format == Format::Json)
        m_sortie.Ecrit(contenu);
    else if (o.format != Format::Liste)
        m_sortie.Ecrit(Utf8EnJeu(contenu, o.jeuSortie.value_or(noyau::Codage::Utf8), false));
    else
        m_sortie.Ecrit(EnJeuEcran(contenu));
}

int Execution::Ecrit() {
    if (o.sortie && !o.trace)
        return EcritLeFichier();
    EcritLEcran();
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        m_sortie.Echoue();
    if (!m_sortie.ok) {
        std::fputs(
            Remplit(Tr("fariboler : erreur d'écriture sur la sortie standard%1\n"), {Raison(m_sortie.erreur)})
                .c_str(),
            stderr);
        return SortieEcriture;
    }
    return m_code;
}
