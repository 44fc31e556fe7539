// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy's format, read as far as it is whole, and its atomic write, killed in the middle.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "noyau/recuperation.h"

using namespace noyau;

namespace {

// Checks that a recovery copy survives being turned into bytes and back, and that replacing it on
// disk is all or nothing. A sample copy with awkward content is serialised, then read back whole,
// cut at each shorter length, or with one digit changed; short hand-written headers cover the
// version line. The last slot works on a real file: a forked child dies inside the write, then the
// parent looks at what the file holds. The slots share no state, as each builds its own data.
CopieRecuperation Exemple() {
    CopieRecuperation c;
    c.horodatage = 1'765'000'000'123;
    // The length is given because the text holds a NUL: without it the string would stop after 18
    // bytes instead of 24.
    c.texte =
        std::string("le chat\r\n\xC3\xA9t\xC3\xA9 \xED\xA0\x80\0fin\r\n", 24); // a lone surrogate, a NUL
    // An empty word, and one with line breaks inside: a reader that took words line by line would
    // get both wrong.
    c.mots = {"le", "ch\xC3\xA4t", "", "a\nb 3\n"};
    c.page = PageCodes::Genre::Construite;
    c.forme.codage = Codage::Utf16BE;
    c.forme.bom = true;
    c.forme.fins = FinLigne::LF;
    c.forme.autresFins = {{1, FinLigne::CRLF}, {7, FinLigne::CR}};
    c.forme.octetFinal = "\x41";
    c.fichierTexte = "/tmp/a b\n\xE9.txt";
    c.legende = c.fichierTexte;
    c.fichierListe = "/tmp/mots.txt";
    c.curseur = 9;
    c.texteNonSauve = true;
    c.listeNonSauvee = false;
    return c;
}

// A field left out of this comparison could be lost by the format without a test failing, so a new
// field belongs here and in Exemple.
bool Egales(const CopieRecuperation& a, const CopieRecuperation& b) {
    return a.horodatage == b.horodatage && a.texte == b.texte && a.mots == b.mots && a.page == b.page &&
           a.forme.codage == b.forme.codage && a.forme.bom == b.forme.bom && a.forme.fins == b.forme.fins &&
           a.forme.autresFins == b.forme.autresFins && a.forme.octetFinal == b.forme.octetFinal &&
           a.fichierTexte == b.fichierTexte && a.legende == b.legende && a.fichierListe == b.fichierListe &&
           a.curseur == b.curseur && a.texteNonSauve == b.texteNonSauve &&
           a.listeNonSauvee == b.listeNonSauvee;
}

QByteArray Lit(const QString& nom) {
    QFile f(nom);
    // A marker rather than an empty array, so that a file that can't be opened is told apart from
    // an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
}

} // namespace

class TstRecuperation : public QObject {
    Q_OBJECT

private slots:
    void allerRetour() {
        const CopieRecuperation c = Exemple();
        const LectureRecuperation l = LitRecuperation(SerialiseRecuperation(c));
        QVERIFY(l.reconnue && l.complete && !l.versionPlusRecente);
        QVERIFY(Egales(l.copie, c));
    }

    // Cut anywhere: never more than was written, the text whole or absent, the words a prefix, and only
    // the whole copy complete.
    void tronquee() {
        const CopieRecuperation c = Exemple();
        const std::string octets = SerialiseRecuperation(c);
        for (std::size_t n = 0; n < octets.size(); ++n) {
            const LectureRecuperation l = LitRecuperation(std::string_view(octets).substr(0, n));
            QVERIFY2(!l.complete, qPrintable(QString::number(n)));
            QVERIFY(l.copie.texte.empty() || l.copie.texte == c.texte);
            QVERIFY(l.copie.mots.size() <= c.mots.size());
            // std::equal takes its length from the first range alone; the size check before it
            // keeps it from reading past the end of c.mots.
            QVERIFY(std::equal(l.copie.mots.begin(), l.copie.mots.end(), c.mots.begin()));
            // When the text is absent this allows only 0, though the sample's cursor is 9.
            QVERIFY(l.copie.curseur <= l.copie.texte.size());
        }
        // Damage in the middle of the words: what comes before stands.
        std::string abime = octets;
        // The sample's second word takes 5 bytes (c, h, two for the accented letter, t). Offset 4
        // is the digit after "mot ", so the record then announces 9.
        const std::size_t mot = abime.find("mot 5\n");
        QVERIFY(mot != std::string::npos);
        abime[mot + 4] = '9';
        const LectureRecuperation l = LitRecuperation(abime);
        QVERIFY(!l.complete);
        QCOMPARE(l.copie.texte, c.texte);
        QVERIFY(l.copie.mots.size() < c.mots.size());
    }

