// SPDX-License-Identifier: GPL-3.0-or-later
#include "Recuperation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include "FariboleurMF.h"
#include "Outils.h"
#include "noyau/echec.h"
#include "noyau/fichiertexte.h"
#include "noyau/pagecodes.h"
#include "noyau/recuperation.h"
#include "noyau/texte.h"
#include "plateforme/application.h"
#include "plateforme/controles/etiquette.h"
#include "plateforme/liste/listeboite.h"
#include "plateforme/memo/memosource.h"
#include "plateforme/texte/nomfichier.h"

namespace {

// Saves a window's unsaved work to a copy file in the background, and offers the copies left
// behind at the next start. On the window's thread, Change starts a timer whose end runs Ecrit;
// this takes a snapshot and hands it through Confie to the worker running Boucle, which converts
// it to UTF-8 and writes it, or removes the file when nothing is unsaved. The two threads share a
// one-place slot, m_enAttente, and the flags m_occupe and m_fin, all under m_mutex. A lock file
// held for the window's life lets OffreAuDemarrage tell abandoned copies from those of running
// windows.
std::atomic<bool> s_actif{false};
// Numbers the windows of one process from 1; joined to the process id, it keeps two live windows
// from sharing a copy file.
std::atomic<int> s_numero{0};

const QString Suffixe = QStringLiteral(".copie");
const QString SuffixeVerrou = QStringLiteral(".verrou");

// Turns the pane's bytes into UTF-8. Text on a UTF-8 page is copied unchanged, malformed bytes
// included; on another page, ASCII passes through and each higher byte goes through the page, so
// an é held as the single byte E9 becomes C3 A9.
std::string EnUtf8Brut(std::string_view octets, const noyau::PageCodes& page) {
    if (page.EstUtf8())
        return std::string(octets);
    std::string s;
    // An eighth more than the input: 800 bytes reserve 900, enough for 100 characters that grow to
    // two bytes.
    s.reserve(octets.size() + octets.size() / 8);
    for (const char o : octets) {
        const auto u = static_cast<unsigned char>(o);
        if (u < 0x80)
            s += o;
        else
            noyau::AjouteUtf8Brut(s, page.Caractere(u));
    }
    return s;
}

// The way back from EnUtf8Brut. LitUtf8 moves i forward itself, hence the loop without an
// increment; a character that has no byte in the page becomes a question mark.
std::string DepuisUtf8(std::string_view utf8, const noyau::PageCodes& page) {
    if (page.EstUtf8())
        return std::string(utf8);
    std::string s;
    s.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = noyau::LitUtf8(utf8, i);
        const int octet = c < 0x80 ? static_cast<int>(c) : page.Octet(c);
        s += static_cast<char>(octet >= 0 ? octet : '?');
    }
    return s;
}

// The page a copy's characters go back into: the same kind as the window had (a page made for the text
// may give its characters other bytes: the same characters, the same files written).
noyau::PageCodes PageDe(const noyau::CopieRecuperation& c) {
    if (c.page == noyau::PageCodes::Genre::Utf8)
        return noyau::PageCodes::Utf8();
    if (c.page == noyau::PageCodes::Genre::Windows1252)
        return noyau::PageCodes::Windows1252();
    // Any other kind of page is rebuilt from the characters above ASCII found in both the text and
    // the words, since the pane and the list will share it.
    std::vector<char32_t> caracteres;
    const auto note = [&](std::string_view s) {
        for (std::size_t i = 0; i < s.size();) {
            const char32_t car = noyau::LitUtf8(s, i);
            if (car >= 0x80)
                caracteres.push_back(car);
        }
    };
    note(c.texte);
    for (const std::string& mot : c.mots)
        note(mot);
    std::sort(caracteres.begin(), caracteres.end());
    caracteres.erase(std::unique(caracteres.begin(), caracteres.end()), caracteres.end());
    // A single-byte page has 128 places above ASCII: 128 distinct characters still fit, while 129
    // make the whole copy use UTF-8.
    return caracteres.size() > 128 ? noyau::PageCodes::Utf8() : noyau::PageCodes::Pour(std::move(caracteres));
}

