// SPDX-License-Identifier: GPL-3.0-or-later
#include "FariboleurAgrements.h"

#include <QAbstractButton>
#include <QSettings>

#include "plateforme/liste/listeboite.h"
#include "plateforme/memo/memosource.h"

// Builds the window's four rooms and ties them together. The order matters: Parcours is handed a
// callback that saves through m_place, so PlaceFenetre is made first. Parcours then adds its own
// settings to those m_place writes, and reads them back when settings are active.
Agrements::Agrements(const Fenetre& f, QObject* parent) : QObject(parent) {
    QAbstractButton* ouvrir = f.boutons.ouvrir;
    m_depots = new Depots(
        f.fenetre, f.memo, [ouvrir] { return ouvrir->isVisible(); }, f.ouvre, this);
    m_place = new PlaceFenetre(f.fenetre, this);
    m_parcours = new Parcours(
        f.memo, f.liste, f.auRepos, [place = m_place] { place->Enregistre(); }, this);
    m_place->AjouteReglages([parcours = m_parcours](QSettings& reglages) { parcours->Ecrit(reglages); });
    if (PlaceFenetre::ReglagesActifs())
        m_parcours->Lit(QSettings(PlaceFenetre::FichierReglages(), QSettings::IniFormat));
    m_touches = new Touches(f.fenetre, f.memo, f.liste, f.boutons, this);
}

Agrements::~Agrements() = default;
