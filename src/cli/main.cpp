// fariboler: the generator of the window, for a batch of words at once and for scripts.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <unistd.h>
#include <unordered_set>
#include <vector>

#include "noyau/aleatoire.h"
#include "noyau/echec.h"
#include "noyau/fichiertexte.h"
#include "noyau/generateur.h"
#include "noyau/listemots.h"
#include "noyau/texte.h"
#include "options.h"

namespace {

constexpr int SortieEcriture = 1;
constexpr int SortieUsage = 2;
constexpr int SortieMemoire = 1;

int Refuse(const std::string& message) {
    std::fprintf(stderr, "fariboler : %s\n", message.c_str());
    return SortieUsage;
}

// Positions are 32-bit: a longer text is refused, and never read further than that.
constexpr std::size_t LongueurMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

std::string LitSource(const std::string& source) {
    if (source == "-")
        return noyau::LitOctetsDescripteur(STDIN_FILENO, LongueurMax, source);
    return noyau::LitOctetsFichier(source, LongueurMax);
}

// Help and version go to standard output; a failed write there is said on the error output.
int Affiche(const char* texte) {
    std::fputs(texte, stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    std::fputs("fariboler : erreur d'écriture sur la sortie standard\n", stderr);
    return SortieEcriture;
}

bool Ecrit(std::string_view octets) {
    return octets.empty() || std::fwrite(octets.data(), 1, octets.size(), stdout) == octets.size();
}

int Fariboler(int argc, char** argv) {
    Options o;
    try {
        o = AnalyseOptions(argc, argv);
    } catch (const ErreurUsage& e) {
        std::fprintf(stderr, "fariboler : %s\nEssayez « fariboler --help ».\n", e.what());
        return SortieUsage;
    }
    if (o.aide)
        return Affiche(TexteAide);
    if (o.version)
        return Affiche("fariboler " FARIBOLEUR_VERSION "\n");

    std::string texte;
    try {
        texte = noyau::NormaliseTexteLu(LitSource(o.source));
    } catch (const noyau::Echec&) {
        if (o.source == "-")
            return Refuse("impossible de lire l'entrée standard");
        return Refuse("impossible de lire le fichier « " + o.source + " »");
    }
    // Line breaks can grow the text past the limit the raw bytes kept.
    if (texte.size() > LongueurMax)
        return Refuse("texte trop long");
    const noyau::TablesTexte tables(texte);
    if (!tables.ContientLettre())
        return Refuse("le texte source ne contient aucune lettre");
    const std::int32_t L = tables.Longueur();

    noyau::EtatGenerateur etat;
    etat.NbLettres = o.nbLettres;
    if (o.hasard) {
        const std::uint32_t graine = o.graine.value_or(noyau::Aleatoire::GraineHorloge());
        if (!o.graine)
            std::fprintf(stderr, "graine : %u\n", graine);
        etat.Position = noyau::Aleatoire(graine).Tire(L) + 1;
    } else if (o.position) {
        if (*o.position < 1 || *o.position > L)
            return Refuse("la position " + noyau::EntierEnTexte(*o.position) + " est hors du texte (de 1 à " +
                          noyau::EntierEnTexte(L) + ")");
        etat.Position = *o.position;
    }

    noyau::ListeMots liste;
    std::string trace;
    bool ecrit = true;
    for (std::int32_t pas = 0; pas < o.nbPas; ++pas) {
        noyau::ConstruitMot(texte, tables, etat);
        std::string mot = noyau::EnMinuscules(etat.MotCourant);
        if (o.trace) {
            trace += mot;
            trace += '\t';
            trace += noyau::EntierEnTexte(etat.Position);
            trace += '\n';
            if (trace.size() >= (1u << 16)) {
                ecrit = Ecrit(trace) && ecrit;
                trace.clear();
            }
        }
        if (noyau::MotALister(etat))
            liste.ChercheOuAjoute(mot, true);
    }

    if (o.trace) {
        ecrit = Ecrit(trace) && ecrit;
    } else {
        std::vector<std::string> mots;
        if (o.nouveaux) {
            std::unordered_set<std::string> dejaLa;
            for (const std::string_view m : noyau::Mots(texte))
                dejaLa.insert(noyau::EnMinuscules(m));
            for (const std::string& m : liste.Items())
                if (!dejaLa.contains(m))
                    mots.push_back(m);
        } else {
            mots = liste.Items();
        }
        if (o.sortie) {
            try {
                noyau::EcritFichier(*o.sortie, noyau::TexteListe(mots));
            } catch (const noyau::EchecEcriture& e) {
                std::fprintf(stderr,
                             "fariboler : erreur d'écriture dans le fichier « %s » ; la liste complète est "
                             "gardée dans « %s »\n",
                             o.sortie->c_str(), e.Copie().c_str());
                return SortieEcriture;
            } catch (const noyau::Echec& e) {
                if (std::string_view(e.what()).starts_with("Cannot create file"))
                    return Refuse("impossible de créer le fichier « " + *o.sortie + " »");
                std::fprintf(stderr, "fariboler : erreur d'écriture dans le fichier « %s »\n",
                             o.sortie->c_str());
                return SortieEcriture;
            }
            return 0;
        }
        std::string sortie;
        for (const std::string& m : mots) {
            sortie += m;
            sortie += '\n';
        }
        ecrit = Ecrit(sortie);
    }
    if (std::fflush(stdout) != 0 || !ecrit || std::ferror(stdout)) {
        std::fputs("fariboler : erreur d'écriture sur la sortie standard\n", stderr);
        return SortieEcriture;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Fariboler(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("fariboler : mémoire insuffisante\n", stderr);
        return SortieMemoire;
    }
}
