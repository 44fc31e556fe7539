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

TFariboleurForm* FariboleurForm = nullptr;

namespace {

// Compared with the name shown: in the language of the window, once the translation is installed.
QString PasDeFichier() {
    return QCoreApplication::translate("TFariboleurForm", "(Pas de fichier ouvert)");
}

const QString MarqueModifie = QStringLiteral("\u26A0 ");

bool MemeFichier(const QString& nom, const QString& propre) {
    if (propre.isEmpty())
        return false;
    const QFileInfo cible(nom);
    const QFileInfo sien(propre);
    return cible.absoluteFilePath() == sien.absoluteFilePath() ||
           (sien.exists() && cible.canonicalFilePath() == sien.canonicalFilePath());
}

std::string NomFichier(const QString& nom) {
    return plateforme::EncodeNom(nom).toStdString();
}

// A count with its thousands apart ("1 284"), the blank a no-break one so that it never wraps; in English
// "1,284".
QString Nombre(std::uint64_t n) {
    if (QLocale().language() != QLocale::French)
        return QLocale().toString(static_cast<qulonglong>(n));
    QString chiffres = QString::number(n);
    for (qsizetype i = chiffres.size() - 3; i > 0; i -= 3)
        chiffres.insert(i, QChar(0x00A0));
    return chiffres;
}

QString NomFin(noyau::FinLigne fin) {
    switch (fin) {
    case noyau::FinLigne::LF:
        return QStringLiteral("LF");
    case noyau::FinLigne::CR:
        return QStringLiteral("CR");
    case noyau::FinLigne::CRLF:
        break;
    }
    return QStringLiteral("CR LF");
}

// Characters of a text that Windows-1252 lacks.
std::uint64_t HorsWindows1252(std::string_view texte, const noyau::PageCodes& page) {
    std::uint64_t n = 0;
    if (page.EstUtf8()) {
        for (std::size_t i = 0; i < texte.size();) {
            if (!noyau::OctetDe(noyau::LitUtf8(texte, i)))
                ++n;
        }
        return n;
    }
    if (page.EstWindows1252())
        return 0;
    std::array<bool, 256> hors{};
    for (std::size_t o = 0x80; o < hors.size(); ++o)
        hors[o] = !noyau::OctetDe(page.Caractere(static_cast<unsigned char>(o)));
    for (const char o : texte)
        n += hors[static_cast<unsigned char>(o)] ? 1 : 0;
    return n;
}

// The file's bytes for a text of the pane's page: a UTF-8 text written as an 8-bit file (every character
// in Windows-1252) goes back to its Windows-1252 bytes.
std::string OctetsAEcrire(std::string_view texte, noyau::FormeTexte forme) {
    if (forme.codage != noyau::Codage::Octets8Bits || !forme.page.EstUtf8())
        return noyau::TexteEnForme(texte, forme);
    std::string octets;
    octets.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();)
        octets.push_back(static_cast<char>(noyau::OctetDe(noyau::LitUtf8(texte, i)).value_or('?')));
    forme.page = noyau::PageCodes::Windows1252();
    return noyau::TexteEnForme(octets, forme);
}

QString DecritForme(const noyau::FormeTexte& forme, std::string_view texte) {
    QString codage;
    switch (forme.codage) {
    case noyau::Codage::Octets8Bits:
        return QCoreApplication::translate("TFariboleurForm", "Codage : Windows-1252");
    case noyau::Codage::Utf8:
        codage = forme.bom ? QCoreApplication::translate("TFariboleurForm", "UTF-8 avec BOM")
                           : QStringLiteral("UTF-8");
        break;
    case noyau::Codage::Utf16LE:
    case noyau::Codage::Utf16BE:
        codage =
            (forme.bom ? QCoreApplication::translate("TFariboleurForm", "UTF-16 %1 avec BOM")
                       : QCoreApplication::translate("TFariboleurForm", "UTF-16 %1 sans BOM"))
                .arg(forme.codage == noyau::Codage::Utf16LE ? QStringLiteral("LE") : QStringLiteral("BE"));
        break;
    }
    if (const std::uint64_t hors = HorsWindows1252(texte, forme.page); hors > 0)
        codage = plateforme::TraduitN(
            "TFariboleurForm", QT_TRANSLATE_N_NOOP("TFariboleurForm", "%1, %2 caractères hors Windows-1252"),
            static_cast<std::int64_t>(hors), {codage, Nombre(hors)});
    QString fins = NomFin(forme.fins);
    QStringList autres;
    for (const auto& [ligne, fin] : forme.autresFins) {
        if (!autres.contains(NomFin(fin)))
            autres << NomFin(fin);
    }
    if (!autres.isEmpty())
        fins = QCoreApplication::translate("TFariboleurForm", "%1 (%2 par endroits)")
                   .arg(fins, autres.join(QStringLiteral(", ")));
    return QCoreApplication::translate("TFariboleurForm", "Codage : %1, fins de ligne %2").arg(codage, fins);
}

