#include "FariboleurMF.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSessionManager>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "FariboleurAgrements.h"
#include "FariboleurOptions.h"
#include "Outils.h"
#include "noyau/echec.h"
#include "noyau/fichiertexte.h"
#include "noyau/melange.h"
#include "noyau/texte.h"
#include "plateforme/application.h"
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
#include "plateforme/nomfichier.h"
#include "plateforme/touches.h"
#include "ui_FariboleurMF.h"

TFariboleurForm* FariboleurForm = nullptr;

namespace {

const QString PasDeFichier = QStringLiteral("(Pas de fichier ouvert)");

std::string NomFichier(const QString& nom) {
    return plateforme::EncodeNom(nom).toStdString();
}

QString DecritForme(const noyau::FormeTexte& forme) {
    if (forme.codage == noyau::Codage::Octets8Bits)
        return QStringLiteral("Codage : Windows-1252");
    return QStringLiteral("Codage : UTF-8%1, fins de ligne %2")
        .arg(forme.bom ? QStringLiteral(" avec BOM") : QString(),
             forme.fins == noyau::FinLigne::LF ? QStringLiteral("LF") : QStringLiteral("CR LF"));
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
    // Before the scroll area sizes the client: the stored form is read from it.
    const auto adapte = [this] {
        m_client->setMinimumSize(plateforme::AdapteFiche(m_client, screen()));
        setFont(m_client->font());
        setWindowIcon(
            plateforme::IconeResolutions(QStringLiteral(":/icone.xpm"), false, screen()->devicePixelRatio()));
    };
    adapte();
    plateforme::SuitEcran(this, adapte);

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

    // The client area fills the window; one smaller than the form scrolls it, the controls keep their places.
    m_client->setAutoFillBackground(true);
    m_defilement->setFrameShape(QFrame::NoFrame);
    m_defilement->setFocusPolicy(Qt::NoFocus);
    m_defilement->setWidgetResizable(true);
    m_defilement->setWidget(m_client);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(m_defilement);

    setWindowTitle(QStringLiteral("Le Fariboleur 2"));
    // The outer size stays that of the stored form, whatever the scale.
    move(259, 141);
    resize(742, 503);

    ConnecteGestionnaires();
    m_agrements = new Agrements(this);
    m_agrements->PlaceAuDemarrage();
    plateforme::Garde([this] { FormCreate(); });
    m_etatTexteSauve = MemoSource->Etat();
    m_versionListeSauvee = ResListe->Version();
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
    connect(MemoSource, &plateforme::MemoSource::TexteChange, this, &TFariboleurForm::MetAJourTitre);
    connect(ResListe, &plateforme::ListeBoite::MotsChanges, this, &TFariboleurForm::MetAJourTitre);
#ifndef QT_NO_SESSIONMANAGER
    // The session ends: the same question as a close, before the program is told to go.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
        if (!TexteNonSauve() && !ListeNonSauvee())
            return;
        // Without leave to ask, the work is not thrown away: the session's end is refused.
        if (!session.allowsInteraction() || !PeutFermer()) {
            session.cancel();
            return;
        }
        session.release();
        m_abandon = std::pair(MemoSource->Etat(), ResListe->Version());
    });
#endif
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
    m_agrements->ApresPas(pas);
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
    std::vector<std::int32_t> selection = ResListe->SelectedIndices();
    const QString libelle = selection.size() == 1
                                ? QStringLiteral("la suppression d'un mot")
                                : QStringLiteral("la suppression de %1 mots").arg(selection.size());
    ResListe->SupprimeAnnulable(std::move(selection), libelle);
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
    MemoSource->AjouteLigne(lignes, selection.size() == 1
                                        ? QStringLiteral("l'ajout d'un mot")
                                        : QStringLiteral("l'ajout de %1 mots").arg(selection.size()));
}

