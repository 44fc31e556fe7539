// SPDX-License-Identifier: GPL-3.0-or-later
// fariboler's catalogue: every message its code marks has its English, with as many forms as its counts
// need; and the filling of a model's values.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue.h"

namespace {

struct Marque {
    QString ou;                      // file and line, for the failure message
    int comptes = 0;                 // 0 for Tr, 1 for TrN, 2 for TrN2
    std::vector<std::string> formes; // the French forms, as the compiler joins the literals
};

// The C string literals that follow one another from i (the compiler joins them), unescaped; i is left
// after the last. Empty when no literal stands at i.
std::string Litteraux(const QByteArray& s, qsizetype& i) {
    std::string texte;
    for (;;) {
        qsizetype j = i;
        while (j < s.size() && QByteArrayView(" \t\r\n").contains(s[j]))
            ++j;
        if (j >= s.size() || s[j] != '"')
            return texte;
        for (++j; j < s.size() && s[j] != '"'; ++j) {
            if (s[j] != '\\') {
                texte += s[j];
                continue;
            }
            const char c = s[++j];
            if (c == 'x') { // \x1b and the like: hexadecimal digits up to the first other character
                int valeur = 0;
                while (j + 1 < s.size() && std::isxdigit(static_cast<unsigned char>(s[j + 1])))
                    valeur = valeur * 16 + QByteArray(1, s[++j]).toInt(nullptr, 16);
                texte += static_cast<char>(valeur);
                continue;
            }
            texte += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
        }
        i = j + 1;
    }
}

// Every Tr, TrN and TrN2 of the sources whose arguments are literals (the help text is passed by name).
std::vector<Marque> Marques(const QString& fichier) {
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray s = f.readAll();
    std::vector<Marque> marques;
    for (const auto& [nom, comptes] : {std::pair("TrN2(", 2), std::pair("TrN(", 1), std::pair("Tr(", 0)}) {
        for (qsizetype i = s.indexOf(nom); i >= 0; i = s.indexOf(nom, i + 1)) {
            // Only the call itself, not the end of a longer name.
            if (i > 0 && (std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'))
                continue;
            Marque m{
                QStringLiteral("%1:%2").arg(QFileInfo(fichier).fileName()).arg(s.left(i).count('\n') + 1),
                comptes,
                {}};
            qsizetype j = i + qsizetype(std::strlen(nom));
            for (int n = 0; n < comptes; ++n)
                j = s.indexOf(',', j) + 1;
            for (;;) {
                std::string forme = Litteraux(s, j);
                if (forme.empty())
                    break;
                m.formes.push_back(std::move(forme));
                while (j < s.size() && QByteArrayView(" \t\r\n").contains(s[j]))
                    ++j;
                if (j >= s.size() || s[j] != ',')
                    break;
                ++j;
            }
            if (!m.formes.empty())
                marques.push_back(std::move(m));
        }
    }
    // The help, passed to Tr by its name.
    if (const qsizetype i = s.indexOf("TexteAide ="); i >= 0) {
        qsizetype j = i + 11;
        Marque m{QStringLiteral("TexteAide"), 0, {Litteraux(s, j)}};
        marques.push_back(std::move(m));
    }
    return marques;
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ChoisitLangueMessages(noyau::Langue::Francais); }

    // A message added or changed in the code without its English would come out in French.
    void toutEstTraduit() {
        const QDir cli(QStringLiteral(FARIBOLEUR_SOURCE_DIR "/src/cli"));
        std::vector<Marque> marques;
        for (const QString& nom : cli.entryList({QStringLiteral("*.cpp")}, QDir::Files)) {
            if (nom == QLatin1String("catalogue.cpp"))
                continue;
            for (Marque& m : Marques(cli.filePath(nom)))
                marques.push_back(std::move(m));
        }
        QVERIFY2(marques.size() > 50, "the scan of the sources found too few messages");
        QStringList manquants;
        for (const Marque& m : marques) {
            const auto& f = m.formes;
            const auto dit = [&](const char* anglais, const std::string& francais) {
                if (std::string(anglais) == francais)
                    manquants << m.ou + QStringLiteral(" : ") + QString::fromStdString(francais);
            };
            ChoisitLangueMessages(noyau::Langue::Anglais);
            if (m.comptes == 0 && f.size() == 1) {
                dit(Tr(f[0].c_str()), f[0]);
            } else if (m.comptes == 1 && f.size() == 2) {
                dit(TrN(1, f[0].c_str(), f[1].c_str()), f[0]);
                dit(TrN(2, f[0].c_str(), f[1].c_str()), f[1]);
            } else if (m.comptes == 2 && f.size() == 4) {
                for (int k = 0; k < 4; ++k)
                    dit(TrN2(k < 2 ? 1 : 2, k % 2 == 0 ? 1 : 2, f[0].c_str(), f[1].c_str(), f[2].c_str(),
                             f[3].c_str()),
                        f[static_cast<std::size_t>(k)]);
            } else {
                manquants << m.ou + QStringLiteral(" : formes mal comptées");
            }
        }
        QVERIFY2(manquants.isEmpty(), qPrintable(manquants.join('\n')));
    }

    // French: 0 and 1 singular; English: 1 alone. The code's French forms are used as they are.
    void pluriels_data() {
        QTest::addColumn<bool>("anglais");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("fr 0") << false << 0 << "lexique « l » : 0 mot lu";
        QTest::newRow("fr 1") << false << 1 << "lexique « l » : 1 mot lu";
        QTest::newRow("fr 2") << false << 2 << "lexique « l » : 2 mots lus";
        QTest::newRow("en 0") << true << 0 << "lexicon 'l': 0 words read";
        QTest::newRow("en 1") << true << 1 << "lexicon 'l': 1 word read";
        QTest::newRow("en 2") << true << 2 << "lexicon 'l': 2 words read";
    }
    void pluriels() {
        QFETCH(bool, anglais);
        QFETCH(int, n);
        QFETCH(QString, attendu);
        ChoisitLangueMessages(anglais ? noyau::Langue::Anglais : noyau::Langue::Francais);
        const std::string texte = Remplit(
            TrN(n, "lexique « %1 » : %2 mot lu", "lexique « %1 » : %2 mots lus"), {"l", std::to_string(n)});
        QCOMPARE(QString::fromStdString(texte), attendu);
    }

    // One pass: a value's own "%2" stays, a value may be left out, an unknown number stays as written.
    void remplit() {
        QCOMPARE(Remplit("« %1 » : %2", {"a%2b", "c"}), std::string("« a%2b » : c"));
        QCOMPARE(Remplit("%2 seulement", {"x", "y"}), std::string("y seulement"));
        QCOMPARE(Remplit("%3 et 100 %", {"x"}), std::string("%3 et 100 %"));
    }
};

QTEST_MAIN(TestCatalogue)
#include "tst_cli_catalogue.moc"
