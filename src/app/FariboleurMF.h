// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EtatSource.h"
#include "noyau/encodage.h"
#include "noyau/generateur.h"
#include "noyau/generateurlarge.h"

class Agrements;
class Recuperation;
class QPushButton;
class QScrollArea;

namespace Ui {
class FariboleurMF;
}

namespace plateforme {
class BoutonRapide;
class DialogueFichier;
class Etiquette;
class ListeBoite;
class MemoSource;
class Minuterie;
} // namespace plateforme

// The main window: its controls (laid out in FariboleurMF.ui), the generator's state and the handlers.
class TFariboleurForm : public QWidget {
    Q_OBJECT
public:
    explicit TFariboleurForm(QWidget* parent = nullptr);
    ~TFariboleurForm() override;

    plateforme::Etiquette* Label1;
    plateforme::Etiquette* Label2;
    plateforme::Etiquette* Label3;
    plateforme::Etiquette* Label5;
    plateforme::Etiquette* MotsTrouves;
    plateforme::Etiquette* FichierSauvegarde;
    plateforme::Etiquette* FichierEnCours;
    plateforme::DialogueFichier* OpenSource;
    plateforme::DialogueFichier* SaveRes;
    plateforme::MemoSource* MemoSource;
    plateforme::ListeBoite* ResListe;
    QPushButton* FaribolerSBtn;
    plateforme::BoutonRapide* OuvreSBtn;
    plateforme::BoutonRapide* SauverMotsSBtn;
    plateforme::BoutonRapide* KillSBtn;
    plateforme::BoutonRapide* StopSBtn;
    plateforme::BoutonRapide* MelangeSBtn;
    plateforme::BoutonRapide* OptionsSBtn;
    plateforme::Minuterie* ZeTimer;
    plateforme::DialogueFichier* SaveSource;
    plateforme::BoutonRapide* SauverSourceSBtn;
    plateforme::BoutonRapide* HasardSBtn;
    plateforme::Etiquette* NbMotsLbl;
    plateforme::Etiquette* Label4;
    plateforme::Etiquette* PositionLbl;
    plateforme::BoutonRapide* AjouterSourceSBtn;
    plateforme::Etiquette* Lable6;
    plateforme::Etiquette* LettreLbl;
    plateforme::BoutonRapide* PurgeSBtn;

private:
    noyau::EtatGenerateur m_etat;

public:
    // The generator's fields; Position changes only through FixePosition.
    unsigned char& LettreCourante{m_etat.LettreCourante};
    std::string& MotCourant{m_etat.MotCourant};
    const std::int32_t& Position{m_etat.Position};
    std::int32_t& NbLettres{m_etat.NbLettres};

    void FixePosition(std::int32_t n);

    // The window's tick: one generation step every half second while it runs.
    static constexpr int IntervallePas = 500; // ms

    void FormCreate();
    void ZeTimerTimer();
    void FaribolerSBtnClick();
    void StopSBtnClick();
    void HasardSBtnClick();
    void KillSBtnClick();
    void ResListeKeyUp(int Key, Qt::KeyboardModifiers Shift);
    void AjouterSBtnClick();
    void PurgeSBtnClick();
    void OuvreSBtnClick();
    void SauverSourceSBtnClick();
    void SauverMotsSBtnClick();
    void MelangeSBtnClick();
    void OptionsSBtnClick();

    // The file named on the command line, opened as the open command opens the name confirmed in its
    // dialog; a failure is shown in the error box and the window goes on.
    void OuvreAuDemarrage(const QString& nom);

    // What quitting would lose: the pane's text changed since it was last opened or saved (and not blank),
    // the word list changed since it was last saved (and not empty).
    bool TexteNonSauve() const;
    bool ListeNonSauvee() const;
    // The file the pane's text came from (last opened or saved successfully) and the list's last file:
    // a save replaces them without a question. Empty before any.
    const QString& FichierTexte() const { return m_fichierTexte; }
    const QString& FichierListe() const { return m_fichierListe; }
    // Asked before the window closes: stops the generation, then, with unsaved work, asks whether to save
    // it. True when the window may close. A request while a box is open waits for it: false.
    bool PeutFermer();