// What the reading found odd, one sentence a line; offsets are counted from 1, as positions are.
QString DecritDefauts(const noyau::TexteLu& lu) {
    QStringList lignes;
    const noyau::DefautsLecture& d = lu.defauts;
    if (d.utf8Invalide)
        lignes << QCoreApplication::translate(
                      "TFariboleurForm",
                      "UTF-8 invalide à l'octet %1 : lu en Windows-1252, octet pour octet.")
                      .arg(Nombre(*d.utf8Invalide + 1));
    if (d.surrogatsIsoles > 0)
        lignes << plateforme::TraduitN(
            "TFariboleurForm",
            QT_TRANSLATE_N_NOOP(
                "TFariboleurForm",
                "%1 demi-caractères UTF-16 isolés (le premier à l'octet %2), gardés tels quels."),
            static_cast<std::int64_t>(d.surrogatsIsoles),
            {Nombre(d.surrogatsIsoles), Nombre(d.premierSurrogat + 1)});
    if (d.octetImpair)
        lignes << QCoreApplication::translate("TFariboleurForm",
                                              "Nombre d'octets impair : le dernier est gardé tel quel.");
    if (d.bomSeul)
        lignes << QCoreApplication::translate("TFariboleurForm",
                                              "Marque d'ordre des octets (BOM) seule : texte vide.");
    return lignes.join(QLatin1Char('\n'));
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
    SuitEcranDeLaFiche();
    NommeControles();
    MetEnDefilement();

    setWindowTitle(QStringLiteral("Le Fariboleur 2"));
    // The outer size stays that of the stored form, whatever the scale.
    move(259, 141);
    resize(742, 503);

    ConnecteGestionnaires();
    m_agrements = new Agrements(this);
    m_recuperation = new Recuperation(this);
    connect(m_recuperation, &Recuperation::Impossible, this, [this](const QString& raison) {
        m_avisRecuperation = tr("Aucune copie de récupération ne peut être gardée (%1).").arg(raison);
        MontreSource();
    });
    m_agrements->PlaceAuDemarrage();
    plateforme::Garde([this] { FormCreate(); });
    m_etatTexteSauve = MemoSource->Etat();
    m_etatListeSauvee = ResListe->Etat();
    RetiensSource();
    MemoSource->setFocus();
}

// The client's size, the font and the icon follow the scale of the screen the window is on.
void TFariboleurForm::SuitEcranDeLaFiche() {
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
}

// The client area fills the window; one smaller than the form scrolls it, the controls keep their places.
void TFariboleurForm::MetEnDefilement() {
    m_client->setAutoFillBackground(true);
    m_defilement->setFrameShape(QFrame::NoFrame);
    m_defilement->setFocusPolicy(Qt::NoFocus);
    m_defilement->setWidgetResizable(true);
    m_defilement->setWidget(m_client);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(m_defilement);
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
    // A character the page lacked came into the pane: the words taken from it follow into the new page.
    MemoSource->FixeOctetsRetenus([this](plateforme::OctetsUtilises& utilises) { MarqueRetenus(utilises); });
    QObject::connect(MemoSource, &plateforme::MemoSource::PageChangee, this,
                     [this](const plateforme::Recodage& r) {
                         ResListe->Recode(r);
                         r.Applique(MotCourant);
                         LettreCourante = r.table[LettreCourante];
                     });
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
            session.cancel();
            return;
        }
        session.release();
        m_abandon = std::pair(MemoSource->Etat(), ResListe->Etat());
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
    FichierEnCours->setText(PasDeFichier());
    FixePosition(1);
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
    if (pas.construit) {
        QString lettre;
        plateforme::AjouteCaractere(lettre, MemoSource->Page().Caractere(pas.Lettre));
        LettreLbl->setText(lettre);
    }
    if (pas.aLister)
        ResListe->SetItemIndex(ChercheOuAjoute(ResListe, std::string(pas.mot), true));
    NbMotsLbl->SetCaption(noyau::EntierEnTexte(ResListe->Count()));
    m_agrements->ApresPas(pas);
}

