#include "plateforme/memosource.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <array>

#include "noyau/echec.h"
#include "plateforme/cp1252.h"
#include "plateforme/garde.h"

namespace plateforme {

namespace {

constexpr char16_t SeparateurLigne = 0x2028;
constexpr char16_t SeparateurParagraphe = 0x2029;

[[noreturn]] void TropLong() {
    throw noyau::Echec("Text exceeds memo capacity");
}

// Appends the bytes of a piece of the document; U+2028 and U+2029 are line breaks.
bool AjouteOctets(std::string& octets, const QString& texte) {
    bool separateurLigne = false;
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (u == SeparateurLigne || u == SeparateurParagraphe) {
            separateurLigne = separateurLigne || u == SeparateurLigne;
            octets += "\r\n";
            continue;
        }
        unsigned char octet = 0;
        if (!OctetDe(c, octet))
            octet = FormeProche(c, false);
        octets.push_back(static_cast<char>(octet));
    }
    return separateurLigne;
}

// Text bound for the document: every kind of line break becomes '\n' (a new block), and each character
// gets its 8-bit form, the nearest Latin-1 one for typed text. The second member is its size in bytes.
std::pair<QString, std::size_t> Convertit(const QString& texte, bool tape) {
    QString sauts;
    sauts.reserve(texte.size());
    std::size_t nbSauts = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t u = texte.at(i).unicode();
        if (u == u'\r' || u == u'\n' || u == SeparateurLigne || u == SeparateurParagraphe) {
            if (u == u'\r' && i + 1 < texte.size() && texte.at(i + 1) == u'\n')
                ++i;
            sauts.append(u'\n');
            ++nbSauts;
        } else {
            sauts.append(texte.at(i));
        }
    }
    const std::string octets = VersOctets(sauts, tape);
    return {VersUnicode(octets), octets.size() + nbSauts};
}

// What the text control would insert for this key (it takes printable text and ignores Ctrl shortcuts).
bool InsereTexte(const QKeyEvent* e) {
    const QString t = e->text();
    if (t.isEmpty())
        return false;
    const QChar c = t.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    const auto m = e->modifiers() & ~Qt::KeypadModifier;
    if (m == Qt::ControlModifier || m == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && t.size() > 1 && t.at(1).isLowSurrogate());
}

} // namespace

MemoSource::MemoSource(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Without a horizontal scroll bar a word wider than the pane must break too.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, &MemoSource::ChangementDocument);
}

const std::string& MemoSource::Text() const {
    if (!m_octetsAJour)
        ReconstruitOctets();
    return m_octets;
}

void MemoSource::ReconstruitOctets() const {
    const QTextDocument* doc = document();
    m_octets.clear();
    m_octets.reserve(static_cast<std::size_t>(doc->characterCount() + doc->blockCount()));
    bool separateurLigne = false;
    // Block by block: toPlainText() would turn the no-break space into a blank.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b != doc->begin())
            m_octets += "\r\n";
        separateurLigne = AjouteOctets(m_octets, b.text()) || separateurLigne;
    }
    m_separateurLigne = separateurLigne;
    m_octetsAJour = true;
}

void MemoSource::ChangementDocument(int position, int retires, int ajoutes) {
    ++m_version;
    if (m_chargement || !m_octetsAJour)
        return;
    if (!MetAJourOctets(position, retires, ajoutes))
        m_octetsAJour = false;
}

// Patches the byte copy in place, so that a one-character edit of a long text does not convert it all
// again. Every character is one byte but the block separator, which is two (CR LF): a position maps to
// itself plus the number of blocks before it.
bool MemoSource::MetAJourOctets(int position, int retires, int ajoutes) {
    if (m_separateurLigne)
        return false;
    const QTextDocument* doc = document();
    const int dernier = doc->characterCount() - 1; // the document's closing separator is not text
    const QTextBlock bloc = doc->findBlock(position);
    if (!bloc.isValid() || position < 0 || retires < 0 || ajoutes < 0)
        return false;
    const std::size_t debut =
        static_cast<std::size_t>(position) + static_cast<std::size_t>(bloc.blockNumber());
    if (debut > m_octets.size())
        return false;
    std::size_t fin = debut;
    for (int i = 0; i < retires && fin < m_octets.size(); ++i)
        fin += m_octets[fin] == '\r' ? 2 : 1;
    if (fin > m_octets.size())
        return false;

    std::string nouveaux;
    const int finAjout = std::min(position + ajoutes, dernier);
    if (finAjout > position) {
        QTextCursor c(const_cast<QTextDocument*>(doc));
        c.setPosition(position);
        c.setPosition(finAjout, QTextCursor::KeepAnchor);
        if (AjouteOctets(nouveaux, c.selectedText()))
            return false;
    }
    m_octets.replace(debut, fin - debut, nouveaux);
    return m_octets.size() == static_cast<std::size_t>(dernier + doc->blockCount() - 1);
}