QString Nom(const std::string& octets) {
    return plateforme::DecodeNom(QByteArrayView(octets.data(), qsizetype(octets.size())));
}

std::string Octets(const QString& nom) {
    return plateforme::EncodeNom(nom).toStdString();
}

// A copy found at start: its file, what could be read, whether a window still holds it.
struct Trouvee {
    QString fichier;
    noyau::LectureRecuperation lue;
};

} // namespace

// One order for the worker, holding its own copies so that Boucle never reads the window's
// widgets. With retirer set the rest is ignored. Otherwise texte and mots are still in the page's
// bytes, and copie.curseur is an offset into those bytes, until Boucle converts them.
struct Recuperation::Travail {
    bool retirer = false;
    std::string texte; // the pane's bytes
    noyau::PageCodes page;
    std::vector<std::string> mots;
    noyau::CopieRecuperation copie; // everything else
};

// Read by each window at construction: a later change neither starts nor stops the copies of
// windows already made.
void Recuperation::Active(bool actif) {
    s_actif = actif;
}

bool Recuperation::EstActive() {
    return s_actif;
}

QString Recuperation::Dossier() {
    return Nom(noyau::DossierEtat());
}

Recuperation::Recuperation(TFariboleurForm* fenetre) : QObject(fenetre), m_fenetre(fenetre) {
    // Without copies no thread is started; the other methods then take a non-joinable m_fil to
    // mean that there is nothing to do.
    if (!s_actif)
        return;
    m_minuterie.setSingleShot(true);
    m_minuterie.setInterval(1500);
    connect(&m_minuterie, &QTimer::timeout, this, &Recuperation::Ecrit);
    const QString dossier = Dossier();
    m_fichier = QStringLiteral("%1/recuperation-%2-%3%4")
                    .arg(dossier, QString::number(QCoreApplication::applicationPid()),
                         QString::number(++s_numero), Suffixe);
    // The lock tells the next start that this window still runs; the kernel lets it go with the process.
    if (QDir().mkpath(dossier)) {
        // The folder is closed to other users, since the copies hold the user's text.
        QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // O_CLOEXEC keeps a launched program from inheriting the descriptor, which would hold the
        // lock after this process has ended.
        m_verrou = ::open(QFile::encodeName(m_fichier + SuffixeVerrou).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_verrou >= 0)
            ::flock(m_verrou, LOCK_EX | LOCK_NB);
    }
    // Started last, because Boucle reads m_fichier without the mutex.
    m_fil = std::thread([this] { Boucle(); });
}

Recuperation::~Recuperation() {
    if (!m_fil.joinable())
        return;
    m_minuterie.stop();
    // The window closes only once its work is saved or left: the copy goes.
    auto retirer = std::make_unique<Travail>();
    retirer->retirer = true;
    Confie(std::move(retirer));
    {
        std::unique_lock verrou(m_mutex);
        // Set after the removal order has been handed over: Boucle looks at the slot before m_fin,
        // so it still carries out that order before it returns.
        m_fin = true;
    }
    m_signal.notify_all();
    // The lock is let go only after the join, so another start cannot find the copy unlocked while
    // it is being removed.
    m_fil.join();
    if (m_verrou >= 0) {
        ::unlink(QFile::encodeName(m_fichier + SuffixeVerrou).constData());
        ::close(m_verrou);
    }
}

void Recuperation::Change() {
    // A running timer is not restarted, so steady typing cannot put the write off: changes at 0,
    // 0.5 and 1.4 s all go into the write due at 1.5 s.
    if (m_fil.joinable() && !m_minuterie.isActive())
        m_minuterie.start();
}

void Recuperation::Termine() {
    if (!m_fil.joinable())
        return;
    m_minuterie.stop();
    Ecrit();
    std::unique_lock verrou(m_mutex);
    // An empty slot is not enough: the worker empties it before it starts writing, and m_occupe
    // covers the time until the file is done.
    m_signal.wait(verrou, [this] { return !m_enAttente && !m_occupe; });
}