// The same step on code points: positions count characters, the pane's offsets bytes.
void TFariboleurForm::PasSurCaracteres() {
    const std::string& texte = MemoSource->Text();
    const noyau::PageCodes& page = MemoSource->Page();
    const auto separateurs =
        m_agrements->SeparateursUnicode() ? noyau::Separateurs::Unicode : noyau::Separateurs::Regles;
    if (m_versionLarge != MemoSource->Version() || m_separateursLarge != separateurs) {
        m_large.Suit(texte, page, noyau::Casse::Ascii, 1, separateurs);
        m_versionLarge = MemoSource->Version();
        m_separateursLarge = separateurs;
        m_octetsLarge.clear();
        for (std::size_t i = 0; i < texte.size(); page.EstUtf8() ? (void)noyau::LitUtf8(texte, i) : (void)++i)
            m_octetsLarge.push_back(static_cast<std::uint32_t>(i));
        m_octetsLarge.push_back(static_cast<std::uint32_t>(texte.size()));
    }
    const noyau::PasLarge large = m_large.Pas(Position, &m_positionsLarge);
    FixePosition(large.Position);
    if (!large.construit)
        return;
    // The word's last letter, upper-cased, as the byte step shows it.
    const QString majuscules = QString::fromUtf8(large.majuscules);
    LettreLbl->setText(majuscules.mid(majuscules.size() - (majuscules.back().isLowSurrogate() ? 2 : 1)));
    // The list and MotCourant hold the page's bytes.
    const auto enPage = [&page](const std::string& utf8) {
        if (page.EstUtf8())
            return utf8;
        std::string octets;
        for (std::size_t i = 0; i < utf8.size();) {
            const int o = page.Octet(noyau::LitUtf8(utf8, i));
            octets += static_cast<char>(o < 0 ? '?' : o);
        }
        return octets;
    };
    MotCourant = enPage(large.majuscules);
    const std::string mot = enPage(large.mot);
    noyau::PasGenere pas;
    pas.construit = true;
    pas.Position = large.Position;
    pas.mot = mot;
    pas.aLister = static_cast<std::int64_t>(large.longueur) >= NbLettres;
    pas.positions = m_positionsLarge.data();
    if (pas.aLister)
        ResListe->SetItemIndex(ChercheOuAjoute(ResListe, mot, true));
    NbMotsLbl->SetCaption(noyau::EntierEnTexte(ResListe->Count()));
    m_agrements->ApresPas(pas, large.longueur, [this](std::int32_t p) {
        return m_octetsLarge[std::clamp<std::size_t>(static_cast<std::size_t>(p - 1), 0,
                                                     m_octetsLarge.size() - 1)];
    });
}

std::int32_t TFariboleurForm::LongueurSource() const {
    return static_cast<std::int32_t>(MemoSource->Page().Longueur(MemoSource->Text()));
}

void TFariboleurForm::FaribolerSBtnClick() {
    if (FichierEnCours->text() == PasDeFichier() && noyau::EstBlanc(MemoSource->Text()))
        OuvreSBtnClick();
    if (noyau::EstBlanc(MemoSource->Text())) {
        MessageInfo(tr("Rien à fariboler !"));
        return;
    }
    if (LongueurSource() < Position)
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
    FixePosition(noyau::AjouteVerifie(plateforme::Random(LongueurSource()), 1));
}