void TFariboleurForm::PurgeSBtnClick() {
    if (MessageConfirme(QStringLiteral("Tenez-vous tant que ça à purger ?")) != plateforme::mrYes)
        return;
    std::vector<std::int32_t> tous(static_cast<std::size_t>(ResListe->Count()));
    std::iota(tous.begin(), tous.end(), 0);
    ResListe->SupprimeAnnulable(std::move(tous), QStringLiteral("la purge"));
}

void TFariboleurForm::OuvreSBtnClick() {
    if (!OpenSource->Execute(this))
        return;
    Ouvre(OpenSource->FileName());
}

void TFariboleurForm::OuvreAuDemarrage(const QString& nom) {
    OpenSource->SetFileName(nom); // as if confirmed in the dialog, which proposes it next time
    plateforme::Garde([&] { Ouvre(nom); });
}

void TFariboleurForm::Ouvre(const QString& nom) {
    const bool ajout = !noyau::EstBlanc(MemoSource->Text()) &&
                       MessageConfirme(QStringLiteral("Ajouter au fichier actuel ?")) == plateforme::mrYes;
    FichierEnCours->setText(nom);
    // A pipe or a device may block or never end: only files and folders (refused when read) go on.
    const QFileInfo info(nom);
    if (info.exists() && !info.isFile() && !info.isDir())
        throw noyau::Echec("Cannot open file " + NomFichier(nom));
    std::string texte = ajout ? MemoSource->Text() : std::string();
    // The pane is set once, with the joined text: a text beyond its capacity leaves the former one, and
    // the form that goes with it. The read stops as soon as the file cannot fit.
    std::optional<noyau::TexteLu> lu =
        noyau::LitFichierTexteEtForme(NomFichier(nom), plateforme::MemoSource::Capacite);
    // The pane shows Windows-1252 only: a text of another page is taken as its bytes, as it always was.
    if (lu && !lu->forme.page.EstWindows1252())
        lu = noyau::LitTexteEn(noyau::LitOctetsFichier(NomFichier(nom), plateforme::MemoSource::Capacite),
                               noyau::Codage::Octets8Bits);
    if (!lu)
        throw noyau::Echec("Text exceeds memo capacity");
    texte += lu->texte;
    const QString court = QFileInfo(nom).fileName();
    MemoSource->RemplaceTout(texte, ajout ? QStringLiteral("l'ajout de « %1 »").arg(court)
                                          : QStringLiteral("l'ouverture de « %1 »").arg(court));
    m_forme = lu->forme;
    MontreForme(FichierEnCours, m_forme);
    m_fichierTexte = nom;
    // Appended, the text is in no file yet.
    if (!ajout)
        m_etatTexteSauve = MemoSource->Etat();
    MetAJourTitre();
}

void TFariboleurForm::MontreForme(plateforme::Etiquette* etiquette, const noyau::FormeTexte& forme) {
    etiquette->SetComplementBulle(DecritForme(forme));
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
    const QString nom = SaveSource->FileName();
    if (!AccepteCible(nom, m_fichierTexte, QStringLiteral("Il n'a pas été ouvert dans le Fariboleur.")))
        return;
    noyau::EcritFichier(NomFichier(nom), noyau::TexteEnForme(MemoSource->Text(), m_forme));
    FichierEnCours->setText(nom);
    MontreForme(FichierEnCours, m_forme);
    m_fichierTexte = nom;
    m_etatTexteSauve = MemoSource->Etat();
    MetAJourTitre();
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
    const QString nom = SaveRes->FileName();
    if (!AccepteCible(nom, m_fichierListe, QStringLiteral("Ce n'est pas la liste de mots enregistrée.")))
        return;
    noyau::EcritFichier(NomFichier(nom), noyau::TexteEnForme(noyau::TexteListe(ResListe->Items()), m_forme));
    FichierSauvegarde->setText(nom);
    MontreForme(FichierSauvegarde, m_forme);
    m_fichierListe = nom;
    m_versionListeSauvee = ResListe->Version();
    MetAJourTitre();
}

