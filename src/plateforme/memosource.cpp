/*
 * Implements a plain-text editing widget that stores 8-bit text with CR LF line breaks, wraps it
 * to its width and paints it itself. Keys, input method and clipboard text are converted to bytes,
 * pass through Remplace, which checks the size and records the undo step, and reach Applique,
 * which changes the bytes, the line starts and the top of the view together; undo and redo call
 * Applique directly. Screen lines are not stored as such: they are measured from the bytes and the
 * character widths when needed, with wrap points cached for one long line. Callers of Remplace
 * move the caret after it, then call Touche and, where the view should follow,
 * AssureCurseurVisible.
 */
#include "plateforme/memosource.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWheelEvent>
#include <cmath>
#include <cstring>
#include <memory>

#include "noyau/echec.h"
#include "noyau/texte.h"
#include "plateforme/cp1252.h"
#include "plateforme/garde.h"

namespace plateforme {

namespace {

constexpr int MargeHaut = 1; // above the first line
// Beyond this many bytes of undo history the oldest edits are forgotten.
constexpr std::size_t LimiteAnnulation = 32u * 1024u * 1024u;
constexpr int IntervalleDefilement = 50; // ms between lines while a selection is dragged past an edge
constexpr char16_t SeparateurLigne = 0x2028;
constexpr char16_t SeparateurParagraphe = 0x2029;

// Both callers, SetText and Remplace, test the size before they change a member, so the pane stays
// as it was when this throws.
[[noreturn]] void TropLong() {
    throw noyau::Echec("Text exceeds memo capacity");
}

// Size of a text once every lone CR or LF has become CR LF.
std::size_t TailleNormalisee(std::string_view t) {
    // Each lone break costs one more byte: "a\nb\r\n" has 5 bytes and gives 6, the pair at its end
    // counting as it stands. SetText can thus refuse a text before building its normalised copy.
    std::size_t taille = t.size();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if ((t[i] == '\r' && (i + 1 == t.size() || t[i + 1] != '\n')) ||
            (t[i] == '\n' && (i == 0 || t[i - 1] != '\r')))
            ++taille;
    }
    return taille;
}

// The size must come from TailleNormalisee for the same text. Since each lone break adds one, an
// equal size proves that there is none and the bytes can be copied as they are.
std::string Normalise(std::string_view t, std::size_t taille) {
    if (taille == t.size())
        return std::string(t);
    std::string r;
    r.reserve(taille);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' || t[i] == '\n') {
            // The LF of a pair is skipped here; otherwise the next turn would take it for a lone
            // break and the line would end twice.
            if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')
                ++i;
            r += "\r\n";
        } else {
            r.push_back(t[i]);
        }
    }
    return r;
}

std::string Normalise(std::string_view t) {
    return Normalise(t, TailleNormalisee(t));
}

// Bytes for text from outside (keyboard, input method, clipboard): each character gets its 8-bit form,
// the nearest Latin-1 one for typed text, and every kind of line break becomes CR LF.
std::string EnOctets(QString texte, bool tape) {
    // Both separators become LF before the conversion to bytes, so Normalise handles them like any
    // other break and "a", U+2028, "b" ends up as "a\r\nb".
    texte.replace(QChar(SeparateurLigne), u'\n');
    texte.replace(QChar(SeparateurParagraphe), u'\n');
    return Normalise(VersOctets(texte, tape));
}

// What a text control would insert for this key (printable text, not a Ctrl shortcut).
bool InsereTexte(const QKeyEvent* e) {
    const QString t = e->text();
    if (t.isEmpty())
        return false;
    const QChar c = t.at(0);
    // This comes before the Ctrl test on purpose: a format character, such as a zero-width joiner,
    // is text even when Ctrl helped to type it.
    if (c.category() == QChar::Other_Format)
        return true;
    const auto m = e->modifiers() & ~Qt::KeypadModifier;
    // The comparison is with the whole set of modifiers, so Ctrl+Alt, the form AltGr takes on some
    // platforms, is not taken for a shortcut.
    if (m == Qt::ControlModifier || m == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && t.size() > 1 && t.at(1).isLowSurrogate());
}

// Kinds of character for word moves and double-click selection.
enum class Classe { Blanc, Saut, Lettre, Ponctuation };

// Letters are whatever EstSeparateur does not claim, bytes above 0x7F included. Word moves and the
// double click stop where this class changes, so both agree on what a word is.
Classe ClasseDe(char c) noexcept {
    if (c == ' ' || c == '\t')
        return Classe::Blanc;
    if (c == '\r' || c == '\n')
        return Classe::Saut;
    return noyau::EstSeparateur(c) ? Classe::Ponctuation : Classe::Lettre;
}

// Used by event() while Qt is still deciding between a shortcut and a key press. A key accepted
// there must be one that keyPressEvent then handles, or it would be lost to both.
bool EstToucheEdition(const QKeyEvent* e) {
    static constexpr QKeySequence::StandardKey Cles[] = {
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::Cut,
        QKeySequence::Copy,
        QKeySequence::Paste,
        QKeySequence::SelectAll,
        QKeySequence::Delete,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToNextLine,
        QKeySequence::MoveToPreviousLine,
        QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument,
        QKeySequence::MoveToNextPage,
        QKeySequence::MoveToPreviousPage,
        QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectNextLine,
        QKeySequence::SelectPreviousLine,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument,
        QKeySequence::SelectNextPage,
        QKeySequence::SelectPreviousPage,
    };
    for (const auto cle : Cles) {
        if (e->matches(cle))
            return true;
    }
    // Enter, Backspace and Delete count with Shift or from the keypad too. Any other modifier that
    // matched no standard key leaves the combination to the window's shortcuts.
    const auto m = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (m != Qt::NoModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return InsereTexte(e);
    }
}

} // namespace