void TFariboleurForm::KillSBtnClick() {
    std::vector<std::int32_t> selection = ResListe->SelectedIndices();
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
    if (selection.empty())
        return;
    // The words joined by CR LF, appended as one line: the same text as appending them one by one.
    std::string lignes;
    for (const std::int32_t i : selection) {
        if (!lignes.empty())
            lignes += "\r\n";
        lignes += ResListe->Item(i);
    }
    MemoSource->AjouteLigne(lignes, tr("l'ajout de %n mots", nullptr, static_cast<int>(selection.size())));
}

void TFariboleurForm::PurgeSBtnClick() {
    if (MessageConfirme(tr("Tenez-vous tant que ça à purger ?")) != plateforme::mrYes)
        return;
    std::vector<std::int32_t> tous(static_cast<std::size_t>(ResListe->Count()));
    std::iota(tous.begin(), tous.end(), 0);
    ResListe->SupprimeAnnulable(std::move(tous), tr("la purge"));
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

// One page for the pane's text (the former one too in append mode), its undo history, the word list and
// the text read, which goes into it: a byte page when they fit in one together, UTF-8 otherwise.
plateforme::Recodage TFariboleurForm::PageCommune(noyau::TexteLu& lu) const {
    const noyau::PageCodes& page = MemoSource->Page();
    const noyau::PageCodes& pageLue = lu.forme.page;
    std::optional<plateforme::Recodage> commun;
    if (!pageLue.EstUtf8() && !page.EstUtf8()) {
        plateforme::OctetsUtilises utilises{};
        MemoSource->MarqueOctetsUtilises(utilises);
        MarqueRetenus(utilises);
        commun = plateforme::PagePour(page, utilises, plateforme::CaracteresDe(lu.texte, pageLue));
    }
    if (!commun)
        commun = page.EstUtf8() ? plateforme::Meme(page) : plateforme::VersUtf8(page);
    if (commun->page.EstUtf8()) {
        lu.texte = pageLue.EnUtf8(lu.texte);
        return *commun;
    }
    std::array<unsigned char, 256> versCommun{};
    for (std::size_t o = 0; o < versCommun.size(); ++o) {
        const int octet = commun->page.Octet(pageLue.Caractere(static_cast<unsigned char>(o)));
        versCommun[o] = static_cast<unsigned char>(octet >= 0 ? octet : static_cast<int>(o));
    }
    for (char& o : lu.texte)
        o = static_cast<char>(versCommun[static_cast<unsigned char>(o)]);
    return *commun;
}

void TFariboleurForm::Ouvre(const QString& nom) {
    // The caption changes even when the reading fails.
    const auto retiens = qScopeGuard([this] { RetiensSource(); });
    const bool ajout = !noyau::EstBlanc(MemoSource->Text()) &&
                       MessageConfirme(tr("Ajouter au fichier actuel ?")) == plateforme::mrYes;
    FichierEnCours->setText(nom);
    // A pipe or a device may block or never end: only files and folders (refused when read) go on.
    const QFileInfo info(nom);
    if (info.exists() && !info.isFile() && !info.isDir())
        throw noyau::Echec("Cannot open file " + NomFichier(nom));
    // The pane is set once, with the joined text: a text beyond its capacity leaves the former one, and
    // the form that goes with it. The read stops as soon as the file cannot fit.
    std::optional<noyau::TexteLu> lu =
        noyau::LitFichierTexteEtForme(NomFichier(nom), plateforme::MemoSource::Capacite);
    if (!lu)
        throw noyau::Echec("Text exceeds memo capacity");
    const noyau::PageCodes page = MemoSource->Page();
    const plateforme::Recodage commun = PageCommune(*lu);
    std::string texte = ajout ? commun.Applique(MemoSource->Text()) : std::string();
    texte = noyau::NormaliseSauts(texte + lu->texte);
    if (texte.size() > plateforme::MemoSource::Capacite)
        throw noyau::Echec("Text exceeds memo capacity");
    // The pane's text and undo history, and the list with its steps, move to the common page first:
    // undoing the open then gives back the former text with its own characters.
    if (!commun.Identite() || !(commun.page == page))
        MemoSource->ChangePage(commun);
    const QString court = QFileInfo(nom).fileName();
    MemoSource->RemplaceTout(texte, ajout ? tr("l'ajout de « %1 »").arg(court)
                                          : tr("l'ouverture de « %1 »").arg(court));
    ResListe->Recode(commun);
    m_forme = lu->forme;
    m_remarques = DecritDefauts(*lu);
    if (!ajout)
        m_coupes.clear();
    if (lu->nul)
        m_coupes.emplace_back(nom, *lu->nul);
    m_fichierTexte = nom;
    m_source.empreinte = Empreinte::De(nom);
    MarqueModifies();
    MontreSource();
    // Appended, the text is in no file yet.
    if (!ajout)
        m_etatTexteSauve = MemoSource->Etat();
    MetAJourTitre();
    if (lu->nul) {
        const QString octet = Nombre(lu->nul->octet + 1);
        MessageInfo(
            lu->nul->horsTexte
                ? plateforme::TraduitN(
                      "TFariboleurForm",
                      QT_TRANSLATE_N_NOOP(
                          "TFariboleurForm",
                          "Le fichier contient un octet nul (l'octet %1) : le texte s'arrête avant lui, et "
                          "ses %2 derniers octets, à partir de celui-là, ne sont pas chargés."),
                      static_cast<std::int64_t>(*lu->nul->horsTexte), {octet, Nombre(*lu->nul->horsTexte)})
                : tr("Le fichier contient un octet nul (l'octet %1) : le texte s'arrête avant lui, et la "
                     "suite n'est pas chargée.")
                      .arg(octet));
    }
}

void TFariboleurForm::MontreForme(plateforme::Etiquette* etiquette, const noyau::FormeTexte& forme,
                                  std::string_view texte, const QString& remarques) {
    QString bulle = DecritForme(forme, texte);
    if (!remarques.isEmpty())
        bulle += QLatin1Char('\n') + remarques;
    etiquette->SetComplementBulle(bulle);
}

void TFariboleurForm::MontreSource() {
    const noyau::FormeTexte forme = FormeAEcrire(MemoSource->Text());
    QStringList remarques;
    if (!m_remarques.isEmpty())
        remarques << m_remarques;
    for (const auto& coupe : m_coupes)
        remarques << tr("Texte coupé à l'octet nul %1.").arg(Nombre(coupe.second.octet + 1));
    if (forme.codage != m_forme.codage)
        remarques << tr("Le texte compte des caractères hors Windows-1252 : il sera sauvé en UTF-8.");
    if (!m_avisRecuperation.isEmpty())
        remarques << m_avisRecuperation;
    if (m_sourceModifiee)
        remarques << tr("Le fichier a été modifié par un autre programme depuis son ouverture (Ouvrir le "
                        "recharge).");
    MontreForme(FichierEnCours, forme.codage != m_forme.codage ? m_forme : forme, MemoSource->Text(),
                remarques.join(QLatin1Char('\n')));
}

void TFariboleurForm::MarqueRetenus(std::array<bool, 128>& utilises) const {
    ResListe->MarqueOctetsUtilises(utilises);
}

noyau::FormeTexte TFariboleurForm::FormeAEcrire(std::string_view texte) const {
    noyau::FormeTexte forme = m_forme;
    const noyau::PageCodes& page = MemoSource->Page();
    forme.page = page;
    if (forme.codage != noyau::Codage::Octets8Bits || page.EstWindows1252())
        return forme;
    // An 8-bit file holds the text as long as each of its characters has its Windows-1252 byte; once it
    // holds another one, only a Unicode form loses nothing: UTF-8, with the CR LF of 8-bit files.
    const bool tient = HorsWindows1252(texte, page) == 0;
    if (!tient) {
        forme.codage = noyau::Codage::Utf8;
        forme.bom = false;
        forme.fins = noyau::FinLigne::CRLF;
        forme.autresFins.clear();
    }
    return forme;
}

void TFariboleurForm::SauverSourceSBtnClick() {
    if (noyau::EstBlanc(MemoSource->Text())) {
        MessageAttention(
            ResListe->Count() > 0
                ? tr("Le source est vide ! (Pour sauver les mots trouvés, cliquez sur l'autre bouton Sauver)")
                : tr("Le source est vide !"));
        return;
    }
    SaveSource->SetFileName(FichierEnCours->text());
    if (!SaveSource->Execute(this))
        return;
    const QString nom = SaveSource->FileName();
    // The text of a file cut at its NUL would replace the whole file: only when the user says so (that
    // question stands for the one on a foreign file).
    const QFileInfo cible(nom);
    const auto coupe = std::find_if(m_coupes.begin(), m_coupes.end(),
                                    [&](const auto& c) { return QFileInfo(c.first) == cible; });
    if (coupe != m_coupes.end()) {
        if (MessageConfirme(tr("Le texte de ce fichier s'arrête à son octet nul (octet %1) : le "
                               "sauver à sa place fera perdre tout ce qui suit. Sauver quand même ?")
                                .arg(Nombre(coupe->second.octet + 1)),
                            plateforme::mbNo) != plateforme::mrYes)
            return;
    } else if (!AccepteCible(nom, m_fichierTexte, tr("Il n'a pas été ouvert dans le Fariboleur."))) {
        return;
    }
    if (!AccepteModifie(nom, m_fichierTexte, m_source.empreinte))
        return;
    const noyau::FormeTexte forme = FormeAEcrire(MemoSource->Text());
    const std::string octets = OctetsAEcrire(MemoSource->Text(), forme);
    noyau::EcritFichier(NomFichier(nom), octets);
    if (coupe != m_coupes.end())
        m_coupes.erase(coupe);
    m_forme = forme;
    FichierEnCours->setText(nom);
    m_fichierTexte = nom;
    m_source.empreinte = Empreinte::De(nom, &octets);
    MarqueModifies();
    MontreSource();
    m_etatTexteSauve = MemoSource->Etat();
    RetiensSource();
    MetAJourTitre();
}

void TFariboleurForm::RetiensSource() {
    m_source.legende = FichierEnCours->text();
    m_sourceRetenue = std::make_shared<const EtatSource>(m_source);
    m_suivi.Retiens(MemoSource->Etat(), m_sourceRetenue, [this] { return MemoSource->Etats(); });
}

void TFariboleurForm::SuitEtatSource() {
    const std::uint64_t etat = MemoSource->Etat();
    if (std::shared_ptr<const EtatSource> retenu = m_suivi.Trouve(etat)) {
        if (retenu != m_sourceRetenue) {
            m_source = *retenu;
            m_sourceRetenue = std::move(retenu);
            FichierEnCours->setText(m_source.legende);
            MarqueModifies();
            MontreSource();
        }
    } else {
        m_suivi.Retiens(etat, m_sourceRetenue, [this] { return MemoSource->Etats(); });
    }
    MetAJourTitre();
}

void TFariboleurForm::SauverMotsSBtnClick() {
    if (ResListe->Count() == 0) {
        MessageAttention(!noyau::EstBlanc(MemoSource->Text())
                             ? tr("La liste des mots trouvés est vide ! (Pour sauver le texte source, "
                                  "cliquez sur l'autre bouton Sauver)")
                             : tr("La liste des mots trouvés est vide !"));
        return;
    }
    if (!SaveRes->Execute(this))
        return;
    const QString nom = SaveRes->FileName();
    if (!AccepteCible(nom, m_fichierListe, tr("Ce n'est pas la liste de mots enregistrée.")) ||
        !AccepteModifie(nom, m_fichierListe, m_empreinteListe))
        return;
    const std::string liste = noyau::TexteListe(ResListe->Items());
    const noyau::FormeTexte forme = noyau::FormeDeListe(FormeAEcrire(liste));
    const std::string octets = OctetsAEcrire(liste, forme);
    noyau::EcritFichier(NomFichier(nom), octets);
    FichierSauvegarde->setText(nom);
    MontreForme(FichierSauvegarde, forme, liste);
    m_fichierListe = nom;
    m_empreinteListe = Empreinte::De(nom, &octets);
    MarqueModifies();
    m_etatListeSauvee = ResListe->Etat();
    MetAJourTitre();
}

bool TFariboleurForm::AccepteCible(const QString& nom, const QString& propre, const QString& raison) {
    const QFileInfo cible(nom);
    if (!cible.exists() && !cible.isSymLink())
        return true;
    if (MemeFichier(nom, propre))
        return true;
    return MessageConfirme(tr("Remplacer « %1 » ? %2").arg(nom, raison), plateforme::mbNo) ==
           plateforme::mrYes;
}

bool TFariboleurForm::AccepteModifie(const QString& nom, const QString& propre,
                                     const std::optional<Empreinte>& connue) {
    if (!MemeFichier(nom, propre) || !ModifieAilleurs(nom, connue, true))
        return true;
    return MessageConfirme(tr("« %1 » a été modifié par un autre programme depuis son ouverture. Le "
                              "remplacer ?")
                               .arg(nom),
                           plateforme::mbNo) == plateforme::mrYes;
}

void TFariboleurForm::MarqueModifies() {
    const bool source = ModifieAilleurs(m_fichierTexte, m_source.empreinte, false);
    FichierSauvegarde->SetMarque(ModifieAilleurs(m_fichierListe, m_empreinteListe, false) ? MarqueModifie
                                                                                          : QString());
    if (source == m_sourceModifiee && FichierEnCours->Marque().isEmpty() != source)
        return;
    m_sourceModifiee = source;
    FichierEnCours->SetMarque(source ? MarqueModifie : QString());
    MontreSource();
}

void TFariboleurForm::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // On losing the focus too: a stat, and the label is right when the user looks back.
    if (e->type() == QEvent::ActivationChange)
        MarqueModifies();
}

