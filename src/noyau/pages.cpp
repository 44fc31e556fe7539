// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/pages.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace noyau {

namespace {

constexpr std::size_t GrandePage = std::size_t{2} << 20;

#if defined(__linux__)
// Below this, huge pages would waste more than they save.
constexpr std::size_t Seuil = GrandePage;

std::size_t Arrondi(std::size_t octets) noexcept {
    return (octets + GrandePage - 1) / GrandePage * GrandePage;
}

// Without huge pages a mapping of its own only costs more faults than the heap, which reuses storage
// already touched: the system's setting, read once.
bool GrandesPages() noexcept {
    static const bool oui = [] {
        std::FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
        if (f == nullptr)
            return false;
        char ligne[128] = {};
        const bool lu = std::fgets(ligne, sizeof ligne, f) != nullptr;
        std::fclose(f);
        return lu && std::strstr(ligne, "[never]") == nullptr;
    }();
    return oui;
}
#endif

} // namespace

void* PrendPages(std::size_t octets) {
#if defined(__linux__)
    if (octets >= Seuil && GrandesPages()) {
        const std::size_t taille = Arrondi(octets);
        if (taille < octets || taille > SIZE_MAX - GrandePage)
            throw std::bad_alloc();
        // Mapped one huge page larger, then trimmed so that the storage starts on a huge page.
        void* const brut =
            ::mmap(nullptr, taille + GrandePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (brut == MAP_FAILED)
            throw std::bad_alloc();
        const auto b = reinterpret_cast<std::uintptr_t>(brut);
        const std::uintptr_t debut = (b + GrandePage - 1) / GrandePage * GrandePage;
        if (debut > b)
            ::munmap(brut, debut - b);
        if (b + GrandePage > debut)
            ::munmap(reinterpret_cast<void*>(debut + taille), b + GrandePage - debut);
#if defined(MADV_HUGEPAGE)
        ::madvise(reinterpret_cast<void*>(debut), taille, MADV_HUGEPAGE); // a hint: without it, small pages
#endif
        return reinterpret_cast<void*>(debut);
    }
#endif
    return ::operator new(octets);
}

void RendPages(void* p, std::size_t octets) noexcept {
#if defined(__linux__)
    if (octets >= Seuil && GrandesPages()) {
        ::munmap(p, Arrondi(octets));
        return;
    }
#endif
    ::operator delete(p);
}

} // namespace noyau