// The pane as assistive technologies read it: an editable multi-line text whose characters are its bytes.
class AccesMemo : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The class reads the pane's private view state, so it is bound to one MemoSource and gets it
    // back through object().
    explicit AccesMemo(MemoSource* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

    // Qt asks installed factories with a class name and an object. Returning nullptr for other
    // classes lets it go on looking; an interface that is returned belongs to Qt's accessibility
    // cache, which deletes it.
    static QAccessibleInterface* Fabrique(const QString& classe, QObject* objet) {
        auto* memo = qobject_cast<MemoSource*>(objet);
        if (memo != nullptr && classe == QLatin1String(MemoSource::staticMetaObject.className()))
            return new AccesMemo(memo);
        return nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType genre) override {
        // The result travels as void*, so the cast to the second base must be made here: its
        // address differs from that of the object's first base.
        if (genre == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(genre);
    }

    QAccessible::State state() const override {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.editable = true;
        etat.multiLine = true;
        etat.selectableText = true;
        return etat;
    }

    QString text(QAccessible::Text genre) const override {
        // The whole text is given as the value; names and descriptions stay with the base class.
        if (genre == QAccessible::Value)
            return VersUnicode(Memo()->Text());
        return QAccessibleWidget::text(genre);
    }

    void selection(int index, int* debut, int* fin) const override {
        *debut = *fin = 0;
        // There is at most one selection, number 0. Other indexes, and an empty selection, leave
        // both ends at 0.
        if (index == 0 && Memo()->SelLength() > 0) {
            *debut = static_cast<int>(Memo()->SelStart());
            *fin = static_cast<int>(Memo()->SelStart() + Memo()->SelLength());
        }
    }
    int selectionCount() const override { return Memo()->SelLength() > 0 ? 1 : 0; }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int index) override {
        // Removing the selection collapses it onto the caret, which does not move.
        if (index == 0)
            Memo()->SetSelection(Memo()->Curseur(), Memo()->Curseur());
    }
    void setSelection(int index, int debut, int fin) override {
        if (index == 0)
            Memo()->SetSelection(Offset(debut), Offset(fin));
    }
    int cursorPosition() const override { return static_cast<int>(Memo()->Curseur()); }
    void setCursorPosition(int position) override {
        Memo()->SetSelection(Offset(position), Offset(position));
    }
    QString text(int debut, int fin) const override {
        const std::size_t a = Offset(debut);
        // A reversed range becomes an empty one, so the length passed to substr cannot wrap: a
        // request for [7, 3) gives a = b = 7 in a long enough text.
        const std::size_t b = std::max(a, Offset(fin));
        return VersUnicode(std::string_view(Memo()->Text()).substr(a, b - a));
    }
    int characterCount() const override { return static_cast<int>(Memo()->Text().size()); }

    // In screen coordinates; empty for a character out of view.
    QRect characterRect(int position) const override {
        const QRect r = Memo()->RectDe(Offset(position), true);
        // RectDe answers in widget coordinates. The empty rectangle is returned unmapped, so that
        // the caller still sees it as empty.
        return r.isEmpty() ? r : QRect(Memo()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return static_cast<int>(Memo()->PositionDuPoint(Memo()->mapFromGlobal(point)));
    }
    // Brings the start of the text into view without moving the caret or the selection.
    void scrollToSubstring(int debut, int /*fin*/) override {
        MemoSource* m = Memo();
        // AssureCurseurVisible works from m_curseur, so the caret is lent to the target and then
        // put back. Touche is not called, so no caret move is announced for the borrowed position.
        const std::size_t curseur = m->m_curseur;
        m->m_curseur = Offset(debut);
        m->AssureCurseurVisible();
        m->m_curseur = curseur;
        m->update();
    }
    QString attributes(int position, int* debut, int* fin) const override {
        *debut = *fin = position;
        return {};
    }

private:
    MemoSource* Memo() const { return static_cast<MemoSource*>(object()); }
    std::size_t Offset(int position) const {
        // Negative positions are raised to 0 before the cast, since -1 would turn into a huge
        // offset and Cale would send it to the end of the text.
        return Memo()->Cale(static_cast<std::size_t>(std::max(0, position)));
    }
};

MemoSource::MemoSource(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt would not send the widget input method events, and composed
    // characters would not reach inputMethodEvent.
    setAttribute(Qt::WA_InputMethodEnabled);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setCursor(Qt::IBeamCursor);
    // Widths and line height must exist before anything asks where a line wraps or how many lines
    // fit.
    MetAJourPolice();
    // The factory is global to the application, so the static initialiser installs it once, with
    // the first pane, however many are created.
    static const bool accesInstalle = [] {
        QAccessible::installFactory(&AccesMemo::Fabrique);
        return true;
    }();
    (void)accesInstalle;
}

MemoSource::~MemoSource() = default;

// ---- Text and lines --------------------------------------------------------------------------------------

std::size_t MemoSource::LigneDe(std::size_t position) const noexcept {
    // The search finds the first start beyond position, and the line is the one before it. An
    // offset equal to a start belongs to the line it opens, and since the first start is 0 there
    // is always a line to return.
    const auto it = std::upper_bound(m_debuts.begin(), m_debuts.end(), position);
    return static_cast<std::size_t>(it - m_debuts.begin()) - 1;
}

std::size_t MemoSource::FinLigne(std::size_t ligne) const noexcept {
    // Subtracting 2 is right only because each break in m_octets is a CR LF. The last line has no
    // break after it and ends with the text.
    return ligne + 1 < m_debuts.size() ? m_debuts[ligne + 1] - 2u : m_octets.size();
}

void MemoSource::ReconstruitLignes() {
    m_debuts.assign(1, 0);
    const char* const debut = m_octets.data();
    const char* const fin = debut + m_octets.size();
    for (const char* p = debut; p < fin;) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(fin - p)));
        if (lf == nullptr)
            break;
        m_debuts.push_back(static_cast<std::uint32_t>(lf + 1 - debut));
        p = lf + 1;
    }
}

std::size_t MemoSource::SelLength() const noexcept {
    // The anchor may lie on either side of the caret; the subtraction is ordered so that the
    // unsigned result does not wrap.
    return m_ancre > m_curseur ? m_ancre - m_curseur : m_curseur - m_ancre;
}

std::string MemoSource::SelText() const {
    return m_octets.substr(SelStart(), SelLength());
}

std::size_t MemoSource::Cale(std::size_t position) const noexcept {
    position = std::min(position, m_octets.size());
    // An offset between CR and LF would let an edit split the pair and leave a line start without
    // its break, so it moves before the CR.
    if (position > 0 && position < m_octets.size() && m_octets[position - 1] == '\r' &&
        m_octets[position] == '\n')
        --position;
    return position;
}

void MemoSource::SetText(std::string_view texte) {
    const std::size_t taille = TailleNormalisee(texte);
    // The test uses the normalised size: a text of lone LFs that fits as given may pass the
    // capacity once each has grown to two bytes.
    if (taille > Capacite)
        TropLong();
    m_octets = Normalise(texte, taille);
    ReconstruitLignes();
    // The old offsets and the recorded edits describe the text just replaced, so the caret, the
    // view and both histories start afresh. A new text cannot be undone.
    m_ancre = m_curseur = m_haut = 0;
    m_xVoulu = -1;
    m_annulations.clear();
    m_retablissements.clear();
    m_octetsAnnulation = 0;
    m_fusion = false;
    // The new version also makes the cached wrap points stale: CoupuresDe compares it before it
    // uses them.
    ++m_version;
    Touche();
}

void MemoSource::AjouteLigne(std::string_view ligne) {
    // The break goes on whichever side is missing it. An empty text plus "a" gives "a\r\n"; "a"
    // plus "b" gives "a\r\nb", with no break after it.
    const bool finDeLigne =
        m_octets.empty() || (m_octets.size() >= 2 && m_octets.compare(m_octets.size() - 2, 2, "\r\n") == 0);
    const std::string normalisee = Normalise(ligne);
    const std::string ajout = finDeLigne ? normalisee + "\r\n" : "\r\n" + normalisee;
    const std::size_t fin = m_octets.size();
    // Both tests are made before Remplace, because fin is no longer the end of the text
    // afterwards. The two ends are kept apart, so a selection whose other end lies inside the text
    // keeps that end.
    const bool ancreAuBout = m_ancre == fin;
    const bool curseurAuBout = m_curseur == fin;
    Remplace(fin, fin, ajout, Genre::Autre);
    // A caret at the end stays at the end, as an insertion point does.
    if (ancreAuBout)
        m_ancre = m_octets.size();
    if (curseurAuBout)
        m_curseur = m_octets.size();
    m_fusion = false;
    Touche();
}

