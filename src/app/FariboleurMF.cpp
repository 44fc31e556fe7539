#include "FariboleurMF.h"

#include <QFile>
#include <QIcon>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "FariboleurOptions.h"
#include "Outils.h"
#include "noyau/fichiertexte.h"
#include "noyau/melange.h"
#include "noyau/texte.h"
#include "plateforme/boitemessage.h"
#include "plateforme/boutonrapide.h"
#include "plateforme/dialoguefichier.h"
#include "plateforme/etiquette.h"
#include "plateforme/fiche.h"
#include "plateforme/garde.h"
#include "plateforme/hasard.h"
#include "plateforme/listeboite.h"
#include "plateforme/memosource.h"
#include "plateforme/minuterie.h"
#include "plateforme/touches.h"
#include "ui_FariboleurMF.h"

TFariboleurForm* FariboleurForm = nullptr;

namespace {

const QString PasDeFichier = QStringLiteral("(Pas de fichier ouvert)");

std::string NomFichier(const QString& nom) {
    return QFile::encodeName(nom).toStdString();
}

} // namespace

// Outside any namespace: the macro declares the resource's initialiser where it stands.
static void InitRessources() {
    Q_INIT_RESOURCE(ressources);
}

TFariboleurForm::TFariboleurForm(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::FariboleurMF>()), m_defilement(new QScrollArea(this)),
      m_client(new QWidget) {
    InitRessources();
    m_ui->setupUi(m_client);
    plateforme::AdapteFiche(m_client, plateforme::EchelleEcran());

    Label1 = m_ui->Label1;
    Label2 = m_ui->Label2;
    Label3 = m_ui->Label3;
    Label5 = m_ui->Label5;
    MotsTrouves = m_ui->MotsTrouves;
    FichierSauvegarde = m_ui->FichierSauvegarde;
    FichierEnCours = m_ui->FichierEnCours;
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

    // Controls keep their places: a window made smaller scrolls its client area.
    m_client->setAutoFillBackground(true);
    m_defilement->setFrameShape(QFrame::NoFrame);
    m_defilement->setFocusPolicy(Qt::NoFocus);
    m_defilement->setWidgetResizable(false);
    m_defilement->setWidget(m_client);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(m_defilement);

    setWindowTitle(QStringLiteral("Le Fariboleur 2"));
    setWindowIcon(QIcon(QStringLiteral(":/icone.xpm")));
    setFont(m_client->font());
    // The outer size stays that of the stored form, whatever the scale.
    move(259, 141);
    resize(742, 503);

    ConnecteGestionnaires();
    plateforme::Garde([this] { FormCreate(); });
    MemoSource->setFocus();
}

TFariboleurForm::~TFariboleurForm() {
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
    QObject::connect(ResListe, &plateforme::ListeBoite::ToucheRelachee, this,
                     [this](int code, Qt::KeyboardModifiers modificateurs) {
                         plateforme::Garde([&] { ResListeKeyUp(code, modificateurs); });
                     });
    // Enter in the list presses the default button while it is shown.
    QObject::connect(ResListe, &plateforme::ListeBoite::EntreePressee, this, [this] {
        if (FaribolerSBtn->isVisible())
            FaribolerSBtn->click();
    });
}

std::array<QWidget*, 9> TFariboleurForm::BoutonsModeInactif() const {
    return {OuvreSBtn, SauverSourceSBtn, SauverMotsSBtn,    FaribolerSBtn, MelangeSBtn,
            KillSBtn,  OptionsSBtn,      AjouterSourceSBtn, PurgeSBtn};
}

void TFariboleurForm::FixePosition(std::int32_t n) {
    m_etat.Position = n;
    PositionLbl->SetCaption(noyau::EntierEnTexte(n));
}

void TFariboleurForm::FormCreate() {
    FichierEnCours->setText(PasDeFichier);
    FixePosition(1);
    NbLettres = 1;
    ResListe->SetMultiSelect(true);
    plateforme::Randomize();
}

void TFariboleurForm::ZeTimerTimer() {
    const noyau::PasGenere pas = m_generateur.Pas(MemoSource->Text(), MemoSource->Version(), m_etat);
    FixePosition(pas.Position);
    if (pas.construit)
        LettreLbl->SetCaption(std::string(1, static_cast<char>(pas.Lettre)));
    if (pas.aLister)
        ResListe->SetItemIndex(ChercheOuAjoute(ResListe, std::string(pas.mot), true));
    NbMotsLbl->SetCaption(noyau::EntierEnTexte(ResListe->Count()));
}

void TFariboleurForm::FaribolerSBtnClick() {
    if (FichierEnCours->text() == PasDeFichier && noyau::EstBlanc(MemoSource->Text()))
        OuvreSBtnClick();
    if (noyau::EstBlanc(MemoSource->Text())) {
        MessageInfo(QStringLiteral("Rien à fariboler !"));
        return;
    }
    const auto longueur = static_cast<std::int64_t>(MemoSource->Text().size());
    if (longueur < Position)
        FixePosition(1);
    ResListe->SetMultiSelect(false);
    ZeTimer->SetEnabled(true);
    for (QWidget* bouton : BoutonsModeInactif())
        bouton->setVisible(false);
}

