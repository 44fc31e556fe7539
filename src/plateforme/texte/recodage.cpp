#include "plateforme/texte/recodage.h"

#include <algorithm>

namespace plateforme {

void MarqueOctets(std::string_view octets, OctetsUtilises& utilises) noexcept {
    for (const char o : octets) {
        const auto u = static_cast<unsigned char>(o);
        if (u >= 0x80)
            utilises[u - 0x80u] = true;
    }
}

bool Recodage::Identite() const noexcept {
    for (std::size_t o = 0; o < table.size(); ++o) {
        if (table[o] != o)
            return false;
    }
    return true;
}

void Recodage::Applique(std::string& octets) const noexcept {
    for (char& o : octets)
        o = static_cast<char>(table[static_cast<unsigned char>(o)]);
}

std::string Recodage::Applique(std::string_view octets) const {
    std::string s(octets);
    Applique(s);
    return s;
}

std::optional<Recodage> PagePour(const noyau::PageCodes& ancienne, const OctetsUtilises& utilises,
                                 const std::vector<char32_t>& ajouts) {
    std::vector<char32_t> caracteres = ajouts;
    for (std::size_t i = 0; i < utilises.size(); ++i) {
        if (utilises[i])
            caracteres.push_back(ancienne.Caractere(static_cast<unsigned char>(0x80 + i)));
    }
    std::sort(caracteres.begin(), caracteres.end());
    caracteres.erase(std::unique(caracteres.begin(), caracteres.end()), caracteres.end());
    if (caracteres.size() > utilises.size())
        return std::nullopt;
    Recodage r{noyau::PageCodes::Pour(caracteres), {}};
    if (r.page.EstUtf8())
        return std::nullopt;
    for (std::size_t o = 0; o < r.table.size(); ++o)
        r.table[o] = static_cast<unsigned char>(o);
    for (std::size_t i = 0; i < utilises.size(); ++i) {
        if (utilises[i])
            r.table[0x80 + i] = static_cast<unsigned char>(
                r.page.Octet(ancienne.Caractere(static_cast<unsigned char>(0x80 + i))));
    }
    return r;
}

std::vector<char32_t> CaracteresDe(std::string_view octets, const noyau::PageCodes& page) {
    OctetsUtilises utilises{};
    MarqueOctets(octets, utilises);
    std::vector<char32_t> caracteres;
    for (std::size_t i = 0; i < utilises.size(); ++i) {
        if (utilises[i])
            caracteres.push_back(page.Caractere(static_cast<unsigned char>(0x80 + i)));
    }
    return caracteres;
}

} // namespace plateforme