// An edit made by the user or by a command: checked against the capacity before anything changes, then
// kept in the undo history, joined to the previous edit when it continues the same typing or erasing.
void MemoSource::Remplace(std::size_t debut, std::size_t fin, std::string_view nouveaux, Genre genre) {
    if (m_octets.size() - (fin - debut) + nouveaux.size() > Capacite)
        TropLong();
    // The removed bytes are copied while they are still in m_octets; Applique overwrites them
    // below, and undo needs them.
    std::string retire = m_octets.substr(debut, fin - debut);
    // The undone edits hold offsets into the text as it was before this edit, so they can no
    // longer be applied again.
    m_retablissements.clear();
    m_octetsAnnulation += retire.size() + nouveaux.size();
    bool joint = false;
    // m_fusion is cleared by caret moves, selection changes, undo and redo, so typing resumed
    // after one of them starts an undo step of its own. Pastes and deleted selections use
    // Genre::Autre, which is never joined.
    if (m_fusion && genre != Genre::Autre && !m_annulations.empty() && m_annulations.back().genre == genre) {
        Modification& d = m_annulations.back();
        // Typing joins when it goes on where the last step ended: after "ab" at offset 0, a "c" at
        // 2 gives one step "abc". Typing over a selection removes bytes, so it opens a new step,
        // which later characters may extend.
        if (genre == Genre::Frappe && retire.empty() && d.position + d.ajoute.size() == debut) {
            d.ajoute += nouveaux;
            joint = true;
        } else if (genre == Genre::EffaceArriere && nouveaux.empty() && fin == d.position) {
            // Erasing backwards moves towards the start, so the removed bytes go in front. In
            // "abc", erasing [2, 3) then [1, 2) leaves one step at position 1 that removed "bc".
            d.retire.insert(0, retire);
            d.position = debut;
            joint = true;
        } else if (genre == Genre::EffaceAvant && nouveaux.empty() && debut == d.position) {
            // Erasing forwards keeps taking bytes at the same offset, so the position stays and
            // the removed bytes are added behind.
            d.retire += retire;
            joint = true;
        }
    }
    // The anchor and caret stored here are those from before the edit, which is why callers move
    // them after Remplace has returned. A joined step keeps the pair recorded with its first edit.
    if (!joint)
        m_annulations.push_back({debut, std::move(retire), std::string(nouveaux), m_ancre, m_curseur, genre});
    // The count goes down by exactly what each step added to it. The newest step is kept even when
    // it alone passes the limit, so the last edit can be undone.
    while (m_octetsAnnulation > LimiteAnnulation && m_annulations.size() > 1) {
        m_octetsAnnulation -= m_annulations.front().retire.size() + m_annulations.front().ajoute.size();
        m_annulations.pop_front();
    }
    Applique(debut, fin, nouveaux);
    // Set last, so that the next edit may join this one; callers that want a separate step clear
    // it afterwards.
    m_fusion = true;
}

// Changes the bytes and keeps the line starts and the view in step; the caret is the caller's.
void MemoSource::Applique(std::size_t debut, std::size_t fin, std::string_view nouveaux) {
    // This must run first: it looks at the bytes about to be replaced and at the version and line
    // start before they change.
    GardeCoupures(debut, fin, nouveaux);
    // Line starts after a CR LF inside [debut, fin) go; those of the new bytes come; the later ones shift.
    const auto premier = std::upper_bound(m_debuts.begin(), m_debuts.end(), debut);
    // A start equal to fin follows a CR LF inside the range and goes; one equal to debut follows a
    // break outside it and stays. Removing [2, 4) from "ab\r\ncd" drops start 4 and leaves {0}.
    const auto dernier = std::upper_bound(premier, m_debuts.end(), fin);
    const auto ecart = static_cast<std::int64_t>(nouveaux.size()) - static_cast<std::int64_t>(fin - debut);
    for (auto it = dernier; it != m_debuts.end(); ++it)
        *it = static_cast<std::uint32_t>(static_cast<std::int64_t>(*it) + ecart);
    std::vector<std::uint32_t> nouveauxDebuts;
    // Starts are found by looking for whole CR LF pairs, so the new bytes must already be
    // normalised and the range must not cut a pair in two.
    for (auto k = nouveaux.find("\r\n"); k != std::string_view::npos; k = nouveaux.find("\r\n", k + 2))
        nouveauxDebuts.push_back(static_cast<std::uint32_t>(debut + k + 2));
    const auto ici = m_debuts.erase(premier, dernier);
    m_debuts.insert(ici, nouveauxDebuts.begin(), nouveauxDebuts.end());
    // The old text is needed only for the accessibility event, so the copy is skipped when no
    // assistive tool is listening.
    const std::string ancien = QAccessible::isActive() ? m_octets.substr(debut, fin - debut) : std::string();
    m_octets.replace(debut, fin - debut, nouveaux);

    // Text inserted right at the top of the view shows there.
    if (m_haut > fin || (m_haut == fin && fin > debut))
        m_haut = static_cast<std::size_t>(static_cast<std::int64_t>(m_haut) + ecart);
    else if (m_haut > debut)
        m_haut = debut;
    ++m_version;
    // The shifted top may now fall in the middle of a screen line, since the edit can move wrap
    // points. The version has to be raised first: GardeCoupures has stamped the kept wrap points
    // with the coming version, and they would otherwise look stale.
    RecaleHaut();
    update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent changement(this, static_cast<int>(debut), VersUnicode(ancien),
                                              VersUnicode(nouveaux));
        QAccessible::updateAccessibility(&changement);
    }
}

void MemoSource::InsereConverti(const QString& texte, bool tape, Genre genre) {
    // The conversion and Remplace come before any caret change, so if the text is too long the
    // exception leaves the caret and selection as they were.
    const std::string octets = EnOctets(texte, tape);
    const std::size_t debut = SelStart();
    Remplace(debut, debut + SelLength(), octets, genre);
    m_ancre = m_curseur = debut + octets.size();
    m_xVoulu = -1;
    Touche();
    AssureCurseurVisible();
}

void MemoSource::Efface(std::size_t debut, std::size_t fin, Genre genre) {
    // An empty range, as from Backspace at offset 0, does nothing at all: it records no step and
    // leaves the edits that can be redone in place.
    if (debut >= fin)
        return;
    Remplace(debut, fin, {}, genre);
    m_ancre = m_curseur = debut;
    m_xVoulu = -1;
    Touche();
    AssureCurseurVisible();
}

std::size_t MemoSource::Precedent(std::size_t position) const noexcept {
    if (position == 0)
        return 0;
    // In "a\r\nb" the step back from 3 goes to 1, past both bytes of the break, so the caret does
    // not stop inside it.
    if (position >= 2 && m_octets[position - 1] == '\n' && m_octets[position - 2] == '\r')
        return position - 2;
    return position - 1;
}

std::size_t MemoSource::Suivant(std::size_t position) const noexcept {
    if (position >= m_octets.size())
        return m_octets.size();
    // The counterpart of Precedent: in "a\r\nb" offset 1 goes to 3. Only a CR followed by LF
    // counts as two bytes.
    if (m_octets[position] == '\r' && position + 1 < m_octets.size() && m_octets[position + 1] == '\n')
        return position + 2;
    return position + 1;
}

// Next word start: over the run under the caret, then over blanks; a line end goes to the next line.
std::size_t MemoSource::MotSuivant(std::size_t p) const noexcept {
    const std::size_t n = m_octets.size();
    if (p >= n)
        return n;
    const Classe k = ClasseDe(m_octets[p]);
    // A break is a step by itself, so a word move does not run on into the next line's first word.
    if (k == Classe::Saut)
        return Suivant(p);
    if (k != Classe::Blanc) {
        while (p < n && ClasseDe(m_octets[p]) == k)
            ++p;
    }
    while (p < n && ClasseDe(m_octets[p]) == Classe::Blanc)
        ++p;
    return p;
}

// Previous word start, within the line; from a line start, the end of the line before.
std::size_t MemoSource::MotPrecedent(std::size_t p) const noexcept {
    if (p == 0)
        return 0;
    if (ClasseDe(m_octets[p - 1]) == Classe::Saut)
        return Precedent(p);
    while (p > 0 && ClasseDe(m_octets[p - 1]) == Classe::Blanc)
        --p;
    // After the blanks, a run of one class is crossed: in "foo  bar" offset 5 goes back to 3, then
    // to 0. If a break or the start of the text comes first, p stays where the blanks began.
    if (p > 0 && ClasseDe(m_octets[p - 1]) != Classe::Saut) {
        const Classe k = ClasseDe(m_octets[p - 1]);
        while (p > 0 && ClasseDe(m_octets[p - 1]) == k)
            --p;
    }
    return p;
}

// ---- Screen lines ----------------------------------------------------------------------------------------

