#pragma once

#include <QAccessibleWidget>

namespace plateforme {

class MemoSource;

// The source pane as assistive technologies read it: an editable multi-line text whose characters are its
// bytes, read and moved through the pane's public face.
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
    std::size_t Offset(int position) const;
};

} // namespace plateforme
