// SPDX-License-Identifier: GPL-3.0-or-later
#include "FariboleurMF.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSessionManager>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "FariboleurAgrements.h"
#include "FariboleurOptions.h"
#include "Outils.h"
#include "Recuperation.h"
#include "noyau/echec.h"
#include "noyau/fichiertexte.h"
#include "noyau/melange.h"
#include "noyau/texte.h"
#include "plateforme/application.h"
#include "plateforme/boites/boitemessage.h"
#include "plateforme/boites/dialoguefichier.h"
#include "plateforme/boites/garde.h"
#include "plateforme/controles/boutonrapide.h"
#include "plateforme/controles/etiquette.h"
#include "plateforme/controles/minuterie.h"
#include "plateforme/controles/touches.h"
#include "plateforme/fiche.h"
#include "plateforme/hasard.h"
#include "plateforme/liste/listeboite.h"
#include "plateforme/memo/memosource.h"
#include "plateforme/texte/cp1252.h"
#include "plateforme/texte/nomfichier.h"
#include "ui_FariboleurMF.h"

// Builds the main window and runs the generation of words from the source text. The constructor
// sets the stored form in a scrolling area, connects the signals, then takes the first state of
// text and list as saved. While ZeTimer runs, each tick makes one step, on bytes in ZeTimerTimer
// or on characters in PasSurCaracteres, which moves the position, may list a word and tells
// Parcours. Starting hides the buttons that would disturb the run and stopping shows them again.
// Words leave the list through SupprimeAnnulable, whether picked, purged or too short.
TFariboleurForm* FariboleurForm = nullptr;

namespace {

// Compared with the name shown: in the language of the window, once the translation is installed.
QString PasDeFichier() {
    return QCoreApplication::translate("TFariboleurForm", "(Pas de fichier ouvert)");
}

} // namespace

// Outside any namespace: the macro declares the resource's initialiser where it stands.
static void InitRessources() {
    // Resources linked from a static library are not registered by themselves; without this call
    // the window's icon, read from ":/icone.xpm", could not be found.
    Q_INIT_RESOURCE(ressources);
}

// The order of the steps counts. The controls must have their names before they are connected or
// handed to Agrements, and Agrements must exist before a timer step asks it for the kind of
// separators.
TFariboleurForm::TFariboleurForm(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::FariboleurMF>()), m_defilement(new QScrollArea(this)),
      m_client(new QWidget) {
    InitRessources();
    m_ui->setupUi(m_client);
    // Before the scroll area sizes the client: the stored form is read from it.
    SuitEcranDeLaFiche();
    NommeControles();
    MetEnDefilement();

    setWindowTitle(QStringLiteral("Le Fariboleur 2"));
    // The outer size stays that of the stored form, whatever the scale.
    move(259, 141);
    resize(742, 503);

    ConnecteGestionnaires();
    m_agrements =
        new Agrements({this,
                       MemoSource,
                       ResListe,
                       {OuvreSBtn, SauverSourceSBtn, SauverMotsSBtn, FaribolerSBtn, StopSBtn, HasardSBtn,
                        MelangeSBtn, AjouterSourceSBtn, KillSBtn, PurgeSBtn, OptionsSBtn},
                       [this] { return !ZeTimer->Enabled(); },
                       [this](const QString& nom) { OuvreAuDemarrage(nom); }},
                      this);
    // Each label tells assistive technologies which value it names.
    Label5->SetPour(FichierEnCours);
    MotsTrouves->SetPour(NbMotsLbl);
    Label4->SetPour(PositionLbl);
    Lable6->SetPour(LettreLbl);
    // Quitting may ask for both saves in a row: each dialog says which one it is.
    SaveSource->SetTitre(tr("Enregistrer le texte source"));
    SaveRes->SetTitre(tr("Enregistrer la liste des mots"));
    m_recuperation = new Recuperation(this);
    // Told in the bubble of the source file's label rather than in a message box, so that it does
    // not interrupt the work.
    connect(m_recuperation, &Recuperation::Impossible, this, [this](const QString& raison) {
        m_avisRecuperation = tr("Aucune copie de récupération ne peut être gardée (%1).").arg(raison);
        MontreSource();
    });
    // Comes after the move and resize above, which would otherwise undo the place it sets.
    m_agrements->PlaceAuDemarrage();
    plateforme::Garde([this] { FormCreate(); });
    // The text and list the window starts with count as saved, so closing it at once asks nothing.
    m_etatTexteSauve = MemoSource->Etat();
    m_etatListeSauvee = ResListe->Etat();
    // Gives m_sourceRetenue its first copy, the one SuitEtatSource shares with the texts typed
    // before any file is opened. FormCreate has set the caption by then, so undoing a first open
    // brings back the caption for no file.
    RetiensSource();
    MemoSource->setFocus();
}

