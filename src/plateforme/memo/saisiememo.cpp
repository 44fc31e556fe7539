// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/memo/saisiememo.h"

#include <QKeyEvent>
#include <QKeySequence>

#include "noyau/texte.h"
#include "plateforme/texte/cp1252.h"

namespace plateforme {

namespace {
// Qt text can carry either of these separators as a line break; the EnOctets functions turn both
// into LF.
constexpr char16_t SeparateurLigne = 0x2028;
constexpr char16_t SeparateurParagraphe = 0x2029;

} // namespace

// The separators are replaced while the text is still a QString, so that NormaliseSauts meets them
// as ordinary LF once VersOctets has made bytes of it. The parameter is a copy, changed in place.
std::string EnOctets(QString texte, bool tape) {
    texte.replace(QChar(SeparateurLigne), u'\n');
    texte.replace(QChar(SeparateurParagraphe), u'\n');
    return noyau::NormaliseSauts(VersOctets(texte, tape));
}

std::string EnOctets(QString texte, bool tape, const noyau::PageCodes& page,
                     std::vector<char32_t>* manquants) {
    texte.replace(QChar(SeparateurLigne), u'\n');
    texte.replace(QChar(SeparateurParagraphe), u'\n');
    return noyau::NormaliseSauts(VersOctets(texte, tape, page, manquants));
}

bool InsereTexte(const QKeyEvent* e) {
    const QString t = e->text();
    if (t.isEmpty())
        return false;
    const QChar c = t.at(0);
    // Format characters such as U+200D pass before the Ctrl test, so one produced with Ctrl held
    // still counts as text.
    if (c.category() == QChar::Other_Format)
        return true;
    const auto m = e->modifiers() & ~Qt::KeypadModifier;
    // Exactly Ctrl or Ctrl+Shift makes a shortcut. Ctrl+Alt goes on to the test below, which
    // matters where the platform reports AltGr that way.
    if (m == Qt::ControlModifier || m == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    // isPrint is false for private-use characters and for a surrogate, so each has its own test:
    // U+1F600 arrives as D83D DE00 and is accepted because the low half follows the high one.
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && t.size() > 1 && t.at(1).isLowSurrogate());
}

bool EstRetablirY(const QKeyEvent* e) {
    return e->key() == Qt::Key_Y && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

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
    // This must come before the modifier test below, which turns away a key held with Ctrl.
    if (EstRetablirY(e))
        return true;
    // Shift and the keypad flag are ignored, so Shift+Backspace and the keypad's Enter count as
    // editing. Other modifiers leave the key to the window unless it matched above.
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

} // namespace plateforme