void Recuperation::Ecrit() {
    TFariboleurForm* f = m_fenetre;
    auto travail = std::make_unique<Travail>();
    const bool texte = f->TexteNonSauve();
    const bool liste = f->ListeNonSauvee();
    // With nothing left to save, the existing copy is removed rather than replaced, so that the
    // next start does not offer work already on disk.
    if (!texte && !liste) {
        travail->retirer = true;
        Confie(std::move(travail));
        return;
    }
    // Copies only, here: the conversion and the writing are the worker's.
    travail->texte = f->MemoSource->Text();
    travail->page = f->MemoSource->Page();
    travail->mots.reserve(static_cast<std::size_t>(f->ResListe->Count()));
    for (const std::string_view mot : f->ResListe->Items())
        travail->mots.emplace_back(mot);
    noyau::CopieRecuperation& c = travail->copie;
    c.horodatage = QDateTime::currentMSecsSinceEpoch();
    c.page = travail->page.Sorte();
    c.forme = f->m_source.forme;
    c.fichierTexte = Octets(f->m_source.fichier);
    c.legende = Octets(f->FichierEnCours->text());
    c.fichierListe = Octets(f->m_fichierListe);
    // Still counted in the pane's bytes here; Boucle turns it into an offset in the UTF-8 text.
    c.curseur = f->MemoSource->Curseur();
    c.texteNonSauve = texte;
    c.listeNonSauvee = liste;
    Confie(std::move(travail));
}

// The slot holds one order and the latest wins, whether it writes or removes. This suits the
// worker because each order describes the whole state, not a difference from the one before.
void Recuperation::Confie(std::unique_ptr<Travail> travail) {
    {
        std::unique_lock verrou(m_mutex);
        m_enAttente = std::move(travail); // a write not yet begun gives way to the newer one
    }
    m_signal.notify_all();
}

// The worker's loop: wait for an order, carry it out without holding the mutex, then wake whoever
// waits in Termine. It ends only when m_fin is set and the slot is empty.
void Recuperation::Boucle() {
    const std::string nom = Octets(m_fichier);
    bool ecrite = false;
    for (;;) {
        std::unique_ptr<Travail> t;
        {
            std::unique_lock verrou(m_mutex);
            m_signal.wait(verrou, [this] { return m_enAttente || m_fin; });
            if (!m_enAttente)
                return;
            t = std::move(m_enAttente);
            // Set under the same lock that empties the slot, so that Termine never sees both clear
            // while an order is in hand.
            m_occupe = true;
        }
        QString echec;
        if (t->retirer) {
            // The existence test also catches a file that this loop did not write, such as one
            // left by an earlier process with the same id and number.
            if (ecrite || QFile::exists(m_fichier))
                ::unlink(nom.c_str());
            ecrite = false;
        } else {
            noyau::CopieRecuperation& c = t->copie;
            c.texte = EnUtf8Brut(t->texte, t->page);
            // The cursor is converted by measuring the converted text before it: in « été » on a
            // single-byte page, offset 2 covers é and t, which take 3 bytes in UTF-8.
            c.curseur = EnUtf8Brut(std::string_view(t->texte).substr(0, c.curseur), t->page).size();
            c.mots.reserve(t->mots.size());
            for (const std::string& mot : t->mots)
                c.mots.push_back(EnUtf8Brut(mot, t->page));
            t->texte.clear();
            try {
                // Made again before each write, in case the folder was removed while the window
                // was running.
                QDir().mkpath(Dossier());
                noyau::EcritAtomique(nom, noyau::SerialiseRecuperation(c));
                ecrite = true;
            } catch (const noyau::Echec& e) {
                echec = QString::fromLocal8Bit(std::strerror(e.ErreurSysteme()));
            }
        }
        {
            std::unique_lock verrou(m_mutex);
            m_occupe = false;
        }
        m_signal.notify_all();
        // The failure is passed to the thread this object lives in, where the signal can safely
        // reach widgets. m_avise is touched only there, so it needs no mutex, and later failures
        // stay silent.
        if (!echec.isEmpty())
            QMetaObject::invokeMethod(
                this,
                [this, echec] {
                    if (m_avise)
                        return;
                    m_avise = true;
                    Q_EMIT Impossible(echec);
                },
                Qt::QueuedConnection);
    }
}