void MemoSource::MetAJourPolice() {
    // The wrap cache stores this number, so wrap points measured with the previous font are not
    // used again.
    ++m_generationPolice;
    // Without kerning a run is as wide as its characters' advances, which is how offsets are placed.
    m_police = font();
    m_police.setKerning(false);
    const QFontMetricsF mesure(m_police);
    for (std::size_t o = 0; o < m_largeurs.size(); ++o) {
        QChar c = VersUnicode(static_cast<unsigned char>(o));
        // Control characters have no glyph: they show as the replacement mark rather than not at all.
        if (c.category() == QChar::Other_Control && o != '\t')
            c = QChar(0xFFFD);
        m_affiches[o] = c.unicode();
        m_largeurs[o] = mesure.horizontalAdvance(c);
    }
    m_tabulation = 8 * mesure.averageCharWidth();
    // Avance divides by the tab width, so a font that reports no average width falls back on eight
    // spaces, each at least one pixel wide.
    if (m_tabulation <= 0)
        m_tabulation = 8 * std::max(1.0, m_largeurs[' ']);
    const QFontMetrics entiere(m_police);
    // Kept at 1 or more because the line height is a divisor in PositionDuPoint and
    // NbLignesVisibles.
    m_hauteurLigne = std::max(1, entiere.height());
    m_ascendante = entiere.ascent();
}

double MemoSource::LargeurUtile() const {
    // The margin is taken off both sides. A pane narrower than its margins still gets a width of
    // 1, and Coupe then puts one character on each line.
    return std::max(1.0, static_cast<double>(contentsRect().width() - 2 * Marge));
}

double MemoSource::Avance(unsigned char octet, double x) const noexcept {
    if (octet == '\t')
        return (std::floor(x / m_tabulation) + 1) * m_tabulation - x;
    return m_largeurs[octet];
}

// Where the screen line starting at debut ends, in a text line ending at fin: after the last blank that
// lets the next word fit, or before the first character that does not fit when no blank does. Blanks at
// the end of a screen line may run past the edge; a line holds at least one character.
std::size_t MemoSource::Coupe(std::size_t debut, std::size_t fin) const {
    const double largeur = LargeurUtile();
    const char* const t = m_octets.data();
    double x = 0;
    std::size_t coupure = Aucune;
    for (std::size_t i = debut; i < fin; ++i) {
        const auto o = static_cast<unsigned char>(t[i]);
        // Blanks are added without testing the width, and each moves the possible break to just
        // after itself. The next word therefore starts the new screen line with no blank before
        // it.
        if (o == ' ' || o == '\t') {
            x += Avance(o, x);
            coupure = i + 1;
            continue;
        }
        const double a = m_largeurs[o];
        // With a width of 50 and characters of 10, "aaa bbb" breaks at 4: the second b would reach
        // 60, and the last blank ended at 4. The same width cuts "aaaaaaa" at 5. The test i >
        // debut guarantees progress, without which loops that step from break to break would not
        // end.
        if (x + a > largeur && i > debut)
            return coupure != Aucune ? coupure : i;
        x += a;
    }
    return fin;
}

std::size_t MemoSource::FinVisuelle(std::size_t debut) const {
    return Coupe(debut, FinLigne(LigneDe(debut)));
}

// The start of the screen line showing an offset; an offset where a line wraps shows at the next line.
std::size_t MemoSource::DebutVisuel(std::size_t position) const {
    const std::size_t ligne = LigneDe(position);
    // The last cached start not beyond position is the answer. An offset equal to a wrap point
    // thus gets the line it opens, as in the scan below, where only position < e stays on the
    // current line.
    if (const std::vector<std::size_t>* coupures = CoupuresDe(ligne))
        return *(std::upper_bound(coupures->begin(), coupures->end(), position) - 1);
    const std::size_t fin = FinLigne(ligne);
    std::size_t debut = m_debuts[ligne];
    for (;;) {
        const std::size_t e = Coupe(debut, fin);
        // The last screen line also takes the offset at the very end of the text line, where no
        // further screen line follows.
        if (e >= fin || position < e)
            return debut;
        debut = e;
    }
}

const std::vector<std::size_t>* MemoSource::CoupuresDe(std::size_t ligne) const {
    const std::size_t debut = m_debuts[ligne];
    const std::size_t fin = FinLigne(ligne);
    // Short lines are measured again each time. Long ones go through the cache, since finding a
    // late offset means measuring from the line's start.
    if (fin - debut < SeuilCoupures)
        return nullptr;
    Coupures& c = m_coupures;
    const double largeur = LargeurUtile();
    // The cache holds one line, and anything that can move a wrap point is compared: the line's
    // bounds, the text version, the width and the font. The pointer returned is good only until
    // another long line is asked for or the text changes.
    if (c.debutLigne != debut || c.finLigne != fin || c.version != m_version || c.largeur != largeur ||
        c.police != m_generationPolice || c.debuts.empty()) {
        c = Coupures{debut, fin, m_version, largeur, m_generationPolice, false, {debut}};
    }
    // After an edit only the first starts are left, and measuring resumes from the last of them.
    // The end of the line is not stored as a start.
    if (!c.complet) {
        // From the last start kept, which is always a line start whose end may have changed.
        for (std::size_t e = Coupe(c.debuts.back(), fin); e < fin; e = Coupe(e, fin))
            c.debuts.push_back(e);
        c.complet = true;
    }
    return &c.debuts;
}

// Before an edit of the text: wrap points of the cached line that the edit cannot move stay. Those up to
// the screen line before the edited one do (a shorter word there could move up a line); the others go.
void MemoSource::GardeCoupures(std::size_t debut, std::size_t fin, std::string_view nouveaux) {
    Coupures& c = m_coupures;
    // The version is compared before Applique raises it, so only wrap points that match the text
    // as it stands now are worth keeping.
    const bool valable = c.debutLigne != Aucune && c.version == m_version && c.largeur == LargeurUtile() &&
                         c.police == m_generationPolice;
    const auto saut = [](std::string_view t) { return t.find_first_of("\r\n") != std::string_view::npos; };
    // An edit outside the cached line may shift it, and one that adds or removes a break changes
    // where it ends; in both cases the cache is dropped.
    if (!valable || debut < c.debutLigne || fin > c.finLigne ||
        saut(std::string_view(m_octets).substr(debut, fin - debut)) || saut(nouveaux)) {
        c.debutLigne = Aucune;
        return;
    }
    // j is the screen line holding debut. With starts {0, 40, 80, 120} and an edit at 95, j is 2
    // and {0, 40} is kept, so CoupuresDe measures again from 40. In the first screen line the
    // line's own start is kept, as the edit cannot move it.
    const auto j = static_cast<std::size_t>(std::upper_bound(c.debuts.begin(), c.debuts.end(), debut) -
                                            c.debuts.begin()) -
                   1;
    c.debuts.resize(j > 0 ? j : 1);
    c.finLigne = static_cast<std::size_t>(static_cast<std::int64_t>(c.finLigne) +
                                          static_cast<std::int64_t>(nouveaux.size()) -
                                          static_cast<std::int64_t>(fin - debut));
    // Applique raises the version once after this call, and the kept starts are stamped with that
    // coming value so that CoupuresDe accepts them.
    c.version = m_version + 1;
    c.complet = false;
}

std::size_t MemoSource::VisuelSuivant(std::size_t debut) const {
    const std::size_t ligne = LigneDe(debut);
    const std::size_t fin = FinLigne(ligne);
    const std::size_t e = Coupe(debut, fin);
    // A wrap inside the text line comes first, then the next text line. Aucune marks the end of
    // the text, and callers use it to stop.
    if (e < fin)
        return e;
    return ligne + 1 < NbLignes() ? m_debuts[ligne + 1] : Aucune;
}

std::size_t MemoSource::VisuelPrecedent(std::size_t debut) const {
    const std::size_t ligne = LigneDe(debut);
    // From a text line's start, the previous screen line is the last one of the line above, found
    // from that line's end. Inside a wrapped line, the byte before debut already belongs to the
    // previous screen line.
    if (debut == m_debuts[ligne])
        return ligne == 0 ? Aucune : DebutVisuel(FinLigne(ligne - 1));
    return DebutVisuel(debut - 1);
}

