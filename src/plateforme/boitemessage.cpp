/*
 * Builds a modal message box by hand and runs it, and shows errors in a stock QMessageBox.
 * MessageDlg puts a BoiteMessage on the stack; its constructor sets the title, the icon, the
 * wrapped text and the buttons that the bits of boutons pick from the Boutons table. A click, or a
 * key that keyPressEvent turns into a click, reaches Termine, while the title bar reaches
 * closeEvent. Both end in done(), whose value exec() hands back to the caller, and m_termine keeps
 * a close that follows a click from changing the result.
 */
#include "plateforme/boitemessage.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <vector>

#include "plateforme/application.h"

namespace plateforme {

namespace {

// One row of the table: the bit that asks for the button, its caption, and the value done()
// receives when it is clicked.
struct Bouton {
    BoutonMessage membre;
    const char* texte;
    int resultat;
};

// In the order the box lays them out.
constexpr Bouton Boutons[] = {
    {mbYes, "&Yes", mrYes},
    {mbNo, "&No", mrNo},
    {mbCancel, "Cancel", mrCancel},
};

// Smallest button, as the platform draws its dialog buttons.
constexpr int LargeurBouton = 75;
constexpr int HauteurBouton = 25;

class BoiteMessage : public QDialog {
public:
    BoiteMessage(const QString& message, GenreMessage genre, unsigned boutons, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
        setObjectName(QLatin1String(NomBoiteMessage));
        setModal(true);

        QStyle::StandardPixmap image = QStyle::SP_MessageBoxInformation;
        switch (genre) {
        case GenreMessage::Information:
            setWindowTitle(QStringLiteral("Information"));
            image = QStyle::SP_MessageBoxInformation;
            break;
        case GenreMessage::Attention:
            setWindowTitle(QStringLiteral("Warning"));
            image = QStyle::SP_MessageBoxWarning;
            break;
        case GenreMessage::Confirmation:
            setWindowTitle(QStringLiteral("Confirm"));
            image = QStyle::SP_MessageBoxQuestion;
            break;
        }

        auto* icone = new QLabel(this);
        icone->setObjectName(QStringLiteral("icone"));
        icone->setPixmap(style()->standardIcon(image, nullptr, this).pixmap(QSize(32, 32)));
        icone->setFixedSize(32, 32);

        // The message is laid out once, wrapped at half the screen width, as the platform measures it.
        auto* texte = new QLabel(this);
        texte->setObjectName(QStringLiteral("texte"));
        // Plain text keeps Qt from reading a message that holds tags such as "<b>" as rich text.
        texte->setTextFormat(Qt::PlainText);
        texte->setWordWrap(true);
        texte->setText(message);
        const QScreen* ecran = QGuiApplication::primaryScreen();
        // A screen 1920 pixels wide gives a limit of 960; without a screen the limit is 320.
        const int largeurMax = ecran ? ecran->geometry().width() / 2 : 320;
        const QRect zone = texte->fontMetrics().boundingRect(QRect(0, 0, largeurMax, 0),
                                                             Qt::TextWordWrap | Qt::TextExpandTabs, message);
        // The label takes the measured size, so a short message gives a narrow box; the height is
        // at least one line, even for an empty message.
        texte->setFixedSize(zone.width(), qMax(zone.height(), texte->fontMetrics().height()));
        texte->setAlignment(Qt::AlignLeft | Qt::AlignTop);

        auto* haut = new QHBoxLayout;
        haut->setSpacing(12);
        haut->addWidget(icone, 0, Qt::AlignTop);
        haut->addWidget(texte, 0, Qt::AlignTop);
        haut->addStretch(1);

        auto* rangee = new QHBoxLayout;
        rangee->setSpacing(6);
        rangee->addStretch(1);
        // Kept in creation order until the common size is known; the dialog owns the buttons.
        std::vector<QPushButton*> crees;
        // A box without a default button draws none with the default frame; Enter then presses the
        // focused button through keyPressEvent.
        const bool defautNon = (boutons & (mbDefautNon | mbNo)) == (mbDefautNon | mbNo);
        const bool avecDefaut = (boutons & mbYes) != 0 || defautNon;
        QPushButton* parDefaut = nullptr;
        for (const Bouton& b : Boutons) {
            if ((boutons & b.membre) == 0)
                continue;
            auto* bouton = new QPushButton(QString::fromLatin1(b.texte), this);
            // An autoDefault button takes the default frame when it gains the focus, and Qt turns
            // this on for push buttons in a dialog, so it must be turned off explicitly here.
            bouton->setAutoDefault(avecDefaut);
            // Its letter, with or without Alt, presses it at once (keyPressEvent), not after the delayed
            // click of a mnemonic shortcut.
            bouton->setShortcut(QKeySequence());
            const int resultat = b.resultat;
            connect(bouton, &QPushButton::clicked, this, [this, resultat] { Termine(resultat); });
            switch (b.membre) {
            case mbYes:
                m_oui = bouton;
                if (!defautNon)
                    parDefaut = bouton;
                break;
            case mbNo:
                m_non = bouton;
                if (defautNon)
                    parDefaut = bouton;
                break;
            case mbCancel:
                m_annule = bouton;
                break;
            default:
                break;
            }
            crees.push_back(bouton);
        }
        // Width and height grow separately: with a largest hint of 90 by 23, every button becomes
        // 90 by 25.
        QSize taille(LargeurBouton, HauteurBouton);
        for (const QPushButton* b : crees)
            taille = taille.expandedTo(b->sizeHint());
        for (QPushButton* b : crees) {
            b->setFixedSize(taille);
            rangee->addWidget(b);
        }
        rangee->addStretch(1);

        auto* principal = new QVBoxLayout(this);
        principal->setContentsMargins(12, 12, 12, 10);
        principal->setSpacing(16);
        principal->addLayout(haut);
        principal->addLayout(rangee);
        // Ties the dialog's size to the layout's size hint, so the user cannot resize it.
        principal->setSizeConstraint(QLayout::SetFixedSize);

        if (parDefaut != nullptr) {
            parDefaut->setDefault(true);
            parDefaut->setFocus(Qt::OtherFocusReason);
        } else if (!crees.empty()) {
            // With No and Cancel, for example, nothing is the default and No, created first, gets
            // the focus.
            crees.front()->setFocus(Qt::OtherFocusReason);
        }

        // Centre works from the current size, so the layout must have settled it first.
        adjustSize();
        Centre();
    }

protected:
    void showEvent(QShowEvent* e) override {
        // The frame is known once the window exists: centre the whole window, frame included.
        QDialog::showEvent(e);
        Centre();
        // Announced to assistive technologies as an alert, as Qt's own message box is.
        QAccessibleEvent alerte(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alerte);
    }

