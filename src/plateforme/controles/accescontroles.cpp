// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/controles/accescontroles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QVariant>
#include <QWidget>

#include "plateforme/controles/etiquette.h"

namespace plateforme {

namespace {

// Tells assistive technologies about labels, plain windows and buttons through a factory that Qt
// asks for an object's interface, class name by class name up its inheritance chain.
// InstalleAccesControles registers Fabrique, which builds an AccesEtiquette for a label, a window
// interface for a bare QWidget window, or an AccesBouton wrapped around Qt's own button interface.
// A button's key travels separately: FixeToucheAccessible stores it on the widget under this
// property name, and AccesBouton reads it back at each query, so it may be set before or after the
// interface exists.
constexpr const char* ProprieteTouche = "plateforme_toucheAccessible";

// A label: static text under its caption, with the relations of the control it names.
class AccesEtiquette : public QAccessibleWidget {
public:
    explicit AccesEtiquette(Etiquette* etiquette) : QAccessibleWidget(etiquette, QAccessible::StaticText) {}

    // The name is the widget's accessible name as it stands, empty or not, which
    // Etiquette::setText fills; Qt's search for a fallback name is bypassed.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        // Each pair states what the other object is to this one, so the named control is added as
        // Labelled and the naming label as Label. match is a set of flags: both may be asked for
        // at once.
        auto liens = QAccessibleWidget::relations(match);
        const auto* moi = static_cast<const Etiquette*>(widget());
        // The control this label names is labelled by it...
        if ((match & QAccessible::Labelled) && moi->Pour() != nullptr) {
            if (QAccessibleInterface* cible = QAccessible::queryAccessibleInterface(moi->Pour()))
                liens.append({cible, QAccessible::Labelled});
        }
        // ... and a label naming this one is its label.
        if ((match & QAccessible::Label) && moi->parentWidget() != nullptr) {
            // Only labels directly under the same parent are searched; one placed in another
            // container is not found.
            for (const Etiquette* autre :
                 moi->parentWidget()->findChildren<Etiquette*>(Qt::FindDirectChildrenOnly)) {
                if (autre->Pour() == moi) {
                    if (QAccessibleInterface* nom =
                            QAccessible::queryAccessibleInterface(const_cast<Etiquette*>(autre)))
                        liens.append({nom, QAccessible::Label});
                }
            }
        }
        return liens;
    }
};

// Qt's own interface of a button, with the key that presses it; everything else is passed on.
class AccesBouton : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit AccesBouton(QAccessibleInterface* interne) : m_interne(interne) {}
    // The wrapper owns interne, but queryAccessibleInterface has put it in Qt's cache, so it is
    // released through its id, which removes the cache entry too.
    ~AccesBouton() override { QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_interne)); }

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
    QString text(QAccessible::Text t) const override {
        // The default button's accelerator would be Enter: its own key is the one that presses it anywhere.
        if (t == QAccessible::Accelerator && !Touche().isEmpty())
            return Touche();
        return m_interne->text(t);
    }
    void setText(QAccessible::Text t, const QString& texte) override { m_interne->setText(t, texte); }
    QRect rect() const override { return m_interne->rect(); }
    QAccessible::Role role() const override { return m_interne->role(); }
    QAccessible::State state() const override { return m_interne->state(); }
    QColor foregroundColor() const override { return m_interne->foregroundColor(); }
    QColor backgroundColor() const override { return m_interne->backgroundColor(); }
    // The wrapper offers itself for actions only when Qt's interface has an action interface,
    // because the action methods below forward to it without checking. The cast to the base comes
    // before the conversion to void*, since a second base lies at its own address.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface && m_interne->actionInterface() != nullptr)
            return static_cast<QAccessibleActionInterface*>(this);
        return m_interne->interface_cast(t);
    }

    QStringList actionNames() const override { return m_interne->actionInterface()->actionNames(); }
    QString localizedActionName(const QString& nom) const override {
        return m_interne->actionInterface()->localizedActionName(nom);
    }
    QString localizedActionDescription(const QString& nom) const override {
        return m_interne->actionInterface()->localizedActionDescription(nom);
    }
    void doAction(const QString& nom) override { m_interne->actionInterface()->doAction(nom); }
    QStringList keyBindingsForAction(const QString& nom) const override {
        const QString touche = Touche();
        if (touche.isEmpty())
            return m_interne->actionInterface()->keyBindingsForAction(nom);
        if (nom == pressAction())
            return {touche};
        // No key for the other actions (focus): not the accelerator a bridge would put in its place.
        const QStringList autres = m_interne->actionInterface()->keyBindingsForAction(nom);
        return autres.isEmpty() ? QStringList{QString()} : autres;
    }

private:
    // An unset property reads as an empty string, which text and keyBindingsForAction take as no
    // key and leave to Qt.
    QString Touche() const { return object()->property(ProprieteTouche).toString(); }

    QAccessibleInterface* m_interne;
};

QAccessibleInterface* Fabrique(const QString& classe, QObject* objet) {
    // Set while Qt's own interface is being fetched: queryAccessibleInterface calls this factory
    // again for the same object, and returning null then lets the search go on to Qt's factory
    // instead of recursing without end.
    static bool dedans = false;
    auto* w = qobject_cast<QWidget*>(objet);
    if (dedans || w == nullptr)
        return nullptr;
    // The name comes from the object's own class chain, so the downcast holds.
    if (classe == QLatin1String("plateforme::Etiquette"))
        return new AccesEtiquette(static_cast<Etiquette*>(w));
    // Reached for a window that is neither a dialog nor a main window (those have their own roles).
    if (classe == QLatin1String("QWidget") && w->isWindow() && !qobject_cast<QDialog*>(w))
        return new QAccessibleWidget(w, QAccessible::Window);
    if (classe == QLatin1String("plateforme::BoutonRapide") || classe == QLatin1String("QPushButton")) {
        // Qt's interface, made by its own factory further up the class chain.
        dedans = true;
        QAccessibleInterface* interne = QAccessible::queryAccessibleInterface(objet);
        dedans = false;
        return interne ? new AccesBouton(interne) : nullptr;
    }
    return nullptr;
}

} // namespace

void InstalleAccesControles() {
    // The static initialiser runs once, so repeated calls do nothing. Qt keeps an interface it has
    // already made for an object, so this must run before the first query on a widget for Fabrique
    // to be asked.
    static const bool installee = [] {
        QAccessible::installFactory(&Fabrique);
        return true;
    }();
    (void)installee;
}

// bouton must not be null. An empty touche brings Qt's own accelerator back.
void FixeToucheAccessible(QWidget* bouton, const QString& touche) {
    bouton->setProperty(ProprieteTouche, touche);
}

} // namespace plateforme
