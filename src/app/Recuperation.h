// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class TFariboleurForm;

namespace noyau {
struct CopieRecuperation;
}

// The recovery copy of a window's unsaved text and list, in $XDG_STATE_HOME/fariboleur/: written by a
// worker thread at most 1.5 s after a change (changes meanwhile join the same write), removed once all is
// saved or left; one file per window, locked while the window lives, so that the next start offers only
// the copies of windows that are gone.
class Recuperation : public QObject {
    Q_OBJECT
public:
    explicit Recuperation(TFariboleurForm* fenetre);
    ~Recuperation() override;

    // Whether windows keep copies; the program turns it on, tests that do not ask for it write nothing.
    static void Active(bool actif);
    static bool EstActive();
    static QString Dossier();
    // This window's copy file (empty when copies are off).
    const QString& Fichier() const noexcept { return m_fichier; }

    // The text, the list or their saved state changed: a copy soon, or none when all is saved.
    void Change();
    // Writes or removes at once, and waits for it (tests, and the end of the window).
    void Termine();

    // At start: offers the copies left by windows that are gone; the one restored goes into fenetre.
    static void OffreAuDemarrage(TFariboleurForm* fenetre);
    // Puts a copy's work into the window: text, list, names and form, marked unsaved as they were.
    static void Restaure(TFariboleurForm* fenetre, const noyau::CopieRecuperation& copie);

Q_SIGNALS:
    // Said once: no copy can be kept (folder missing and not creatable, read-only, full).
    void Impossible(const QString& raison);

private:
    struct Travail;
    void Ecrit();
    void Boucle();
    void Confie(std::unique_ptr<Travail> travail);

    TFariboleurForm* m_fenetre;
    QTimer m_minuterie;
    QString m_fichier;
    int m_verrou = -1;
    bool m_avise = false;
    std::mutex m_mutex;
    std::condition_variable m_signal;
    std::unique_ptr<Travail> m_enAttente;
    bool m_occupe = false;
    bool m_fin = false;
    std::thread m_fil;
};