    void keyPressEvent(QKeyEvent* e) override {
        // The keypad's Enter carries KeypadModifier; dropping it lets that key pass the NoModifier
        // tests below.
        const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
        if (e->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
            // Escape presses the Escape button; without one it does nothing (not even a reject).
            if (QPushButton* b = m_annule ? m_annule : m_non)
                b->click();
            e->accept();
            return;
        }
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
                b->click();
                e->accept();
                return;
            }
        }
        // The underlined letter presses its button, with or without Alt.
        if ((mods & ~(Qt::ShiftModifier | Qt::AltModifier)) == Qt::NoModifier) {
            // Shift is let through as well, so a capital Y works; Ctrl+Y goes on to QDialog. A
            // letter whose button is not in the box leaves b null and goes there too.
            QPushButton* b = nullptr;
            if (e->key() == Qt::Key_Y)
                b = m_oui;
            else if (e->key() == Qt::Key_N)
                b = m_non;
            if (b) {
                b->click();
                e->accept();
                return;
            }
        }
        QDialog::keyPressEvent(e);
    }

    void closeEvent(QCloseEvent* e) override {
        // Closed from the title bar (not by a button): result 2, whatever the box.
        if (!m_termine) {
            // Set before done(), so that another close event arriving while the dialog shuts does
            // not come back in here.
            m_termine = true;
            done(mrCancel);
        }
        e->accept();
    }

private:
    void Centre() {
        const QScreen* ecran = QGuiApplication::primaryScreen();
        if (!ecran)
            return;
        const QRect dispo = ecran->availableGeometry();
        // Before the window is shown this may lack the frame, hence the second call from
        // showEvent. In a free area of 1920 by 1040 at the origin, a 400 by 150 window goes to
        // (760, 445).
        const QSize cadre = frameGeometry().size();
        move(dispo.x() + (dispo.width() - cadre.width()) / 2,
             dispo.y() + (dispo.height() - cadre.height()) / 2);
    }

    void Termine(int resultat) {
        // Must come before done(): closeEvent would otherwise replace the button's result with
        // mrCancel.
        m_termine = true;
        done(resultat);
    }

    // Borrowed pointers to child widgets, null when the box has no such button; keyPressEvent
    // tests them before clicking.
    QPushButton* m_oui = nullptr;
    QPushButton* m_non = nullptr;
    QPushButton* m_annule = nullptr;
    bool m_termine = false;
};

} // namespace

// Blocks in exec() until the box is answered. The active window becomes the parent; when there is
// none, the box stands alone.
int MessageDlg(const QString& message, GenreMessage genre, unsigned boutons) {
    BoiteMessage boite(message, genre, boutons, QApplication::activeWindow());
    return boite.exec();
}

void MontreErreur(const QString& message) {
    // The full stop is added here, so callers pass the message without one: "Out of memory" is
    // shown as "Out of memory."
    QMessageBox boite(QMessageBox::Critical, QString::fromLatin1(TitreApplication),
                      message + QLatin1Char('.'), QMessageBox::Ok, QApplication::activeWindow());
    boite.setObjectName(QLatin1String(NomBoiteErreur));
    boite.setTextFormat(Qt::PlainText);
    boite.exec();
}

} // namespace plateforme