    void autresVersions_data() {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<bool>("reconnue");
        QTest::addColumn<bool>("recente");
        // The header is recognised, but the text abc that follows must not be loaded.
        QTest::newRow("plus recente")
            << QByteArray("FARIBOLEUR-RECUPERATION 2\ntexte 3\nabc\n") << true << true;
        QTest::newRow("version zero") << QByteArray("FARIBOLEUR-RECUPERATION 0\n") << false << false;
        QTest::newRow("autre fichier") << QByteArray("bonjour\n") << false << false;
        QTest::newRow("vide") << QByteArray() << false << false;
        QTest::newRow("entete seule") << QByteArray("FARIBOLEUR-RECUPERATION 1\n") << true << false;
    }
    void autresVersions() {
        QFETCH(QByteArray, octets);
        QFETCH(bool, reconnue);
        QFETCH(bool, recente);
        const LectureRecuperation l =
            LitRecuperation(std::string_view(octets.constData(), std::size_t(octets.size())));
        QCOMPARE(l.reconnue, reconnue);
        QCOMPARE(l.versionPlusRecente, recente);
        QVERIFY(l.copie.texte.empty() && !l.complete);
    }

    // A process killed while it writes the new copy (after its first block) leaves the former copy whole;
    // a write that ends leaves the new one, mode 0600, and no temporary file.
    void tueeEnEcrivant() {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const std::string nom = QFile::encodeName(dossier.filePath(QStringLiteral("c.copie"))).toStdString();
        const std::string ancienne = SerialiseRecuperation(Exemple());
        EcritAtomique(nom, ancienne);
        CopieRecuperation grande = Exemple();
        grande.texte.assign(3u << 20, 'x');
        const std::string nouvelle = SerialiseRecuperation(grande);

        const pid_t enfant = ::fork();
        QVERIFY(enfant >= 0);
        if (enfant == 0) {
            // SIGKILL can't be caught, so the child cleans nothing up. The _exit below is reached
            // only if the callback never runs; it keeps the child from going on with the parent's
            // tests or deleting the shared folder through QTemporaryDir's destructor.
            EcritAtomique(nom, nouvelle, [](std::size_t) { ::raise(SIGKILL); });
            ::_exit(0);
        }
        int statut = 0;
        // Blocks until the child has ended, so the file is read once nothing writes to it.
        QCOMPARE(::waitpid(enfant, &statut, 0), enfant);
        QVERIFY(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGKILL);
        QCOMPARE(Lit(QString::fromStdString(nom)), QByteArray::fromStdString(ancienne));
        QVERIFY(LitRecuperation(ancienne).complete);

        // The next write replaces what the kill left.
        EcritAtomique(nom, nouvelle);
        QCOMPARE(Lit(QString::fromStdString(nom)), QByteArray::fromStdString(nouvelle));
        QVERIFY(!QFile::exists(QString::fromStdString(nom + ".ecriture")));
        // The word struct is needed, as the function stat hides the type of the same name.
        struct stat etat {};
        QCOMPARE(::stat(nom.c_str(), &etat), 0);
        // The mask drops the file type bits and keeps the permissions.
        QCOMPARE(etat.st_mode & 0777, 0600u);
    }
};

QTEST_GUILESS_MAIN(TstRecuperation)
#include "tst_noyau_recuperation.moc"