void Recuperation::Restaure(TFariboleurForm* f, const noyau::CopieRecuperation& c) {
    const noyau::PageCodes page = PageDe(c);
    const std::string texte = DepuisUtf8(c.texte, page);
    f->MemoSource->SetText(texte, page);
    f->ResListe->Clear();
    // The page is set before the words are added, since they are given as bytes of that page.
    f->ResListe->SetPage(page);
    for (const std::string& mot : c.mots)
        f->ResListe->Add(DepuisUtf8(mot, page));
    f->NbMotsLbl->setText(QString::number(f->ResListe->Count()));
    EtatSource& s = f->m_source;
    s.fichier = Nom(c.fichierTexte);
    s.forme = c.forme;
    // The copied form brings its own page, but the text was just encoded with the rebuilt one, so
    // that one must be recorded.
    s.forme.page = page;
    s.remarques.clear();
    s.coupes.clear();
    // The files on disk are not touched, nor known: a save asks as for a file never opened here.
    s.empreinte.reset();
    // Read after SetText, so that the state noted as saved is that of the restored text. Work that
    // was unsaved gets 0 instead of the current state.
    s.sauve = c.texteNonSauve ? 0 : f->MemoSource->Etat();
    f->FichierEnCours->setText(c.legende.empty()
                                   ? QCoreApplication::translate("TFariboleurForm", "(Pas de fichier ouvert)")
                                   : Nom(c.legende));
    f->m_fichierListe = Nom(c.fichierListe);
    f->m_empreinteListe.reset();
    f->FichierSauvegarde->setText(
        c.fichierListe.empty() ? QCoreApplication::translate("FariboleurMF", "(Pas de fichier de sauvegarde)")
                               : Nom(c.fichierListe));
    // The same choice for the list, after its words are in; here all bits set take the place of a
    // saved state.
    f->m_etatListeSauvee = c.listeNonSauvee ? ~std::uint64_t{0} : f->ResListe->Etat();
    // Measured on the converted prefix, as in Boucle but the other way: offset 3 in the UTF-8 «
    // été » becomes 2 on a single-byte page.
    const std::size_t curseur = DepuisUtf8(std::string_view(c.texte).substr(0, c.curseur), page).size();
    f->MemoSource->SetSelection(curseur, curseur);
    f->RetiensSource();
    f->MarqueModifies();
    f->MontreSource();
    f->MetAJourTitre();
}

