// fariboler: the generator of the window, for a batch of words at once and for scripts.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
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

int Refuse(const std::string& message) {
    std::fprintf(stderr, "fariboler : %s\n", message.c_str());
    return SortieUsage;
}

std::string LitSource(const std::string& source) {
    if (source != "-")
        return noyau::LitFichierTexte(source);
    std::string brut{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    if (std::cin.bad())
        throw noyau::Echec("Cannot open file -");
    return noyau::NormaliseTexteLu(brut);
}

bool Ecrit(std::string_view octets) {
    return octets.empty() || std::fwrite(octets.data(), 1, octets.size(), stdout) == octets.size();
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    Options o;
    try {
        o = AnalyseOptions(argc, argv);
    } catch (const ErreurUsage& e) {
        std::fprintf(stderr, "fariboler : %s\nEssayez « fariboler --help ».\n", e.what());
        return SortieUsage;
    }
    if (o.aide) {
        std::fputs(TexteAide, stdout);
        return std::fflush(stdout) == 0 ? 0 : SortieEcriture;
    }
    if (o.version) {
        std::fputs("fariboler " FARIBOLEUR_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 ? 0 : SortieEcriture;
    }

    std::string texte;
    try {
        texte = LitSource(o.source);
    } catch (const noyau::Echec&) {
        if (o.source == "-")
            return Refuse("impossible de lire l'entrée standard");
        return Refuse("impossible de lire le fichier « " + o.source + " »");
    }
    if (texte.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return Refuse("le texte source est trop long");
    if (std::all_of(texte.begin(), texte.end(), [](char c) { return noyau::EstSeparateur(c); }))
        return Refuse("le texte source ne contient aucune lettre");
    const auto L = static_cast<std::int32_t>(texte.size());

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

    noyau::Generateur generateur;
    noyau::ListeMots liste;
    std::string trace;
    bool ecrit = true;
    for (std::int32_t n = 0; n < o.nbPas; ++n) {
        const noyau::PasGenere pas = generateur.Pas(texte, 0, etat);
        etat.Position = pas.Position;
        if (o.trace) {
            trace += pas.mot;
            trace += '\t';
            trace += noyau::EntierEnTexte(etat.Position);
            trace += '\n';
            if (trace.size() >= (1u << 16)) {
                ecrit = Ecrit(trace) && ecrit;
                trace.clear();
            }
        }
        if (pas.aLister)
            liste.ChercheOuAjoute(pas.mot, pas.hache);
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
