// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class QMenu;
class QSettings;

namespace noyau {
struct PasGenere;
}
namespace plateforme {
class ListeBoite;
class MemoSource;
} // namespace plateforme

// The generator's walk shown in the pane: the letters of each word marked, the view following it, and
// where each listed word was first found (the list's hint, the word chosen in the list shown).
class Parcours : public QObject {
    Q_OBJECT
public:
    // memo: the pane the walk goes through; liste: the word list; auRepos: whether the generation is
    // stopped; enregistre: writes the settings, this room's included (Ecrit).
    Parcours(plateforme::MemoSource* memo, plateforme::ListeBoite* liste, std::function<bool()> auRepos,
             std::function<void()> enregistre, QObject* parent);

    // Its two settings, read when settings are on, and written with the others.
    void Lit(const QSettings& reglages);
    void Ecrit(QSettings& reglages) const;

    // After each generation step: the first place of a new word, the walk's marks, the view.
    void ApresPas(const noyau::PasGenere& pas);
    // The same for a step on characters (a UTF-8 text): lettres, how many letters the word has; octet, the
    // pane's offset of a 1-based position.
    void ApresPas(const noyau::PasGenere& pas, std::size_t lettres,
                  const std::function<std::size_t(std::int32_t)>& octet);

    bool MontreParcours() const noexcept { return m_montre; }
    void SetMontreParcours(bool montre);
    bool SuitParcours() const noexcept { return m_suit; }
    void SetSuitParcours(bool suit);
    // The position where a listed word was first found in the text as it stands, 0 when unknown (never
    // found, or found in a text since changed or replaced).
    std::int32_t PremierePosition(const std::string& mot) const;
    // With the walk shown, the word's letters where it was first found, marked and brought into view.
    void MontrePremierePlace(const std::string& mot);

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void CompleteMenu(QMenu* menu);

    plateforme::MemoSource* m_memo;
    plateforme::ListeBoite* m_liste;
    std::function<void()> m_enregistre;
    bool m_montre = false;
    bool m_suit = false;
    // Where each listed word was first found: its position, the pane's offsets of its letters, and the
    // version of the text it was found in.
    struct PremierePlace {
        std::int32_t position = 0;
        std::vector<std::size_t> lettres;
        std::uint64_t version = 0;
    };
    const PremierePlace* Premiere(const std::string& mot) const;
    std::unordered_map<std::string, PremierePlace> m_premieres;
};
