// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

// Shared by the core's file rooms (fichiertexte.cpp reads, ecriturefichier.cpp saves).
namespace noyau {

// Closes the descriptor it holds when it goes out of scope.
class Descripteur {
public:
    explicit Descripteur(int fd = -1) noexcept : m_fd(fd) {}
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    ~Descripteur() { Ferme(); }
    int fd() const noexcept { return m_fd; }
    bool Ouvert() const noexcept { return m_fd >= 0; }
    void Prend(int fd) noexcept {
        Ferme();
        m_fd = fd;
    }
    // false when closing reports an error (a delayed write failure).
    bool Ferme() noexcept {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

} // namespace noyau
