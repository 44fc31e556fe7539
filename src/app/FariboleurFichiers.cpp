// SPDX-License-Identifier: GPL-3.0-or-later
// The window's files: opening and adding a text, saving the text and the word list, the forms they are
// read and written in, the marks of files changed on disk, and the question before quitting.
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

namespace {

// Moves texts between the disk and the pane, and writes the word list out. Ouvre reads bytes and
// form, brings file, pane and list to one page of codes, then replaces the pane's text. The two
// saves ask their questions first, choose a form with FormeAEcrire, write what OctetsAEcrire
// gives, and change the window's state after the write. What is known of the source file sits in
// m_source: RetiensSource files a copy under the pane's Etat(), and SuitEtatSource brings it back
// on undo or redo. PeutFermer runs the same saves before the window goes.
const QString MarqueModifie = QStringLiteral("\u26A0 ");

// With no own file yet, nothing matches. Absolute paths are compared first, which needs no file on
// disk. Canonical paths also follow links, so a link to the own file counts as that file. They are
// compared when the own file exists: Qt gives an empty canonical path for a missing one, and two
// missing files would look the same.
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
    // Goes from the right, so an insertion does not shift the places still to come. For 1234567,
    // the first blank goes in at 4 and the next at 1, giving "1 234 567"; three digits or fewer
    // get none.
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
    // Leaves for the return after the switch, so that the function gives a value on every path.
    case noyau::FinLigne::CRLF:
        break;
    }
    return QStringLiteral("CR LF");
}

// Characters of a text that Windows-1252 lacks.
std::uint64_t HorsWindows1252(std::string_view texte, const noyau::PageCodes& page) {
    std::uint64_t n = 0;
    if (page.EstUtf8()) {
        // LitUtf8 moves i past the character it reads, hence the loop without a step of its own.
        // Occurrences are counted, not distinct characters: the same missing letter used twice
        // adds 2.
        for (std::size_t i = 0; i < texte.size();) {
            if (!noyau::OctetDe(noyau::LitUtf8(texte, i)))
                ++n;
        }
        return n;
    }
    if (page.EstWindows1252())
        return 0;
    // One answer per byte value, worked out once, spares a lookup for each character of a long
    // text. The lower half is taken as ASCII and stays false.
    std::array<bool, 256> hors{};
    for (std::size_t o = 0x80; o < hors.size(); ++o)
        hors[o] = !noyau::OctetDe(page.Caractere(static_cast<unsigned char>(o)));
    // The cast matters where char is signed: a byte such as 0xE9 would otherwise become a negative
    // index.
    for (const char o : texte)
        n += hors[static_cast<unsigned char>(o)] ? 1 : 0;
    return n;
}

// The file's bytes for a text of the pane's page: a UTF-8 text written as an 8-bit file (every character
// in Windows-1252) goes back to its Windows-1252 bytes.
std::string OctetsAEcrire(std::string_view texte, noyau::FormeTexte forme) {
    // Just one pairing needs a conversion here: an 8-bit form for a text held in UTF-8. The others
    // go straight to TexteEnForme with the page they came with.
    if (forme.codage != noyau::Codage::Octets8Bits || !forme.page.EstUtf8())
        return noyau::TexteEnForme(texte, forme);
    std::string octets;
    octets.reserve(texte.size());
    // FormeAEcrire turns the form to UTF-8 as soon as one character has no Windows-1252 byte, so
    // with the form it gives for this same text the '?' is not used.
    for (std::size_t i = 0; i < texte.size();)
        octets.push_back(static_cast<char>(noyau::OctetDe(noyau::LitUtf8(texte, i)).value_or('?')));
    // The bytes are no longer in the pane's page, and the form must say so before TexteEnForme
    // reads them. forme is a copy, so the caller's own keeps its page.
    forme.page = noyau::PageCodes::Windows1252();
    return noyau::TexteEnForme(octets, forme);
}

QString DecritForme(const noyau::FormeTexte& forme, std::string_view texte) {
    QString codage;
    switch (forme.codage) {
    case noyau::Codage::Octets8Bits:
        // An 8-bit form is described by its name alone: it returns here, before the count of
        // characters and the line ends, and forme.page is not looked at. MontreSource relies on
        // this.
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
    // The same odd ending may come at several lines, and its name is wanted once. An LF text with
    // two CR LF entries in autresFins reads "LF (CR LF par endroits)".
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
    // Several defects may be told together. With none the string is empty, which MontreSource
    // tests before giving it a line.
    return lignes.join(QLatin1Char('\n'));
}

} // namespace