// The client's size, the font and the icon follow the scale of the screen the window is on.
void TFariboleurForm::SuitEcranDeLaFiche() {
    // Run once now and handed to SuitEcran for later changes of screen. The minimum size it sets
    // on the client is what makes the scroll bars appear when the window is smaller.
    const auto adapte = [this] {
        m_client->setMinimumSize(plateforme::AdapteFiche(m_client, screen(), this));
        setFont(m_client->font());
        setWindowIcon(
            plateforme::IconeResolutions(QStringLiteral(":/icone.xpm"), false, screen()->devicePixelRatio()));
    };
    adapte();
    plateforme::SuitEcran(this, adapte);
}

// The controls of the stored form under their names.
void TFariboleurForm::NommeControles() {
    Label1 = m_ui->Label1;
    Label2 = m_ui->Label2;
    Label3 = m_ui->Label3;
    Label5 = m_ui->Label5;
    MotsTrouves = m_ui->MotsTrouves;
    FichierSauvegarde = m_ui->FichierSauvegarde;
    FichierEnCours = m_ui->FichierEnCours;
    // The dialogs and the timer are not taken from m_ui like the controls around them. They are
    // made here because ConnecteGestionnaires needs the timer and the constructor gives the save
    // dialogs their titles.
    OpenSource = new plateforme::DialogueFichier(plateforme::DialogueFichier::Mode::Ouvrir, this);
    SaveRes = new plateforme::DialogueFichier(plateforme::DialogueFichier::Mode::Enregistrer, this);
    MemoSource = m_ui->MemoSource;
    ResListe = m_ui->ResListe;
    FaribolerSBtn = m_ui->FaribolerSBtn;
    OuvreSBtn = m_ui->OuvreSBtn;
    SauverMotsSBtn = m_ui->SauverMotsSBtn;
    KillSBtn = m_ui->KillSBtn;
    StopSBtn = m_ui->StopSBtn;
    MelangeSBtn = m_ui->MelangeSBtn;
    OptionsSBtn = m_ui->OptionsSBtn;
    ZeTimer = new plateforme::Minuterie(this);
    ZeTimer->setInterval(IntervallePas);
    SaveSource = new plateforme::DialogueFichier(plateforme::DialogueFichier::Mode::Enregistrer, this);
    SauverSourceSBtn = m_ui->SauverSourceSBtn;
    HasardSBtn = m_ui->HasardSBtn;
    NbMotsLbl = m_ui->NbMotsLbl;
    Label4 = m_ui->Label4;
    PositionLbl = m_ui->PositionLbl;
    AjouterSourceSBtn = m_ui->AjouterSourceSBtn;
    Lable6 = m_ui->Lable6;
    LettreLbl = m_ui->LettreLbl;
    PurgeSBtn = m_ui->PurgeSBtn;
    // A caption of one blank does not survive the stored form.
    LettreLbl->setText(QStringLiteral(" "));
}

// The client area fills the window; one smaller than the form scrolls it, the controls keep their places.
void TFariboleurForm::MetEnDefilement() {
    m_client->setAutoFillBackground(true);
    m_defilement->setFrameShape(QFrame::NoFrame);
    // Keeps the scroll area itself out of the Tab order, so that the focus goes from control to
    // control.
    m_defilement->setFocusPolicy(Qt::NoFocus);
    // The client grows with the window, but not below its minimum size: under that, the area
    // scrolls.
    m_defilement->setWidgetResizable(true);
    // The scroll area takes ownership here; the constructor made m_client without a parent.
    m_defilement->setWidget(m_client);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(m_defilement);
}