// Gathers the readable copies that no running window holds, lists them in a modal box, and acts on
// the one chosen. Without any copy to offer, no box opens.
void Recuperation::OffreAuDemarrage(TFariboleurForm* fenetre) {
    const QDir dossier(Dossier());
    std::vector<Trouvee> copies;
    QStringList recentes;
    // The pattern must match the whole name, so the lock files, which end in the second suffix,
    // are not taken for copies.
    for (const QFileInfo& info :
         dossier.entryInfoList({QStringLiteral("recuperation-*") + Suffixe}, QDir::Files)) {
        const QString fichier = info.absoluteFilePath();
        // A window that runs holds its lock.
        const int verrou =
            ::open(QFile::encodeName(fichier + SuffixeVerrou).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        // A copy whose lock file cannot be opened counts as abandoned and is offered.
        if (verrou >= 0) {
            // Taking the lock is only a test: closing the descriptor just after lets it go again.
            const bool libre = ::flock(verrou, LOCK_EX | LOCK_NB) == 0;
            ::close(verrou);
            if (!libre)
                continue;
        }
        QFile f(fichier);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray octets = f.readAll();
        Trouvee t{fichier,
                  noyau::LitRecuperation(std::string_view(octets.constData(), std::size_t(octets.size())))};
        // A file not recognised as a copy is passed over without a message and stays on disk.
        if (!t.lue.reconnue)
            continue;
        if (t.lue.versionPlusRecente) {
            recentes << fichier;
            continue;
        }
        copies.push_back(std::move(t));
    }
    if (!recentes.isEmpty())
        MessageInfo(QCoreApplication::translate("Recuperation",
                                                "Des copies de récupération écrites par une version plus "
                                                "récente du Fariboleur sont laissées de côté :\n%1")
                        .arg(recentes.join(QLatin1Char('\n'))));
    if (copies.empty())
        return;
    // Sorted before the list is filled, because the chosen row later serves as the index into this
    // vector.
    std::sort(copies.begin(), copies.end(), [](const Trouvee& a, const Trouvee& b) {
        return a.lue.copie.horodatage > b.lue.copie.horodatage;
    });

    QDialog boite(fenetre);
    boite.setObjectName(QStringLiteral("BoiteRecuperation"));
    boite.setWindowTitle(QStringLiteral("Le Fariboleur 2"));
    auto* disposition = new QVBoxLayout(&boite);
    disposition->addWidget(
        new QLabel(plateforme::TraduitN("Recuperation",
                                        QT_TRANSLATE_N_NOOP("Recuperation",
                                                            "Le Fariboleur s'est arrêté sans enregistrer ces "
                                                            "travaux (le plus récent d'abord) :"),
                                        static_cast<std::int64_t>(copies.size())),
                   &boite));
    auto* liste = new QListWidget(&boite);
    liste->setObjectName(QStringLiteral("ListeCopies"));
    for (const Trouvee& t : copies) {
        const noyau::CopieRecuperation& c = t.lue.copie;
        const QString date =
            QLocale().toString(QDateTime::fromMSecsSinceEpoch(c.horodatage), QLocale::ShortFormat);
        const QString nom = c.fichierTexte.empty()
                                ? QCoreApplication::translate("Recuperation", "texte sans fichier")
                                : QFileInfo(Nom(c.fichierTexte)).fileName();
        // Each count takes its own plural form; the line is a list, not a sentence.
        QString ligne = plateforme::Remplit(
            QCoreApplication::translate("Recuperation", "%1 — %2, %3, %4"),
            {date, nom,
             plateforme::TraduitN("Recuperation", "%n caractère(s)",
                                  static_cast<std::int64_t>(noyau::LongueurUtf8(c.texte))),
             plateforme::TraduitN("Recuperation", "%n mot(s)", static_cast<std::int64_t>(c.mots.size()))});
        if (!t.lue.complete)
            ligne +=
                QCoreApplication::translate("Recuperation", " (copie abîmée : ce qui en reste d'entier)");
        liste->addItem(ligne);
    }
    liste->setCurrentRow(0);
    disposition->addWidget(liste);
    auto* boutons = new QHBoxLayout;
    auto* restaurer = new QPushButton(QCoreApplication::translate("Recuperation", "Restaurer"), &boite);
    auto* supprimer =
        new QPushButton(QCoreApplication::translate("Recuperation", "Supprimer la copie"), &boite);
    auto* plusTard = new QPushButton(QCoreApplication::translate("Recuperation", "Plus tard"), &boite);
    for (QPushButton* b : {restaurer, supprimer, plusTard}) {
        // Without auto-default, a button that gains the focus does not become the default one,
        // which remains Restaurer.
        b->setAutoDefault(false);
        boutons->addWidget(b);
    }
    restaurer->setDefault(true);
    disposition->addLayout(boutons);
    // Starting at 10 keeps these codes apart from QDialog's own 0 and 1: closing the box with
    // Escape gives 0, which leaves the copies in place like PlusTard.
    enum { Restaurer = 10, Supprimer, PlusTard };
    QObject::connect(restaurer, &QPushButton::clicked, &boite, [&] { boite.done(Restaurer); });
    QObject::connect(supprimer, &QPushButton::clicked, &boite, [&] { boite.done(Supprimer); });
    QObject::connect(plusTard, &QPushButton::clicked, &boite, [&] { boite.done(PlusTard); });
    restaurer->setFocus();
    const int choix = boite.exec();
    const int rang = liste->currentRow();
    if (rang < 0 || (choix != Restaurer && choix != Supprimer))
        return;
    const Trouvee& t = copies[static_cast<std::size_t>(rang)];
    // Both choices go on to remove the chosen copy; the others stay on disk for a later start.
    if (choix == Restaurer)
        Restaure(fenetre, t.lue.copie);
    // Restored, the work is this window's: its own copy follows.
    QFile::remove(t.fichier);
    QFile::remove(t.fichier + SuffixeVerrou);
}
