// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

namespace plateforme {

class MemoSource;

// The source pane as assistive technologies read it: an editable multi-line text, read and moved through
// the pane's public face. Offsets are QString's (UTF-16 units), the pane's are bytes of its page.
class AccesMemo : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccesMemo(MemoSource* memo);

    // For QAccessible::installFactory: the interface of a MemoSource, none for anything else.
    static QAccessibleInterface* Fabrique(const QString& classe, QObject* objet);

    void* interface_cast(QAccessible::InterfaceType genre) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text genre) const override;

    void selection(int index, int* debut, int* fin) const override;
    int selectionCount() const override;
    void addSelection(int debut, int fin) override;
    void removeSelection(int index) override;
    void setSelection(int index, int debut, int fin) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int debut, int fin) const override;
    int characterCount() const override;
    // In screen coordinates; empty for a character out of view.
    QRect characterRect(int position) const override;
    int offsetAtPoint(const QPoint& point) const override;
    // Brings the start of the text into view without moving the caret or the selection.
    void scrollToSubstring(int debut, int fin) override;
    QString attributes(int position, int* debut, int* fin) const override;

private:
    MemoSource* Memo() const;
    // From an offset of the interface to the pane's byte offset, and back.
    std::size_t Offset(int position) const;
    int Unites(std::size_t octet) const;
};

} // namespace plateforme
