// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/memo/accesmemo.h"

#include <algorithm>
#include <string_view>

#include "plateforme/memo/memosource.h"
#include "plateforme/texte/cp1252.h"

namespace plateforme {

// Presents the source pane to assistive technologies as an editable multi-line text, translating
// between the UTF-16 offsets of the accessibility interface and the byte offsets of the pane.
// Positions coming in go through Offset, and positions going out go through Unites. No text or
// offset is kept here: the pane's current text is read at each call, so an edit leaves nothing to
// refresh.
AccesMemo::AccesMemo(MemoSource* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

QAccessibleInterface* AccesMemo::Fabrique(const QString& classe, QObject* objet) {
    // Qt asks a factory once for each class name up the object's inheritance chain, so both the
    // object and the name must match; null lets the search go on.
    auto* memo = qobject_cast<MemoSource*>(objet);
    if (memo != nullptr && classe == QLatin1String(MemoSource::staticMetaObject.className()))
        return new AccesMemo(memo);
    return nullptr;
}

void* AccesMemo::interface_cast(QAccessible::InterfaceType genre) {
    // The cast must come before the conversion to void*: the text interface is a second base
    // class, at its own address within the object.
    if (genre == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(genre);
}

QAccessible::State AccesMemo::state() const {
    QAccessible::State etat = QAccessibleWidget::state();
    etat.editable = true;
    etat.multiLine = true;
    etat.selectableText = true;
    return etat;
}

QString AccesMemo::text(QAccessible::Text genre) const {
    if (genre == QAccessible::Value)
        return Memo()->Caracteres();
    return QAccessibleWidget::text(genre);
}

void AccesMemo::selection(int index, int* debut, int* fin) const {
    *debut = *fin = 0;
    // An index other than 0, or an empty selection, leaves both ends at 0.
    if (index == 0 && Memo()->SelLength() > 0) {
        *debut = Unites(Memo()->SelStart());
        *fin = Unites(Memo()->SelStart() + Memo()->SelLength());
    }
}

int AccesMemo::selectionCount() const {
    return Memo()->SelLength() > 0 ? 1 : 0;
}

void AccesMemo::addSelection(int debut, int fin) {
    setSelection(0, debut, fin);
}

void AccesMemo::removeSelection(int index) {
    // Collapses the selection onto the caret; no text is deleted.
    if (index == 0)
        Memo()->SetSelection(Memo()->Curseur(), Memo()->Curseur());
}

void AccesMemo::setSelection(int index, int debut, int fin) {
    if (index == 0)
        Memo()->SetSelection(Offset(debut), Offset(fin));
}

int AccesMemo::cursorPosition() const {
    return Unites(Memo()->Curseur());
}

void AccesMemo::setCursorPosition(int position) {
    Memo()->SetSelection(Offset(position), Offset(position));
}

QString AccesMemo::text(int debut, int fin) const {
    const std::size_t a = Offset(debut);
    // A reversed range gives an empty string, since b never falls below a and b - a cannot wrap
    // around.
    const std::size_t b = std::max(a, Offset(fin));
    return VersUnicode(std::string_view(Memo()->Text()).substr(a, b - a), Memo()->Page());
}

int AccesMemo::characterCount() const {
    return Unites(Memo()->Text().size());
}

QRect AccesMemo::characterRect(int position) const {
    const QRect r = Memo()->RectDe(Offset(position), true);
    // An empty rectangle goes back unmapped.
    return r.isEmpty() ? r : QRect(Memo()->mapToGlobal(r.topLeft()), r.size());
}

int AccesMemo::offsetAtPoint(const QPoint& point) const {
    return Unites(Memo()->PositionDuPoint(Memo()->mapFromGlobal(point)));
}

void AccesMemo::scrollToSubstring(int debut, int /*fin*/) {
    Memo()->MontrePosition(Offset(debut));
}

QString AccesMemo::attributes(int position, int* debut, int* fin) const {
    *debut = *fin = position;
    return {};
}

MemoSource* AccesMemo::Memo() const {
    return static_cast<MemoSource*>(object());
}

std::size_t AccesMemo::Offset(int position) const {
    const std::size_t unites = static_cast<std::size_t>(std::max(0, position));
    return Memo()->Modele().Cale(OctetDesUnites(Memo()->Text(), Memo()->Page(), unites));
}

int AccesMemo::Unites(std::size_t octet) const {
    return static_cast<int>(UnitesUtf16(std::string_view(Memo()->Text()).substr(0, octet), Memo()->Page()));
}

} // namespace plateforme