bool TFariboleurForm::TexteNonSauve() const {
    return MemoSource->Etat() != m_etatTexteSauve && !noyau::EstBlanc(MemoSource->Text());
}

bool TFariboleurForm::ListeNonSauvee() const {
    return ResListe->Etat() != m_etatListeSauvee && ResListe->Count() > 0;
}

void TFariboleurForm::MetAJourTitre() {
    QString titre = QString::fromLatin1(plateforme::TitreApplication);
    if (!m_fichierTexte.isEmpty())
        titre = QFileInfo(m_fichierTexte).fileName() + QStringLiteral(" — ") + titre;
    // The mark is cheap to keep up: the blank test waits for the question.
    if (MemoSource->Etat() != m_etatTexteSauve ||
        (ResListe->Etat() != m_etatListeSauvee && ResListe->Count() > 0))
        titre = QStringLiteral("• ") + titre;
    if (titre != windowTitle())
        setWindowTitle(titre);
    if (m_recuperation != nullptr)
        m_recuperation->Change();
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
    if (m_abandon == std::pair(MemoSource->Etat(), ResListe->Etat()))
        return true;
    const int reponse = plateforme::MessageEnregistrer(
        texte && liste ? tr("Enregistrer le texte source et la liste des mots trouvés avant de quitter "
                            "?\nSinon, les modifications seront perdues.")
        : texte
            ? tr("Enregistrer le texte source avant de quitter ?\nSinon, les modifications seront perdues.")
            : tr("Enregistrer la liste des mots trouvés avant de quitter ?\nSinon, les modifications seront "
                 "perdues."));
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
    const auto separateurs =
        m_agrements->SeparateursUnicode() ? noyau::Separateurs::Unicode : noyau::Separateurs::Regles;
    MemoSource->RemplaceTout(noyau::MelangeMots(
                                 texte, [](std::int32_t n) { return plateforme::Random(n); }, MotCourant,
                                 MemoSource->Page(), separateurs),
                             tr("le mélange"));
}

void TFariboleurForm::OptionsSBtnClick() {
    const int resultat = OptionsForm->ShowModal();
    if (resultat == plateforme::mrAnnule)
        return;
    const auto tropCourt = [this](std::string_view mot) {
        return static_cast<std::int64_t>(MemoSource->Page().Longueur(mot)) < NbLettres;
    };
    const noyau::ListeMots& mots = ResListe->Items();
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