TFariboleurForm::~TFariboleurForm() {
    // Another window may have taken the global since, and its pointer must stay.
    if (FariboleurForm == this)
        FariboleurForm = nullptr;
}

void TFariboleurForm::ConnecteGestionnaires() {
    using plateforme::Connecte;
    Connecte(ZeTimer, &QTimer::timeout, this, [this] { ZeTimerTimer(); });
    Connecte(FaribolerSBtn, &QPushButton::clicked, this, [this] { FaribolerSBtnClick(); });
    Connecte(StopSBtn, &QAbstractButton::clicked, this, [this] { StopSBtnClick(); });
    Connecte(HasardSBtn, &QAbstractButton::clicked, this, [this] { HasardSBtnClick(); });
    Connecte(KillSBtn, &QAbstractButton::clicked, this, [this] { KillSBtnClick(); });
    Connecte(AjouterSourceSBtn, &QAbstractButton::clicked, this, [this] { AjouterSBtnClick(); });
    Connecte(PurgeSBtn, &QAbstractButton::clicked, this, [this] { PurgeSBtnClick(); });
    Connecte(OuvreSBtn, &QAbstractButton::clicked, this, [this] { OuvreSBtnClick(); });
    Connecte(SauverSourceSBtn, &QAbstractButton::clicked, this, [this] { SauverSourceSBtnClick(); });
    Connecte(SauverMotsSBtn, &QAbstractButton::clicked, this, [this] { SauverMotsSBtnClick(); });
    Connecte(MelangeSBtn, &QAbstractButton::clicked, this, [this] { MelangeSBtnClick(); });
    Connecte(OptionsSBtn, &QAbstractButton::clicked, this, [this] { OptionsSBtnClick(); });
    // A character the page lacked came into the pane: the words taken from it follow into the new page.
    MemoSource->FixeOctetsRetenus([this](plateforme::OctetsUtilises& utilises) { MarqueRetenus(utilises); });
    QObject::connect(MemoSource, &plateforme::MemoSource::PageChangee, this,
                     [this](const plateforme::Recodage& r) {
                         // The list, MotCourant and LettreCourante hold bytes of the former page.
                         // They move together, or the same bytes would stand for other characters
                         // in the next step.
                         ResListe->Recode(r);
                         r.Applique(MotCourant);
                         LettreCourante = r.table[LettreCourante];
                     });
    // A character just added can turn the form to be written from 8 bits to UTF-8, and the bubble
    // has to announce it.
    QObject::connect(MemoSource, &plateforme::MemoSource::CaracteresAjoutes, this,
                     [this] { MontreSource(); });
    QObject::connect(ResListe, &plateforme::ListeBoite::ToucheRelachee, this,
                     [this](int code, Qt::KeyboardModifiers modificateurs) {
                         plateforme::Garde([&] { ResListeKeyUp(code, modificateurs); });
                     });
    connect(MemoSource, &plateforme::MemoSource::EtatChange, this, &TFariboleurForm::SuitEtatSource);
    connect(ResListe, &plateforme::ListeBoite::MotsChanges, this, &TFariboleurForm::MetAJourTitre);
#ifndef QT_NO_SESSIONMANAGER
    // The session ends: the same question as a close, before the program is told to go.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
        if (!TexteNonSauve() && !ListeNonSauvee())
            return;
        // Without leave to ask, the work is not thrown away: the session's end is refused.
        if (!session.allowsInteraction() || !PeutFermer()) {
            // Reached without leave to ask, and also when PeutFermer says no because the user
            // cancelled or a save did not go through.
            session.cancel();
            return;
        }
        session.release();
        // After a "no" to saving, the work still counts as unsaved. Keeping the two states lets
        // the close that follows pass PeutFermer without the same question; an edit in between
        // makes them differ.
        m_abandon = std::pair(MemoSource->Etat(), ResListe->Etat());
    });
#endif
    // Enter in the list presses the default button while it is shown.
    QObject::connect(ResListe, &plateforme::ListeBoite::EntreePressee, this, [this] {
        // The button is hidden while the generation runs, so Enter does not start it a second
        // time.
        if (FaribolerSBtn->isVisible())
            FaribolerSBtn->click();
    });
}