double MemoSource::XDe(std::size_t debut, std::size_t position) const {
    // Measuring has to begin at a screen line's start, because the width of a tab depends on the x
    // it is reached at.
    double x = 0;
    for (std::size_t i = debut; i < position; ++i)
        x += Avance(static_cast<unsigned char>(m_octets[i]), x);
    return x;
}

// The offset nearest to x on a screen line. Past the end of a wrapped line it is the last character's
// offset, since the offset where the line wraps shows on the next line.
std::size_t MemoSource::PositionA(std::size_t debut, double x) const {
    const std::size_t fin = FinLigne(LigneDe(debut));
    const std::size_t e = Coupe(debut, fin);
    double cx = 0;
    for (std::size_t i = debut; i < e; ++i) {
        const double a = Avance(static_cast<unsigned char>(m_octets[i]), cx);
        // The middle of each character decides: with widths of 10, x = 14 gives offset 1 and x =
        // 16 gives offset 2. An x left of the text gives the line's start.
        if (x < cx + a / 2)
            return i;
        cx += a;
    }
    return e < fin ? e - 1 : e;
}

std::size_t MemoSource::PositionDuPoint(QPoint point) const {
    const QRect zone = contentsRect();
    const int y = point.y() - zone.top() - MargeHaut;
    // A point above the text counts as the first line shown. Below the last line of the text the
    // walk stops early, and the last line is used.
    int k = y < 0 ? 0 : y / m_hauteurLigne;
    std::size_t debut = m_haut;
    for (; k > 0; --k) {
        const std::size_t suivant = VisuelSuivant(debut);
        if (suivant == Aucune)
            break;
        debut = suivant;
    }
    return PositionA(debut, point.x() - zone.left() - Marge);
}

int MemoSource::NbLignesVisibles() const {
    // Only whole lines count, and at least one even in a tiny pane: a height of 100 with lines of
    // 16 gives 99 / 16 = 6.
    return std::max(1, (contentsRect().height() - MargeHaut) / m_hauteurLigne);
}

std::vector<std::string> MemoSource::LignesAffichees() const {
    std::vector<std::string> lignes;
    const QRect zone = contentsRect();
    // Unlike NbLignesVisibles, this includes a last line cut by the bottom edge. The height is
    // raised to 0 before the cast, since a negative one would become a huge unsigned limit.
    for (std::size_t s = m_haut, y = static_cast<std::size_t>(MargeHaut);
         s != Aucune && y < static_cast<std::size_t>(std::max(0, zone.height()));
         s = VisuelSuivant(s), y += static_cast<std::size_t>(m_hauteurLigne))
        lignes.push_back(m_octets.substr(s, FinVisuelle(s) - s));
    return lignes;
}

// Where an offset shows in the pane: one pixel wide for the caret, else as wide as its character. Empty
// when its screen line is out of view.
QRect MemoSource::RectDe(std::size_t position, bool caractere) const {
    const std::size_t debut = DebutVisuel(position);
    const QRect zone = contentsRect();
    std::size_t s = m_haut;
    // The walk goes one line past the whole ones, so a position on the partly visible bottom line
    // still gets its rectangle.
    for (int k = 0; k <= NbLignesVisibles() && s != Aucune; ++k, s = VisuelSuivant(s)) {
        if (s != debut)
            continue;
        const double x = XDe(debut, position);
        const double largeur = caractere && position < m_octets.size()
                                   ? Avance(static_cast<unsigned char>(m_octets[position]), x)
                                   : 1.0;
        return QRect(zone.left() + Marge + static_cast<int>(std::floor(x)),
                     zone.top() + MargeHaut + k * m_hauteurLigne, std::max(1, static_cast<int>(largeur)),
                     m_hauteurLigne);
    }
    return {};
}

// ---- Caret and view --------------------------------------------------------------------------------------

void MemoSource::SetSelection(std::size_t ancre, std::size_t curseur) {
    // The offsets come from outside the editing code and may be past the end or inside a CR LF, so
    // each goes through Cale.
    m_ancre = Cale(ancre);
    m_curseur = Cale(curseur);
    m_xVoulu = -1;
    m_fusion = false;
    Touche();
    AssureCurseurVisible();
}

void MemoSource::PlaceCurseur(std::size_t position, bool etend) {
    // The position is taken as it is, so callers must give an offset where the caret can stand.
    // The wanted column is not touched either, because Deplace uses this for vertical moves and
    // sets it afterwards.
    m_curseur = position;
    if (!etend)
        m_ancre = position;
    m_fusion = false;
    Touche();
    AssureCurseurVisible();
}

// Scrolls as little as needed for the caret's screen line to be wholly in view.
void MemoSource::AssureCurseurVisible() {
    const std::size_t cible = DebutVisuel(m_curseur);
    // A target above the view becomes its top. The comparison works on offsets because m_haut is
    // itself a screen line's start.
    if (cible <= m_haut) {
        if (cible < m_haut)
            update();
        m_haut = cible;
        return;
    }
    const int n = NbLignesVisibles();
    std::size_t s = m_haut;
    // If the target is one of the whole lines shown, nothing moves.
    for (int k = 0; k < n && s != Aucune; ++k, s = VisuelSuivant(s)) {
        if (s == cible)
            return;
    }
    // The target is below, so the new top is found by walking back n - 1 screen lines from it:
    // with 6 lines visible, five steps back put it on the sixth. Walking from the target keeps the
    // cost independent of how far the caret jumped.
    s = cible;
    for (int k = 1; k < n; ++k) {
        const std::size_t p = VisuelPrecedent(s);
        if (p == Aucune)
            break;
        s = p;
    }
    m_haut = s;
    update();
}

// The lowest the view goes: the last screen line at the bottom of the pane.
std::size_t MemoSource::HautMaximal() const {
    std::size_t s = DebutVisuel(m_octets.size());
    // A text with fewer screen lines than the pane stops at its beginning, so the result is then
    // 0.
    for (int k = 1; k < NbLignesVisibles(); ++k) {
        const std::size_t p = VisuelPrecedent(s);
        if (p == Aucune)
            break;
        s = p;
    }
    return s;
}

void MemoSource::Defile(int lignes) {
    if (lignes > 0) {
        // Going down stops at HautMaximal, so the view does not scroll into empty space; if it is
        // already at or past that point the loop does not run. Going up stops at the start of the
        // text.
        const std::size_t maximum = HautMaximal();
        for (; lignes > 0 && m_haut < maximum; --lignes) {
            const std::size_t s = VisuelSuivant(m_haut);
            if (s == Aucune)
                break;
            m_haut = s;
        }
    } else {
        for (; lignes < 0; ++lignes) {
            const std::size_t p = VisuelPrecedent(m_haut);
            if (p == Aucune)
                break;
            m_haut = p;
        }
    }
    update();
}

void MemoSource::RecaleHaut() {
    // Painting and scrolling rely on m_haut being the start of a screen line. A change of text,
    // width or font can break that, so those paths call this to bring it back to the start of the
    // line it falls in.
    m_haut = DebutVisuel(std::min(m_haut, m_octets.size()));
}

// The caret shows at once after any change, and blinks from there.
void MemoSource::Touche() {
    // The caret position is announced from here, so m_curseur must have its final value before the
    // call.
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent deplacement(this, static_cast<int>(m_curseur));
        QAccessible::updateAccessibility(&deplacement);
    }
    m_curseurAllume = true;
    // Qt's flash time covers a whole cycle, lit and dark, so the timer runs at half of it. With a
    // time of 0 the timer stops and the caret stays lit.
    const int intervalle = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    if (hasFocus() && intervalle > 0)
        m_clignotement.start(intervalle, this);
    else
        m_clignotement.stop();
    update();
}