void MemoSource::SetText(std::string_view texte) {
    std::size_t taille = texte.size();
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if ((texte[i] == '\r' && (i + 1 == texte.size() || texte[i + 1] != '\n')) ||
            (texte[i] == '\n' && (i == 0 || texte[i - 1] != '\r')))
            ++taille;
    }
    if (taille > Capacite)
        TropLong();

    std::string octets;
    if (taille == texte.size()) {
        octets.assign(texte);
    } else {
        octets.reserve(taille);
        for (std::size_t i = 0; i < texte.size(); ++i) {
            if (texte[i] == '\r' || texte[i] == '\n') {
                if (texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n')
                    ++i;
                octets += "\r\n";
            } else {
                octets.push_back(texte[i]);
            }
        }
    }

    // One pass through a table, straight into the string the document takes: this is most of a 16 MiB load
    // that is not the document's own.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (std::size_t o = 0; o < t.size(); ++o)
            t[o] = VersUnicode(static_cast<unsigned char>(o)).unicode();
        return t;
    }();
    QString unicode(static_cast<qsizetype>(octets.size()), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(unicode.data());
    for (std::size_t i = 0; i < octets.size(); ++i) {
        const auto o = static_cast<unsigned char>(octets[i]);
        if (o == '\r') {
            *d++ = u'\n';
            ++i; // its LF
        } else {
            *d++ = table[o];
        }
    }
    unicode.truncate(d - reinterpret_cast<const char16_t*>(unicode.constData()));

    const std::uint64_t avant = m_version;
    m_chargement = true;
    const auto fin = qScopeGuard([this] { m_chargement = false; });
    m_octetsAJour = false;
    setPlainText(unicode);
    m_octets = std::move(octets);
    m_separateurLigne = false;
    m_octetsAJour = true;
    if (m_version == avant)
        ++m_version;
}

void MemoSource::AjouteLigne(std::string_view ligne) {
    const std::string& texte = Text();
    const bool finDeLigne =
        texte.empty() || (texte.size() >= 2 && texte.compare(texte.size() - 2, 2, "\r\n") == 0);
    const QString mot = VersUnicode(ligne);
    const auto [converti, taille] = Convertit(finDeLigne ? mot + QChar(u'\n') : QChar(u'\n') + mot, false);
    if (texte.size() + taille > Capacite)
        TropLong();
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    c.insertText(converti);
}

void MemoSource::VerifieCapacite(std::size_t ajoutes) const {
    const QString selection = textCursor().selectedText();
    const std::size_t retires =
        static_cast<std::size_t>(selection.size() + selection.count(QChar(SeparateurParagraphe)) +
                                 selection.count(QChar(SeparateurLigne)));
    if (Text().size() - retires + ajoutes > Capacite)
        TropLong();
}

void MemoSource::InsereConverti(const QString& texte, bool tape) {
    const auto [converti, taille] = Convertit(texte, tape);
    VerifieCapacite(taille);
    QTextCursor c = textCursor();
    c.insertText(converti);
    setTextCursor(c);
    ensureCursorVisible();
}

void MemoSource::keyPressEvent(QKeyEvent* e) {
    const auto m = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m == Qt::NoModifier && !isReadOnly()) {
        // Shift+Enter too starts a line: the text has only one kind of line break.
        Garde([&] { InsereConverti(QStringLiteral("\n"), true); });
        e->accept();
        return;
    }
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && !(m & Qt::ControlModifier)) {
        // Tab is never text here, even where there is no other control to move the focus to.
        e->ignore();
        return;
    }
    if (!InsereTexte(e) || isReadOnly()) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    const auto [converti, taille] = Convertit(e->text(), true);
    bool admis = false;
    Garde([&] {
        VerifieCapacite(taille);
        admis = true;
    });
    if (!admis) {
        e->accept();
        return;
    }
    if (converti == e->text()) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    QKeyEvent copie(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                    e->nativeModifiers(), converti, e->isAutoRepeat(), static_cast<quint16>(e->count()));
    QPlainTextEdit::keyPressEvent(&copie);
    e->setAccepted(copie.isAccepted());
}

void MemoSource::inputMethodEvent(QInputMethodEvent* e) {
    if (e->commitString().isEmpty() || isReadOnly()) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    auto [converti, taille] = Convertit(e->commitString(), true);
    bool admis = false;
    Garde([&] {
        VerifieCapacite(taille);
        admis = true;
    });
    QInputMethodEvent copie(e->preeditString(), e->attributes());
    copie.setCommitString(admis ? converti : QString(), e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&copie);
    e->setAccepted(copie.isAccepted());
}

bool MemoSource::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText();
}

void MemoSource::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText() || isReadOnly())
        return;
    Garde([&] { InsereConverti(source->text(), false); });
}

// The text control's own copy would turn the no-break space into a blank.
QMimeData* MemoSource::createMimeDataFromSelection() const {
    QString texte = textCursor().selectedText();
    texte.replace(QChar(SeparateurParagraphe), u'\n');
    texte.replace(QChar(SeparateurLigne), u'\n');
    auto* donnees = new QMimeData;
    donnees->setText(texte);
    return donnees;
}

} // namespace plateforme