// Start and stop walk the same set, so what one hides the other shows. Hiding OuvreSBtn also
// reaches further: its visibility is the test given to Depots. StopSBtn and HasardSBtn are left
// out and keep their state. A button added here needs a larger array.
std::array<QWidget*, 9> TFariboleurForm::BoutonsModeInactif() const {
    return {OuvreSBtn, SauverSourceSBtn, SauverMotsSBtn,    FaribolerSBtn, MelangeSBtn,
            KillSBtn,  OptionsSBtn,      AjouterSourceSBtn, PurgeSBtn};
}

// The way to move the position, so that the label does not fall behind m_etat.
void TFariboleurForm::FixePosition(std::int32_t n) {
    m_etat.Position = n;
    PositionLbl->setText(QString::number(n));
}

void TFariboleurForm::FormCreate() {
    FichierEnCours->setText(PasDeFichier());
    FixePosition(1);
    // With 1, any word the generator builds is long enough to be listed; the options may raise it.
    NbLettres = 1;
    ResListe->SetMultiSelect(true);
    plateforme::Randomize();
}

void TFariboleurForm::ZeTimerTimer() {
    // Words cut at every script's punctuation are found on characters, whatever the page.
    if (MemoSource->Page().EstUtf8() || m_agrements->SeparateursUnicode()) {
        PasSurCaracteres();
        return;
    }
    const noyau::PasGenere pas = m_generateur.Pas(MemoSource->Text(), MemoSource->Version(), m_etat);
    FixePosition(pas.Position);
    // A step may move the position without making a word; the last letter shown then stays.
    if (pas.construit) {
        QString lettre;
        plateforme::AjouteCaractere(lettre, MemoSource->Page().Caractere(pas.Lettre));
        LettreLbl->setText(lettre);
    }
    if (pas.aLister)
        ResListe->SetItemIndex(ChercheOuAjoute(ResListe, std::string(pas.mot), true));
    NbMotsLbl->setText(QString::number(ResListe->Count()));
    m_agrements->ApresPas(pas);
}

// The same step on code points: positions count characters, the pane's offsets bytes.
void TFariboleurForm::PasSurCaracteres() {
    const std::string& texte = MemoSource->Text();
    const noyau::PageCodes& page = MemoSource->Page();
    const auto separateurs =
        m_agrements->SeparateursUnicode() ? noyau::Separateurs::Unicode : noyau::Separateurs::Regles;
    // The preparation goes through the whole text, too much for each tick. It is done again when
    // the text's version or the kind of separators has changed.
    if (m_versionLarge != MemoSource->Version() || m_separateursLarge != separateurs) {
        m_large.Suit(texte, page, noyau::Casse::Ascii, 1, separateurs);
        m_versionLarge = MemoSource->Version();
        m_separateursLarge = separateurs;
        m_octetsLarge.clear();
        // Notes the byte where each character starts, then, after the loop, the end of the text.
        // For "aé" in UTF-8, three bytes, the table is 0, 1, 3: position 2 is at byte 1, and the
        // place after the last character at byte 3.
        for (std::size_t i = 0; i < texte.size(); page.EstUtf8() ? (void)noyau::LitUtf8(texte, i) : (void)++i)
            m_octetsLarge.push_back(static_cast<std::uint32_t>(i));
        m_octetsLarge.push_back(static_cast<std::uint32_t>(texte.size()));
    }
    const noyau::PasLarge large = m_large.Pas(Position, &m_positionsLarge);
    FixePosition(large.Position);
    // Without a word, the position is the one thing to update: the letter, MotCourant and the list
    // keep what the last word gave them.
    if (!large.construit)
        return;
    // The word's last letter, upper-cased, as the byte step shows it.
    const QString majuscules = QString::fromUtf8(large.majuscules);
    // A character beyond U+FFFF takes two QChar, the second a low surrogate. For one plain letter
    // followed by such a character the size is 3, and mid(1) takes the pair whole instead of half
    // of it.
    LettreLbl->setText(majuscules.mid(majuscules.size() - (majuscules.back().isLowSurrogate() ? 2 : 1)));
    // The list and MotCourant hold the page's bytes.
    const auto enPage = [&page](const std::string& utf8) {
        if (page.EstUtf8())
            return utf8;
        std::string octets;
        for (std::size_t i = 0; i < utf8.size();) {
            // Octet answers below zero for a character the page has no byte for, and '?' takes its
            // place.
            const int o = page.Octet(noyau::LitUtf8(utf8, i));
            octets += static_cast<char>(o < 0 ? '?' : o);
        }
        return octets;
    };
    MotCourant = enPage(large.majuscules);
    const std::string mot = enPage(large.mot);
    // Filled by hand so that Parcours receives the same kind of step from both paths. positions
    // points into m_positionsLarge, which the next step fills again, so it is not to be kept after
    // ApresPas.
    noyau::PasGenere pas;
    pas.construit = true;
    pas.Position = large.Position;
    pas.mot = mot;
    // The length is in characters, not bytes: with NbLettres at 4, "été" has 3 letters and is not
    // listed, though it takes 5 bytes in UTF-8.
    pas.aLister = static_cast<std::int64_t>(large.longueur) >= NbLettres;
    pas.positions = m_positionsLarge.data();
    if (pas.aLister)
        ResListe->SetItemIndex(ChercheOuAjoute(ResListe, mot, true));
    NbMotsLbl->setText(QString::number(ResListe->Count()));
    m_agrements->ApresPas(pas, large.longueur, [this](std::int32_t p) {
        // Positions count from 1 and the table from 0. In "aé", p = 2 reads entry 1; p = 9 is
        // brought back to the last entry, the end of the text. The table holds that end even for
        // an empty text, so it has an entry to give.
        return m_octetsLarge[std::clamp<std::size_t>(static_cast<std::size_t>(p - 1), 0,
                                                     m_octetsLarge.size() - 1)];
    });
}