void MemoSource::CopieVers(QClipboard::Mode mode) const {
    // With no selection the clipboard keeps what it had.
    if (SelLength() == 0)
        return;
    QString texte = VersUnicode(SelText());
    // The clipboard gets plain LF between lines; InsereConverti makes CR LF of it again when the
    // text is pasted back.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QGuiApplication::clipboard()->setText(texte, mode);
}

// ---- Commands --------------------------------------------------------------------------------------------

void MemoSource::undo() {
    if (m_annulations.empty())
        return;
    Modification m = std::move(m_annulations.back());
    m_annulations.pop_back();
    m_octetsAnnulation -= m.retire.size() + m.ajoute.size();
    // The inverse edit goes straight to Applique: Remplace would record it as a new step and clear
    // the edits waiting to be redone. The range covers the bytes that were added, and the removed
    // ones come back.
    Applique(m.position, m.position + m.ajoute.size(), m.retire);
    // The selection returns to what it was before the edit, so undoing a typed-over selection also
    // selects it again.
    m_ancre = m.ancreAvant;
    m_curseur = m.curseurAvant;
    m_retablissements.push_back(std::move(m));
    m_fusion = false;
    m_xVoulu = -1;
    Touche();
    AssureCurseurVisible();
}

void MemoSource::redo() {
    if (m_retablissements.empty())
        return;
    Modification m = std::move(m_retablissements.back());
    m_retablissements.pop_back();
    Applique(m.position, m.position + m.retire.size(), m.ajoute);
    // After a redo the caret stands behind the bytes put back, as after the edit itself. The
    // step's size, taken off by undo, is added to the history's count again.
    m_ancre = m_curseur = m.position + m.ajoute.size();
    m_octetsAnnulation += m.retire.size() + m.ajoute.size();
    m_annulations.push_back(std::move(m));
    m_fusion = false;
    m_xVoulu = -1;
    Touche();
    AssureCurseurVisible();
}

void MemoSource::cut() {
    // The copy has to come first, while the selection still exists. With an empty selection both
    // calls do nothing.
    copy();
    EffaceSelection();
}

void MemoSource::copy() const {
    CopieVers(QClipboard::Clipboard);
}

void MemoSource::paste() {
    const QString texte = QGuiApplication::clipboard()->text();
    // The text is passed as not typed, and Genre::Autre makes the whole paste one undo step. Garde
    // surrounds the call because Remplace throws when the result is too long.
    if (!texte.isEmpty())
        Garde([&] { InsereConverti(texte, false, Genre::Autre); });
}

void MemoSource::selectAll() {
    m_ancre = 0;
    // The caret goes to the end but the view stays where it is: AssureCurseurVisible is left out
    // here.
    m_curseur = m_octets.size();
    m_fusion = false;
    Touche();
}

void MemoSource::EffaceSelection() {
    Efface(SelStart(), SelStart() + SelLength(), Genre::Autre);
}

QMenu* MemoSource::CreeMenuContextuel() {
    // The menu is a child of the pane, but the caller is expected to delete it once used, as
    // contextMenuEvent does.
    auto* menu = new QMenu(this);
    const bool selection = SelLength() > 0;
    const auto ajoute = [&](const QString& texte, QKeySequence::StandardKey cle, bool actif, auto action) {
        QAction* a = menu->addAction(texte);
        a->setShortcut(cle);
        // The shortcut is there to be shown beside the text. Limited to the menu widget, it does
        // not compete with the pane, whose keys are handled by Commande.
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setEnabled(actif);
        Connecte(a, &QAction::triggered, this, action);
    };
    ajoute(QStringLiteral("&Annuler"), QKeySequence::Undo, PeutAnnuler(), [this] { undo(); });
    ajoute(QStringLiteral("&Rétablir"), QKeySequence::Redo, PeutRetablir(), [this] { redo(); });
    menu->addSeparator();
    ajoute(QStringLiteral("Co&uper"), QKeySequence::Cut, selection, [this] { cut(); });
    ajoute(QStringLiteral("&Copier"), QKeySequence::Copy, selection, [this] { copy(); });
    const QMimeData* presse = QGuiApplication::clipboard()->mimeData();
    ajoute(QStringLiteral("C&oller"), QKeySequence::Paste, presse != nullptr && presse->hasText(),
           [this] { paste(); });
    // Qt names the Delete key "Del"; a French keyboard says "Suppr".
    ajoute(QStringLiteral("&Supprimer\tSuppr"), QKeySequence::UnknownKey, selection,
           [this] { EffaceSelection(); });
    menu->addSeparator();
    ajoute(QStringLiteral("Sélectionner &tout"), QKeySequence::SelectAll, !m_octets.empty(),
           [this] { selectAll(); });
    return menu;
}

// Clipboard, undo, select-all and deleting a word: true when the key was one of them.
bool MemoSource::Commande(QKeyEvent* e) {
    // A key that matches is reported as taken even when there is nothing to undo or copy, so it
    // does not go on to the parent widget. Deleting a word with a selection present deletes the
    // selection instead.
    if (e->matches(QKeySequence::Undo))
        undo();
    else if (e->matches(QKeySequence::Redo))
        redo();
    else if (e->matches(QKeySequence::Cut))
        cut();
    else if (e->matches(QKeySequence::Copy))
        copy();
    else if (e->matches(QKeySequence::Paste))
        paste();
    else if (e->matches(QKeySequence::SelectAll))
        selectAll();
    else if (e->matches(QKeySequence::DeleteStartOfWord))
        SelLength() > 0 ? EffaceSelection()
                        : Efface(MotPrecedent(m_curseur), m_curseur, Genre::EffaceArriere);
    else if (e->matches(QKeySequence::DeleteEndOfWord))
        SelLength() > 0 ? EffaceSelection() : Efface(m_curseur, MotSuivant(m_curseur), Genre::EffaceAvant);
    else
        return false;
    return true;
}

// Caret moves, with Shift extending the selection: true when the key was one.
bool MemoSource::Deplace(QKeyEvent* e) {
    using K = QKeySequence;
    // Each move has a plain and a selecting form; the flag tells the caller which one matched and
    // is left alone when neither did.
    const auto est = [e](K::StandardKey deplace, K::StandardKey etend, bool& etendu) {
        if (e->matches(deplace)) {
            etendu = false;
            return true;
        }
        if (e->matches(etend)) {
            etendu = true;
            return true;
        }
        return false;
    };
    bool etend = false;
    const bool selection = SelLength() > 0;
    std::size_t cible = m_curseur;
    int lignes = 0; // up (< 0) or down (> 0) by screen lines
    bool page = false;
    if (est(K::MoveToNextChar, K::SelectNextChar, etend)) {
        // A plain arrow with a selection goes to the selection's edge on that side, without a
        // further step. With Shift the move starts from the caret.
        cible = !etend && selection ? SelStart() + SelLength() : Suivant(m_curseur);
    } else if (est(K::MoveToPreviousChar, K::SelectPreviousChar, etend)) {
        cible = !etend && selection ? SelStart() : Precedent(m_curseur);
    } else if (est(K::MoveToNextWord, K::SelectNextWord, etend)) {
        cible = MotSuivant(m_curseur);
    } else if (est(K::MoveToPreviousWord, K::SelectPreviousWord, etend)) {
        cible = MotPrecedent(m_curseur);
    } else if (est(K::MoveToStartOfLine, K::SelectStartOfLine, etend)) {
        cible = DebutVisuel(m_curseur);
    } else if (est(K::MoveToEndOfLine, K::SelectEndOfLine, etend)) {
        const std::size_t debut = DebutVisuel(m_curseur);
        const std::size_t fin = FinLigne(LigneDe(debut));
        const std::size_t e2 = Coupe(debut, fin);
        // On a wrapped line the offset of the wrap shows at the start of the next screen line, so
        // End stops one byte earlier; without this the caret would jump down a line.
        cible = e2 < fin ? e2 - 1 : e2;
    } else if (est(K::MoveToStartOfDocument, K::SelectStartOfDocument, etend)) {
        cible = 0;
    } else if (est(K::MoveToEndOfDocument, K::SelectEndOfDocument, etend)) {
        cible = m_octets.size();
    } else if (est(K::MoveToNextLine, K::SelectNextLine, etend)) {
        lignes = 1;
    } else if (est(K::MoveToPreviousLine, K::SelectPreviousLine, etend)) {
        lignes = -1;
    } else if (est(K::MoveToNextPage, K::SelectNextPage, etend)) {
        lignes = NbLignesVisibles();
        page = true;
    } else if (est(K::MoveToPreviousPage, K::SelectPreviousPage, etend)) {
        lignes = -NbLignesVisibles();
        page = true;
    } else {
        return false;
    }

    // Horizontal moves and jumps forget the wanted column, so the next vertical move takes the
    // caret's own x.
    if (lignes == 0) {
        m_xVoulu = -1;
        PlaceCurseur(cible, etend);
        return true;
    }
    // Up and down keep the column the caret had before the first of them.
    std::size_t debut = DebutVisuel(m_curseur);
    const double x = m_xVoulu >= 0 ? m_xVoulu : XDe(debut, m_curseur);
    int bouge = 0;
    for (int k = 0; k < std::abs(lignes); ++k) {
        const std::size_t s = lignes > 0 ? VisuelSuivant(debut) : VisuelPrecedent(debut);
        if (s == Aucune)
            break;
        debut = s;
        // Only steps really made are counted: near the ends of the text a page move may cover
        // fewer lines than asked, and the view then scrolls by that same number.
        ++bouge;
    }
    if (page)
        Defile(lignes > 0 ? bouge : -bouge);
    // When no line lies that way the caret stays where it is, and a plain key still drops the
    // selection.
    if (bouge > 0)
        PlaceCurseur(PositionA(debut, x), etend);
    else if (!etend && selection)
        PlaceCurseur(m_curseur, false);
    // Stored after PlaceCurseur, for the next vertical move to reuse.
    m_xVoulu = x;
    return true;
}

