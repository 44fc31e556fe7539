// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "aide/iconv.h"
#include "noyau/aleatoire.h"

namespace {

// The reference sentence, 25 bytes, positions counted from 1. Its expected words fit one rule:
// from a letter go to its next occurrence, round the end of the text if need be, and take what
// follows. So l at 1 goes to 18 and takes e at 19; e goes round to 2 and meets the blank at 3,
// which ends "le". From 3 comes "chapisurtat", ending at 13, from 13 "s", back to 1. Changing one
// byte breaks the numbers in sorties, boucle, exclure and the tables.
const QByteArray Chat("le chat dort sur le tapis");
// The UTF-8 form of U+FEFF. jumeaux puts it before a source to show that it shifts no position,
// and formesListe expects it again at the head of a list written from a source that has one.
const QByteArray Bom("\xEF\xBB\xBF");
// Windows-1252: no-break spaces, oe ligature, typographic apostrophe and quotes, ellipsis, euro, dash.
const QByteArray Typographie("\xAB\xA0Le c\x9Cur a ses raisons\xA0\xBB, dit-on ; l\x92\x9Cuvre\x85 co\xFBte "
                             "5\xA0\x80.\r\n\x93Z\xE9ro\x94 \x96 \x8A"
                             "a\xEFs\r\n");

// Gives an empty array when the file cannot be opened, so a caller has to check. jumeaux_data does
// so by asking for bytes of 0x80 and above, jeuDeSortie by asking for them in the program's
// output.
QByteArray Exemple() {
    QFile f(QStringLiteral(FARIBOLEUR_SOURCE_DIR "/exemples/exemple.txt"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Turns the 8-bit bytes into their UTF-8 twin. It makes the second source of the jumeaux rows, and
// in jeuDeSortie the expected output, from what the program wrote under the C locale.
QByteArray EnUtf8(const QByteArray& octets1252) {
    return aide::Iconv("WINDOWS-1252", "UTF-8", octets1252);
}

// UTF-16 with its byte-order mark.
QByteArray EnUtf16(const QByteArray& octets1252, bool grosBout) {
    // The charset name states the byte order, and the mark is put in front by the next line: FE FF
    // when the high byte comes first, FF FE when the low byte does. Both steps have to follow the
    // same grosBout, or the mark would announce the wrong order.
    const QByteArray seize = aide::Iconv("WINDOWS-1252", grosBout ? "UTF-16BE" : "UTF-16LE", octets1252);
    return (grosBout ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE")) + seize;
}

// Short texts of other scripts, written for these tests.
const char* const Russe = "Москва — столица России. Москва большая, москва красивая!\n"
                          "Я люблю читать книги о старых городах.\r\nЗимой здесь холодно, а летом жарко.\n";
// Holds capitals and accented letters beyond ASCII. ecritures checks that words built from it are
// made of whole characters of this text, since in UTF-8 a Greek letter takes at least two bytes
// and a cut inside one would show at once.
const char* const Grec = "Ο ήλιος λάμπει πάνω από τη θάλασσα. Τα παιδιά παίζουν στην παραλία!\n"
                         "Η Αθήνα είναι μια παλιά πόλη με πολλά μνημεία.\n";
// longueursEnCaracteres relies on exact positions here: the ł at 5 and the P at 20, counted in
// characters and not in bytes. Adding or removing a character before them changes the words
// expected there.
const char* const Polonais = "Zażółć gęślą jaźń. Pchnąć w tę łódź jeża lub ośm skrzyń fig.\n"
                             "Żółw źle śpi, gdy księżyc świeci nad łąką.\n";
// Written with the ASCII punctuation many Chinese texts on the web use.
const char* const Chinois =
    "春眠不觉晓, 处处闻啼鸟. 夜来风雨声, 花落知多少. 床前明月光, 疑是地上霜. 举头望明月, 低头思故乡. "
    "白日依山尽, 黄河入海流. 欲穷千里目, 更上一层楼. 红豆生南国, 春来发几枝. 愿君多采撷, 此物最相思. "
    "千山鸟飞绝, 万径人踪灭. 孤舟蓑笠翁, 独钓寒江雪. 松下问童子, 言师采药去. 只在此山中, 云深不知处. "
    "国破山河在, 城春草木深. 感时花溅泪, 恨别鸟惊心. 烽火连三月, 家书抵万金. 白头搔更短, 浑欲不胜簪.\n"
    "空山不见人, 但闻人语响. 返景入深林, 复照青苔上. 独坐幽篁里, 弹琴复长啸. 深林人不知, 明月来相照.\n";

// Used as a guard: a comparison of encodings proves nothing on pure ASCII, whose bytes are the
// same in Windows-1252 and UTF-8. The cast matters where char is signed, since 0xE9 would then be
// -23 and never reach 0x80. An empty array gives false.
bool AOctetsHauts(const QByteArray& octets) {
    return std::any_of(octets.begin(), octets.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// What one run of the program left: exit code, standard output and standard error, as raw bytes.
// The bytes are not decoded here because the charset is often the very thing under test.
struct Resultat {
    // A normal exit code lies between 0 and 255, so -1 can only be the default that Lance hands
    // back when the program did not start, ran past its time or ended by a signal. Comparing the
    // code with 0, 1, 2 or 3 therefore catches those cases too.
    int code = -1;
    QByteArray sortie;
    QByteArray erreurs;
};

// The locale variables given ("LC_ALL=C" unless a test names others), the user's own removed: the
// words are then written as the 8-bit bytes. attente: how long standard input stays silent before entree
// comes; avant: run in the child before the program starts.
Resultat Lance(const QStringList& arguments, const QByteArray& entree = {}, const QString& fichierSortie = {},
               const QStringList& locale = {"LC_ALL=C"}, int attente = 0,
               const std::function<void()>& avant = {}) {
    // One fresh process for each call, so runs share nothing but the files on disk. When Lance
    // returns early, the destructor of p ends a child that is still running.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The four variables are removed before those of the test go in. A test that passes an empty
    // list really runs with none of them, as the row "aucune variable" of jeuDeSortie needs, and
    // the user's own locale cannot change the words' charset.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG", "LANGUAGE"})
        env.remove(variable);
    // Each entry is cut at its first '=': "LC_ALL=C.UTF-8" gives the name LC_ALL and the value
    // C.UTF-8. The second call takes all that follows, so a value with its own '=' would stay
    // whole.
    for (const QString& v : locale)
        env.insert(v.section('=', 0, 0), v.section('=', 1));
    p.setProcessEnvironment(env);
    // Has to be set before start. It runs in the child between the fork and the exec, after the
    // standard channels are in place, which is why the dup2 of progression wins over the pipe.
    // Such a function should keep to plain system calls, like the dup2 and setrlimit passed here.
    if (avant)
        p.setChildProcessModifier(avant);
    // With a file named here, standard output bypasses the pipe and Resultat::sortie stays empty.
    // echecsDEcriture uses this to send the output to /dev/full.
    if (!fichierSortie.isEmpty())
        p.setStandardOutputFile(fichierSortie);
    p.start(FARIBOLER_EXE, arguments);
    // The wait comes first so that the delay below is counted from a running program, and so that
    // a missing executable gives the -1 result instead of an empty success.
    if (!p.waitForStarted())
        return {};
    // The program is already running and its input is open but silent. progression passes 1200 ms
    // here, to carry the run past the second after which the progress line shows.
    if (attente > 0)
        QThread::msleep(static_cast<unsigned long>(attente));
    // Written even when entree is empty, which then does nothing. The close after it matters in
    // both cases: it gives the end of input once the bytes are sent. Without it a program reading
    // "-" would wait for more until the 60 seconds were over.
    p.write(entree);
    p.closeWriteChannel();
    // Two ways to fail, one result: no end within 60 seconds, or an end by a signal, whose
    // exitCode would mean nothing. The wait also collects both output pipes, so a run that writes
    // more than a pipe holds does not block.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// RFC 4180, strictly: records end with CR LF, a quoted field doubles its quotes, nothing else may follow a
// closing quote. Nothing when the text breaks a rule.
std::optional<QList<QList<QByteArray>>> LitCsv(const QByteArray& texte) {
    // Finished records go into lignes, the record being read into ligne, the field being read into
    // champ. An empty text gives an empty list, which is not the same as nullopt, the answer for a
    // broken rule.
    QList<QList<QByteArray>> lignes;
    QList<QByteArray> ligne;
    QByteArray champ;
    qsizetype i = 0;
    // Each turn reads one field, quoted or bare, and then what separates it from the next: a comma
    // keeps the record open, CR LF closes it. i always stands on the first byte not yet used.
    while (i < texte.size()) {
        if (texte[i] == '"') {
            // The loop has no condition of its own: it ends at a closing quote, or by the refusal
            // when the text stops inside the quotes. Commas and line breaks met here are part of
            // the field.
            for (++i;; ++i) {
                if (i >= texte.size())
                    return std::nullopt;
                if (texte[i] == '"') {
                    // Two quotes in a row stand for one. With "a""b", the first quote after a is
                    // followed by another, so one quote is added, i skips the second and the field
                    // goes on to give a"b. A quote followed by anything else closes the field.
                    if (i + 1 < texte.size() && texte[i + 1] == '"') {
                        champ += '"';
                        ++i;
                        continue;
                    }
                    // Steps past the closing quote before leaving, so that the checks below look
                    // at what follows it.
                    ++i;
                    break;
                }
                champ += texte[i];
            }
        } else {
            // A bare field runs to a comma, CR or LF and may be empty, as between two commas. A
            // quote inside it is refused, since a field holding one has to be quoted as a whole.
            while (i < texte.size() && texte[i] != ',' && texte[i] != '\r' && texte[i] != '\n') {
                if (texte[i] == '"')
                    return std::nullopt;
                champ += texte[i++];
            }
        }
        ligne.append(champ);
        champ.clear();
        // After a comma the record stays open and ligne keeps its fields: "a,b" followed by CR LF
        // passes here once, then reaches the check below with two fields.
        if (i < texte.size() && texte[i] == ',') {
            ++i;
            continue;
        }
        // One test covers several refusals: a lone LF, a lone CR, a last record without its line
        // break, and a character stuck to a closing quote, as in "a"b.
        if (!texte.mid(i).startsWith("\r\n"))
            return std::nullopt;
        i += 2;
        lignes.append(ligne);
        ligne.clear();
    }
    return lignes;
}

// What a pseudo-terminal's master side holds so far.
QByteArray LitTerminal(int maitre) {
    // Call it after the program has ended, with the other side of the terminal still open, as
    // progression does. What the program drew waits in the terminal's buffer until then.
    QByteArray lu;
    pollfd attente{maitre, POLLIN, 0};
    char tampon[4096];
    // Stops when nothing has come for 100 ms, which is how it knows the screen is complete, as no
    // end of file comes while the other side is open. The test on POLLIN also stops it on an event
    // that brings no data, such as a hang-up.
    while (::poll(&attente, 1, 100) > 0 && (attente.revents & POLLIN)) {
        const ssize_t n = ::read(maitre, tampon, sizeof tampon);
        // A read can fail even after poll has reported something; what was read before is still
        // returned.
        if (n <= 0)
            break;
        lu.append(tampon, n);
    }
    return lu;
}

} // namespace

// Runs the built program as a child process and judges it by exit code, standard output, standard
// error and the files it leaves. A test writes its inputs into m_dossier or a folder of its own,
// calls Lance and compares; rows come from the _data slot of the same name, through columns
// fetched by name. The codes expected are 0 for success, 1 for a failed write or lack of memory, 2
// for a refused command or input, 3 for a search that ends short. Qt Test runs the slots in the
// order written, and some leave files behind.
class TstFariboler : public QObject {
    Q_OBJECT

    QTemporaryDir m_dossier;
    // Builds the path without looking at the disk, so it also serves for names that must not
    // exist, such as "absent", and for outputs still to be written.
    QString Chemin(const QString& nom) const { return m_dossier.filePath(nom); }
    // Placeholders in the arguments: @name is that file of the temporary folder.
    QStringList Arguments(QStringList arguments) const {
        // The list is the function's own copy, so the test's row is not changed. The mark counts
        // only at the very start of an argument: "--exclure=@x" would reach the program as it is,
        // which is why plusieursLexiques joins the path itself.
        for (QString& a : arguments)
            if (a.startsWith('@'))
                a = Chemin(a.mid(1));
        return arguments;
    }
    // Replaces a file of the same name, since opening for writing empties it. The bytes reach the
    // disk when f goes out of scope, so the file is complete before a following Lance reads it.
    void Fichier(const QString& nom, const QByteArray& octets) {
        QFile f(Chemin(nom));
        // In a helper this only leaves the helper: the test is marked as failed, but its caller
        // goes on and may report further failures that come from the missing file.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    // Counts files directly in the folder, without subfolders or hidden names. erreurs compares it
    // with m_fichiers to show that a refused command created nothing.
    qsizetype NombreDeFichiers() const { return QDir(m_dossier.path()).entryList(QDir::Files).size(); }
    // Set once at the end of initTestCase and then only compared. It holds for erreurs because
    // that slot comes before the ones that leave files behind, such as jumeaux with its two
    // sources; moving erreurs after them would make its count fail.
    qsizetype m_fichiers = 0; // the fixtures

private slots:
    // Run by Qt Test once, before the other slots. The fixtures written here are read by many rows
    // through their @name, so their bytes are part of the expected values.
    void initTestCase() {
        QVERIFY(m_dossier.isValid());
        Fichier("chat", Chat);
        // Differs from "chat" in its capital L and its line break. The two names differ only by
        // case, so the temporary folder has to be on a file system that tells them apart. The
        // capital serves --nouveaux: "le" must be recognised as the word "Le" of the source.
        Fichier("Chat", "Le chat dort sur le tapis\r\n");
        Fichier("vide", "");
        // Not empty, yet without a letter: the refusal must come from the content and not from the
        // size, so it has a row of its own beside "vide".
        Fichier("blancs", " ,.\r\n\t");
        // "été" in Windows-1252. The byte E9 followed by a t is not valid UTF-8, which makes it
        // the source for the refusal of --encodage utf-8. Its one word is "é": the first é goes to
        // the last, which ends the text.
        Fichier("latin1", "\xE9t\xE9");
        // Two of the three words that "chat" gives, so as an exclusion it leaves "s" alone.
        Fichier("lexique", "le\nchapisurtat\n");
        // The length is given because the literal holds a zero byte: 2 + 1 + 11 + 1 = 15. Without
        // it the array would stop after "le" and the file would be a valid lexicon.
        Fichier("binaire", QByteArray("le\0chapisurtat\n", 15));
        QFile exemple(FARIBOLEUR_SOURCE_DIR "/exemples/exemple.txt");
        QVERIFY(exemple.open(QIODevice::ReadOnly));
        Fichier("exemple", exemple.readAll());
        // The ten words behind the figures of statistiques and evaluer. The distances, neighbours
        // and letter-pair counts written there are worked out on exactly this list, so adding or
        // changing a word changes nearly all of them.
        Fichier("dix", "chat\nchaton\nchar\nchas\nrat\nrate\nbat\ncas\ntas\nart\n");
        Fichier("chatChien", "le chat dort sur le tapis, le chien dort");
        // Has to stay after the last fixture: a file written later in this slot would make erreurs
        // believe that the program had created it.
        m_fichiers = NombreDeFichiers();
    }

    // Rows for runs that succeed without a word on the error output. Unless a row says otherwise
    // the source is "chat", whose walk repeats le, chapisurtat, s; a list gives each word once, a
    // trace gives a line for each step.
    void sorties_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("entree");
        QTest::addColumn<QByteArray>("attendu");
        QTest::newRow("100 pas par defaut")
            << QStringList{"@chat"} << QByteArray() << QByteArray("le\nchapisurtat\ns\n");
        // In a trace the number is where the step ended, which is where the next one starts: le
        // stops on the blank at 3, chapisurtat starts there and stops at 13, s runs off the end
        // and returns to 1. The fourth step is the first again, and the trace does repeat it.
        QTest::newRow("trace") << QStringList{"-n", "4", "--trace", "@chat"} << QByteArray()
                               << QByteArray("le\t3\nchapisurtat\t13\ns\t1\nle\t3\n");
        QTest::newRow("depart -p") << QStringList{"-p", "14", "-n", "1", "--trace", "@chat"} << QByteArray()
                                   << QByteArray("s\t1\n");
        // Position 13 is the blank before "sur". The start moves on to the s at 14, so the word is
        // the same as with -p 14 above.
        QTest::newRow("depart sur un blanc")
            << QStringList{"-p", "13", "-n", "1", "@chat"} << QByteArray() << QByteArray("s\n");
        // Three steps are taken, but only two words are listed: s has one letter and -m 2 drops
        // it. The filter acts on the list and does not make the walk go further.
        QTest::newRow("longueur minimale")
            << QStringList{"-m", "2", "-n", "3", "@chat"} << QByteArray() << QByteArray("le\nchapisurtat\n");
        QTest::newRow("trace: mots courts aussi")
            << QStringList{"-m", "2", "-n", "3", "--trace", "@chat"} << QByteArray()
            << QByteArray("le\t3\nchapisurtat\t13\ns\t1\n");
        // The walk builds "le" as well, but the source holds "Le". It is left out because the
        // source's words are compared in small letters.
        QTest::newRow("nouveaux, sources en minuscules")
            << QStringList{"--nouveaux", "@Chat"} << QByteArray() << QByteArray("chapisurtat\ns\n");
        QTest::newRow("-n 0") << QStringList{"-n", "0", "@chat"} << QByteArray() << QByteArray();
        // A '$' announces hexadecimal. The same form returns with --graine in hasard, and in the
        // refusals of erreurs.
        QTest::newRow("nombre hexadecimal")
            << QStringList{"-n", "$2", "@chat"} << QByteArray() << QByteArray("le\nchapisurtat\n");
        QTest::newRow("entree standard")
            << QStringList{"-n", "2", "-"} << QByteArray("ab-cd, ef") << QByteArray("ab-cd\nef\n");
        // The single LF counts as two positions: x is 1, the line break 2 and 3, y 4. With one
        // position for the break, -p 4 would lie outside the text.
        QTest::newRow("LF lu comme CR LF") << QStringList{"-p", "4", "-n", "1", "--trace", "-"}
                                           << QByteArray("x\ny") << QByteArray("y\t1\n");
        // C9 is É in Windows-1252 and comes out unchanged, while the ASCII T becomes t: by default
        // the mapping to small letters stops at ASCII.
        QTest::newRow("octets tels quels, ASCII seul en minuscules")
            << QStringList{"-n", "1", "-"} << QByteArray("\xC9Tx") << QByteArray("\xC9tx\n");
        // Five bytes of UTF-8 in, one byte out: the source is recognised as UTF-8 and the word is
        // written in the 8-bit charset that goes with LC_ALL=C.
        QTest::newRow("entree standard en UTF-8")
            << QStringList{"-n", "1", "-"} << QByteArray("\xC3\xA9t\xC3\xA9") << QByteArray("\xE9\n");
        // From the second a, the next a is the first one, and what follows it is the second again:
        // the word would never end. It is cut at 101 letters. From position 1 the end of the text
        // would stop it at once, hence -p 2.
        QTest::newRow("101 lettres") << QStringList{"-p", "2", "-n", "1", "-"} << QByteArray("aa")
                                     << QByteArray(101, 'a') + '\n';
        QTest::newRow("apres --") << QStringList{"-n", "1", "--", "@chat"} << QByteArray()
                                  << QByteArray("le\n");
        QTest::newRow("options collees")
            << QStringList{"-n2", "-m2", "-p1", "@chat"} << QByteArray() << QByteArray("le\nchapisurtat\n");
        QTest::newRow("options longues avec =") << QStringList{"--pas=3", "--min=2", "--position=14", "@chat"}
                                                << QByteArray() << QByteArray("le\nchapisurtat\n");
        QTest::newRow("options longues separees")
            << QStringList{"--pas", "1", "--position", "14", "@chat"} << QByteArray() << QByteArray("s\n");
        // "--nouv" is enough because a single option starts that way. "--m" in erreurs is the
        // opposite case, where several do.
        QTest::newRow("option abregee")
            << QStringList{"--nouv", "--pas=3", "@Chat"} << QByteArray() << QByteArray("chapisurtat\ns\n");
        QTest::newRow("options apres la source")
            << QStringList{"@chat", "-n", "2"} << QByteArray() << QByteArray("le\nchapisurtat\n");
        QTest::newRow("--max") << QStringList{"--max", "2", "@chat"} << QByteArray() << QByteArray("le\ns\n");
        QTest::newRow("fenetre -m --max")
            << QStringList{"-m", "2", "--max", "2", "@chat"} << QByteArray() << QByteArray("le\n");
        // Both bounds are inclusive: chapisurtat has exactly 11 letters and passes a window of 11
        // to 11.
        QTest::newRow("--max egal a -m")
            << QStringList{"-m", "11", "--max=11", "@chat"} << QByteArray() << QByteArray("chapisurtat\n");
        QTest::newRow("--max 101 garde le mot le plus long")
            << QStringList{"-p", "2", "-n", "1", "--max", "101", "-"} << QByteArray("aa")
            << QByteArray(101, 'a') + '\n';
        // One below the 101 letters of the word, so nothing is left to list. An empty list is
        // still a success here, since -n asks for steps and not for words.
        QTest::newRow("--max 100 l'ecarte")
            << QStringList{"-p", "2", "-n", "1", "--max", "100", "-"} << QByteArray("aa") << QByteArray();
        QTest::newRow("--mots atteint")
            << QStringList{"--mots", "2", "@chat"} << QByteArray() << QByteArray("le\nchapisurtat\n");
        QTest::newRow("--mots atteint au dernier mot avant la boucle")
            << QStringList{"--mots", "3", "@chat"} << QByteArray() << QByteArray("le\nchapisurtat\ns\n");
        // The first step builds le, too short for -m 3, and it does not count. The search goes on
        // until one word has passed the filter.
        QTest::newRow("--mots compte apres -m")
            << QStringList{"--mots=1", "-m", "3", "@chat"} << QByteArray() << QByteArray("chapisurtat\n");
        QTest::newRow("--mots compte apres --nouveaux") << QStringList{"--mots", "2", "--nouveaux", "@Chat"}
                                                        << QByteArray() << QByteArray("chapisurtat\ns\n");
        // With --mots the trace has no fixed number of steps: it stops at the step that brings the
        // second word, so the step that builds s does not appear.
        QTest::newRow("--mots avec --trace: les pas jusqu'au dernier mot")
            << QStringList{"--mots", "2", "--trace", "@chat"} << QByteArray()
            << QByteArray("le\t3\nchapisurtat\t13\n");
        QTest::newRow("--ordre 1: la marche de toujours")
            << QStringList{"--ordre", "1", "-n", "4", "--trace", "@chat"} << QByteArray()
            << QByteArray("le\t3\nchapisurtat\t13\ns\t1\nle\t3\n");
        // Checked by hand (tst_noyau_ordre): the contexts ^P, ^PA, PAT... instead of single letters.
        QTest::newRow("--ordre 3") << QStringList{"--ordre", "3", "-n", "3", "--trace", "-"}
                                   << QByteArray("patate tapa papa")
                                   << QByteArray("patate\t7\ntapa\t1\npatate\t7\n");
        // At order 2 the walk gives words of the sentence itself, where order 1 gives le,
        // chapisurtat, s on the same text. sautsALOrdre2 relies on this behaviour.
        QTest::newRow("--ordre 2 sur le chat") << QStringList{"--ordre=2", "-n", "4", "@chat"} << QByteArray()
                                               << QByteArray("le\nchat\ndort\nsur\n");
        QTest::newRow("--mots depuis -p") << QStringList{"--mots", "3", "-p", "14", "@chat"} << QByteArray()
                                          << QByteArray("s\nle\nchapisurtat\n");
    }
    // The error output is compared first, so that a run that fails shows its message in the report
    // instead of a bare difference in code or words.
    void sorties() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, entree);
        QFETCH(QByteArray, attendu);
        const Resultat r = Lance(Arguments(arguments), entree);
        QCOMPARE(r.erreurs, QByteArray());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.sortie, attendu);
    }

    // Rows for commands that are refused. The column message holds a part of what is said, in
    // French although the locale is C; a row that ends in a line break also pins the end of the
    // message.
    void erreurs_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("fichier absent") << QStringList{"@absent"}
                                        << "impossible de lire le fichier « " + Chemin("absent") +
                                               " » : Aucun fichier ou dossier de ce type\n";
        QTest::newRow("dossier") << QStringList{m_dossier.path()}
                                 << "impossible de lire le fichier « " + m_dossier.path() +
                                        " » : est un dossier\n";
        QTest::newRow("texte vide") << QStringList{"@vide"} << "aucune lettre";
        QTest::newRow("texte sans lettre") << QStringList{"@blancs"} << "aucune lettre";
        QTest::newRow("-n invalide") << QStringList{"-n", "abc", "@chat"} << "-n";
        // "-1" starts with a dash, yet it has to be taken as the value of -n and refused as such,
        // not read as an option of its own.
        QTest::newRow("-n negatif") << QStringList{"-n", "-1", "@chat"} << "-n";
        QTest::newRow("-n sans valeur") << QStringList{"@chat", "-n"} << "-n";
        // One more than the largest signed 32-bit number, 2147483647. This is the first value that
        // has to be refused as too large.
        QTest::newRow("-n trop grand") << QStringList{"-n", "2147483648", "@chat"}
                                       << "-n : « 2147483648 » est trop grand (2147483647 au plus)";
        // 2 to the power 32: cut to 32 bits it would become 0, which is a valid number of steps.
        // The next row gives the same value in hexadecimal, as $100000000.
        QTest::newRow("-n bien trop grand") << QStringList{"-n", "4294967296", "@chat"} << "est trop grand";
        QTest::newRow("--mots trop grand en hexadecimal")
            << QStringList{"--mots", "$100000000", "@chat"} << "--mots : « $100000000 » est trop grand";
        QTest::newRow("-p trop petit") << QStringList{"-p", "-2147483649", "@chat"}
                                       << "-p : « -2147483649 » est trop petit (-2147483648 au moins)";
        QTest::newRow("-m invalide") << QStringList{"-m", "2 ", "@chat"} << "-m";
        QTest::newRow("-p 0") << QStringList{"-p", "0", "@chat"} << "hors du texte";
        // The sentence has 25 characters, so 26 is the first position outside. Together with -p 0
        // just above, the two rows hold both ends of the range 1 to 25.
        QTest::newRow("-p au-dela") << QStringList{"-p", "26", "@chat"} << "hors du texte (de 1 à 25)";
        QTest::newRow("-p invalide") << QStringList{"-p", "x", "@chat"} << "-p";
        QTest::newRow("option inconnue") << QStringList{"--vite", "@chat"} << "option inconnue";
        QTest::newRow("sans source") << QStringList{"-n", "3"} << "source manquant";
        QTest::newRow("deux sources") << QStringList{"@chat", "@chat"} << "un seul texte source";
        QTest::newRow("-p et --hasard") << QStringList{"-p", "3", "--hasard", "@chat"} << "s'excluent";
        QTest::newRow("--graine sans --hasard") << QStringList{"--graine", "3", "@chat"} << "--hasard";
        QTest::newRow("--graine negative")
            << QStringList{"--hasard", "--graine", "-1", "@chat"} << "--graine";
        QTest::newRow("--graine trop grande")
            << QStringList{"--hasard", "--graine", "4294967296", "@chat"} << "--graine";
        QTest::newRow("--graine hexadecimale trop grande")
            << QStringList{"--hasard", "--graine", "$100000000", "@chat"} << "--graine";
        QTest::newRow("--ordre 0") << QStringList{"--ordre", "0", "@chat"} << "entier de 1 à 8";
        QTest::newRow("--ordre 9") << QStringList{"--ordre", "9", "@chat"} << "entier de 1 à 8";
        QTest::newRow("--stats sans lexique")
            << QStringList{"--stats", "--format", "tsv", "@chat"} << "demandent un lexique";
        QTest::newRow("--stats en liste")
            << QStringList{"--stats", "--lexique", "@lexique", "@chat"} << "--format tsv, csv ou json";
        QTest::newRow("--old20 sans deux-points")
            << QStringList{"--old20", "2", "--lexique", "@lexique", "@chat"} << "MIN:MAX";
        QTest::newRow("--voisins inverse")
            << QStringList{"--voisins", "3:1", "--lexique", "@lexique", "@chat"} << "MIN:MAX";
        QTest::newRow("--par-cible sans --cibles") << QStringList{"--par-cible", "2", "@chat"} << "--cibles";
        QTest::newRow("--cibles et --mots")
            << QStringList{"--cibles", "@lexique", "--mots", "2", "@chat"} << "s'excluent";
        QTest::newRow("--trace et -o") << QStringList{"--trace", "-o", "@x", "@chat"} << "s'excluent";
        QTest::newRow("--encodage inconnu") << QStringList{"--encodage", "latin1", "@chat"} << "--encodage";
        QTest::newRow("--sortie inconnue") << QStringList{"--sortie", "auto", "@chat"} << "--sortie";
        // The file starts with E9 and a t, which no UTF-8 text can hold. When the encoding is
        // imposed, the program refuses instead of falling back on the 8-bit reading it would
        // choose by itself.
        QTest::newRow("--encodage utf-8 sur des octets")
            << QStringList{"--encodage", "utf-8", "@latin1"} << "n'est pas de l'UTF-8";
        // Reading /dev/zero to its end would never finish. The program has to give up by itself;
        // if it did not, Lance would return its -1 after 60 seconds and the code would not be 2.
        QTest::newRow("peripherique sans fin") << QStringList{"/dev/zero"} << "aucune lettre";
        QTest::newRow("-o dans un dossier absent")
            << QStringList{"-o", "@absent/liste.txt", "@chat"}
            << "impossible de créer le fichier « " + Chemin("absent/liste.txt") +
                   " » : Aucun fichier ou dossier de ce type\n";
        QTest::newRow("-o sur un dossier")
            << QStringList{"-o", m_dossier.path(), "@chat"}
            << "impossible de créer le fichier « " + m_dossier.path() + " » : ";
        QTest::newRow("-n colle invalide") << QStringList{"-n2x", "@chat"} << "-n : « 2x »";
        QTest::newRow("--pas= invalide") << QStringList{"--pas=abc", "@chat"} << "--pas : « abc »";
        QTest::newRow("--pas= vide") << QStringList{"--pas=", "@chat"} << "--pas : «  »";
        QTest::newRow("option longue sans valeur")
            << QStringList{"@chat", "--mots"} << "--mots attend une valeur";
        QTest::newRow("valeur a une option sans valeur")
            << QStringList{"--hasard=1", "@chat"} << "l'option --hasard ne prend pas de valeur";
        // --min, --max and --mots all begin with "--m", so the abbreviation cannot be settled.
        QTest::newRow("option ambigue") << QStringList{"--m", "3", "@chat"} << "option ambiguë : --m (";
        QTest::newRow("option courte inconnue dans un groupe")
            << QStringList{"-qn3", "@chat"} << "option inconnue : -q\n";
        QTest::newRow("--mots 0") << QStringList{"--mots", "0", "@chat"} << "--mots";
        QTest::newRow("--mots negatif") << QStringList{"--mots", "-3", "@chat"} << "--mots";
        QTest::newRow("-n et --mots") << QStringList{"-n", "3", "--mots", "3", "@chat"} << "s'excluent";
        QTest::newRow("--max sous -m")
            << QStringList{"-m", "3", "--max", "2", "@chat"}
            << "la longueur maximale (--max 2) est inférieure à la longueur minimale (-m 3)";
        QTest::newRow("--max 0") << QStringList{"--max", "0", "@chat"} << "--max 0";
        QTest::newRow("--max invalide") << QStringList{"--max", "deux", "@chat"} << "--max";
        QTest::newRow("--format inconnu")
            << QStringList{"--format", "xml", "@chat"} << "liste, tsv, csv ou json";
        QTest::newRow("--trace et --format")
            << QStringList{"--trace", "--format", "csv", "@chat"} << "s'excluent";
        QTest::newRow("lexique absent") << QStringList{"--exclure", "@absent", "@chat"}
                                        << "impossible de lire le lexique « " + Chemin("absent") +
                                               " » : Aucun fichier ou dossier de ce type\n";
        QTest::newRow("lexique dossier")
            << QStringList{"--exclure", m_dossier.path(), "@chat"}
            << "impossible de lire le lexique « " + m_dossier.path() + " » : est un dossier\n";
        QTest::newRow("lexique binaire") << QStringList{"--exclure", "@binaire", "@chat"} << "octet nul";
        // An option written with '=' and nothing behind it has an empty value, which is refused;
        // the source that follows is not taken in its place.
        QTest::newRow("lexique sans nom") << QStringList{"--exclure=", "@chat"} << "--exclure";
        QTest::newRow("lexique absent apres un bon")
            << QStringList{"--exclure", "@lexique", "--exclure", "@absent", "-o", "@x", "@chat"}
            << "lexique « " + Chemin("absent");
    }
    // Three things together make a refusal: code 2, nothing on standard output, and a message that
    // starts with the program's name. The message is decoded as UTF-8 even though the program runs
    // under LC_ALL=C.
    void erreurs() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Resultat r = Lance(Arguments(arguments));
        QCOMPARE(r.code, 2);
        QCOMPARE(r.sortie, QByteArray());
        const QString erreurs = QString::fromUtf8(r.erreurs);
        QVERIFY2(erreurs.startsWith("fariboler : ") && erreurs.contains(message), qPrintable(erreurs));
        QCOMPARE(NombreDeFichiers(), m_fichiers); // nothing written
    }

    // On standard output the lines end in LF, but a list written with -o from an 8-bit source ends
    // them in CR LF. The file is removed at the end, so the folder is as it was.
    void fichierListe() {
        const QString nom = Chemin("liste.txt");
        const Resultat r = Lance({"-o", nom, Chemin("chat")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.sortie, QByteArray());
        QFile f(nom);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("le\r\nchapisurtat\r\ns\r\n"));
        f.close();
        QVERIFY(f.remove());
    }

    // -o naming an input, by any path: refused before anything is written, the input left as it was.
    // message: the refusal, empty when the command runs.
    void sortieSurUneEntree_data() {
        // Each refused row reaches an input by a different way: its own name, a hard link, a
        // symbolic link, a path through another folder. In the messages, @source, @lexique and
        // @autre stand for paths that the test fills in once its folder exists.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("le source") << QStringList{"-o", "@source", "@source"}
                                   << "est le texte source « @source »";
        QTest::newRow("un lexique") << QStringList{"--exclure", "@lexique", "--exclure", "@autre",
                                                   "-o",        "@autre",   "@source"}
                                    << "est le lexique « @autre »";
        // A hard link is a second name for the same file, with a path of its own, so comparing
        // paths would not find it. The message names the source as the command gave it, not the
        // link.
        QTest::newRow("lien dur du source")
            << QStringList{"-o", "@dur", "@source"} << "est le texte source « @source »";
        // The link leads to the lexicon. The refusal names the lexicon as it stands on the command
        // line.
        QTest::newRow("lien symbolique vers un lexique")
            << QStringList{"--exclure", "@lexique", "-o", "@lien", "@source"}
            << "est le lexique « @lexique »";
        // The path passes through "sous", so that folder has to exist, or the system could not
        // resolve it and the row would test a missing folder instead.
        QTest::newRow("par un autre chemin")
            << QStringList{"-o", "@sous/../source", "@source"} << "est le texte source « @source »";
        // Written as usual: nothing there to replace.
        QTest::newRow("sortie absente")
            << QStringList{"--exclure", "@lexique", "-o", "@nouveau", "@source"} << "";
        QTest::newRow("le lexique de --lexique")
            << QStringList{"--lexique", "@lexique", "--stats", "--format", "tsv", "-o", "@lexique", "@source"}
            << "est le lexique « @lexique »";
        QTest::newRow("la liste de --evaluer")
            << QStringList{"--evaluer", "@autre", "--lexique", "@lexique", "-o", "@autre"}
            << "est la liste « @autre »";
        // (An empty device read as a lexicon is refused: a lexicon without words.)
        QTest::newRow("peripherique ecrit")
            << QStringList{"--exclure", "@lexique", "-o", "/dev/null", "@source"} << "";
    }
    void sortieSurUneEntree() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir d;
        // Does the work of Arguments for the folder d. Each row gets a folder of its own, since
        // the test compares its whole content before and after.
        const auto chemin = [&d](QString a) { return a.startsWith('@') ? d.filePath(a.mid(1)) : a; };
        for (QString& a : arguments)
            a = chemin(a);
        // Puts the real paths into the expected message. None of the three names begins another,
        // so the order of the replacements does not matter.
        for (const char* nom : {"autre", "lexique", "source"})
            message.replace(QStringLiteral("@") + nom, d.filePath(nom));
        const QByteArray source = Chat + "\n";
        const QByteArray lexique("chat\ntapis\n");
        {
            QFile f(d.filePath("source"));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(source) == source.size());
            QFile l(d.filePath("lexique"));
            QVERIFY(l.open(QIODevice::WriteOnly) && l.write(lexique) == lexique.size());
        }
        // A real copy and not a link: "autre" holds the same bytes as "lexique" but is another
        // file. In the row that writes over "autre", the refusal has to name that one and not its
        // look-alike.
        QVERIFY(QFile::copy(d.filePath("lexique"), d.filePath("autre")));
        QCOMPARE(::link(QFile::encodeName(d.filePath("source")).constData(),
                        QFile::encodeName(d.filePath("dur")).constData()),
                 0);
        QVERIFY(QFile::link(d.filePath("lexique"), d.filePath("lien")));
        QVERIFY(QDir(d.path()).mkdir("sous"));
        // The listing is taken before the run and compared at the end. QDir::System also lists a
        // link whose target is gone, so a lost lexicon would not hide the link that led to it.
        const QStringList avant =
            QDir(d.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

        const Resultat r = Lance(arguments);
        if (message.isEmpty()) {
            QCOMPARE(r.code, 0);
            // Only the count of words each lexicon gave.
            for (const QByteArray& ligne : r.erreurs.split('\n'))
                QVERIFY2(ligne.isEmpty() || ligne.startsWith("lexique \xC2\xAB "), ligne.constData());
            // Only the row "sortie absente" creates this file; for /dev/null there is nothing to
            // remove. It has to go before the folder is compared with its first listing.
            QFile::remove(d.filePath("nouveau"));
        } else {
            QCOMPARE(r.code, 2);
            QVERIFY2(QString::fromUtf8(r.erreurs).startsWith("fariboler : le fichier de sortie « ") &&
                         QString::fromUtf8(r.erreurs).contains(message + " : il serait remplacé\n"),
                     r.erreurs.constData());
        }
        // The source is read by both its names. Had it been replaced by a new file, "dur" would
        // still show the old bytes while "source" showed the list; had it been written in place,
        // both would have changed.
        for (const char* nom : {"source", "dur"}) {
            QFile f(d.filePath(nom));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), source);
        }
        for (const char* nom : {"lexique", "autre", "lien"}) {
            QFile f(d.filePath(nom));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), lexique);
        }
        // Reading through the link gives the right bytes even if a plain copy stood in its place,
        // so its being a link is checked apart.
        QVERIFY(QFileInfo(d.filePath("lien")).isSymLink());
        QCOMPARE(QDir(d.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), avant);
    }

    // A signal that ends fariboler while it writes -o: its temporary file goes, the former file stays as it
    // was, and the exit status is that signal's.
    void interrompuEnEcrivant_data() {
        // The three signals are passed as int, the type of the column, because that is also what
        // kill takes and what WTERMSIG gives back.
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void interrompuEnEcrivant() {
        QFETCH(int, signal);
        QTemporaryDir d;
        // Random words, so that a million steps list hundreds of thousands of words: megabytes to write.
        QByteArray source;
        // A fixed start value makes the same text on each run. The arithmetic wraps at 32 bits,
        // which is defined for unsigned numbers. The letter comes from bits 16 and up, the blank
        // after it, on a remainder of 0 out of 7, from bits 8 and up.
        std::uint32_t x = 12345;
        while (source.size() < 300000) {
            x = x * 1103515245u + 12345u;
            source += char('a' + (x >> 16) % 26);
            if ((x >> 8) % 7 == 0)
                source += ' ';
        }
        const QString nomSource = d.filePath("source");
        const QString sortie = d.filePath("mots.json");
        // The output file exists beforehand with known bytes, "ancien", so that a later reading
        // tells whether it was left alone or replaced.
        for (const auto& [nom, octets] :
             {std::pair{nomSource, source}, std::pair{sortie, QByteArray("ancien")}}) {
            QFile f(nom);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size());
        }

        // The watch is placed before the program starts. Placed after, it could miss the creation
        // of the temporary file, and the wait below would run for its full minute.
        const int veille = ::inotify_init1(IN_CLOEXEC);
        QVERIFY(veille >= 0);
        QVERIFY(::inotify_add_watch(veille, QFile::encodeName(d.path()).constData(), IN_CREATE) >= 0);
        const QByteArray exe(FARIBOLER_EXE), s = QFile::encodeName(sortie), e = QFile::encodeName(nomSource);
        // The byte arrays made just above have to stay alive until the spawn, since argv only
        // points into them. The null pointer at the end closes the list.
        const char* const argv[] = {exe.constData(), "-n", "1000000",     "--format",    "json",
                                    "--silencieux",  "-o", s.constData(), e.constData(), nullptr};
        // The child is spawned directly and not through Lance, because the test needs its number
        // to send the signal and its raw wait status afterwards. Both outputs go to /dev/null, so
        // there is no pipe to empty while the test waits.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t enfant = -1;
        QCOMPARE(::posix_spawn(&enfant, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ),
                 0);
        posix_spawn_file_actions_destroy(&actions);
        // The signal goes as soon as the temporary file beside the output appears.
        bool envoye = false;
        pollfd attente{veille, POLLIN, 0};
        // Ends once a signal has been sent, or when a whole minute passes without an event.
        // Creations of other files in the folder only bring another turn.
        while (!envoye && ::poll(&attente, 1, 60000) > 0) {
            // The buffer is read below as inotify_event structures, so it has to be aligned like
            // them.
            alignas(inotify_event) char tampon[4096];
            const ssize_t n = ::read(veille, tampon, sizeof tampon);
            // One read can bring several events of different lengths: each is a fixed head
            // followed by len bytes of name, padding included. Hence the step by the size of the
            // head plus len.
            for (ssize_t i = 0; i < n;) {
                const auto* ev = reinterpret_cast<const inotify_event*>(tampon + i);
                // The temporary file is known by its prefix, the output's name followed by ".~".
                // The last condition keeps a second matching event in the same buffer from sending
                // the signal twice. If kill fails, envoye stays false and the wait goes on.
                if (ev->len > 0 && QByteArray(ev->name).startsWith("mots.json.~") && !envoye)
                    envoye = ::kill(enfant, signal) == 0;
                i += ssize_t(sizeof(inotify_event) + ev->len);
            }
        }
        ::close(veille);
        int statut = 0;
        // The child is waited for before envoye is checked, so that it does not remain as a zombie
        // when that check ends the test.
        QCOMPARE(::waitpid(enfant, &statut, 0), enfant);
        QVERIFY(envoye);
        // A normal end means that the program was quicker than the signal. The case under test did
        // not happen, so the row is skipped and not counted as a failure.
        if (!WIFSIGNALED(statut))
            QSKIP("the write ended before the signal came");
        QCOMPARE(WTERMSIG(statut), signal);
        // Just the source and the output: the temporary file is gone. The list is in the order of
        // the names, which is how QDir sorts.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::System), (QStringList{"mots.json", "source"}));
        QFile f(sortie);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray lu = f.readAll();
        if (lu == QByteArray("ancien"))
            return;
        // On a loaded machine the signal may come after the new list replaced the file: it must then be the
        // whole list, never a part of it.
        const QString entier = d.filePath("entier.json");
        // Writes the same list again without interruption, into another file, to have something
        // whole to compare with. The run does not depend on chance, as no --hasard is given.
        QProcess p;
        p.start(QString::fromLocal8Bit(exe),
                {"-n", "1000000", "--format", "json", "--silencieux", "-o", entier, nomSource});
        QVERIFY(p.waitForFinished(120000) && p.exitCode() == 0);
        QFile g(entier);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QCOMPARE(lu, g.readAll());
    }

    // A UTF-8 text of the 8-bit set gives exactly the words and positions of its Windows-1252 twin.
    void jumeaux_data() {
        QTest::addColumn<QByteArray>("octets8");
        QTest::addColumn<QByteArray>("utf8");
        const QByteArray exemple = Exemple();
        // Stops here when the example file is missing or plain ASCII. Without it the rows would
        // compare two empty or identical texts and show nothing about encodings.
        QVERIFY(AOctetsHauts(exemple));
        QTest::newRow("exemple, CR LF") << exemple << EnUtf8(exemple);
        // The twin has a mark in front and one byte for each line break where the 8-bit text has
        // two. Equal traces then show that the mark takes no position and that LF counts as CR LF.
        QTest::newRow("exemple, LF et BOM") << exemple << Bom + EnUtf8(exemple).replace("\r\n", "\n");
        QTest::newRow("typographie, CR LF") << Typographie << EnUtf8(Typographie);
        QTest::newRow("typographie, LF") << Typographie << EnUtf8(Typographie).replace("\r\n", "\n");
        QTest::newRow("exemple, UTF-16LE") << exemple << EnUtf16(exemple, false);
        QTest::newRow("exemple, UTF-16BE") << exemple << EnUtf16(exemple, true);
        // In UTF-16 each of CR and LF has a zero byte beside it, so the sequences are four and two
        // bytes long, and the lengths are given because the literals hold zeros.
        QTest::newRow("typographie, UTF-16LE, LF")
            << Typographie
            << EnUtf16(Typographie, false).replace(QByteArray("\r\0\n\0", 4), QByteArray("\n\0", 2));
        QTest::newRow("typographie, UTF-16BE") << Typographie << EnUtf16(Typographie, true);
    }
    // Runs both twins with the same four sets of options: trace, list, order 3 and a seeded random
    // start. Both write in the C locale's 8-bit charset, so their outputs can be compared byte for
    // byte.
    void jumeaux() {
        QFETCH(QByteArray, octets8);
        QFETCH(QByteArray, utf8);
        QVERIFY(!utf8.isEmpty());
        Fichier("jumeau1252", octets8);
        Fichier("jumeauUtf8", utf8);
        for (const QStringList& options :
             {QStringList{"-n", "3000", "--trace"}, QStringList{"-m", "3", "-n", "3000"},
              QStringList{"--ordre", "3", "-n", "3000", "--trace"},
              QStringList{"--hasard", "--graine", "77", "-n", "500", "--trace"}}) {
            const Resultat attendu = Lance(options + QStringList{Chemin("jumeau1252")});
            const Resultat r = Lance(options + QStringList{Chemin("jumeauUtf8")});
            QCOMPARE(attendu.code, 0);
            // Makes sure that accented letters did come out. Equal outputs in plain ASCII would
            // not show that the two readings agree on them.
            QVERIFY(AOctetsHauts(attendu.sortie));
            QCOMPARE(r.code, 0);
            QCOMPARE(r.sortie, attendu.sortie);
        }
    }

    // Texts of other scripts: words of whole characters, each found in the source, in valid UTF-8 whatever
    // the locale (a C locale cannot show them as 8-bit bytes), on screen and in a file.
    void ecritures_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("locale");
        for (const auto& [nom, texte] : {std::pair{"russe", Russe}, std::pair{"grec", Grec},
                                         std::pair{"polonais", Polonais}, std::pair{"chinois", Chinois}}) {
            // Each text gets two rows, one for each locale. The test is the same for both: it asks
            // for valid UTF-8 in either case.
            QTest::newRow(nom) << QByteArray(texte) << QStringList{"LC_ALL=C.UTF-8"};
            QTest::newRow(qPrintable(QString(nom) + ", locale C"))
                << QByteArray(texte) << QStringList{"LC_ALL=C"};
        }
        // utf16() gives the units in the machine's own byte order, and the mark put in front says
        // low byte first, so the row needs a little-endian machine. size() counts units of two
        // bytes, hence the doubling.
        const QString polonais = QString::fromUtf8(Polonais);
        QTest::newRow("polonais en UTF-16LE")
            << QByteArray("\xFF\xFE") +
                   QByteArray(reinterpret_cast<const char*>(polonais.utf16()), polonais.size() * 2)
            << QStringList{"LC_ALL=C.UTF-8"};
    }
    void ecritures() {
        QFETCH(QByteArray, source);
        QFETCH(QStringList, locale);
        Fichier("ecriture", source);
        // Holds the source as characters for the checks below. For the UTF-16 row this first
        // reading is meaningless and is replaced by the next lines, which start after the two
        // bytes of the mark and count units, half the number of bytes left.
        QString texte = QString::fromUtf8(source);
        if (source.startsWith("\xFF\xFE"))
            texte = QString::fromUtf16(reinterpret_cast<const char16_t*>(source.constData() + 2),
                                       (source.size() - 2) / 2);
        const QList<uint> caracteres = texte.toUcs4();
        const QString liste = Chemin("ecriture.liste");
        // The same run twice, to standard output and then to a file, because the two choose their
        // charset by different rules. The file is removed at once so that nothing stays for the
        // next row.
        for (const bool fichier : {false, true}) {
            const QStringList options{"-n", "400", "--format", "tsv"};
            const Resultat r = Lance(options + (fichier ? QStringList{"-o", liste} : QStringList()) +
                                         QStringList{Chemin("ecriture")},
                                     {}, {}, locale);
            QCOMPARE(r.erreurs, QByteArray());
            QCOMPARE(r.code, 0);
            QByteArray octets = r.sortie;
            if (fichier) {
                QFile f(liste);
                QVERIFY(f.open(QIODevice::ReadOnly));
                octets = f.readAll();
                f.close();
                f.remove();
            }
            // Converting UTF-8 to UTF-8 serves as a check of validity: the test takes an empty
            // result as the sign that a byte sequence was wrong.
            QVERIFY(!aide::Iconv("UTF-8", "UTF-8", octets).isEmpty());
            const QList<QByteArray> lignes = octets.split('\n');
            // The pieces include the header and the empty one after the last line break, so more
            // than five means that at least four words were listed and the loop below has
            // something to look at.
            QVERIFY(lignes.size() > 5);
            for (const QByteArray& ligne : lignes.mid(1)) {
                if (ligne.isEmpty())
                    continue;
                const QList<QByteArray> champs = ligne.split('\t');
                const QString mot = QString::fromUtf8(champs[0]);
                QCOMPARE(mot.toUcs4().size(), champs[1].toInt()); // the length counts characters
                // Only a-z may stand for a capital of the text.
                for (const uint c : mot.toUcs4())
                    QVERIFY2(caracteres.contains(c) || (c >= 'a' && c <= 'z' && caracteres.contains(c - 32)),
                             qPrintable(mot));
            }
        }
    }

    // -m and --max count characters: "łółą" is four letters in eight bytes, "pięśm" five in seven.
    void longueursEnCaracteres() {
        Fichier("polonais", Polonais);
        // Gives an empty list when the run fails, so the contains checks fail with it. The last
        // piece, after the final line break, is empty, which the loop on min5 allows for.
        const auto mots = [this](const QStringList& options) {
            const Resultat r =
                Lance(options + QStringList{"-n", "200", Chemin("polonais")}, {}, {}, {"LC_ALL=C.UTF-8"});
            return r.code == 0 ? r.sortie.split('\n') : QList<QByteArray>();
        };
        // Position 5 is the ł of "Zażółć". It goes to the ł of "łódź" and takes ó, then to the ó
        // of "Żółw" and takes ł, then to "łąką" and takes ą; the last ą stands before the full
        // stop, which ends "łółą".
        QVERIFY(mots({"-p", "5"}).contains("łółą"));
        const QList<QByteArray> min5 = mots({"-p", "5", "-m", "5"});
        // Needed before the two checks that follow: an empty list would satisfy both of them.
        QVERIFY(!min5.isEmpty());
        QVERIFY(!min5.contains("łółą"));
        for (const QByteArray& mot : min5)
            QVERIFY2(mot.isEmpty() || QString::fromUtf8(mot).size() >= 5, mot.constData());
        // From the P at 20, read as p: "śpi" gives i, "księżyc" gives ę, "gęślą" gives ś, "ośm"
        // gives m, and a blank follows. Its seven bytes would be over --max 5; its five characters
        // are not.
        QVERIFY(mots({"-p", "20", "--max", "5"}).contains("pięśm"));
    }

    // A narrow no-break space walks as its twin the no-break space does: the same steps, the same words
    // but for that one character.
    void espaceFine() {
        // The two sources differ in one character, two bytes long in one and three in the other.
        // If positions were counted in bytes the traces would drift apart after the first of them.
        const QByteArray insecable = EnUtf8(Typographie);
        QByteArray fine = insecable;
        fine.replace("\xC2\xA0", "\xE2\x80\xAF");
        Fichier("insecable", insecable);
        Fichier("fine", fine);
        for (const QStringList& options : {QStringList{"-n", "3000", "--trace"}, QStringList{"-n", "3000"}}) {
            const Resultat a = Lance(options + QStringList{Chemin("insecable")}, {}, {}, {"LC_ALL=C.UTF-8"});
            const Resultat b = Lance(options + QStringList{Chemin("fine")}, {}, {}, {"LC_ALL=C.UTF-8"});
            QCOMPARE(a.code, 0);
            QCOMPARE(b.code, 0);
            // Without this the comparison below could pass on words that never contain the
            // character in question.
            QVERIFY(b.sortie.contains("\xE2\x80\xAF"));
            QCOMPARE(QByteArray(b.sortie).replace("\xE2\x80\xAF", "\xC2\xA0"), a.sortie);
        }
    }

    // --casse unicode: "Москва" and "москва" are one letter sequence, as in the text written in small
    // letters.
    void casseUnicode() {
        // Three runs on Russian text: with --casse unicode, on the text already in small letters,
        // and with the default. The first two must agree. The third must differ, or the option
        // would have made no difference.
        const QByteArray texte(Russe);
        Fichier("russe", texte);
        Fichier("russeMinuscules", QString::fromUtf8(texte).toLower().toUtf8());
        const QStringList options{"-n", "2000", "--trace"};
        const Resultat unicode =
            Lance(options + QStringList{"--casse", "unicode", Chemin("russe")}, {}, {}, {"LC_ALL=C.UTF-8"});
        const Resultat minuscules =
            Lance(options + QStringList{Chemin("russeMinuscules")}, {}, {}, {"LC_ALL=C.UTF-8"});
        const Resultat ascii = Lance(options + QStringList{Chemin("russe")}, {}, {}, {"LC_ALL=C.UTF-8"});
        QCOMPARE(unicode.code, 0);
        QCOMPARE(unicode.sortie, minuscules.sortie);
        QVERIFY(ascii.sortie != unicode.sortie);
        // On a Windows-1252 text without capitals beyond ASCII, both mappings walk alike.
        const Resultat chat = Lance({"-n", "50", "--casse", "unicode", Chemin("Chat")});
        QCOMPARE(chat.sortie, Lance({"-n", "50", Chemin("Chat")}).sortie);
    }

    // --separateurs unicode: full-width punctuation and guillemets end words; by default they are letters.
    void separateursUnicode() {
        Fichier("cjk", QByteArray("\xE4\xB8\xAD\xE3\x80\x8C\xE6\x96\x87\xE3\x80\x8D\xEF\xBC\x8C"
                                  "\xE5\xA5\xBD\xE3\x80\x82 \xC2\xAB"
                                  "chat\xC2\xBB"));
        const Resultat unicode =
            Lance({"-n", "20", "--separateurs", "unicode", Chemin("cjk")}, {}, {}, {"LC_ALL=C.UTF-8"});
        // The source reads 中「文」，好。 and then «chat» after a blank. With the option, brackets,
        // comma, full stop and guillemets end words, which leaves four: three single characters
        // and chat.
        QCOMPARE(unicode.code, 0);
        QCOMPARE(unicode.sortie, QByteArray("\xE4\xB8\xAD\n\xE6\x96\x87\n\xE5\xA5\xBD\n"
                                            "chat\n"));
        const Resultat regles = Lance({"-n", "20", Chemin("cjk")}, {}, {}, {"LC_ALL=C.UTF-8"});
        // By default the bracket is a letter like another, so the first word goes on from 中 into
        // 「. The next comparison shows that "regles" is the name of that default.
        QVERIFY(regles.sortie.startsWith("\xE4\xB8\xAD\xE3\x80\x8C"));
        QCOMPARE(
            Lance({"-n", "20", "--separateurs", "regles", Chemin("cjk")}, {}, {}, {"LC_ALL=C.UTF-8"}).sortie,
            regles.sortie);
        // Two refusals: this option together with --ordre 2, and a value it does not know.
        QCOMPARE(Lance({"--separateurs", "unicode", "--ordre", "2", Chemin("cjk")}).code, 2);
        QCOMPARE(Lance({"--separateurs", "toutes", Chemin("cjk")}).code, 2);
    }

    // A text cut at a NUL says so, with what was left out when the file tells its size.
    void nulAverti() {
        // Five bytes, with the length given because of the zero in the middle. The position in the
        // message is counted from 0, so ab takes 0 and 1 and the zero is at 2. From there to the
        // end are 3 bytes, the zero itself included.
        Fichier("nul", QByteArray("ab\0cd", 5));
        const Resultat fichier = Lance({"-n", "1", "--trace", Chemin("nul")});
        QCOMPARE(fichier.code, 0);
        QCOMPARE(fichier.sortie, QByteArray("ab\t1\n"));
        QVERIFY2(fichier.erreurs.contains("octet nul de la position 2 : 3 octets laiss"),
                 fichier.erreurs.constData());
        // The same bytes through standard input, whose size is not known in advance: the message
        // can then only say that the rest is left out, without a number.
        const Resultat entree = Lance({"-n", "1", "--trace", "-"}, QByteArray("ab\0cd", 5));
        QCOMPARE(entree.sortie, QByteArray("ab\t1\n"));
        QVERIFY2(entree.erreurs.contains("octet nul de la position 2 : la suite"),
                 entree.erreurs.constData());
        QFile::remove(Chemin("nul"));
    }

    // Odd input is read, nothing lost, and told on the error output. sortie: what standard output gets, or
    // the file when the options hold -o @bancale.liste.
    void entreesBancales_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("sortie");
        QTest::addColumn<QString>("message");
        // One step is enough for the rows that use it, since each of their sources is a single
        // short word.
        const QStringList un{"-n", "1"};
        // C3 announces a second byte that never comes, and it stands at offset 3. The text is then
        // walked as bytes: the C3 at the start goes to the one at the end, and the word is that
        // byte alone.
        QTest::newRow("UTF-8 tronque")
            << QByteArray("\xC3\xA9t\xC3") << un << QByteArray("\xC3\n") << "UTF-8 invalide à l'octet 3";
        // C0 AF would be a longer spelling of a character that fits in one byte, which UTF-8
        // forbids. The four bytes are all different, so the walk passes through each in turn and
        // the word shows that none was lost.
        QTest::newRow("UTF-8 trop long") << QByteArray("\xC3\xA9\xC0\xAF") << un
                                         << QByteArray("\xC3\xA9\xC0\xAF\n") << "UTF-8 invalide à l'octet 2";
        QTest::newRow("UTF-16 impair")
            << QByteArray("\xFF\xFE"
                          "a\0b",
                          5)
            << un << QByteArray("a\n") << "le texte UTF-16 a un nombre impair d'octets";
        QTest::newRow("UTF-16 demi-caractere")
            << QByteArray("\xFF\xFE"
                          "a\0\x00\xD8",
                          6)
            << un << QByteArray("a\xEF\xBF\xBD\n")
            << "1 demi-caractère(s) UTF-16 isolé(s), le premier à l'octet 4";
        // Without a mark the text is read as bytes, and the zero after the first a stops it at
        // offset 1. The warning has to suggest UTF-16, since the data are what such a text looks
        // like.
        QTest::newRow("UTF-16 sans BOM")
            << QByteArray("a\0b\0", 4) << un << QByteArray("a\n")
            << "le texte s'arrête à l'octet nul de la position 1 : la suite est laissée de côté "
               "(de l'UTF-16 sans BOM ?";
        // A lone half inside a word, high then low: UTF-16 output writes the unit itself, UTF-8 (lists and
        // tables, on the byte walk and on the code-point walk) U+FFFD.
        const QByteArray le("\xFF\xFE"
                            "a\0b\0\x00\xD8"
                            "c\0d\0 \0a\0b\0\x00\xDC"
                            "e\0f\0 \0",
                            26);
        // The same text as above with the high byte first. The literals are cut into pieces
        // because a hexadecimal escape takes as many digits as it finds: written together, \x00
        // followed by a letter from a to f would be read as one number.
        const QByteArray be("\xFE\xFF"
                            "\0a\0b\xD8\x00"
                            "\0c\0d\0 \0a\0b\xDC\x00"
                            "\0e\0f\0 ",
                            26);
        const QString deux = "2 demi-caractère(s) UTF-16 isolé(s), le premier à l'octet 6";
        const QByteArray utf8("ab\xEF\xBF\xBD"
                              "cd\nab\xEF\xBF\xBD"
                              "ef\n");
        // replace changes the array it is called on, so it works on a copy and utf8 stays as it is
        // for the other rows. This is the form expected in a file, where standard output gets LF.
        const QByteArray utf8CrLf = QByteArray(utf8).replace("\n", "\r\n");
        // Two words of five units and a line break each: 2 x 6 units of 2 bytes give the 24
        // stated. The lone half appears here as D800 or DC00 itself and not as its replacement.
        const QByteArray unitesLE("a\0b\0\x00\xD8"
                                  "c\0d\0\n\0a\0b\0\x00\xDC"
                                  "e\0f\0\n\0",
                                  24);
        const QByteArray unitesBE("\0a\0b\xD8\x00"
                                  "\0c\0d\0\n\0a\0b\xDC\x00"
                                  "\0e\0f\0\n",
                                  24);
        const QStringList fichier{"-o", "@bancale.liste"};
        QTest::newRow("UTF-16LE demi-caracteres, UTF-8") << le << QStringList{"-n", "2"} << utf8 << deux;
        QTest::newRow("UTF-16LE demi-caracteres, --sortie utf-16")
            << le << QStringList{"-n", "2", "--sortie", "utf-16"} << unitesLE << deux;
        QTest::newRow("UTF-16LE demi-caracteres, -o en UTF-8")
            << le << QStringList{"-n", "2"} + fichier << utf8CrLf << deux;
        // A file gets what standard output does not: the mark in front and CR LF at the line ends.
        // The replacement works on pairs of bytes, with their lengths given because of the zeros.
        QTest::newRow("UTF-16LE demi-caracteres, -o --sortie utf-16")
            << le << QStringList{"-n", "2", "--sortie", "utf-16"} + fichier
            << QByteArray("\xFF\xFE") +
                   QByteArray(unitesLE).replace(QByteArray("\n\0", 2), QByteArray("\r\0\n\0", 4))
            << deux;
        QTest::newRow("UTF-16BE demi-caracteres, --sortie utf-16be")
            << be << QStringList{"-n", "2", "--sortie", "utf-16be"} << unitesBE << deux;
        QTest::newRow("UTF-16BE demi-caracteres, -o --sortie utf-16be")
            << be << QStringList{"-n", "2", "--sortie", "utf-16be"} + fichier
            << QByteArray("\xFE\xFF") +
                   QByteArray(unitesBE).replace(QByteArray("\0\n", 2), QByteArray("\0\r\0\n", 4))
            << deux;
        // --casse unicode makes the walk go by code points, a different path through the program
        // from the rows above, and the words must be the same.
        QTest::newRow("UTF-16BE demi-caracteres, points de code, UTF-8")
            << be << QStringList{"-n", "2", "--casse", "unicode"} << utf8 << deux;
        // The lone half counts as one character: ab, the half and cd make 5. The first word starts
        // at 1 and ends on the blank at 6, which is where the second step begins.
        QTest::newRow("UTF-16BE demi-caracteres, points de code, tsv")
            << be << QStringList{"-n", "2", "--casse", "unicode", "--format", "tsv"}
            << "mot\tlongueur\toccurrences\tpremier_pas\tposition\n" +
                   QByteArray(utf8).replace("cd\n", "cd\t5\t1\t1\t1\n").replace("ef\n", "ef\t5\t1\t2\t6\n")
            << deux;
    }
    // The source goes through standard input, the "-" added after the options. Odd input gives a
    // warning and still exit code 0, unlike the refusals of erreurs.
    void entreesBancales() {
        QFETCH(QByteArray, source);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, sortie);
        QFETCH(QString, message);
        const Resultat r = Lance(Arguments(options + QStringList{"-"}), source);
        QCOMPARE(r.code, 0);
        if (options.contains("-o")) {
            QVERIFY(r.sortie.isEmpty());
            QFile f(Chemin("bancale.liste"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), sortie);
            f.close();
            QVERIFY(f.remove());
        } else {
            QCOMPARE(r.sortie, sortie);
        }
        QVERIFY2(QString::fromUtf8(r.erreurs).contains("attention : " + message), r.erreurs.constData());
    }

    // A byte-order mark alone, UTF-8 or UTF-16: an empty text, told, and nothing to walk (exit 2).
    void bomSeul_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("message");
        QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF")
                               << "le fichier ne contient qu'une marque d'ordre des octets UTF-8 (BOM)";
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE")
                                   << "le fichier ne contient qu'une marque d'ordre des octets UTF-16 (BOM)";
    }
    void bomSeul() {
        QFETCH(QByteArray, source);
        QFETCH(QString, message);
        // Nothing is left after the mark, so the run ends with two things on the error output, the
        // warning and the refusal. The test looks for the warning anywhere in it.
        const Resultat r = Lance({"-n", "1", "-"}, source);
        QCOMPARE(r.code, 2);
        QVERIFY(r.sortie.isEmpty());
        QVERIFY2(QString::fromUtf8(r.erreurs).contains("attention : " + message), r.erreurs.constData());
    }

    // The words reach standard output in the locale's charset: UTF-8, or the 8-bit bytes.
    void jeuDeSortie_data() {
        // The column utf8 says which charset is expected. The rows cover the usual precedence,
        // LC_ALL before LC_CTYPE before LANG, and then --sortie, which wins over the locale.
        QTest::addColumn<QStringList>("locale");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("C") << QStringList{"LC_ALL=C"} << QStringList() << false;
        QTest::newRow("POSIX") << QStringList{"LC_ALL=POSIX"} << QStringList() << false;
        QTest::newRow("aucune variable") << QStringList() << QStringList() << false;
        QTest::newRow("C.UTF-8") << QStringList{"LC_ALL=C.UTF-8"} << QStringList() << true;
        QTest::newRow("LANG seul") << QStringList{"LANG=C.UTF-8"} << QStringList() << true;
        QTest::newRow("LC_CTYPE avant LANG")
            << QStringList{"LANG=C", "LC_CTYPE=C.UTF-8"} << QStringList() << true;
        QTest::newRow("LC_ALL avant tout")
            << QStringList{"LC_ALL=C", "LANG=C.UTF-8"} << QStringList() << false;
        // No such locale exists, so the system cannot load it. The charset still has to be found,
        // from the part of the name after the dot; the next row does the same with an 8-bit
        // charset and a modifier.
        QTest::newRow("locale UTF-8 non installee")
            << QStringList{"LANG=xx_YY.UTF-8"} << QStringList() << true;
        QTest::newRow("locale 8 bits non installee")
            << QStringList{"LANG=xx_YY.ISO-8859-15@euro"} << QStringList() << false;
        QTest::newRow("--sortie windows-1252 en UTF-8")
            << QStringList{"LC_ALL=C.UTF-8"} << QStringList{"--sortie", "windows-1252"} << false;
        QTest::newRow("--sortie UTF-8 sous C")
            << QStringList{"LC_ALL=C"} << QStringList{"--sortie", "UTF-8"} << true;
    }
    void jeuDeSortie() {
        QFETCH(QStringList, locale);
        QFETCH(QStringList, options);
        QFETCH(bool, utf8);
        Fichier("exemple", Exemple());
        for (const QStringList& mode : {QStringList{"-n", "300", "--trace"}, QStringList{"-n", "300"}}) {
            const QStringList arguments = options + mode + QStringList{Chemin("exemple")};
            // The reference run, under Lance's default LC_ALL=C and without the row's options,
            // gives the 8-bit bytes. The row's own run is then compared with these bytes as they
            // are or converted to UTF-8, so both have to list the same words in the same order.
            const Resultat octets = Lance(mode + QStringList{Chemin("exemple")});
            QVERIFY(AOctetsHauts(octets.sortie));
            const Resultat r = Lance(arguments, {}, {}, locale);
            QCOMPARE(r.code, 0);
            QCOMPARE(r.erreurs, QByteArray());
            if (utf8) {
                QVERIFY(!aide::Iconv("UTF-8", "UTF-8", r.sortie).isEmpty());
                QCOMPARE(r.sortie, EnUtf8(octets.sortie));
            } else {
                QCOMPARE(r.sortie, octets.sortie);
            }
        }
    }

    // -o writes the list in the source file's form unless --sortie imposes one; --encodage imposes the
    // reading.
    void formesListe_data() {
        // Each source is one short word without a repeated letter, or a repeated one in the last
        // row, so that a single step gives the whole list and what remains to compare is encoding,
        // mark and line ends.
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("liste");
        const QStringList rien;
        // An 8-bit source gives CR LF in the file even though its own line ends in LF. The UTF-8
        // rows that follow keep the line end of their source.
        QTest::newRow("8 bits") << QByteArray("th\xE9\n") << rien << QByteArray("th\xE9\r\n");
        QTest::newRow("UTF-8 LF") << QByteArray("th\xC3\xA9\n") << rien << QByteArray("th\xC3\xA9\n");
        QTest::newRow("UTF-8 BOM CR LF") << Bom + "th\xC3\xA9\r\n" << rien << Bom + "th\xC3\xA9\r\n";
        QTest::newRow("UTF-8 en --sortie windows-1252")
            << Bom + "th\xC3\xA9\n"
            << QStringList{"--sortie", "windows-1252"} << QByteArray("th\xE9\r\n");
        QTest::newRow("8 bits en --sortie utf-8")
            << QByteArray("th\xE9\n") << QStringList{"--sortie", "utf-8"} << QByteArray("th\xC3\xA9\r\n");
        QTest::newRow("UTF-8 en --sortie utf-8")
            << QByteArray("th\xC3\xA9\n") << QStringList{"--sortie", "utf-8"} << QByteArray("th\xC3\xA9\n");
        // Pure ASCII could be either encoding. Left to itself it is treated as 8-bit and gets CR
        // LF; the next row imposes UTF-8 on the same bytes and gets LF.
        QTest::newRow("ASCII LF") << QByteArray("the\n") << rien << QByteArray("the\r\n");
        QTest::newRow("ASCII LF en --encodage utf-8")
            << QByteArray("the\n") << QStringList{"--encodage", "utf-8"} << QByteArray("the\n");
        // Read as Windows-1252, C3 A9 is two characters and not one é. The bytes come out
        // unchanged, but the CR LF shows that the text was taken as 8-bit.
        QTest::newRow("UTF-8 en --encodage windows-1252")
            << QByteArray("th\xC3\xA9\n") << QStringList{"--encodage", "windows-1252"}
            << QByteArray("th\xC3\xA9\r\n");
        QTest::newRow("--encodage auto")
            << QByteArray("th\xC3\xA9\n") << QStringList{"--encodage", "auto"} << QByteArray("th\xC3\xA9\n");
        // The mark and four units, th, é and LF, make 10 bytes, stated because of the zeros. Used
        // three ways: to be written as UTF-8, to come back identical under --sortie utf-16, and
        // without its mark.
        const QByteArray the16("\xFF\xFEt\0h\0\xE9\0\n\0", 10);
        QTest::newRow("UTF-16: liste en UTF-8") << the16 << rien << QByteArray("th\xC3\xA9\n");
        QTest::newRow("UTF-16 en --sortie utf-16") << the16 << QStringList{"--sortie", "utf-16"} << the16;
        QTest::newRow("UTF-16 sans BOM en --encodage utf-16")
            << the16.mid(2) << QStringList{"--encodage", "utf-16"} << QByteArray("th\xC3\xA9\n");
        // The source mixes both kinds of line end, LF first. The list uses LF throughout.
        QTest::newRow("cyrillique, LF puis CR LF: liste en LF")
            << QByteArray("\xD0\xB6\xD0\xB6\nx\r\n") << rien << QByteArray("\xD0\xB6\n");
    }
    void formesListe() {
        QFETCH(QByteArray, source);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, liste);
        Fichier("forme", source);
        const QString nom = Chemin("forme.liste");
        // The error output must be empty as well: choosing an encoding or a line end is not
        // something the program comments on.
        const Resultat r = Lance(options + QStringList{"-n", "1", "-o", nom, Chemin("forme")});
        QCOMPARE(r.erreurs, QByteArray());
        QCOMPARE(r.code, 0);
        QFile f(nom);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), liste);
        f.close();
        QVERIFY(f.remove());
    }

    void echecsDEcriture_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("sortie"); // where standard output goes
        QTest::addColumn<QString>("message");
        // The reason the system gives when a device is full, in the French words that end each of
        // these messages.
        const QString plein = " : Aucun espace disponible sur le périphérique\n";
        QTest::newRow("-o plein") << QStringList{"-o", "/dev/full", "@chat"} << ""
                                  << "erreur d'écriture dans le fichier « /dev/full »" + plein;
        QTest::newRow("-o plein, tableau") << QStringList{"--format", "csv", "-o", "/dev/full", "@chat"} << ""
                                           << "erreur d'écriture dans le fichier « /dev/full »" + plein;
        // Here it is standard output itself that is full, through the column sortie. --help and
        // --version get the same treatment below, since they too have to report text that could
        // not be written.
        QTest::newRow("sortie pleine") << QStringList{"-n", "3", "@chat"} << "/dev/full"
                                       << "erreur d'écriture sur la sortie standard" + plein;
        QTest::newRow("aide") << QStringList{"--help"} << "/dev/full"
                              << "erreur d'écriture sur la sortie standard" + plein;
        QTest::newRow("version") << QStringList{"--version"} << "/dev/full"
                                 << "erreur d'écriture sur la sortie standard" + plein;
    }
    void echecsDEcriture() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, sortie);
        QFETCH(QString, message);
        // The device is not present on each system, and without it the rows would create or miss a
        // file instead of meeting a full disk.
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full on this system");
        // An empty sortie leaves standard output on the usual pipe. Code 1 sets a failed write
        // apart from code 2, a refused command, and the error output is compared whole, so a
        // second message would be noticed.
        const Resultat r = Lance(Arguments(arguments), {}, sortie);
        QCOMPARE(r.code, 1);
        QCOMPARE(QString::fromUtf8(r.erreurs), "fariboler : " + message);
    }

    // Standard input that cannot be read: a folder, or closed.
    void entreeIllisible_data() {
        QTest::addColumn<QString>("redirection");
        QTest::addColumn<QByteArray>("raison");
        // Opening a folder for reading works, and the failure comes with the first read. In the
        // next row the descriptor does not exist at all. Both have to give a reason and not an
        // empty text.
        QTest::newRow("dossier") << "< /" << QByteArray("est un dossier");
        QTest::newRow("fermee") << "<&-" << QByteArray("Mauvais descripteur de fichier");
    }
    void entreeIllisible() {
        QFETCH(QString, redirection);
        QFETCH(QByteArray, raison);
        QProcess p;
        // Lance always gives the child a pipe as its input, so a shell does the redirection here.
        // The program's path arrives as $0, in quotes in case it holds a blank, and exec puts the
        // program in the shell's place, so the exit code is its own.
        p.start("/bin/sh", {"-c", "exec \"$0\" - " + redirection, FARIBOLER_EXE});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 2);
        QCOMPARE(p.readAllStandardError(),
                 "fariboler : impossible de lire l'entrée standard : " + raison + "\n");
    }

    // Memory refused mid-way (the address space is capped below what the tables of 26 MB need): a message,
    // not an abort.
    void memoireInsuffisante() {
        // GCC says so by __SANITIZE_ADDRESS__, clang by __has_feature.
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves more address space than the cap");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        QSKIP("AddressSanitizer reserves more address space than the cap");
#endif
#endif
        // 104 MiB of text under a 96 MiB cap: it cannot fit, however lean the tables are.
        QByteArray texte;
        // 26 << 22 is 26 bytes, the sentence with its blank, times 4194304 turns of the loop.
        // Reserving it at once avoids moving a growing block of this size again and again.
        texte.reserve(26 << 22);
        for (int i = 0; i < (1 << 22); ++i)
            texte += "le chat dort sur le tapis ";
        Fichier("gros", texte);
        const Resultat r = Lance({Chemin("gros")}, {}, {}, {"LC_ALL=C"}, 0, [] {
            // 96 MiB, for the soft and the hard limit. It is set in the child before the program
            // starts and stays in force across the exec, while the test process keeps its own
            // memory.
            const rlimit limite{std::uint64_t{96} << 20, std::uint64_t{96} << 20};
            ::setrlimit(RLIMIT_AS, &limite);
        });
        // Removed before the checks, since a failing QCOMPARE leaves the function and the file
        // would then stay until the folder goes.
        QFile::remove(Chemin("gros"));
        QCOMPARE(r.code, 1);
        QCOMPARE(r.erreurs, QByteArray("fariboler : mémoire insuffisante\n"));
    }

    // --hasard draws its start like the random-position command, and its seed replays the run.
    void hasard() {
        // The test makes the same draw with the program's own generator and the same seed. The
        // draw counts from 0 and positions from 1, hence the + 1. The run with -p at that position
        // then has to match the one with the seed.
        const std::int32_t position = noyau::Aleatoire(4242).Tire(Chat.size()) + 1;
        const Resultat graine = Lance({"--hasard", "--graine", "4242", "-n", "5", "--trace", Chemin("chat")});
        const Resultat depart =
            Lance({"-p", QString::number(position), "-n", "5", "--trace", Chemin("chat")});
        QCOMPARE(graine.code, 0);
        QCOMPARE(graine.erreurs, QByteArray());
        QCOMPARE(graine.sortie, depart.sortie);

        const Resultat libre = Lance({"--hasard", "-n", "5", "--trace", Chemin("chat")});
        QCOMPARE(libre.code, 0);
        // Without --graine the program chooses a seed and says which, in exactly this one line.
        // The number caught here is given back below and has to reproduce the run; when the seed
        // is given by the user, nothing is said.
        const QRegularExpressionMatch m =
            QRegularExpression("^graine : (\\d+)\n$").match(QString::fromUtf8(libre.erreurs));
        QVERIFY2(m.hasMatch(), libre.erreurs.constData());
        const Resultat rejoue =
            Lance({"--hasard", "--graine", m.captured(1), "-n", "5", "--trace", Chemin("chat")});
        QCOMPARE(rejoue.sortie, libre.sortie);

        // In $ hex like every number, up to the largest seed.
        const Resultat hexa = Lance({"--hasard", "--graine", "$1092", "-n", "5", "--trace", Chemin("chat")});
        // $1092 is 4096 + 146 = 4242, the seed used above. The comparison after it does the same
        // for $FFFFFFFF, which is 4294967295, the last value before the refusals in erreurs.
        QCOMPARE(hexa.code, 0);
        QCOMPARE(hexa.sortie, graine.sortie);
        QCOMPARE(Lance({"--hasard", "--graine", "$FFFFFFFF", "-n", "5", "--trace", Chemin("chat")}).sortie,
                 Lance({"--hasard", "--graine", "4294967295", "-n", "5", "--trace", Chemin("chat")}).sortie);
    }

    // --mots stops, exit 3, when the walk comes back to a word start it has already left from.
    void boucle_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("entree");
        QTest::addColumn<QByteArray>("attendu");
        QTest::addColumn<QString>("message");
        // The steps start at 1, 3 and 13, and the third ends at 1, already used. The search stops
        // there with three words, although five were asked for.
        QTest::newRow("le chat: trois mots puis la boucle")
            << QStringList{"--mots", "5", "@chat"} << QByteArray() << QByteArray("le\nchapisurtat\ns\n")
            << "3 mots trouvés sur 5 demandés";
        QTest::newRow("apres -m") << QStringList{"--mots", "2", "-m", "3", "@chat"} << QByteArray()
                                  << QByteArray("chapisurtat\n") << "1 mot trouvé sur 2 demandés";
        // Each word of the walk falls to a filter: le and chapisurtat to the lexicon, s to -m 2.
        // --silencieux removes the line about the lexicon, as the test expects a single line on
        // the error output.
        QTest::newRow("tout exclu") << QStringList{"--mots",       "1",  "--exclure", "@lexique",
                                                   "--silencieux", "-m", "2",         "@chat"}
                                    << QByteArray() << QByteArray() << "0 mot trouvé sur 1 demandé";
        QTest::newRow("depart sur un blanc")
            << QStringList{"--mots", "4", "-p", "13", "@chat"} << QByteArray()
            << QByteArray("s\nle\nchapisurtat\n") << "3 mots trouvés";
        // The word that never ends is cut at 101 letters and brings the walk back to a start it
        // has used, so no second word comes.
        QTest::newRow("mot de 101 lettres sur place")
            << QStringList{"--mots", "2", "-p", "2", "-"} << QByteArray("aa") << QByteArray(101, 'a') + '\n'
            << "1 mot trouvé sur 2 demandés";
        // 13 is a blank: that start differs from 14 where the walk began, so s is built once more before a
        // start comes back.
        QTest::newRow("trace depuis une lettre")
            << QStringList{"--mots", "9", "--trace", "-p", "14", "@chat"} << QByteArray()
            << QByteArray("s\t1\nle\t3\nchapisurtat\t13\ns\t1\n") << "3 mots trouvés";
        QTest::newRow("trace jusqu'a la boucle")
            << QStringList{"--mots", "9", "--trace", "@chat"} << QByteArray()
            << QByteArray("le\t3\nchapisurtat\t13\ns\t1\n") << "3 mots trouvés";
    }
    // The words found before the loop are still written, and code 3 tells that they are fewer than
    // asked for. One line break in the error output means one message and nothing else.
    void boucle() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, entree);
        QFETCH(QByteArray, attendu);
        QFETCH(QString, message);
        const Resultat r = Lance(Arguments(arguments), entree);
        QCOMPARE(r.code, 3);
        QCOMPARE(r.sortie, attendu);
        const QString erreurs = QString::fromUtf8(r.erreurs);
        QVERIFY2(erreurs.startsWith("fariboler : ") && erreurs.contains(message) && erreurs.count('\n') == 1,
                 qPrintable(erreurs));
    }

    // A long run still ends: every start position is seen at most once.
    void boucleSurUnLongTexte() {
        // 20000 x 26 bytes make 520000 positions, fewer than the million words asked for. As a
        // start is used once, a run of as many steps as there are positions meets each word the
        // walk can give, so the two lists have to be equal.
        QByteArray texte;
        for (int i = 0; i < 20000; ++i)
            texte += "le chat dort sur le tapis ";
        const Resultat r = Lance({"--mots", "1000000", "-"}, texte);
        QCOMPARE(r.code, 3);
        const Resultat tous = Lance({"-n", QString::number(texte.size()), "-"}, texte);
        QCOMPARE(tous.code, 0);
        QCOMPARE(r.sortie, tous.sortie);
    }

    // At order 2 and above the walk comes round within a few items; --mots then jumps to the start of a
    // word drawn at random, never used before, and goes on from there. The walk up to the jump is the walk
    // of -n; a jump is a trace line without a word; the items are new ones; the draws replay, with a fixed
    // seed or --graine.
    void sautsALOrdre2() {
        // Order 2 on this text builds le (from the word start at 18: ^L at 18, LE at 28-29), chien, dort,
        // then comes back to 1.
        const Resultat marche = Lance({"--ordre", "2", "-n", "3", "--trace", Chemin("chatChien")});
        QCOMPARE(marche.sortie, QByteArray("le\t30\nchien\t36\ndort\t1\n"));
        // First with no --hasard, then with a seed. Each command is run twice, and the second
        // output must equal the first, jumps included.
        for (const QStringList& hasard : {QStringList{}, QStringList{"--hasard", "--graine", "12"}}) {
            const QStringList arguments = QStringList{"--ordre", "2", "--mots", "5", "--trace"} + hasard;
            const Resultat r = Lance(arguments + QStringList{Chemin("chatChien")});
            QCOMPARE(r.code, 0);
            QCOMPARE(Lance(arguments + QStringList{Chemin("chatChien")}).sortie, r.sortie);
            QList<QByteArray> lignes = r.sortie.split('\n');
            QCOMPARE(lignes.takeLast(), QByteArray());
            QSet<QByteArray> mots;
            std::int32_t sauts = 0;
            for (const QByteArray& ligne : lignes) {
                const QList<QByteArray> champs = ligne.split('\t');
                QCOMPARE(champs.size(), 2);
                // An empty first field marks a jump, and the second is where it landed. The
                // numbers below are the first letters of the nine words of "chatChien"; a jump to
                // a blank or into a word would not be among them.
                if (champs[0].isEmpty()) { // a jump, to a word start
                    ++sauts;
                    QVERIFY2(QList<QByteArray>({"1", "4", "9", "14", "18", "21", "28", "31", "37"})
                                 .contains(champs[1]),
                             ligne.constData());
                } else {
                    mots.insert(champs[0]);
                }
            }
            QCOMPARE(mots.size(), 5);
            if (hasard.isEmpty()) {
                // The walk alone gives three words and then repeats, so five cannot be reached
                // without a jump. The tab right after the three lines is the start of that jump's
                // line. With --hasard the run starts elsewhere, so this holds only for the plain
                // case.
                QVERIFY(r.sortie.startsWith(marche.sortie + '\t'));
                QVERIFY(sauts >= 1);
            }
        }
        // The example text: 20 items before the walk comes round at order 3, 100 with the jumps, the first
        // 20 those of the walk.
        const Resultat sans = Lance({"--ordre", "3", "-n", "100000", Chemin("exemple")});
        const Resultat cent = Lance({"--ordre", "3", "--mots", "100", Chemin("exemple")});
        QCOMPARE(cent.code, 0);
        const QList<QByteArray> lignes = cent.sortie.split('\n');
        // A hundred words and the empty piece after the last line break. The set has the same
        // size, so no word appears twice.
        QCOMPARE(lignes.size(), 101);
        QCOMPARE(QSet<QByteArray>(lignes.begin(), lignes.end()).size(), 101);
        QVERIFY(cent.sortie.startsWith(sans.sortie));
        // --cibles jumps too: at order 3 the walk alone comes round before any word of chat's shape (CCVC).
        Fichier("cibleChat", "chat\n");
        const Resultat cibles = Lance({"--ordre", "3", "--cibles", Chemin("cibleChat"), "--par-cible", "3",
                                       "--format", "tsv", Chemin("exemple")});
        QCOMPARE(cibles.code, 0);
        // The leading line break and the tab after it make sure that "chat" is counted only as the
        // first column, the target, and not as a word in the second.
        QCOMPARE(cibles.sortie.count("\nchat\t"), 3);
        // Every word start used: the run ends, exit 3, with what it found.
        const Resultat epuise = Lance({"--ordre", "2", "--mots", "100", Chemin("chat")});
        QCOMPARE(epuise.code, 3);
        QVERIFY2(epuise.erreurs.contains("le parcours a épuisé le texte : 5 mots trouvés sur 100 demandés"),
                 epuise.erreurs.constData());
        // The sentence has six words, "le" being there twice, so five different ones. A hundred
        // cannot be found, and the jumps come to an end once the word starts are used up.
        QCOMPARE(epuise.sortie.count('\n'), 5);
    }

    // The lexicon's lines against the words of "le chat dort sur le tapis" (le, chapisurtat, s).
    void exclure_data() {
        QTest::addColumn<QByteArray>("lexique");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("attendu");
        QTest::newRow("LF") << QByteArray("le\nchapisurtat\n") << Chat << QByteArray("s\n");
        // The last line has no line break and still has to count as a word: chapisurtat is
        // excluded.
        QTest::newRow("CR LF, sans fin de ligne finale")
            << QByteArray("xx\r\nchapisurtat") << Chat << QByteArray("le\ns\n");
        QTest::newRow("CR seuls") << QByteArray("le\rs\r") << Chat << QByteArray("chapisurtat\n");
        QTest::newRow("majuscules ASCII") << QByteArray("LE\nChapisurtaT\n") << Chat << QByteArray("s\n");
        QTest::newRow("blancs autour, lignes vides")
            << QByteArray("\n  le \t\n\n\ts\n") << Chat << QByteArray("chapisurtat\n");
        // If the mark were kept, the first entry would be the mark and "le" together, and le would
        // not be excluded.
        QTest::newRow("BOM UTF-8") << QByteArray("\xEF\xBB\xBFle\n") << Chat
                                   << QByteArray("chapisurtat\ns\n");
        // A line of 1048576 letters before the useful one: it must neither stop the reading nor
        // spoil the next entry.
        QTest::newRow("ligne de 1 Mo") << QByteArray(1 << 20, 'x') + "\nle\n"
                                       << Chat << QByteArray("chapisurtat\ns\n");
        QTest::newRow("octets de controle")
            << QByteArray("\x01\x02\x1F\nle\n") << Chat << QByteArray("chapisurtat\ns\n");
        // An entry has to match the whole word. The lexicon holds the beginnings of le and of
        // chapisurtat, and nothing is excluded.
        QTest::newRow("prefixe seul ne suffit pas")
            << QByteArray("l\nchapi\n") << Chat << QByteArray("le\nchapisurtat\ns\n");
        // The word from "été" is "é" (0xE9), from "ÉTÉ" it is "É" (0xC9).
        QTest::newRow("capitale accentuee d'un lexique 8 bits")
            << QByteArray("\xC9\n") << QByteArray("\xE9t\xE9") << QByteArray();
        QTest::newRow("minuscule accentuee contre un mot en capitale")
            << QByteArray("\xE9\n") << QByteArray("\xC9T\xC9") << QByteArray();
        QTest::newRow("accent different")
            << QByteArray("\xE8\n") << QByteArray("\xE9t\xE9") << QByteArray("\xE9\n");
        QTest::newRow("UTF-8: capitale accentuee")
            << QByteArray("\xC3\x89\n") << QByteArray("\xE9t\xE9") << QByteArray();
        // One accented entry makes the file UTF-8 beyond ASCII. The plain word beside it has to be
        // found all the same.
        QTest::newRow("UTF-8: mots ASCII parmi d'autres")
            << QByteArray("chapisurtat\n\xC3\x89t\xC3\xA9\n") << Chat << QByteArray("le\ns\n");
        QTest::newRow("UTF-8 avec BOM et CR LF")
            << QByteArray("\xEF\xBB\xBF\xC3\xA9\r\nle\r\n") << Chat << QByteArray("chapisurtat\ns\n");
        QTest::newRow("UTF-8 hors Windows-1252: lu en octets")
            << QByteArray("\xD0\xB4\nle\n") << Chat << QByteArray("chapisurtat\ns\n");
        // In Windows-1252 most accented capitals lie 0x20 below their small letter, like C9 and
        // E9. These two pairs do not: 8C goes with 9C and 9F with FF, so a mapping by a fixed
        // distance would miss them.
        QTest::newRow("OE et Y trema")
            << QByteArray("\x8C\n\x9F\n") << QByteArray("\x9C \xFF") << QByteArray();
        // The word of "жж" is "ж": the lexicon's capital meets it, by Unicode's lower case.
        QTest::newRow("cyrillique: capitale du lexique")
            << QByteArray("Ж\n") << QByteArray("жж") << QByteArray();
        QTest::newRow("cyrillique: autre lettre")
            << QByteArray("Д\n") << QByteArray("жж") << QByteArray("ж\n");
    }
    void exclure() {
        QFETCH(QByteArray, lexique);
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, attendu);
        Fichier("lexique-essai", lexique);
        // Three steps cover one round of the sentence: le, chapisurtat, s. What is missing from
        // the output is what the lexicon removed.
        const Resultat r = Lance({"-n", "3", "--exclure", Chemin("lexique-essai"), "-"}, source);
        QFile::remove(Chemin("lexique-essai"));
        QVERIFY2(QRegularExpression("^lexique « .*lexique-essai » : \\d+ mots? lus?\n$")
                     .match(QString::fromUtf8(r.erreurs))
                     .hasMatch(),
                 r.erreurs.constData());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.sortie, attendu);
    }

    // Lexicons in the layouts people keep them in: the first field of each line is the word, a header is
    // skipped and said.
    void lexiques_data() {
        QTest::addColumn<QByteArray>("lexique");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("attendu");
        QTest::addColumn<QString>("message"); // after "lexique « NAME » : "
        // One round of the walk on "chat", used by the rows whose source is that sentence.
        const QStringList trois{"-n", "3"};
        QTest::newRow("mot, tabulation, frequence")
            << QByteArray("ortho\tfreqfilms\nle\t120.5\nchapisurtat\t0.01\n") << Chat << trois
            << QByteArray("s\n") << "2 mots lus (en-tête « ortho\tfreqfilms » sauté)";
        // A table written by the program itself can serve as a lexicon. Its header is recognised
        // and skipped, and the first field of each line is the word.
        QTest::newRow("CSV de fariboler")
            << QByteArray("mot,longueur,occurrences,premier_pas,position\r\nle,2,34,1,1\r\ns,1,33,3,13\r\n")
            << Chat << trois << QByteArray("chapisurtat\n")
            << "2 mots lus (en-tête « mot,longueur,occurrences,premier_pas,position » sauté)";
        QTest::newRow("points-virgules sans en-tete")
            << QByteArray("le ; 1\nchapisurtat;2\n") << Chat << trois << QByteArray("s\n") << "2 mots lus";
        // With a single column "mot" is taken as a word, not as a header, hence the count of 2.
        QTest::newRow("une colonne: mot est un mot")
            << QByteArray("mot\nle\n") << Chat << trois << QByteArray("chapisurtat\ns\n") << "2 mots lus";
        QTest::newRow("en-tete hors alphabet")
            << QByteArray("#mot;x\nle;y\n") << Chat << trois << QByteArray("chapisurtat\ns\n")
            << "1 mot lu (en-tête « #mot;x » sauté)";
        // The text has œ as one character, the lexicon the two letters o and e. The word is
        // excluded, so the two spellings count as equal; the next row has them the other way
        // round.
        QTest::newRow("oe du lexique, oe lie du texte")
            << QByteArray("coeur\n") << QByteArray("c\x9Cur") << QStringList{"-n", "1"} << QByteArray()
            << "1 mot lu";
        QTest::newRow("OE lie du lexique, oe du texte")
            << QByteArray("C\xC5\x92UR\n") << QByteArray("coeur") << QStringList{"-n", "1"} << QByteArray()
            << "1 mot lu";
        QTest::newRow("ae lie") << QByteArray("AEON\n") << QByteArray("\xE6on") << QStringList{"-n", "1"}
                                << QByteArray() << "1 mot lu";
        // "e" does not exclude "é": accents make different words unless --sans-accents is given,
        // as the following two rows show from both sides.
        QTest::newRow("accents distingues") << QByteArray("e\n") << QByteArray("\xE9t\xE9")
                                            << QStringList{"-n", "1"} << QByteArray("\xE9\n") << "1 mot lu";
        QTest::newRow("--sans-accents")
            << QByteArray("e\n") << QByteArray("\xE9t\xE9") << QStringList{"-n", "1", "--sans-accents"}
            << QByteArray() << "1 mot lu";
        QTest::newRow("--sans-accents, accent du lexique")
            << QByteArray("\xC3\x89\n") << QByteArray("ete") << QStringList{"-n", "1", "--sans-accents"}
            << QByteArray() << "1 mot lu";
    }
    void lexiques() {
        QFETCH(QByteArray, lexique);
        QFETCH(QByteArray, source);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, attendu);
        QFETCH(QString, message);
        Fichier("lexique-essai", lexique);
        const Resultat r = Lance(options + QStringList{"--exclure", Chemin("lexique-essai"), "-"}, source);
        // The same run again with --silencieux: the count of words disappears, while the list and
        // the warning about the header stay.
        const Resultat silence =
            Lance(options + QStringList{"--silencieux", "--exclure", Chemin("lexique-essai"), "-"}, source);
        QFile::remove(Chemin("lexique-essai"));
        QCOMPARE(r.code, 0);
        QCOMPARE(r.sortie, attendu);
        // A header naming no word column is said, even under --silencieux.
        static const QRegularExpression attention(
            "^fariboler : attention : .*l'en-tête ne nomme aucune colonne de "
            "mots.*\n",
            QRegularExpression::MultilineOption);
        QString erreurs = QString::fromUtf8(r.erreurs);
        // Only one row has a header that names no known column, and the test finds it by its tag.
        // Renaming that row means changing the tag here as well.
        QCOMPARE(erreurs.contains(attention), QByteArray(QTest::currentDataTag()) == "en-tete hors alphabet");
        erreurs.remove(attention);
        // With the warning taken out, the rest is compared whole, so the number of words and the
        // header quoted in the message are exact.
        QCOMPARE(erreurs, "lexique « " + Chemin("lexique-essai") + " » : " + message + "\n");
        QCOMPARE(QString::fromUtf8(silence.erreurs).remove(attention), QString());
        QCOMPARE(silence.sortie, attendu);
    }

    // --nouveaux folds the source's words as a lexicon is folded: "É" is the word "é" of the source.
    void nouveauxCommeExclure() {
        const QByteArray source("\xC9T\xC9 \xE9");
        // The plain run first, to show that the walk does build "É": the first É goes to the
        // second, and a blank follows. Only then does the empty list under --nouveaux mean
        // something.
        QCOMPARE(Lance({"-n", "1", "-"}, source).sortie, QByteArray("\xC9\n"));
        const Resultat r = Lance({"--nouveaux", "-n", "1", "-"}, source);
        QCOMPARE(r.code, 0);
        QCOMPARE(r.sortie, QByteArray());
    }

    // --lettres keeps exactly the words whose every character is a letter or a mark for Unicode.
    void lettres() {
        // The pieces added give words that begin with a sign or hold digits, dashes or
        // apostrophes. The literal is cut after \x92 because the e and a that follow are
        // hexadecimal digits and would be taken into the escape.
        const QByteArray source = Typographie + "276175 -onde =x +y @z \xABvien \x97jous 3D l\x92"
                                                "eau \xE9t\xE9 \xB5m";
        const Resultat tous = Lance({"-n", "400", "-"}, source);
        const Resultat r = Lance({"-n", "400", "--lettres", "-"}, source);
        QCOMPARE(r.code, 0);
        // The expected list is worked out from the unfiltered run by Qt's own idea of a letter or
        // a mark, in the same order. Both runs take 400 steps, so they follow the same walk.
        QByteArray attendu;
        int ecartes = 0;
        for (const QByteArray& mot : tous.sortie.split('\n')) {
            if (mot.isEmpty())
                continue;
            const QString texte = QString::fromUtf8(aide::Iconv("WINDOWS-1252", "UTF-8", mot));
            if (std::all_of(texte.begin(), texte.end(), [](QChar c) { return c.isLetter() || c.isMark(); }))
                attendu += mot + '\n';
            else
                ++ecartes;
        }
        // At least five words have to be dropped, or the filter would hardly have been put to
        // work.
        QVERIFY(ecartes >= 5);
        QCOMPARE(r.sortie, attendu);
        // The first word has no line break before it, so the start of the output is checked apart
        // from the starts of the other lines.
        for (const char debut : {'-', '=', '+', '@'})
            QVERIFY(!r.sortie.startsWith(debut) && !r.sortie.contains(QByteArray("\n") + debut));
    }

    // The researchers' options on texts of other scripts, through the text's own page: --lettres keeps the
    // words of letters, --exclure and --nouveaux fold the capitals of that script, --stats counts characters.
    void autresEcritures_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::newRow("russe") << QByteArray(Russe);
        // The added line brings digits, a dash and guillemets, so that --lettres has words to
        // leave out.
        QTest::newRow("polonais") << QByteArray(Polonais) + "Rok 1984 \xE2\x80\x94 \xC2\xABkoniec\xC2\xBB.\n";
    }
    void autresEcritures() {
        QFETCH(QByteArray, texte);
        Fichier("ecriture", texte);
        const QStringList utf8{"LC_ALL=C.UTF-8"};
        const auto mots = [](const Resultat& r) {
            QStringList l = QString::fromUtf8(r.sortie).split('\n');
            l.removeAll(QString());
            return l;
        };
        const QStringList tous = mots(Lance({"-n", "300", Chemin("ecriture")}, {}, {}, utf8));
        const Resultat lettres = Lance({"-n", "300", "--lettres", Chemin("ecriture")}, {}, {}, utf8);
        QCOMPARE(lettres.code, 0);
        QStringList attendus;
        for (const QString& mot : tous)
            if (std::all_of(mot.begin(), mot.end(), [](QChar c) { return c.isLetter() || c.isMark(); }))
                attendus += mot;
        // Some words have to be dropped and at least ten kept; the rest of the test draws its
        // lexicon from those that stay.
        QVERIFY(attendus.size() < tous.size());
        QVERIFY(attendus.size() >= 10);
        QCOMPARE(mots(lettres), attendus);

        // The longest words of letters, written in capitals in a lexicon of two columns with a header.
        QStringList exclus = attendus;
        // Puts the longest words first. The order among words of equal length is not fixed by
        // std::sort, which does no harm here: the three taken are used for the lexicon and for the
        // expected list alike.
        std::sort(exclus.begin(), exclus.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
        exclus = exclus.mid(0, 3);
        QByteArray lexique = "mot\tfreq\n";
        for (const QString& mot : exclus)
            lexique += mot.toUpper().toUtf8() + "\t12\n";
        Fichier("lexiqueEcriture", lexique);
        const Resultat sans =
            Lance({"-n", "300", "--lettres", "--exclure", Chemin("lexiqueEcriture"), Chemin("ecriture")}, {},
                  {}, utf8);
        QCOMPARE(sans.code, 0);
        QVERIFY2(sans.erreurs.contains("3 mots lus (en-tête « mot\tfreq » sauté)"), sans.erreurs.constData());
        // -n counts steps, so an excluded word is not made up for by a later one. What is left is
        // the former list without the three words.
        QStringList restants = attendus;
        for (const QString& mot : exclus)
            restants.removeAll(mot);
        QCOMPARE(mots(sans), restants);

        // --nouveaux at order 2, which lists words of the text: none of them, whatever its capitals.
        const Resultat nouveaux =
            Lance({"--ordre", "2", "-n", "300", "--nouveaux", Chemin("ecriture")}, {}, {}, utf8);
        QCOMPARE(nouveaux.code, 0);
        // The words of the text in small letters, cut at blanks, full stops, commas, exclamation
        // marks and the long dash, to compare with the words the program lists.
        QStringList duTexte;
        for (const QString& mot : QString::fromUtf8(texte).toLower().split(QRegularExpression("[\\s.,!—]+")))
            duTexte += mot;
        const QStringList ordre2 =
            mots(Lance({"--ordre", "2", "-n", "300", Chemin("ecriture")}, {}, {}, utf8));
        // Shows first that order 2 does list words of the text when --nouveaux is absent.
        // Otherwise finding none with the option would prove nothing.
        QVERIFY(std::any_of(ordre2.begin(), ordre2.end(),
                            [&duTexte](const QString& mot) { return duTexte.contains(mot.toLower()); }));
        const QStringList listes = mots(nouveaux);
        QVERIFY(!listes.isEmpty());
        for (const QString& mot : listes)
            QVERIFY2(!duTexte.contains(mot.toLower()), qPrintable(mot));

        // --stats against the lexicon: lengths in characters, and the lexicon's own words are legal.
        Fichier("lexiqueStats", exclus.join('\n').toUtf8() + '\n');
        const Resultat stats = Lance({"-n", "300", "--lettres", "--stats", "--format", "tsv", "--lexique",
                                      Chemin("lexiqueStats"), Chemin("ecriture")},
                                     {}, {}, utf8);
        QCOMPARE(stats.code, 0);
        const QStringList lignes = QString::fromUtf8(stats.sortie).split('\n', Qt::SkipEmptyParts);
        // A line for each word and one for the header.
        QCOMPARE(lignes.size(), attendus.size() + 1);
        for (const QString& ligne : lignes.mid(1)) {
            const QStringList champs = ligne.split('\t');
            // size() counts UTF-16 units, which is the number of characters for Cyrillic and
            // Polish letters. A count in bytes would be about double for the Russian text.
            QCOMPARE(champs[1].toInt(), champs[0].size());
            // Field 9 is the last of the ten columns: five for the word and its place, then old20,
            // voisins, bigrammes, trigrammes, legal.
            if (exclus.contains(champs[0]))
                QCOMPARE(champs[9], QStringLiteral("1")); // legal: the word itself is in the lexicon
        }
    }

    // --ordre above 1 on texts walked on code points: the hand-checked trace of "patate tapa papa"
    // (tst_noyau_ordre) in Chinese characters before a text that puts them beyond every page (the last word
    // then stops at the line break, 17, instead of wrapping), and in Cyrillic under --casse unicode, the
    // upper-cased word compared with the lower-cased ones.
    void ordreSurPointsDeCode_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("chinois") << QString::fromUtf8("甲乙丙乙丙丁 丙乙甲乙 甲乙甲乙\n") +
                                        QString::fromUtf8(Chinois)
                                 << QStringList{}
                                 << QString::fromUtf8("甲乙丙乙丙丁\t7\n丙乙甲乙\t17\n春来发几枝\t115\n");
        // The Cyrillic letters stand in the same order as in "patate tapa papa", so the trace has
        // the same positions, 7, 1 and 7. The first word is in capitals and comes out in small
        // letters.
        QTest::newRow("--casse unicode")
            << QString::fromUtf8("ПАТАТЕ тапа папа") << QStringList{"--casse", "unicode"}
            << QString::fromUtf8("патате\t7\nтапа\t1\nпатате\t7\n");
    }
    void ordreSurPointsDeCode() {
        QFETCH(QString, texte);
        QFETCH(QStringList, options);
        QFETCH(QString, attendu);
        Fichier("pointsDeCode", texte.toUtf8());
        const Resultat r = Lance(QStringList{"--ordre", "3", "-n", "3", "--trace"} + options +
                                     QStringList{Chemin("pointsDeCode")},
                                 {}, {}, {"LC_ALL=C.UTF-8"});
        QCOMPARE(r.code, 0);
        QCOMPARE(QString::fromUtf8(r.sortie), attendu);
    }

    // Tables are UTF-8 whatever the locale, unless --sortie says otherwise; the list keeps the locale's
    // charset or the source's form.
    void tableauxEnUtf8_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("attendu"); // the first word's line
        // Under LC_ALL=C the table has é as C3 A9. The last row lists the same source in the same
        // locale and gets the single byte E9.
        QTest::newRow("tsv sous C") << QStringList{"--format", "tsv", "@latin1"}
                                    << QByteArray("\xC3\xA9\t1\t");
        QTest::newRow("csv dans un fichier")
            << QStringList{"--format", "csv", "-o", "@t.csv", "@latin1"} << QByteArray("\xC3\xA9,1,");
        QTest::newRow("tsv --sortie windows-1252")
            << QStringList{"--format", "tsv", "--sortie", "windows-1252", "@latin1"}
            << QByteArray("\xE9\t1\t");
        QTest::newRow("liste sous C") << QStringList{"@latin1"} << QByteArray("\xE9\n");
    }
    void tableauxEnUtf8() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, attendu);
        const Resultat r = Lance(Arguments(arguments));
        QCOMPARE(r.code, 0);
        QByteArray sortie = r.sortie;
        // The name is fixed here, so a row that uses -o has to write to t.csv.
        if (arguments.contains("-o")) {
            QFile f(Chemin("t.csv"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            sortie = f.readAll();
            f.remove();
        }
        QVERIFY2(sortie.contains(attendu), sortie.constData());
    }

    // Statistics of single-word texts against ten words, computed by hand (tst_noyau_statistiques), and the
    // filters on them.
    void statistiques_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("attendu");
        const QStringList tsv{"--stats", "--format", "tsv"};
        const QByteArray entete(
            "mot\tlongueur\toccurrences\tpremier_pas\tposition\told20\tvoisins\tbigrammes\t"
            "trigrammes\tlegal\n");
        // The column bigrammes fits the mean of log10(count + 1) over the word's letter pairs: ch
        // is in 4 words of the lexicon, hu and ut in none, so (0.699 + 0 + 0) / 3 = 0.233. The one
        // neighbour is chat.
        QTest::newRow("chut") << QByteArray("chut") << tsv
                              << entete + "chut\t4\t1\t1\t1\t2.80\t1\t0.233\t0.000\t0\n";
        // A word of the lexicon is not compared with itself, which leaves nine distances: 20 / 9 =
        // 2.22. Pairs ra 2 and at 5 give (0.477 + 0.778) / 2 = 0.628, and the triple rat, found in
        // 2 words, gives 0.477.
        QTest::newRow("rat") << QByteArray("rat") << tsv
                             << entete + "rat\t3\t1\t1\t1\t2.22\t1\t0.628\t0.477\t1\n";
        // In JSON legal is true or false, where the TSV and CSV tables write 1 or 0. The numbers
        // keep the same two or three decimals.
        QTest::newRow("json") << QByteArray("rat") << QStringList{"--stats", "--format", "json"}
                              << QByteArray(
                                     "{\"mot\":\"rat\",\"longueur\":3,\"occurrences\":1,\"premier_pas\":1,"
                                     "\"position\":1,\"old20\":2.22,\"voisins\":1,\"bigrammes\":0.628,"
                                     "\"trigrammes\":0.477,\"legal\":true}\n");
        QTest::newRow("csv") << QByteArray("chut") << QStringList{"--stats", "--format", "csv"}
                             << QByteArray(
                                    "mot,longueur,occurrences,premier_pas,position,old20,voisins,bigrammes,"
                                    "trigrammes,legal\r\nchut,4,1,1,1,2.80,1,0.233,0.000,0\r\n");
        QTest::newRow("--legal ecarte") << QByteArray("chut") << QStringList{"--legal"} << QByteArray();
        QTest::newRow("--legal garde") << QByteArray("rat") << QStringList{"--legal"} << QByteArray("rat\n");
        // The value is exactly 2.8, so this shows that the lower bound belongs to the range. An
        // empty side means no bound there; the next row stops at 2.79 and loses the word.
        QTest::newRow("--old20 borne basse")
            << QByteArray("chut") << QStringList{"--old20", "2.8:"} << QByteArray("chut\n");
        QTest::newRow("--old20 borne haute")
            << QByteArray("chut") << QStringList{"--old20", ":2.79"} << QByteArray();
        QTest::newRow("--voisins") << QByteArray("rat") << QStringList{"--voisins", "1:1"}
                                   << QByteArray("rat\n");
        QTest::newRow("--voisins ecarte") << QByteArray("rat") << QStringList{"--voisins=2:"} << QByteArray();
        // No --lexique here: the file given to --exclure also serves for the figures. chut is not
        // one of its words, so it is not excluded.
        QTest::newRow("--exclure sert de lexique")
            << QByteArray("chut") << QStringList{"--old20", "2.8:", "--exclure", "@dix"}
            << QByteArray("chut\n");
    }
    void statistiques() {
        QFETCH(QByteArray, source);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, attendu);
        QStringList arguments = Arguments(options) + QStringList{"--silencieux", "-n", "1", "-"};
        // Adds the ten words only when the row brings no lexicon by --exclure. --silencieux keeps
        // the error output empty, and one step gives the single word of the source.
        if (!options.contains("--exclure"))
            arguments += QStringList{"--lexique", Chemin("dix")};
        const Resultat r = Lance(arguments, source);
        QCOMPARE(r.erreurs, QByteArray());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.sortie, attendu);
    }

    // Each target gets words of its length and consonant-vowel shape, with a cible column; a target left
    // short is named on the error output and the exit code is 3.
    void cibles() {
        // A header, then targets with a frequency that plays no part. The last has a shape that
        // the example text is not expected to give, so that at least one target stays without a
        // word.
        Fichier("cibles", "cible;frequence\nmaison;12\nchat;40\narbre;8\neau;60\nxylophonexx;0\n");
        const Resultat r = Lance({"--cibles", Chemin("cibles"), "--par-cible", "2", "--format", "tsv", "-n",
                                  "5000", "--lexique", Chemin("lexique"), "--silencieux", Chemin("exemple")});
        QCOMPARE(r.code, 3);
        // Writes a word as its pattern, V for a vowel and C for any other character: chat gives
        // CCVC, eau VVV. Equal patterns also mean equal length, so a single comparison checks
        // both.
        const auto forme = [](const QString& mot) {
            QString f;
            for (const QChar c : mot)
                f += QString("aeiouyàâäéèêëîïôöùûüÿæœ").contains(c.toLower()) ? 'V' : 'C';
            return f;
        };
        QList<QByteArray> lignes = r.sortie.split('\n');
        QCOMPARE(lignes.takeFirst(), QByteArray("cible\tmot\tlongueur\toccurrences\tpremier_pas\tposition"));
        QCOMPARE(lignes.takeLast(), QByteArray());
        QHash<QString, int> parCible;
        QStringList mots;
        for (const QByteArray& ligne : lignes) {
            const QList<QByteArray> champs = ligne.split('\t');
            const QString cible = QString::fromUtf8(champs[0]), mot = QString::fromUtf8(champs[1]);
            QCOMPARE(forme(mot), forme(cible));
            // A word may serve one target only, even if two had the same shape.
            QVERIFY2(!mots.contains(mot), qPrintable(mot));
            mots.append(mot);
            ++parCible[cible];
        }
        const QString erreurs = QString::fromUtf8(r.erreurs);
        for (const QString cible : {"maison", "chat", "arbre", "eau", "xylophonexx"}) {
            QVERIFY(parCible.value(cible) <= 2);
            // The message about a target has to be there exactly when it got fewer than two words:
            // missing in a short case or present in a full one, the comparison fails.
            QCOMPARE(erreurs.contains("fariboler : cible « " + cible + " » : "), parCible.value(cible) < 2);
        }
        QCOMPARE(parCible.value("xylophonexx"), 0);
        // Keeps the loop above from passing on a table that is nearly empty.
        QVERIFY(mots.size() >= 4);

        // A target holding a character the text lacks comes out whole, in the table and on the error output.
        Fichier("cibleEtrangere", "chaŧ\nжук\nжжжжжжжжжжжжжжжжжжжж\n");
        const Resultat etrangere = Lance({"--cibles", Chemin("cibleEtrangere"), "--format", "tsv", "-n",
                                          "5000", "--silencieux", Chemin("exemple")});
        // The ŧ and the Cyrillic letters have no byte in Windows-1252. The test asks for the
        // targets in UTF-8, as they were written, in the table and in the message alike.
        QVERIFY2(etrangere.sortie.contains("\nchaŧ\t") && etrangere.sortie.contains("\nжук\t"),
                 etrangere.sortie.constData());
        QVERIFY2(etrangere.erreurs.contains("cible « жжжжжжжжжжжжжжжжжжжж » : "),
                 etrangere.erreurs.constData());

        // No target matched: the header still names the columns asked for.
        Fichier("cibleSeule", "xylophonexx\n");
        const Resultat aucun =
            Lance({"--cibles", Chemin("cibleSeule"), "--stats", "--format", "csv", "-n", "500", "--lexique",
                   Chemin("lexique"), "--silencieux", Chemin("exemple")});
        QCOMPARE(aucun.code, 3);
        QCOMPARE(aucun.sortie, QByteArray("cible,mot,longueur,occurrences,premier_pas,position,old20,voisins,"
                                          "bigrammes,trigrammes,legal\r\n"));
    }

    // Lexicons as R, pandas and spreadsheets write them: which words of "chat chien rat" are excluded (order
    // 3 lists the three words), or why the lexicon is refused (exit 2, nothing written).
    void dispositionsDeLexique_data() {
        QTest::addColumn<QByteArray>("lexique");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("attendu");
        QTest::addColumn<QString>("erreur"); // a part of the error output
        // At order 3 the source gives its own three words, chat, chien and rat. The column attendu
        // is what the lexicon leaves of them.
        QTest::newRow("un mot par ligne")
            << QByteArray("chat\nchien\n") << 0 << QByteArray("rat\n") << "2 mots lus";
        QTest::newRow("TSV, colonne ortho en second") << QByteArray("freq\tortho\n12\tchat\n3\tchien\n") << 0
                                                      << QByteArray("rat\n") << "colonne « ortho »";
        // Two fields look like words and are not: "chien, le" is one field with a comma inside,
        // and the last one, once its doubled quotes are undone, is rat between quotes. So only
        // chat is excluded, though three entries are read.
        QTest::newRow("CSV tout entre guillemets, virgule dans un champ")
            << QByteArray(
                   "\"Word\",\"Freq\"\r\n\"chat\",\"12\"\r\n\"chien, le\",\"3\"\r\n\"\"\"rat\"\"\",\"1\"\r\n")
            << 0 << QByteArray("chien\nrat\n") << "3 mots lus";
        // The first column has an empty name and holds the row numbers. The column of words is
        // found by its name, "Word", and not by its place.
        QTest::newRow("R write.csv, numeros de ligne")
            << QByteArray("\"\",\"Word\",\"Freq\"\n\"1\",\"chat\",12\n\"2\",\"rat\",3\n") << 0
            << QByteArray("chien\n") << "colonne « Word »";
        QTest::newRow("R sans en-tete, numeros de ligne")
            << QByteArray("\"1\",\"chat\"\n\"2\",\"rat\"\n") << 0 << QByteArray("chien\n")
            << "numéros de ligne de la première colonne laissés de côté";
        // The semicolon is the separator, so the comma in 12,5 belongs to the number and does not
        // make a third column.
        QTest::newRow("points-virgules, virgules decimales")
            << QByteArray("mot;freq\nchat;12,5\nrat;3,25\n") << 0 << QByteArray("chien\n") << "2 mots lus";
        QTest::newRow("BOM et CR LF") << QByteArray("\xEF\xBB\xBF"
                                                    "chien\r\nrat\r\n")
                                      << 0 << QByteArray("chat\n") << "2 mots lus";
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE"
                                              "c\0h\0a\0t\0\n\0r\0a\0t\0\n\0",
                                              20)
                                << 0 << QByteArray("chien\n") << "2 mots lus";
        // No known name in the header: the words are taken from the first column and the program
        // says so. It is a warning, with exit code 0.
        QTest::newRow("en-tete sans colonne de mots")
            << QByteArray("Eintrag\tFrequenz\nchat\t1\nrat\t2\n") << 0 << QByteArray("chien\n")
            << "l'en-tête ne nomme aucune colonne de mots";
        // Three of four entries are numbers. The lexicon is used all the same, with a warning that
        // gives the proportion, and chat is excluded.
        QTest::newRow("des nombres seuls")
            << QByteArray("12\n13\n14\nchat\n") << 0 << QByteArray("chien\nrat\n")
            << "3 entrées sur 4 ont des guillemets ou des crochets, ou ne sont que des chiffres";
        QTest::newRow("guillemet jamais ferme")
            << QByteArray("chat\nrat\n\"chien\n") << 2 << QByteArray() << "ligne 3 : guillemet jamais fermé";
        QTest::newRow("vide") << QByteArray() << 2 << QByteArray() << "est vide";
        QTest::newRow("guillemets seuls")
            << QByteArray("\"\"\n\"\"\n") << 2 << QByteArray() << "ne contient aucun mot";
        QTest::newRow("binaire") << QByteArray("\x1F\x8B\x08\0\0\0\0\0", 8) << 2 << QByteArray()
                                 << "contient un octet nul";
    }
    void dispositionsDeLexique() {
        QFETCH(QByteArray, lexique);
        QFETCH(int, code);
        QFETCH(QByteArray, attendu);
        QFETCH(QString, erreur);
        Fichier("lexique-disposition", lexique);
        Fichier("chatChienRat", "chat chien rat");
        const Resultat r = Lance({"--ordre", "3", "-n", "3", "--exclure", Chemin("lexique-disposition"), "-o",
                                  Chemin("sortie-disposition"), Chemin("chatChienRat")});
        QFile::remove(Chemin("lexique-disposition"));
        QFile::remove(Chemin("chatChienRat"));
        QFile sortie(Chemin("sortie-disposition"));
        // The output has to exist exactly when the run succeeded: a refused lexicon leaves no
        // file, not even an empty one.
        QCOMPARE(sortie.exists(), code == 0);
        QByteArray liste;
        // Does not open when the run was refused, and liste then stays empty, which is what those
        // rows expect. The line ends of the file are brought back to LF to compare with the short
        // form used in the table.
        if (sortie.open(QIODevice::ReadOnly))
            liste = sortie.readAll().replace("\r\n", "\n");
        sortie.remove();
        QVERIFY2(QString::fromUtf8(r.erreurs).contains(erreur), r.erreurs.constData());
        QCOMPARE(r.code, code);
        QCOMPARE(liste, attendu);
    }

    // --evaluer against the ten words' lexicon, worked by hand (tst_noyau_statistiques has the distances):
    // the item as written, whether it is a lexicon word, whether it holds a word break, and legality at the
    // edges (bate: ^ba of bat, te$ of rate; hat: no word begins with ha; x: no word is x alone).
    void evaluer() {
        Fichier("items", "Chut\nrat\nbate\nhat\nx\naujourd'hui\n");
        const Resultat r = Lance({"--evaluer", Chemin("items"), "--lexique", Chemin("dix")});
        QFile::remove(Chemin("items"));
        QCOMPARE(r.code, 0);
        QVERIFY2(r.erreurs.contains("1 mot de la liste contient un séparateur de mots"),
                 r.erreurs.constData());
        const QList<QByteArray> lignes = r.sortie.split('\n');
        // The header, six items and the empty piece after the last line break.
        QCOMPARE(lignes.size(), 8);
        QCOMPARE(lignes[0],
                 "mot\tlongueur\tlexique\tseparateur\told20\tvoisins\tbigrammes\ttrigrammes\tlegal");
        // chut: old20 28/10; bigrams ch 4, hu 0, ut 0.
        QCOMPARE(lignes[1], "Chut\t4\t0\t0\t2.80\t1\t0.233\t0.000\t0");
        // rat: 20/9 (itself left out); ra 2, at 5; rat 2.
        QCOMPARE(lignes[2], "rat\t3\t1\t0\t2.22\t1\t0.628\t0.477\t1");
        // bate: chat 3, chaton 4, char 4, chas 4, rat 2, rate 1, bat 1, cas 3, tas 3, art 3: 28/10; rate at
        // one substitution; ba 1, at 5, te 1; bat 1, ate 1.
        QCOMPARE(lignes[3], "bate\t4\t0\t0\t2.80\t1\t0.460\t0.301\t1");
        // hat: chat 1, chaton 3, char 2, chas 2, rat 1, rate 2, bat 1, cas 2, tas 2, art 2: 18/10; rat and
        // bat at one substitution; ha 4, at 5; hat 2.
        QCOMPARE(lignes[4], "hat\t3\t0\t0\t1.80\t2\t0.739\t0.477\t0");
        // A single letter has no pair and no triple, so both means are 0. Its distance to a word
        // without an x is that word's length, and the ten lengths add up to 37, hence 3.70.
        QCOMPARE(lignes[5], "x\t1\t0\t0\t3.70\t0\t0.000\t0.000\t0");
        // The apostrophe counts in the length, which gives 11, and sets the column separateur. It
        // is the one item of the list that the message on the error output counts.
        QVERIFY2(lignes[6].startsWith("aujourd'hui\t11\t0\t1\t"), lignes[6].constData());
        QCOMPARE(lignes[7], QByteArray());

        // The same in csv and json; an empty list, or no lexicon, is refused.
        Fichier("items", "\"mot\",\"freq\"\r\n\"bate\",\"3\"\r\n");
        // The item list is itself a quoted CSV with a header and is read like a lexicon. Both runs
        // take the ten words through --exclure instead of --lexique.
        const Resultat csv =
            Lance({"--evaluer", Chemin("items"), "--exclure", Chemin("dix"), "--format", "csv"});
        const Resultat json =
            Lance({"--evaluer", Chemin("items"), "--exclure", Chemin("dix"), "--format", "json"});
        QCOMPARE(csv.sortie, "mot,longueur,lexique,separateur,old20,voisins,bigrammes,trigrammes,legal\r\n"
                             "bate,4,0,0,2.80,1,0.460,0.301,1\r\n");
        QCOMPARE(json.sortie,
                 "{\"mot\":\"bate\",\"longueur\":4,\"lexique\":false,\"separateur\":false,\"old20\":"
                 "2.80,\"voisins\":1,\"bigrammes\":0.460,\"trigrammes\":0.301,\"legal\":true}\n");
        // Without a lexicon there is nothing to compare the items with, so the command is refused
        // with code 2.
        const Resultat sansLexique = Lance({"--evaluer", Chemin("items")});
        QCOMPARE(sansLexique.code, 2);
        Fichier("items", "");
        const Resultat vide = Lance({"--evaluer", Chemin("items"), "--lexique", Chemin("dix")});
        QFile::remove(Chemin("items"));
        QCOMPARE(vide.code, 2);
        QCOMPARE(vide.sortie, QByteArray());
        QVERIFY2(vide.erreurs.contains("est vide"), vide.erreurs.constData());
    }

    void plusieursLexiques() {
        Fichier("lexique-le", "le\n");
        Fichier("lexique-s", "s\n");
        // The option is given twice, once with a blank and once with '='. Both lexicons count: le
        // goes by the first, s by the second, and the last one does not replace the other.
        const Resultat r =
            Lance({"--exclure", Chemin("lexique-le"), "--exclure=" + Chemin("lexique-s"), Chemin("chat")});
        QFile::remove(Chemin("lexique-le"));
        QFile::remove(Chemin("lexique-s"));
        QCOMPARE(r.code, 0);
        QCOMPARE(r.sortie, QByteArray("chapisurtat\n"));
    }

    // Each table, parsed back, gives the list in its order, and its counts agree with the trace of the same
    // run: occurrences are the steps that built the word, premier_pas the first of them, position where
    // that step began.
    void tableaux_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("locale"); // the words' charset: C (8-bit bytes) or C.UTF-8
        for (const char* format : {"tsv", "csv", "json"}) {
            // Each format is run on four sources: a long walk with -m, a start given by -p with
            // --max, words with control characters, and typographic signs. The last runs in UTF-8,
            // since œ and € have no byte in Latin-1, which the C rows use to compare.
            QTest::addRow("%s exemple", format)
                << format << QStringList{"-n", "3000", "-m", "3", "@exemple"} << "C";
            QTest::addRow("%s depuis -p, avec --max", format)
                << format << QStringList{"-n", "500", "-p", "700", "--max", "6", "@exemple"} << "C";
            QTest::addRow("%s octets de controle", format)
                << format << QStringList{"-n", "20", "@controles"} << "C";
            QTest::addRow("%s typographie en UTF-8", format)
                << format << QStringList{"-n", "400", "@typographie"} << "C.UTF-8";
        }
    }
    void tableaux() {
        QFETCH(QString, format);
        QFETCH(QStringList, arguments);
        QFETCH(QString, locale);
        const bool utf8 = locale == "C.UTF-8";
        // Decodes a word in the locale's charset so that its size is a number of letters. In the
        // 8-bit case each byte becomes one character, whatever it stands for.
        const auto texte = [utf8](const QByteArray& mot) {
            return utf8 ? QString::fromUtf8(mot) : QString::fromLatin1(mot);
        };
        Fichier("typographie", Typographie);
        // The control bytes are letters for the walk and end up inside words, where JSON has to
        // escape them. The literals are cut because the a and b after \x12 are hexadecimal digits.
        Fichier("controles", "a\x12"
                             "b\x7F\x12"
                             "a=b-\x12"
                             "a");
        const QStringList args = Arguments(arguments);
        const QStringList environnement{"LC_ALL=" + locale};
        // Three runs with the same arguments: the list, the trace and the table. The first gives
        // the words and their order, the second the numbers, and the third has to agree with both.
        const Resultat liste = Lance(args, {}, {}, environnement);
        QCOMPARE(liste.code, 0);
        QList<QByteArray> mots = liste.sortie.split('\n');
        QCOMPARE(mots.takeLast(), QByteArray());
        QVERIFY(!mots.isEmpty());

        const Resultat trace = Lance(QStringList{"--trace"} + args, {}, {}, environnement);
        QCOMPARE(trace.code, 0);
        // word -> {occurrences, first step, where it began}
        QHash<QByteArray, std::array<qint64, 3>> attendu;
        const int p = args.indexOf("-p");
        // The first step starts at the position given by -p, or at 1. After that, each trace line
        // gives the start of the next step.
        qint64 depart = p >= 0 ? args[p + 1].toLongLong() : 1;
        qint64 pas = 0;
        for (const QByteArray& ligne : trace.sortie.split('\n')) {
            if (ligne.isEmpty())
                continue;
            const QList<QByteArray> champs = ligne.split('\t');
            QCOMPARE(champs.size(), 2);
            ++pas;
            auto it = attendu.find(champs[0]);
            // At the first sight of a word its step and start are noted; later ones only raise the
            // count. On "chat", le is noted as step 1 from 1, chapisurtat as step 2 from 3. The
            // trace also holds words that -m or --max keep out of the list, and these are never
            // looked up.
            if (it == attendu.end())
                attendu.insert(champs[0], {1, pas, depart});
            else
                ++(*it)[0];
            depart = champs[1].toLongLong();
        }

        const Resultat r = Lance(QStringList{"--format", format} + args, {}, {}, environnement);
        QCOMPARE(r.code, 0);
        QCOMPARE(r.erreurs, QByteArray());
        QList<QList<QByteArray>> lignes;
        if (format == "json") {
            for (const QByteArray& ligne : r.sortie.split('\n')) {
                if (ligne.isEmpty())
                    continue;
                QJsonParseError erreur;
                const QJsonDocument doc = QJsonDocument::fromJson(ligne, &erreur);
                QVERIFY2(erreur.error == QJsonParseError::NoError && doc.isObject(), ligne.constData());
                const QJsonObject o = doc.object();
                // Five keys and no more: the columns of statistics must not appear when they were
                // not asked for.
                QCOMPARE(o.size(), 5);
                // Brought back to the locale's bytes, so that the word can be compared with the
                // list. The decoding of JSON escapes has already been done by Qt.
                QList<QByteArray> champs{utf8 ? o["mot"].toString().toUtf8()
                                              : o["mot"].toString().toLatin1()};
                for (const char* cle : {"longueur", "occurrences", "premier_pas", "position"}) {
                    QVERIFY2(o[cle].isDouble(), cle);
                    champs.append(QByteArray::number(o[cle].toInteger()));
                }
                lignes.append(champs);
            }
            QVERIFY(r.sortie.endsWith('\n'));
        } else {
            if (format == "csv") {
                // The strict reader stands in for a spreadsheet: an unquoted quote or a lone LF
                // makes it give nothing, and the start of the output is shown in the report.
                const std::optional<QList<QList<QByteArray>>> csv = LitCsv(r.sortie);
                QVERIFY2(csv.has_value(), r.sortie.left(200).constData());
                lignes = *csv;
            } else {
                QVERIFY(r.sortie.endsWith('\n') && !r.sortie.contains('\r'));
                // The last line break is cut first, or split would add an empty record at the end.
                for (const QByteArray& ligne : r.sortie.chopped(1).split('\n'))
                    lignes.append(ligne.split('\t'));
            }
            QVERIFY(!lignes.isEmpty());
            QCOMPARE(lignes.takeFirst(),
                     (QList<QByteArray>{"mot", "longueur", "occurrences", "premier_pas", "position"}));
        }
        // Equal numbers first, so that the loop can walk both lists by the same index. This also
        // checks that the table keeps the order of the list.
        QCOMPARE(lignes.size(), mots.size());
        for (qsizetype k = 0; k < mots.size(); ++k) {
            QList<QByteArray> l = lignes[k];
            QCOMPARE(l.size(), 5);
            if (format != "json" && !utf8) // tables are UTF-8 whatever the locale
                l[0] = QString::fromUtf8(l[0]).toLatin1();
            QCOMPARE(l[0], mots[k]);
            QCOMPARE(l[1].toLongLong(), texte(mots[k]).size()); // letters, one byte each in the 8-bit text
            QVERIFY(attendu.contains(mots[k]));
            const std::array<qint64, 3> a = attendu.value(mots[k]);
            QCOMPARE(l[2].toLongLong(), a[0]);
            QCOMPARE(l[3].toLongLong(), a[1]);
            QCOMPARE(l[4].toLongLong(), a[2]);
        }
    }

    void tableauDansUnFichier() {
        const QString nom = Chemin("mots.csv");
        const Resultat r = Lance({"-o", nom, "--format", "csv", Chemin("chat")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.sortie, QByteArray());
        QFile f(nom);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The default of 100 steps over a round of three words: le is built at steps 1, 4 and so
        // on up to 100, which is 34 times, and the two others 33 times each.
        QCOMPARE(f.readAll(), QByteArray("mot,longueur,occurrences,premier_pas,position\r\nle,2,34,1,1\r\n"
                                         "chapisurtat,11,33,2,3\r\ns,1,33,3,13\r\n"));
        f.close();
        QVERIFY(f.remove());

        // --mots that runs into the repeat still writes what it found.
        const Resultat boucle = Lance({"-o", nom, "--mots", "4", Chemin("chat")});
        // The same path is written a second time, now as a plain list: code 3 does not keep the
        // file from being replaced with the words found.
        QCOMPARE(boucle.code, 3);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("le\r\nchapisurtat\r\ns\r\n"));
        f.close();
        QVERIFY(f.remove());
    }

    // A one-line progress on a terminal once the run passes a second (here standard input stays silent
    // that long), cleared at the end; never elsewhere, with --silencieux or with --trace.
    void progression_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("entree");
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<bool>("visible");
        // A text long enough for 300000 steps, used by the rows that count steps. Which words come
        // out does not matter, only that there are some.
        QByteArray phrases;
        for (int i = 0; i < 2000; ++i)
            phrases += "le chat dort sur le tapis, puis le chien aboie. ";
        // Each step moves two words on: a long walk before it comes round.
        QByteArray ab;
        for (int i = 0; i < 40000; ++i)
            ab += "ab ";
        // The column terminal says whether the error output is a terminal, visible whether a
        // progress line is expected on it. The rows after the second take away one condition at a
        // time.
        QTest::newRow("terminal") << QStringList{"-n", "300000", "-"} << phrases << true << true;
        QTest::newRow("terminal, --mots jusqu'a la boucle")
            << QStringList{"--mots", "1000", "-"} << ab << true << true;
        QTest::newRow("--silencieux")
            << QStringList{"--silencieux", "-n", "300000", "-"} << phrases << true << false;
        QTest::newRow("--trace") << QStringList{"--trace", "-n", "300000", "-"} << phrases << true << false;
        QTest::newRow("pas un terminal") << QStringList{"-n", "300000", "-"} << phrases << false << false;
    }
    void progression() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, entree);
        QFETCH(bool, terminal);
        QFETCH(bool, visible);
        // Opens the controlling side of a new pseudo-terminal. O_NOCTTY keeps it from becoming the
        // terminal of the test process. grantpt and unlockpt have to succeed before the other side
        // can be opened by name.
        const int maitre = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(maitre >= 0);
        QVERIFY(::grantpt(maitre) == 0 && ::unlockpt(maitre) == 0);
        // Kept open here until the screen has been read, so that the end of the program does not
        // close the terminal before LitTerminal has emptied it.
        const int esclave = ::open(::ptsname(maitre), O_RDWR | O_NOCTTY);
        QVERIFY(esclave >= 0);
        // Runs in the child and puts the terminal in place of the pipe that QProcess had set for
        // the error output. What the program says there then goes to maitre, and r.erreurs stays
        // empty.
        const auto versLeTerminal = [esclave] { ::dup2(esclave, STDERR_FILENO); };
        const Resultat r = Lance(arguments, entree, {}, {"LC_ALL=C"}, 1200,
                                 terminal ? std::function<void()>(versLeTerminal) : nullptr);
        const QByteArray ecran = LitTerminal(maitre);
        ::close(esclave);
        ::close(maitre);
        // Either code may come: 0 for the rows with -n, 3 for the row whose --mots runs until the
        // walk repeats.
        QVERIFY(r.code == 0 || r.code == 3);
        QVERIFY(!r.sortie.isEmpty());
        if (!terminal)
            QCOMPARE(r.erreurs, QByteArray());
        const QByteArray efface("\r\x1b[K");
        // Nothing at all may have been drawn, not even the sequence that clears the line.
        if (!visible) {
            QCOMPARE(ecran, QByteArray());
            return;
        }
        QVERIFY2(ecran.startsWith("\r") && ecran.contains(" pas, ") && ecran.contains(" pas/s\x1b[K"),
                 ecran.constData());
        // The line is cleared before anything else is said, and no line break is ever drawn.
        const qsizetype fin = ecran.lastIndexOf(efface);
        // A clearing at the very start would mean that no progress came before it. The last one
        // has to follow something drawn, and no rate may appear after it.
        QVERIFY(fin > 0);
        QVERIFY(!ecran.left(fin).contains('\n'));
        QVERIFY(!ecran.mid(fin + efface.size()).contains(" pas/s"));
    }

    void aideEtVersion() {
        const Resultat version = Lance({"--version"});
        QCOMPARE(version.code, 0);
        // Compared whole, line break included, so it has to be changed together with the program's
        // version number.
        QCOMPARE(version.sortie, QByteArray("fariboler 2.0.0\n"));
        for (const QString& option : QStringList{"-h", "--help"}) {
            const Resultat aide = Lance({option});
            QCOMPARE(aide.code, 0);
            const QString texte = QString::fromUtf8(aide.sortie);
            // The options and headings the help has to name, spelled with their placeholders. An
            // option renamed in the help has to be renamed here; one that is added is not noticed
            // until it joins the list.
            for (const char* mot :
                 {"Usage : fariboler", "-n, --pas N",     "-p, --position P",  "-m, --min M",
                  "--mots N",          "--max M",         "--exclure FICHIER", "--format F",
                  "--silencieux",      "--hasard",        "--graine",          "--nouveaux",
                  "--trace",           "-o FICHIER",      "--encodage E",      "--sortie E",
                  "--version",         "--ordre K",       "--stats",           "--lexique FICHIER",
                  "--legal",           "--old20 MIN:MAX", "--voisins MIN:MAX", "--cibles FICHIER",
                  "--par-cible",       "--lettres",       "--sans-accents",    "Code de sortie",
                  "3 si --mots"})
                QVERIFY2(texte.contains(mot), mot);
        }
    }
};

QTEST_GUILESS_MAIN(TstFariboler)
#include "tst_cli_fariboler.moc"