// Counted in characters, the unit of Position, so that the two can be compared whatever the page.
std::int32_t TFariboleurForm::LongueurSource() const {
    return static_cast<std::int32_t>(MemoSource->Page().Longueur(MemoSource->Text()));
}

void TFariboleurForm::FaribolerSBtnClick() {
    // With no file opened and nothing typed, the button starts by offering the open dialog.
    if (FichierEnCours->text() == PasDeFichier() && noyau::EstBlanc(MemoSource->Text()))
        OuvreSBtnClick();
    // Tested again, as the dialog may have been cancelled or the file chosen may be blank.
    if (noyau::EstBlanc(MemoSource->Text())) {
        MessageInfo(tr("Rien à fariboler !"));
        return;
    }
    // The text may have become shorter since the last run: position 120 in a text cut to 80
    // characters goes back to 1, while position 80 is kept.
    if (LongueurSource() < Position)
        FixePosition(1);
    // Each listed word becomes the current item during the run, and one selected line is enough
    // for that. StopSBtnClick gives the multiple selection back.
    ResListe->SetMultiSelect(false);
    ZeTimer->SetEnabled(true);
    for (QWidget* bouton : BoutonsModeInactif())
        bouton->setVisible(false);
}

// Also called by PeutFermer, outside any click, to still the list before it asks about saving.
void TFariboleurForm::StopSBtnClick() {
    ZeTimer->SetEnabled(false);
    for (QWidget* bouton : BoutonsModeInactif())
        bouton->setVisible(true);
    ResListe->SetMultiSelect(true);
}

void TFariboleurForm::HasardSBtnClick() {
    // The 1 added turns a draw counted from 0 into a position counted from 1.
    FixePosition(noyau::AjouteVerifie(plateforme::Random(LongueurSource()), 1));
}

void TFariboleurForm::KillSBtnClick() {
    std::vector<std::int32_t> selection = ResListe->SelectedIndices();
    // Made before the removal, as selection is moved away on the next line and its size is lost
    // with it.
    const QString libelle = tr("la suppression de %n mots", nullptr, static_cast<int>(selection.size()));
    ResListe->SupprimeAnnulable(std::move(selection), libelle);
}

void TFariboleurForm::ResListeKeyUp(int Key, Qt::KeyboardModifiers Shift) {
    Q_UNUSED(Shift);
    if (Key == plateforme::vkDelete || Key == plateforme::vkS || Key == plateforme::vkF4)
        KillSBtnClick();
}

