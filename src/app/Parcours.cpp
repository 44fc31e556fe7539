// SPDX-License-Identifier: GPL-3.0-or-later
#include "Parcours.h"

#include <QAction>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSettings>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "noyau/generateur.h"
#include "plateforme/liste/listeboite.h"
#include "plateforme/memo/memosource.h"

namespace {

// Marks in the source pane the characters a generation step used, and remembers where each listed
// word was first found. ApresPas receives every step to show, records the place of a word to be
// listed, then marks and scrolls as the two options ask. Choosing a word in the list or hovering
// over it looks that record up through Premiere, which ignores places from another text version.
// The options are toggled from the pane's context menu and saved at once through m_enregistre.
const QString CleMontre = QStringLiteral("parcours/montrer");
const QString CleSuit = QStringLiteral("parcours/suivre");

} // namespace

Parcours::Parcours(plateforme::MemoSource* memo, plateforme::ListeBoite* liste, std::function<bool()> auRepos,
                   std::function<void()> enregistre, QObject* parent)
    : QObject(parent), m_memo(memo), m_liste(liste), m_enregistre(std::move(enregistre)) {
    // The filter sits on the viewport because that is where an item view receives its tooltip
    // events.
    liste->viewport()->installEventFilter(this);
    QObject::connect(memo, &plateforme::MemoSource::MenuContextuelPret, this,
                     [this](QMenu* menu) { CompleteMenu(menu); });
    // A word chosen in the list, while idle, shows where it was first found; an emptied list forgets.
    QObject::connect(liste->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this, auRepos = std::move(auRepos)] {
                         const std::int32_t i = m_liste->ItemIndex();
                         // Without the idle test, a selection change during generation would
                         // replace the marks of the current step.
                         if (i >= 0 && auRepos())
                             MontrePremierePlace(std::string(m_liste->Item(i)));
                     });
    QObject::connect(liste, &plateforme::ListeBoite::MotsChanges, this, [this] {
        // Removing some words keeps their places: a word listed again from the same text still
        // shows its earlier one.
        if (m_liste->Count() == 0)
            m_premieres.clear();
    });
}

void Parcours::Lit(const QSettings& reglages) {
    m_montre = reglages.value(CleMontre, false).toBool();
    m_suit = reglages.value(CleSuit, false).toBool();
}

void Parcours::Ecrit(QSettings& reglages) const {
    reglages.setValue(CleMontre, m_montre);
    reglages.setValue(CleSuit, m_suit);
}

void Parcours::SetMontreParcours(bool montre) {
    m_montre = montre;
    // Old marks go at once; switching on draws nothing until the next step or chosen word.
    if (!montre)
        m_memo->FixeMarques({}, plateforme::TexteMemo::Aucune);
    m_enregistre();
}

void Parcours::SetSuitParcours(bool suit) {
    m_suit = suit;
    m_enregistre();
}

void Parcours::CompleteMenu(QMenu* menu) {
    menu->addSeparator();
    QAction* montre = menu->addAction(QCoreApplication::translate("Agrements", "&Montrer le parcours"));
    montre->setCheckable(true);
    montre->setChecked(m_montre);
    // Connected after setChecked, which would otherwise emit toggled and save settings that had
    // not changed.
    QObject::connect(montre, &QAction::toggled, this, [this](bool oui) { SetMontreParcours(oui); });
    QAction* suit = menu->addAction(QCoreApplication::translate("Agrements", "Sui&vre le parcours"));
    suit->setCheckable(true);
    suit->setChecked(m_suit);
    QObject::connect(suit, &QAction::toggled, this, [this](bool oui) { SetSuitParcours(oui); });
}

// For a text of one byte per character: the word's size is its letter count, and position 1 is
// offset 0.
void Parcours::ApresPas(const noyau::PasGenere& pas) {
    ApresPas(pas, pas.mot.size(), [](std::int32_t p) { return static_cast<std::size_t>(p - 1); });
}

// lettres counts characters, not bytes: "été" has 3 letters but 5 bytes in UTF-8. octet turns a
// one-based position into a pane offset. The pane must still hold the text that was walked, as its
// current version is stored with the place.
void Parcours::ApresPas(const noyau::PasGenere& pas, std::size_t lettres,
                        const std::function<std::size_t(std::int32_t)>& octet) {
    if (!pas.construit)
        return;
    plateforme::MemoSource* memo = m_memo;
    std::vector<std::size_t> marques(lettres);
    for (std::size_t k = 0; k < marques.size(); ++k)
        marques[k] = octet(pas.positions[k]);
    // A character used twice is marked once: offsets 4, 1, 4 become 1, 4.
    std::sort(marques.begin(), marques.end());
    marques.erase(std::unique(marques.begin(), marques.end()), marques.end());
    if (pas.aLister) {
        // A place found in an earlier text, or before the list was purged, gives way to this one.
        PremierePlace& place = m_premieres[std::string(pas.mot)];
        // Position 0 means a newly created entry, since real positions start at 1. marques is
        // copied here because it is moved from below.
        if (place.position == 0 || place.version != memo->Version())
            place = {pas.positions[0], marques, memo->Version()};
    }
    if (m_montre)
        memo->FixeMarques(std::move(marques), octet(pas.Position));
    if (m_suit)
        memo->MontrePosition(octet(pas.Position));
}

// Offsets from another version could point at different characters, so a stale entry counts as
// unknown.
const Parcours::PremierePlace* Parcours::Premiere(const std::string& mot) const {
    const auto it = m_premieres.find(mot);
    if (it == m_premieres.end() || it->second.version != m_memo->Version())
        return nullptr;
    return &it->second;
}

std::int32_t Parcours::PremierePosition(const std::string& mot) const {
    const PremierePlace* place = Premiere(mot);
    return place ? place->position : 0;
}

void Parcours::MontrePremierePlace(const std::string& mot) {
    const PremierePlace* place = Premiere(mot);
    // Requires the marks option, but scrolls to the place even when following is off.
    if (!m_montre || place == nullptr || place->lettres.empty())
        return;
    plateforme::MemoSource* memo = m_memo;
    const std::size_t debut = *std::min_element(place->lettres.begin(), place->lettres.end());
    memo->FixeMarques(place->lettres, debut);
    memo->MontrePosition(debut);
}

bool Parcours::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() == QEvent::ToolTip && objet == m_liste->viewport()) {
        auto* aide = static_cast<QHelpEvent*>(e);
        const QModelIndex index = m_liste->indexAt(aide->pos());
        if (index.isValid()) {
            const std::string mot(m_liste->Item(index.row()));
            const std::int32_t position = PremierePosition(mot);
            if (position != 0) {
                QToolTip::showText(
                    aide->globalPos(),
                    QCoreApplication::translate("Agrements", "Trouvé d'abord à la position %1").arg(position),
                    m_liste->viewport(), m_liste->visualRect(index));
                // Stops the event here so that the view's own tooltip handling does not run after
                // this one.
                return true;
            }
        }
    }
    return QObject::eventFilter(objet, e);
}