bool TFariboleurForm::AccepteCible(const QString& nom, const QString& propre, const QString& raison) {
    const QFileInfo cible(nom);
    if (!cible.exists() && !cible.isSymLink())
        return true;
    if (!propre.isEmpty()) {
        const QFileInfo sien(propre);
        if (cible.absoluteFilePath() == sien.absoluteFilePath() ||
            (sien.exists() && cible.canonicalFilePath() == sien.canonicalFilePath()))
            return true;
    }
    return MessageConfirme(QStringLiteral("Remplacer « %1 » ? %2").arg(nom, raison), plateforme::mbNo) ==
           plateforme::mrYes;
}

bool TFariboleurForm::TexteNonSauve() const {
    return MemoSource->Etat() != m_etatTexteSauve && !noyau::EstBlanc(MemoSource->Text());
}

bool TFariboleurForm::ListeNonSauvee() const {
    return ResListe->Version() != m_versionListeSauvee && ResListe->Count() > 0;
}

void TFariboleurForm::MetAJourTitre() {
    QString titre = QString::fromLatin1(plateforme::TitreApplication);
    if (!m_fichierTexte.isEmpty())
        titre = QFileInfo(m_fichierTexte).fileName() + QStringLiteral(" — ") + titre;
    // The mark is cheap to keep up: the blank test waits for the question.
    if (MemoSource->Etat() != m_etatTexteSauve ||
        (ResListe->Version() != m_versionListeSauvee && ResListe->Count() > 0))
        titre = QStringLiteral("• ") + titre;
    if (titre != windowTitle())
        setWindowTitle(titre);
}

bool TFariboleurForm::PeutFermer() {
    if (m_fermetureDemandee || QApplication::activeModalWidget() != nullptr)
        return false;
    m_fermetureDemandee = true;
    const auto fin = qScopeGuard([this] { m_fermetureDemandee = false; });
    if (ZeTimer->Enabled())
        StopSBtnClick();
    const bool texte = TexteNonSauve();
    const bool liste = ListeNonSauvee();
    if (!texte && !liste)
        return true;
    if (m_abandon == std::pair(MemoSource->Etat(), ResListe->Version()))
        return true;
    const QString quoi = texte && liste ? QStringLiteral("le texte source et la liste des mots trouvés")
                         : texte        ? QStringLiteral("le texte source")
                                        : QStringLiteral("la liste des mots trouvés");
    const int reponse = plateforme::MessageEnregistrer(
        QStringLiteral("Enregistrer %1 avant de quitter ?\nSinon, les modifications seront perdues.")
            .arg(quoi));
    if (reponse == plateforme::mrNo)
        return true;
    if (reponse != plateforme::mrYes)
        return false;
    // A cancelled or failed save leaves the work unsaved: the window stays.
    if (texte)
        plateforme::Garde([this] { SauverSourceSBtnClick(); });
    if (TexteNonSauve())
        return false;
    if (liste)
        plateforme::Garde([this] { SauverMotsSBtnClick(); });
    return !ListeNonSauvee();
}

void TFariboleurForm::closeEvent(QCloseEvent* e) {
    if (PeutFermer())
        e->accept();
    else
        e->ignore();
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
    MemoSource->RemplaceTout(noyau::MelangeMots(
                                 texte, [](std::int32_t n) { return plateforme::Random(n); }, MotCourant),
                             QStringLiteral("le mélange"));
}

void TFariboleurForm::OptionsSBtnClick() {
    const int resultat = OptionsForm->ShowModal();
    if (resultat == plateforme::mrAnnule)
        return;
    const auto tropCourt = [this](std::string_view mot) {
        return static_cast<std::int64_t>(mot.size()) < NbLettres;
    };
    const noyau::ListeMots& mots = ResListe->Items();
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
    ResListe->SupprimeAnnulable(std::move(courts),
                                QStringLiteral("la suppression des mots de moins de %1 lettres")
                                    .arg(QString::fromStdString(noyau::EntierEnTexte(NbLettres))));
}