void TFariboleurForm::OuvreSBtnClick() {
    if (!OpenSource->Execute(this))
        return;
    Ouvre(OpenSource->FileName());
}

// Serves names that come without the open dialog, such as those the ouvre callback given to
// Agrements passes on. Ouvre tells of a failure by throwing, so it runs inside Garde.
void TFariboleurForm::OuvreAuDemarrage(const QString& nom) {
    OpenSource->SetFileName(nom); // as if confirmed in the dialog, which proposes it next time
    plateforme::Garde([&] { Ouvre(nom); });
}

// Replaces the pane's text by the file's, or by both joined, as one step that undo can take back.
// The refusals thrown here all come before ChangePage and RemplaceTout, so a file that is refused
// leaves the text, its form and its own file as they were.
void TFariboleurForm::Ouvre(const QString& nom) {
    // The caption changes even when the reading fails.
    const auto retiens = qScopeGuard([this] { RetiensSource(); });
    // The question is put when there is text to keep. Any answer but yes replaces the pane's text,
    // and a blank pane is replaced without asking.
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
    // One page for the pane's text (the former one too in append mode), its undo history, the word list and
    // the text read, which goes into it.
    const plateforme::Recodage commun = plateforme::PageCommune(
        page,
        [this](plateforme::OctetsUtilises& utilises) {
            // The bytes in use in the pane and in the word list are both marked, so that the
            // common page keeps a place for their characters.
            MemoSource->MarqueOctetsUtilises(utilises);
            MarqueRetenus(utilises);
        },
        lu->texte, lu->forme.page);
    std::string texte = ajout ? commun.Applique(MemoSource->Text()) : std::string();
    // The line breaks are settled on the joined text, so the place where the two parts meet is
    // treated like the rest, and the size checked next is the one the pane would receive.
    texte = noyau::NormaliseSauts(texte + lu->texte);
    // The limit given to the reader covered the file alone. With a capacity of 100, a file of 50
    // passes the reading, but joined to 60 already in the pane it makes 110 and is refused here.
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
    // In append mode too, the form and the own file become those of the file just read.
    m_forme = lu->forme;
    m_remarques = DecritDefauts(*lu);
    // An appended text still holds what was read from the earlier files, so their cuts go on
    // counting. A replaced text drops them.
    if (!ajout)
        m_coupes.clear();
    if (lu->nul)
        m_coupes.emplace_back(nom, *lu->nul);
    m_fichierTexte = nom;
    m_source.empreinte = Empreinte::De(nom);
    MarqueModifies();
    // Needed after MarqueModifies as well, which refreshes the bubble just when the mark of a
    // changed file comes or goes, not for a new form or new remarks.
    MontreSource();
    // Appended, the text is in no file yet.
    if (!ajout)
        m_etatTexteSauve = MemoSource->Etat();
    MetAJourTitre();
    // Told last, when the pane, the form and the title already describe the new text. A NUL at
    // offset 9 is shown as byte 10. horsTexte may hold no count, and the second wording then
    // leaves it out.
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

// Serves the labels of both files. The description comes first and the remarks follow on their own
// lines; the list is shown without any.
void TFariboleurForm::MontreForme(plateforme::Etiquette* etiquette, const noyau::FormeTexte& forme,
                                  std::string_view texte, const QString& remarques) {
    QString bulle = DecritForme(forme, texte);
    if (!remarques.isEmpty())
        bulle += QLatin1Char('\n') + remarques;
    etiquette->SetComplementBulle(bulle);
}

void TFariboleurForm::MontreSource() {
    // The form a save would use now, which may differ from m_forme, the form of the file as last
    // read or written. The gap between the two is what the remark on UTF-8 tells.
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
    // The encodings differ when an 8-bit form had to give way to UTF-8. The bubble then goes on
    // describing the file as it is, while the remark above announces the change. Otherwise forme
    // is used, since it carries the pane's present page.
    MontreForme(FichierEnCours, forme.codage != m_forme.codage ? m_forme : forme, MemoSource->Text(),
                remarques.join(QLatin1Char('\n')));
}

// Called for an open and, through FixeOctetsRetenus, when the pane needs a new page: the listed
// words are in the pane's page too, so their bytes must be kept along with its own.
void TFariboleurForm::MarqueRetenus(std::array<bool, 128>& utilises) const {
    ResListe->MarqueOctetsUtilises(utilises);
}

// Works on a copy of m_forme, which a save alone replaces. If a Greek omega is typed into an 8-bit
// text, the answer becomes UTF-8; if it is deleted before saving, the answer is 8 bits again. The
// text is a parameter because the word list is judged on its own characters.
noyau::FormeTexte TFariboleurForm::FormeAEcrire(std::string_view texte) const {
    noyau::FormeTexte forme = m_forme;
    const noyau::PageCodes& page = MemoSource->Page();
    forme.page = page;
    // A Unicode form can hold any character, and a Windows-1252 page has no other characters than
    // those of the 8-bit file, so neither needs the count below.
    if (forme.codage != noyau::Codage::Octets8Bits || page.EstWindows1252())
        return forme;
    // An 8-bit file holds the text as long as each of its characters has its Windows-1252 byte; once it
    // holds another one, only a Unicode form loses nothing: UTF-8, with the CR LF of 8-bit files.
    const bool tient = HorsWindows1252(texte, page) == 0;
    if (!tient) {
        forme.codage = noyau::Codage::Utf8;
        forme.bom = false;
        forme.fins = noyau::FinLigne::CRLF;
        // These were the exceptions to the former line ending, and mean nothing once the whole
        // text goes out with CR LF.
        forme.autresFins.clear();
    }
    return forme;
}

// The questions come first, then the write, then the state. If the write throws, the form, the own
// file and the saved mark still describe the former save, and the text goes on counting as
// unsaved.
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
    // Compared as files, not as strings: a relative and an absolute spelling of the same existing
    // file match.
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
    // Asked after either branch above, since agreeing to lose what follows a NUL says nothing of
    // another program's changes.
    if (!AccepteModifie(nom, m_fichierTexte, m_source.empreinte))
        return;
    const noyau::FormeTexte forme = FormeAEcrire(MemoSource->Text());
    const std::string octets = OctetsAEcrire(MemoSource->Text(), forme);
    noyau::EcritFichier(NomFichier(nom), octets);
    // The file now holds the pane's text and nothing behind a NUL, so the next save onto it need
    // not ask.
    if (coupe != m_coupes.end())
        m_coupes.erase(coupe);
    m_forme = forme;
    FichierEnCours->setText(nom);
    m_fichierTexte = nom;
    m_source.empreinte = Empreinte::De(nom, &octets);
    MarqueModifies();
    MontreSource();
    m_etatTexteSauve = MemoSource->Etat();
    // Comes after the changes above, so that the copy filed under this Etat() holds what the save
    // has just set.
    RetiensSource();
    MetAJourTitre();
}