void TFariboleurForm::StopSBtnClick() {
    ZeTimer->SetEnabled(false);
    for (QWidget* bouton : BoutonsModeInactif())
        bouton->setVisible(true);
    ResListe->SetMultiSelect(true);
}

void TFariboleurForm::HasardSBtnClick() {
    const auto longueur = static_cast<std::int32_t>(MemoSource->Text().size());
    FixePosition(noyau::AjouteVerifie(plateforme::Random(longueur), 1));
}

void TFariboleurForm::KillSBtnClick() {
    ResListe->DeleteIndices(ResListe->SelectedIndices());
}

void TFariboleurForm::ResListeKeyUp(int Key, Qt::KeyboardModifiers Shift) {
    Q_UNUSED(Shift);
    if (Key == plateforme::vkDelete || Key == plateforme::vkS || Key == plateforme::vkF4)
        KillSBtnClick();
}

void TFariboleurForm::AjouterSBtnClick() {
    const std::vector<std::int32_t> selection = ResListe->SelectedIndices();
    if (selection.empty())
        return;
    // The words joined by CR LF, appended as one line: the same text as appending them one by one.
    std::string lignes;
    for (const std::int32_t i : selection) {
        if (!lignes.empty())
            lignes += "\r\n";
        lignes += ResListe->Item(i);
    }
    MemoSource->AjouteLigne(lignes);
}

void TFariboleurForm::PurgeSBtnClick() {
    if (MessageConfirme(QStringLiteral("Tenez-vous tant que ça à purger ?")) == plateforme::mrYes)
        ResListe->Clear();
}

void TFariboleurForm::OuvreSBtnClick() {
    if (!OpenSource->Execute(this))
        return;
    const bool ajout = !noyau::EstBlanc(MemoSource->Text()) &&
                       MessageConfirme(QStringLiteral("Ajouter au fichier actuel ?")) == plateforme::mrYes;
    FichierEnCours->setText(OpenSource->FileName());
    std::string texte = ajout ? MemoSource->Text() : std::string();
    // The pane is set once, with the joined text: a text beyond its capacity leaves the former one.
    texte += noyau::LitFichierTexte(NomFichier(FichierEnCours->text()));
    MemoSource->SetText(texte);
}

void TFariboleurForm::SauverSourceSBtnClick() {
    if (noyau::EstBlanc(MemoSource->Text())) {
        QString message = QStringLiteral("Le source est vide !");
        if (ResListe->Count() > 0)
            message += QStringLiteral(" (Pour sauver les mots trouvés, cliquez sur l'autre bouton Sauver)");
        MessageAttention(message);
        return;
    }
    SaveSource->SetFileName(FichierEnCours->text());
    if (!SaveSource->Execute(this))
        return;
    noyau::EcritFichier(NomFichier(SaveSource->FileName()), MemoSource->Text());
    FichierEnCours->setText(SaveSource->FileName());
}

void TFariboleurForm::SauverMotsSBtnClick() {
    if (ResListe->Count() == 0) {
        QString message = QStringLiteral("La liste des mots trouvés est vide !");
        if (!noyau::EstBlanc(MemoSource->Text()))
            message += QStringLiteral(" (Pour sauver le texte source, cliquez sur l'autre bouton Sauver)");
        MessageAttention(message);
        return;
    }
    if (!SaveRes->Execute(this))
        return;
    noyau::EcritFichier(NomFichier(SaveRes->FileName()), noyau::TexteListe(ResListe->Items().Items()));
    FichierSauvegarde->setText(SaveRes->FileName());
}

void TFariboleurForm::MelangeSBtnClick() {
    // Hiding the pane takes the focus from it: it gets it back with the new text.
    const bool avaitFocus = MemoSource->hasFocus();
    MemoSource->setVisible(false);
    const auto reaffiche = qScopeGuard([this, avaitFocus] {
        MemoSource->setVisible(true);
        if (avaitFocus)
            MemoSource->setFocus();
    });
    const std::string texte = MemoSource->Text();
    if (texte.empty())
        return;
    MemoSource->SetText(noyau::MelangeMots(
        texte, [](std::int32_t n) { return plateforme::Random(n); }, MotCourant));
}

void TFariboleurForm::OptionsSBtnClick() {
    const int resultat = OptionsForm->ShowModal();
    if (resultat == plateforme::mrAnnule)
        return;
    const auto tropCourt = [this](const std::string& mot) {
        return static_cast<std::int64_t>(mot.size()) < NbLettres;
    };
    const auto& mots = ResListe->Items().Items();
    if (std::none_of(mots.begin(), mots.end(), tropCourt))
        return;
    const QString question = QStringLiteral("Désirez-vous supprimer les mots faribolés de moins de") +
                             QString::fromStdString(noyau::EntierEnTexte(NbLettres)) +
                             QStringLiteral(" lettres ?");
    if (MessageConfirme(question) != plateforme::mrYes)
        return;
    std::vector<std::int32_t> courts;
    for (std::int32_t i = 0; i < ResListe->Count(); ++i)
        if (tropCourt(ResListe->Item(i)))
            courts.push_back(i);
    ResListe->DeleteIndices(std::move(courts));
}