void TFariboleurForm::AjouterSBtnClick() {
    const std::vector<std::int32_t> selection = ResListe->SelectedIndices();
    // Without a selection there is nothing to append, and the pane gets no empty step in its undo
    // history.
    if (selection.empty())
        return;
    // The words joined by CR LF, appended as one line: the same text as appending them one by one.
    std::string lignes;
    for (const std::int32_t i : selection) {
        // Goes before each word but the first, so none trails at the end: "abc" and "de" give
        // "abc", CR LF, "de".
        if (!lignes.empty())
            lignes += "\r\n";
        lignes += ResListe->Item(i);
    }
    MemoSource->AjouteLigne(lignes, tr("l'ajout de %n mots", nullptr, static_cast<int>(selection.size())));
}

void TFariboleurForm::PurgeSBtnClick() {
    if (MessageConfirme(tr("Tenez-vous tant que ça à purger ?")) != plateforme::mrYes)
        return;
    // The purge is the removal of a selection that holds every index: 0, 1, 2 for three words. It
    // takes the same path as KillSBtnClick and is undone the same way, in one step.
    std::vector<std::int32_t> tous(static_cast<std::size_t>(ResListe->Count()));
    std::iota(tous.begin(), tous.end(), 0);
    ResListe->SupprimeAnnulable(std::move(tous), tr("la purge"));
}

void TFariboleurForm::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // On losing the focus too: a stat, and the label is right when the user looks back.
    if (e->type() == QEvent::ActivationChange)
        MarqueModifies();
}

void TFariboleurForm::MelangeSBtnClick() {
    // Hiding the pane takes the focus from it: it gets it back with the new text.
    const bool avaitFocus = MemoSource->hasFocus();
    MemoSource->setVisible(false);
    // Runs on every way out, the return on an empty text and an exception included; otherwise the
    // pane could stay hidden.
    const auto reaffiche = qScopeGuard([this, avaitFocus] {
        MemoSource->setVisible(true);
        if (avaitFocus)
            MemoSource->setFocus();
    });
    const std::string texte = MemoSource->Text();
    if (texte.empty())
        return;
    // The same choice as in PasSurCaracteres, so that the mixing cuts words where the generation
    // does.
    const auto separateurs =
        m_agrements->SeparateursUnicode() ? noyau::Separateurs::Unicode : noyau::Separateurs::Regles;
    MemoSource->RemplaceTout(noyau::MelangeMots(
                                 texte, [](std::int32_t n) { return plateforme::Random(n); }, MotCourant,
                                 MemoSource->Page(), separateurs),
                             tr("le mélange"));
}

void TFariboleurForm::OptionsSBtnClick() {
    const int resultat = OptionsForm->ShowModal();
    // Past this point the minimum length may have changed, so the words already listed are
    // measured against it.
    if (resultat == plateforme::mrAnnule)
        return;
    const auto tropCourt = [this](std::string_view mot) {
        // Counts characters as the steps do. A word of exactly NbLettres is kept, in line with the
        // test that lists it.
        return static_cast<std::int64_t>(MemoSource->Page().Longueur(mot)) < NbLettres;
    };
    const noyau::ListeMots& mots = ResListe->Items();
    // With no word too short, which includes an empty list, there is nothing to ask.
    if (std::none_of(mots.begin(), mots.end(), tropCourt))
        return;
    const QString question = plateforme::TraduitN(
        "TFariboleurForm",
        QT_TRANSLATE_N_NOOP("TFariboleurForm",
                            "Désirez-vous supprimer les mots faribolés de moins de%1 lettres ?"),
        NbLettres, {QString::fromStdString(noyau::EntierEnTexte(NbLettres))});
    if (MessageConfirme(question) != plateforme::mrYes)
        return;
    std::vector<std::int32_t> courts;
    // The indices are gathered first and removed together, since a removal during the walk would
    // shift those that follow. With NbLettres at 3, the words "a", "abcd" and "ab" give 0 and 2.
    for (std::int32_t i = 0; i < ResListe->Count(); ++i)
        if (tropCourt(ResListe->Item(i)))
            courts.push_back(i);
    ResListe->SupprimeAnnulable(
        std::move(courts),
        plateforme::TraduitN(
            "TFariboleurForm",
            QT_TRANSLATE_N_NOOP("TFariboleurForm", "la suppression des mots de moins de %1 lettres"),
            NbLettres, {QString::fromStdString(noyau::EntierEnTexte(NbLettres))}));
}