    // The buttons the mode switch hides and shows, in its order.
    std::array<QWidget*, 9> BoutonsModeInactif() const;
    // The client area, whose contents scroll when the window is made smaller.
    QWidget* Client() const { return m_client; }
    // Keys, place on the screen, drops, help and the walk shown.
    Agrements* Agrement() const { return m_agrements; }
    // The recovery copy of the unsaved work.
    Recuperation* Recuperateur() const { return m_recuperation; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class Recuperation; // restores a copy into the window's state
    // The constructor's steps.
    void SuitEcranDeLaFiche();
    void NommeControles();
    void MetEnDefilement();
    void ConnecteGestionnaires();
    // An existing file other than the command's own is replaced only when the user says so.
    static bool AccepteCible(const QString& nom, const QString& propre, const QString& raison);
    // The own file changed on disk since the window read or wrote it is replaced only when the user says so.
    bool AccepteModifie(const QString& nom, const QString& propre, const std::optional<Empreinte>& connue);
    // The file labels show whether their files changed on disk since (a mark, and for the source a hint).
    void MarqueModifies();
    bool m_sourceModifiee = false;
    std::optional<Empreinte> m_empreinteListe;
    void MetAJourTitre();
    // Shows in the hint of a file-name label the form its file has or is written in, with remarques.
    static void MontreForme(plateforme::Etiquette* etiquette, const noyau::FormeTexte& forme,
                            std::string_view texte, const QString& remarques = {});
    // The form a text of the pane's page is written in after the form read: the same, unless an 8-bit
    // file would lose characters beyond Windows-1252 (then UTF-8).
    noyau::FormeTexte FormeAEcrire(std::string_view texte) const;
    // The hint of FichierEnCours for the pane's text as it stands.
    void MontreSource();
    // The bytes of the pane's page that the word list and its undo steps hold (the step sets its letter and
    // clears its word before reading them: they need not keep their characters).
    void MarqueRetenus(std::array<bool, 128>& utilises) const;
    // The open command once a name is chosen.
    void Ouvre(const QString& nom);

    std::unique_ptr<Ui::FariboleurMF> m_ui;
    QScrollArea* m_defilement;
    QWidget* m_client;
    // The step, with the tables of the text version it last walked.
    noyau::Generateur m_generateur;
    // The step on characters, for a UTF-8 text (more characters beyond ASCII than a byte page holds),
    // with the text version it follows and the pane's offset of each character.
    noyau::GenerateurLarge m_large;
    std::optional<std::uint64_t> m_versionLarge;
    noyau::Separateurs m_separateursLarge = noyau::Separateurs::Regles;
    std::vector<std::uint32_t> m_octetsLarge; // the pane holds at most 16 MiB
    std::vector<std::int32_t> m_positionsLarge;
    void PasSurCaracteres();
    // The text's length as positions count it: in characters.
    std::int32_t LongueurSource() const;
    // The source's file, and the ones the texts of the undo history went with.
    EtatSource m_source;
    std::shared_ptr<const EtatSource> m_sourceRetenue; // m_source as last kept in m_suivi
    SuiviEtats m_suivi;
    // After a change of m_source or of the caption of FichierEnCours: kept for the text as it stands.
    void RetiensSource();
    // The text changed: undo and redo bring back the file state of the text they bring back.
    void SuitEtatSource();
    // The form of the last file read: the source and the word list are written in it.
    noyau::FormeTexte& m_forme{m_source.forme};
    QString& m_fichierTexte{m_source.fichier};
    QString m_fichierListe;
    std::uint64_t& m_etatTexteSauve{m_source.sauve}; // MemoSource->Etat() when last opened or saved
    std::uint64_t m_etatListeSauvee = 0;             // ResListe->Etat() when last saved
    bool m_fermetureDemandee = false;                // the quit question is being asked
    // The work the user chose to leave at the session's end: the close that follows does not ask again.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> m_abandon;
    Agrements* m_agrements;
    Recuperation* m_recuperation = nullptr;
    QString m_avisRecuperation; // no copy can be kept: why, in the hint of FichierEnCours
    QString& m_remarques{m_source.remarques};
    std::vector<std::pair<QString, noyau::CoupureNul>>& m_coupes{m_source.coupes};
};

extern TFariboleurForm* FariboleurForm;
