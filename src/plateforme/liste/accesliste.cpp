// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/liste/accesliste.h"

#include <QAbstractItemView>
#include <QAccessible>

namespace plateforme {

namespace {

// Qt's own interface of the list, with the selection states added; everything else is passed on.
class AccesListe : public QAccessibleInterface {
public:
    explicit AccesListe(QAccessibleInterface* interne) : m_interne(interne) {}
    // Qt registered the wrapped interface in its cache when it was queried, so it is removed
    // through its id; a plain delete would leave the cache pointing at freed memory.
    ~AccesListe() override { QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_interne)); }

    // Qt calls the factories with each class name of the object, from the most derived upwards.
    // Only the list box's own name is answered; null lets Qt try the next factory or class.
    static QAccessibleInterface* Fabrique(const QString& classe, QObject* objet) {
        static bool dedans = false;
        if (dedans || classe != QLatin1String("plateforme::ListeBoite"))
            return nullptr;
        // Qt's interface, made by its own factory further up the class chain.
        dedans = true;
        // This query comes back into Fabrique with the same class name. With dedans set the inner
        // call returns null and Qt goes on to the base classes; without it the two would recurse
        // for ever.
        QAccessibleInterface* interne = QAccessible::queryAccessibleInterface(objet);
        dedans = false;
        return interne ? new AccesListe(interne) : nullptr;
    }

    bool isValid() const override { return m_interne->isValid(); }
    QObject* object() const override { return m_interne->object(); }
    QWindow* window() const override { return m_interne->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return m_interne->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return m_interne->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return m_interne->childAt(x, y); }
    QAccessibleInterface* parent() const override { return m_interne->parent(); }
    QAccessibleInterface* child(int index) const override { return m_interne->child(index); }
    int childCount() const override { return m_interne->childCount(); }
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        return m_interne->indexOfChild(enfant);
    }
    QString text(QAccessible::Text t) const override { return m_interne->text(t); }
    void setText(QAccessible::Text t, const QString& texte) override { m_interne->setText(t, texte); }
    QRect rect() const override { return m_interne->rect(); }
    QAccessible::Role role() const override { return m_interne->role(); }
    QColor foregroundColor() const override { return m_interne->foregroundColor(); }
    QColor backgroundColor() const override { return m_interne->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType t) override { return m_interne->interface_cast(t); }

    // Read from the view at each call, so a change of selection mode shows at once.
    // ExtendedSelection sets both flags, MultiSelection sets multiSelectable alone, and an object
    // that is not an item view counts as single selection, which clears both.
    QAccessible::State state() const override {
        QAccessible::State etat = m_interne->state();
        const auto* vue = qobject_cast<const QAbstractItemView*>(object());
        const auto mode = vue ? vue->selectionMode() : QAbstractItemView::SingleSelection;
        etat.multiSelectable =
            mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection;
        etat.extSelectable = mode == QAbstractItemView::ExtendedSelection;
        return etat;
    }

private:
    QAccessibleInterface* m_interne;
};

} // namespace

void InstalleAccesListe() {
    // The initialiser of a local static runs once, so further calls add no second factory, which
    // would wrap the interface twice.
    static const bool installee = [] {
        QAccessible::installFactory(&AccesListe::Fabrique);
        return true;
    }();
    (void)installee;
}

} // namespace plateforme
