// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace noyau {

// Storage for large arrays (a text of megabytes, its copy): mapped on its own and marked for huge pages
// where the system has them, so that it is brought in by a few faults instead of one per 4 KiB page.
// Smaller sizes, and all sizes where huge pages are turned off, come from operator new as usual. Elements
// made by resize() are left uninitialised: the allocator is for arrays whose new elements are written right
// away.
void* PrendPages(std::size_t octets);
void RendPages(void* p, std::size_t octets) noexcept; // octets as given to PrendPages

template <typename T> struct AllocateurPages {
    using value_type = T;
    AllocateurPages() = default;
    template <typename U> AllocateurPages(const AllocateurPages<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(PrendPages(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { RendPages(p, n * sizeof(T)); }
    // resize() leaves new elements uninitialised: their bytes are written right after.
    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... A> void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    template <typename U> bool operator==(const AllocateurPages<U>&) const noexcept { return true; }
};

} // namespace noyau