// ---- Events ----------------------------------------------------------------------------------------------

bool MemoSource::event(QEvent* e) {
    // Editing keys belong to the pane, not to a window shortcut bound to the same key.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* touche = static_cast<QKeyEvent*>(e);
        if (EstToucheEdition(touche)) {
            // Accepting the override tells Qt to deliver the key as an ordinary key press instead
            // of firing the shortcut.
            touche->accept();
            return true;
        }
    }
    return QFrame::event(e);
}

void MemoSource::keyPressEvent(QKeyEvent* e) {
    bool prise = true;
    Garde([&] {
        // The return leaves only the lambda, so setAccepted still runs below with prise true.
        // Commands are tried first, then moves, and plain keys last.
        if (Commande(e) || Deplace(e))
            return;
        const auto m = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        const bool simple = m == Qt::NoModifier;
        if (e->key() == Qt::Key_Backspace && simple) {
            if (SelLength() > 0)
                EffaceSelection();
            else
                Efface(Precedent(m_curseur), m_curseur, Genre::EffaceArriere);
        } else if (e->key() == Qt::Key_Delete && simple) {
            if (SelLength() > 0)
                EffaceSelection();
            else
                Efface(m_curseur, Suivant(m_curseur), Genre::EffaceAvant);
        } else if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && simple) {
            // Shift+Enter too starts a line: the text has only one kind of line break.
            InsereConverti(QStringLiteral("\n"), true, Genre::Frappe);
        } else if (e->key() == Qt::Key_Tab && m == Qt::ControlModifier) {
            // Tab moves the focus; Ctrl+Tab is how a tab gets typed, as in the system's own edit boxes.
            InsereConverti(QStringLiteral("\t"), true, Genre::Frappe);
        } else if (InsereTexte(e) && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) {
            InsereConverti(e->text(), true, Genre::Frappe);
        } else {
            // Tab is never text here; it moves the focus, even where there is no other control.
            prise = false;
        }
    });
    // A key that is not accepted goes on to the parent widget.
    e->setAccepted(prise);
}

void MemoSource::inputMethodEvent(QInputMethodEvent* e) {
    // Only committed text enters the pane; a composition still in progress changes nothing in
    // m_octets.
    if (!e->commitString().isEmpty())
        Garde([&] { InsereConverti(e->commitString(), true, Genre::Frappe); });
    e->accept();
}

QVariant MemoSource::inputMethodQuery(Qt::InputMethodQuery requete) const {
    switch (requete) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        return RectDe(m_curseur, false);
    case Qt::ImFont:
        return m_police;
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImCursorPosition:
        // The cursor, the anchor and the surrounding text must share one origin, and all three use
        // the start of the caret's text line.
        return static_cast<int>(m_curseur - m_debuts[LigneDe(m_curseur)]);
    case Qt::ImAnchorPosition: {
        const std::size_t debut = m_debuts[LigneDe(m_curseur)];
        // The anchor may lie in another line, which the surrounding text does not cover, so it is
        // held to the caret's line: with a line starting at 100, an anchor at 40 is reported as 0.
        const std::size_t ancre = std::clamp(m_ancre, debut, FinLigne(LigneDe(m_curseur)));
        return static_cast<int>(ancre - debut);
    }
    case Qt::ImSurroundingText: {
        const std::size_t ligne = LigneDe(m_curseur);
        return VersUnicode(
            std::string_view(m_octets).substr(m_debuts[ligne], FinLigne(ligne) - m_debuts[ligne]));
    }
    case Qt::ImCurrentSelection:
        return VersUnicode(SelText());
    default:
        return QFrame::inputMethodQuery(requete);
    }
}

void MemoSource::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    const QRect zone = contentsRect();
    p.setClipRect(zone);
    p.setFont(m_police);
    // Painting records where the caret stands, for timerEvent to repaint just that strip. It is
    // cleared first because the caret may be out of view.
    m_rectCurseur = QRect();
    int y = zone.top() + MargeHaut;
    for (std::size_t s = m_haut; s != Aucune && y <= zone.bottom(); y += m_hauteurLigne) {
        const std::size_t ligne = LigneDe(s);
        const std::size_t fin = FinLigne(ligne);
        const std::size_t e2 = Coupe(s, fin);
        DessineLigne(p, s, e2, fin, y);
        // A caret at e2 belongs here only if the text line ends there too; at a wrap it is drawn
        // on the next screen line, as DebutVisuel places it.
        if (m_curseur >= s && (m_curseur < e2 || (e2 == fin && m_curseur == fin))) {
            const int x = zone.left() + Marge + static_cast<int>(std::floor(XDe(s, m_curseur)));
            m_rectCurseur = QRect(x, y, 1, m_hauteurLigne);
        }
        // The next start follows from the break already found, which saves the second measurement
        // VisuelSuivant would make.
        s = e2 < fin ? e2 : (ligne + 1 < NbLignes() ? m_debuts[ligne + 1] : Aucune);
    }
    if (hasFocus() && m_curseurAllume && m_rectCurseur.isValid())
        p.fillRect(m_rectCurseur, palette().color(QPalette::Text));
}

