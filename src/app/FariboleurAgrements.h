// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Depots.h"
#include "Parcours.h"
#include "PlaceFenetre.h"
#include "Touches.h"

class QWidget;

namespace plateforme {
class ListeBoite;
class MemoSource;
} // namespace plateforme

// What the main window offers beyond its stored form, in rooms by concern: every command from the
// keyboard and the help box (Touches), its place on the screen and the settings kept across runs
// (PlaceFenetre), files dropped on it (Depots), the generator's walk shown in the pane (Parcours). They
// are given what they need of the window and never reach back into it.
class Agrements : public QObject {
    Q_OBJECT
public:
    using Raccourci = Touches::Raccourci;
    // What the rooms need of the window.
    struct Fenetre {
        QWidget* fenetre;
        plateforme::MemoSource* memo;
        plateforme::ListeBoite* liste;
        Touches::Boutons boutons;
        std::function<bool()> auRepos;             // the generation is stopped
        std::function<void(const QString&)> ouvre; // the open command on a name
    };
    Agrements(const Fenetre& f, QObject* parent);
    ~Agrements() override;

    Touches* Clavier() const noexcept { return m_touches; }
    PlaceFenetre* Place() const noexcept { return m_place; }
    Parcours* Marche() const noexcept { return m_parcours; }

    const std::vector<Raccourci>& Raccourcis() const noexcept { return m_touches->Raccourcis(); }
    static void ActiveReglages(bool actif) { PlaceFenetre::ActiveReglages(actif); }
    static QString FichierReglages() { return PlaceFenetre::FichierReglages(); }
    void PlaceAuDemarrage() { m_place->PlaceAuDemarrage(); }
    static QRect DansZone(const QRect& cadre, const QRect& zone) {
        return PlaceFenetre::DansZone(cadre, zone);
    }
    void ApresPas(const noyau::PasGenere& pas) { m_parcours->ApresPas(pas); }
    void ApresPas(const noyau::PasGenere& pas, std::size_t lettres,
                  const std::function<std::size_t(std::int32_t)>& octet) {
        m_parcours->ApresPas(pas, lettres, octet);
    }
    bool MontreParcours() const noexcept { return m_parcours->MontreParcours(); }
    void SetMontreParcours(bool montre) { m_parcours->SetMontreParcours(montre); }
    bool SuitParcours() const noexcept { return m_parcours->SuitParcours(); }
    void SetSuitParcours(bool suit) { m_parcours->SetSuitParcours(suit); }
    bool SeparateursUnicode() const noexcept { return m_place->SeparateursUnicode(); }
    void SetSeparateursUnicode(bool unicode) { m_place->SetSeparateursUnicode(unicode); }
    std::int32_t PremierePosition(const std::string& mot) const { return m_parcours->PremierePosition(mot); }
    void MontrePremierePlace(const std::string& mot) { m_parcours->MontrePremierePlace(mot); }
    void AnnuleDernier() { m_touches->AnnuleDernier(); }
    void RetablitDernier() { m_touches->RetablitDernier(); }
    void MontreAide() { m_touches->MontreAide(); }
    QString TexteAide() const { return m_touches->TexteAide(); }

private:
    Touches* m_touches;
    PlaceFenetre* m_place;
    Depots* m_depots;
    Parcours* m_parcours;
};