// To be called after a change to what is known of the file. Without it, undo and redo would bring
// back the former copy with this text. The copy is const and shared, as many texts may point to
// it.
void TFariboleurForm::RetiensSource() {
    m_source.legende = FichierEnCours->text();
    m_sourceRetenue = std::make_shared<const EtatSource>(m_source);
    // Replaces what SuitEtatSource may have filed under the same Etat() while the text was
    // changing. The lambda runs when old entries are dropped: first at 64 of them, then, if 10 are
    // still reachable, at 2 * 10 + 64 = 84.
    m_suivi.Retiens(MemoSource->Etat(), m_sourceRetenue, [this] { return MemoSource->Etats(); });
}

// Follows the pane's Etat(). One met before, through undo or redo, brings back its own file state:
// open A, open B, undo, and the caption, form and print of A return with its text.
void TFariboleurForm::SuitEtatSource() {
    const std::uint64_t etat = MemoSource->Etat();
    if (std::shared_ptr<const EtatSource> retenu = m_suivi.Trouve(etat)) {
        // Comparing the pointers is enough: the same copy means the same file state, and there is
        // nothing to restore or redraw.
        if (retenu != m_sourceRetenue) {
            m_source = *retenu;
            m_sourceRetenue = std::move(retenu);
            FichierEnCours->setText(m_source.legende);
            MarqueModifies();
            MontreSource();
        }
    } else {
        // A text not seen before, after typing for example, still belongs to the same file: it
        // shares the present copy instead of making one.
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
    // A file that is not the saved list brings the first question; the saved list itself can bring
    // the second, if another program has changed it.
    if (!AccepteCible(nom, m_fichierListe, tr("Ce n'est pas la liste de mots enregistrée.")) ||
        !AccepteModifie(nom, m_fichierListe, m_empreinteListe))
        return;
    const std::string liste = noyau::TexteListe(ResListe->Items());
    // Judged on the words alone: a list whose words fit Windows-1252 is not moved to UTF-8 by a
    // character found elsewhere in the source text.
    const noyau::FormeTexte forme = noyau::FormeDeListe(FormeAEcrire(liste));
    const std::string octets = OctetsAEcrire(liste, forme);
    noyau::EcritFichier(NomFichier(nom), octets);
    FichierSauvegarde->setText(nom);
    MontreForme(FichierSauvegarde, forme, liste);
    m_fichierListe = nom;
    m_empreinteListe = Empreinte::De(nom, &octets);
    MarqueModifies();
    // Set after the write, so that a failed one leaves the list unsaved for PeutFermer and the
    // title.
    m_etatListeSauvee = ResListe->Etat();
    MetAJourTitre();
}

bool TFariboleurForm::AccepteCible(const QString& nom, const QString& propre, const QString& raison) {
    const QFileInfo cible(nom);
    // exists() follows links, so it is false for a link whose target is gone. Such a name is still
    // taken, and goes on to the question.
    if (!cible.exists() && !cible.isSymLink())
        return true;
    if (MemeFichier(nom, propre))
        return true;
    return MessageConfirme(tr("Remplacer « %1 » ? %2").arg(nom, raison), plateforme::mbNo) ==
           plateforme::mrYes;
}

// The print in connue describes the own file, so another target passes without a comparison. Here
// the bytes are read again when size, time and inode agree, to catch a write that kept them.
bool TFariboleurForm::AccepteModifie(const QString& nom, const QString& propre,
                                     const std::optional<Empreinte>& connue) {
    if (!MemeFichier(nom, propre) || !ModifieAilleurs(nom, connue, true))
        return true;
    return MessageConfirme(tr("« %1 » a été modifié par un autre programme depuis son ouverture. Le "
                              "remplacer ?")
                               .arg(nom),
                           plateforme::mbNo) == plateforme::mrYes;
}

// Compares without reading the bytes, as it runs at each change of the window's activation. The
// label of the list is set each time; that of the source, with its bubble, when something has
// changed.
void TFariboleurForm::MarqueModifies() {
    const bool source = ModifieAilleurs(m_fichierTexte, m_source.empreinte, false);
    FichierSauvegarde->SetMarque(ModifieAilleurs(m_fichierListe, m_empreinteListe, false) ? MarqueModifie
                                                                                          : QString());
    // Leaves when the flag is right and the label agrees with it: not changed with an empty mark,
    // or changed with a mark present. The second test catches a label that no longer matches the
    // flag.
    if (source == m_sourceModifiee && FichierEnCours->Marque().isEmpty() != source)
        return;
    m_sourceModifiee = source;
    FichierEnCours->SetMarque(source ? MarqueModifie : QString());
    MontreSource();
}

bool TFariboleurForm::TexteNonSauve() const {
    // Undoing back to the saved Etat() makes the text saved again. A blank text has nothing to
    // lose and does not hold up the window.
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
    // Runs for each change of the text or the list, and most of them leave the title as it was.
    if (titre != windowTitle())
        setWindowTitle(titre);
    // The signals are connected before the constructor makes m_recuperation, so a change may come
    // here first.
    if (m_recuperation != nullptr)
        m_recuperation->Change();
}

bool TFariboleurForm::PeutFermer() {
    // The question and the save dialogs let events run, so a second request to close can come in
    // meanwhile. It is refused instead of opening another question on top.
    if (m_fermetureDemandee || QApplication::activeModalWidget() != nullptr)
        return false;
    m_fermetureDemandee = true;
    const auto fin = qScopeGuard([this] { m_fermetureDemandee = false; });
    // Stopped before the two tests below: a running timer would go on adding words to the list
    // behind the question.
    if (ZeTimer->Enabled())
        StopSBtnClick();
    const bool texte = TexteNonSauve();
    const bool liste = ListeNonSauvee();
    if (!texte && !liste)
        return true;
    // The end of the session has already had its answer for exactly this text and this list. Any
    // later change alters the pair, and the question comes back.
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
    // Tested again rather than taken from the save, which may have been cancelled or have failed.
    // The close then ends here, before the list's dialog is offered.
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