void MemoSource::DessineLigne(QPainter& p, std::size_t debut, std::size_t fin, std::size_t finLigne,
                              int y) const {
    const std::size_t a = SelStart();
    const std::size_t b = a + SelLength();
    const QColor texte = palette().color(QPalette::Text);
    const QColor fond = palette().color(QPalette::Highlight);
    const QColor texteChoisi = palette().color(QPalette::HighlightedText);
    const double x0 = contentsRect().left() + Marge;
    // drawText places text by its baseline, while the rectangles are placed by the top of the
    // line.
    const int base = y + m_ascendante;
    double x = 0;
    QString morceau;
    for (std::size_t i = debut; i < fin;) {
        const bool choisi = i >= a && i < b;
        if (m_octets[i] == '\t') {
            const double w = Avance('\t', x);
            if (choisi)
                p.fillRect(QRectF(x0 + x, y, w, m_hauteurLigne), fond);
            x += w;
            ++i;
            continue;
        }
        // A run of characters alike in selection, up to a tab.
        morceau.clear();
        double w = 0;
        // A run also ends at either edge of the selection: with [3, 6) selected in a line of 10,
        // the runs are 0 to 3, 3 to 6 and 6 to 10, each with its own colour. Widths are summed
        // from the table used for wrapping, so drawing and caret agree.
        for (; i < fin && m_octets[i] != '\t' && (i >= a && i < b) == choisi; ++i) {
            const auto o = static_cast<unsigned char>(m_octets[i]);
            morceau.append(QChar(m_affiches[o]));
            w += m_largeurs[o];
        }
        if (choisi)
            p.fillRect(QRectF(x0 + x, y, w, m_hauteurLigne), fond);
        p.setPen(choisi ? texteChoisi : texte);
        p.drawText(QPointF(x0 + x, base), morceau);
        x += w;
    }
    // A selected line break shows as a blank's width of selection.
    if (fin == finLigne && finLigne < m_octets.size() && finLigne >= a && finLigne < b)
        p.fillRect(QRectF(x0 + x, y, std::max(1.0, m_largeurs[' ']), m_hauteurLigne), fond);
}

void MemoSource::mousePressEvent(QMouseEvent* e) {
    const QPoint point = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        m_xVoulu = -1;
        // Shift keeps the anchor, so the click extends the selection to the pointer.
        PlaceCurseur(PositionDuPoint(point), (e->modifiers() & Qt::ShiftModifier) != 0);
        m_selectionSouris = true;
        m_pointSouris = point;
        e->accept();
        return;
    }
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // The caret is placed first and the selection dropped, so the text is inserted at the
        // pointer and replaces nothing.
        PlaceCurseur(PositionDuPoint(point), false);
        const QString texte = QGuiApplication::clipboard()->text(QClipboard::Selection);
        if (!texte.isEmpty())
            Garde([&] { InsereConverti(texte, false, Genre::Autre); });
        e->accept();
        return;
    }
    QFrame::mousePressEvent(e);
}

void MemoSource::mouseMoveEvent(QMouseEvent* e) {
    if (!m_selectionSouris || !(e->buttons() & Qt::LeftButton)) {
        QFrame::mouseMoveEvent(e);
        return;
    }
    m_pointSouris = e->position().toPoint();
    const QRect zone = contentsRect();
    // Past the top or bottom edge the view scrolls a line at a time (timerEvent) and the caret follows.
    if (m_pointSouris.y() < zone.top() || m_pointSouris.y() > zone.bottom()) {
        // A running timer is not started again, as each mouse move would put off its next tick and
        // the view would not scroll while the pointer moves.
        if (!m_defilement.isActive())
            m_defilement.start(IntervalleDefilement, this);
    } else {
        m_defilement.stop();
    }
    // The point is brought back to the edge, so the caret stays on a line in view while the timer
    // does the scrolling.
    const QPoint dedans(m_pointSouris.x(), std::clamp(m_pointSouris.y(), zone.top(), zone.bottom()));
    PlaceCurseur(PositionDuPoint(dedans), true);
    e->accept();
}

void MemoSource::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        m_selectionSouris = false;
        m_defilement.stop();
        // Where the platform has a separate mouse selection, the finished drag is offered there
        // for a middle click; an empty one leaves it unchanged.
        if (QGuiApplication::clipboard()->supportsSelection())
            CopieVers(QClipboard::Selection);
        e->accept();
        return;
    }
    QFrame::mouseReleaseEvent(e);
}

// Selects the word (or run of blanks or punctuation) under the pointer.
void MemoSource::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QFrame::mouseDoubleClickEvent(e);
        return;
    }
    std::size_t debut = PositionDuPoint(e->position().toPoint());
    std::size_t fin = debut;
    const std::size_t n = m_octets.size();
    std::size_t sur = debut;
    // A click at a line's end takes the run before it. On an empty line there is none, and the
    // selection ends up empty at the click.
    if (sur >= n || ClasseDe(m_octets[sur]) == Classe::Saut)
        sur = debut > 0 && ClasseDe(m_octets[debut - 1]) != Classe::Saut ? debut - 1 : Aucune;
    if (sur != Aucune) {
        const Classe k = ClasseDe(m_octets[sur]);
        debut = sur;
        fin = sur;
        while (debut > 0 && ClasseDe(m_octets[debut - 1]) == k)
            --debut;
        while (fin < n && ClasseDe(m_octets[fin]) == k)
            ++fin;
    }
    // The anchor is set directly, then PlaceCurseur extends from it, which leaves the whole run
    // selected with the caret at its end.
    m_ancre = debut;
    PlaceCurseur(fin, true);
    m_selectionSouris = false;
    if (QGuiApplication::clipboard()->supportsSelection())
        CopieVers(QClipboard::Selection);
    e->accept();
}

void MemoSource::wheelEvent(QWheelEvent* e) {
    // Fine wheels and touchpads send parts of a notch, so the remainder is kept: two turns of 60
    // make one notch of 120, while -150 scrolls one notch and leaves -30. A positive turn goes up,
    // hence the minus sign.
    m_roue += e->angleDelta().y();
    const int crans = m_roue / 120;
    m_roue -= crans * 120;
    if (crans != 0)
        Defile(-crans * QApplication::wheelScrollLines());
    e->accept();
}

void MemoSource::contextMenuEvent(QContextMenuEvent* e) {
    // Deleting the menu on leaving keeps the pane from collecting one child menu per right click;
    // exec returns only once the menu is closed.
    const std::unique_ptr<QMenu> menu(CreeMenuContextuel());
    menu->exec(e->globalPos());
    e->accept();
}

void MemoSource::focusInEvent(QFocusEvent* e) {
    // The pane already has the focus when this event arrives, so Touche starts the blinking.
    Touche();
    QFrame::focusInEvent(e);
}

void MemoSource::focusOutEvent(QFocusEvent* e) {
    // A drag can lose the focus before the button is released, so both its flag and its scrolling
    // end here too.
    m_clignotement.stop();
    m_selectionSouris = false;
    m_defilement.stop();
    update();
    QFrame::focusOutEvent(e);
}

void MemoSource::timerEvent(QTimerEvent* e) {
    if (e->timerId() == m_clignotement.timerId()) {
        m_curseurAllume = !m_curseurAllume;
        // Only the caret's strip is repainted on a blink; if none was recorded by the last
        // painting, the whole pane is.
        update(m_rectCurseur.isValid() ? m_rectCurseur : rect());
        return;
    }
    if (e->timerId() == m_defilement.timerId()) {
        const QRect zone = contentsRect();
        // The timer stops itself when the drag has ended or the pointer is back between the edges,
        // where mouseMoveEvent handles the selection.
        if (!m_selectionSouris || (m_pointSouris.y() >= zone.top() && m_pointSouris.y() <= zone.bottom())) {
            m_defilement.stop();
            return;
        }
        const bool haut = m_pointSouris.y() < zone.top();
        Defile(haut ? -1 : 1);
        const QPoint dedans(m_pointSouris.x(), haut ? zone.top() : zone.bottom());
        // Only the caret moves, so the selection grows from its anchor. AssureCurseurVisible is
        // not called, as Defile has just set the view.
        m_curseur = PositionDuPoint(dedans);
        m_fusion = false;
        Touche();
        return;
    }
    QFrame::timerEvent(e);
}

void MemoSource::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    // A new width moves the wrap points, so the top is brought back to a screen line's start
    // before painting.
    RecaleHaut();
    update();
}

void MemoSource::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) {
        // The new widths must be measured before RecaleHaut, which uses them to find where lines
        // wrap.
        MetAJourPolice();
        RecaleHaut();
        update();
    }
    QFrame::changeEvent(e);
}

} // namespace plateforme
