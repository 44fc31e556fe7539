// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/boites/boitemessage.h"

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
#include <algorithm>
#include <utility>
#include <vector>

#include "plateforme/application.h"

namespace plateforme {

namespace {

struct Bouton {
    BoutonMessage membre;
    QString texte;
    int resultat;
};

// In the order the box lays them out.
const Bouton BoutonsStandard[] = {
    {mbYes, QStringLiteral("&Yes"), mrYes},
    {mbNo, QStringLiteral("&No"), mrNo},
    {mbCancel, QStringLiteral("Cancel"), mrCancel},
};

// The letter after the ampersand of a caption, upper-cased; 0 without one.
int Mnemonique(const QString& texte) {
    const qsizetype i = texte.indexOf(QLatin1Char('&'));
    return i >= 0 && i + 1 < texte.size() ? texte.at(i + 1).toUpper().unicode() : 0;
}

// Smallest button, as the platform draws its dialog buttons.
constexpr int LargeurBouton = 75;
constexpr int HauteurBouton = 25;

class BoiteMessage : public QDialog {
public:
    // boutons in their order; defaut: the member drawn as default and focused (none when absent).
    BoiteMessage(const QString& message, GenreMessage genre, const std::vector<Bouton>& boutons,
                 BoutonMessage defaut, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
        setObjectName(QLatin1String(NomBoiteMessage));
        setModal(true);

        auto* haut = new QHBoxLayout;
        haut->setSpacing(12);
        haut->addWidget(Icone(genre), 0, Qt::AlignTop);
        haut->addWidget(Texte(message), 0, Qt::AlignTop);
        haut->addStretch(1);

        auto* principal = new QVBoxLayout(this);
        principal->setContentsMargins(12, 12, 12, 10);
        principal->setSpacing(16);
        principal->addLayout(haut);
        principal->addLayout(Rangee(boutons, defaut));
        principal->setSizeConstraint(QLayout::SetFixedSize);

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
        const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
        if (e->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
            // Escape presses the Escape button; without one it closes the box as its title bar does,
            // the answer that commits to nothing.
            if (QPushButton* b = m_annule ? m_annule : m_non)
                b->click();
            else
                close();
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
            for (const auto& [lettre, b] : m_lettres) {
                if (e->key() == lettre) {
                    b->click();
                    e->accept();
                    return;
                }
            }
        }
        QDialog::keyPressEvent(e);
    }

    void closeEvent(QCloseEvent* e) override {
        // Closed from the title bar (not by a button): result 2, whatever the box.
        if (!m_termine) {
            m_termine = true;
            done(mrCancel);
        }
        e->accept();
    }

private:
    // The title and the icon of the box's kind.
    QLabel* Icone(GenreMessage genre) {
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
        // Drawn for the screen's pixel ratio, not a 32-pixel image stretched.
        icone->setPixmap(
            style()->standardIcon(image, nullptr, this).pixmap(QSize(32, 32), devicePixelRatioF()));
        icone->setFixedSize(32, 32);
        return icone;
    }

    // The message, laid out once, wrapped at half the screen width, as the platform measures it.
    QLabel* Texte(const QString& message) {
        auto* texte = new QLabel(this);
        texte->setObjectName(QStringLiteral("texte"));
        texte->setTextFormat(Qt::PlainText);
        texte->setWordWrap(true);
        texte->setText(message);
        const QScreen* ecran = QGuiApplication::primaryScreen();
        const int largeurMax = ecran ? ecran->geometry().width() / 2 : 320;
        const QRect zone = texte->fontMetrics().boundingRect(QRect(0, 0, largeurMax, 0),
                                                             Qt::TextWordWrap | Qt::TextExpandTabs, message);
        texte->setFixedSize(zone.width(), qMax(zone.height(), texte->fontMetrics().height()));
        texte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return texte;
    }

    // The buttons, all of the widest one's size, centred; the default one (else the first) has the focus.
    QHBoxLayout* Rangee(const std::vector<Bouton>& boutons, BoutonMessage defaut) {
        auto* rangee = new QHBoxLayout;
        rangee->setSpacing(6);
        rangee->addStretch(1);
        std::vector<QPushButton*> crees;
        // A box without a default button draws none with the default frame; Enter then presses the
        // focused button through keyPressEvent.
        const bool avecDefaut = std::any_of(boutons.begin(), boutons.end(),
                                            [defaut](const Bouton& b) { return b.membre == defaut; });
        QPushButton* focus = nullptr;
        for (const Bouton& b : boutons) {
            QPushButton* bouton = CreeBouton(b, avecDefaut);
            if (b.membre == defaut) {
                bouton->setDefault(true);
                focus = bouton;
            }
            crees.push_back(bouton);
        }
        QSize taille(LargeurBouton, HauteurBouton);
        for (const QPushButton* b : crees)
            taille = taille.expandedTo(b->sizeHint());
        for (QPushButton* b : crees) {
            b->setFixedSize(taille);
            rangee->addWidget(b);
        }
        rangee->addStretch(1);
        if (!focus && !crees.empty())
            focus = crees.front();
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
        return rangee;
    }

    QPushButton* CreeBouton(const Bouton& b, bool autoDefaut) {
        auto* bouton = new QPushButton(b.texte, this);
        bouton->setAutoDefault(autoDefaut);
        // Its letter, with or without Alt, presses it at once (keyPressEvent), not after the delayed
        // click of a mnemonic shortcut.
        bouton->setShortcut(QKeySequence());
        const int resultat = b.resultat;
        connect(bouton, &QPushButton::clicked, this, [this, resultat] { Termine(resultat); });
        // Escape presses Cancel, or else No.
        if (b.membre == mbNo)
            m_non = bouton;
        else if (b.membre == mbCancel)
            m_annule = bouton;
        if (const int lettre = Mnemonique(b.texte))
            m_lettres.emplace_back(lettre, bouton);
        return bouton;
    }

    void Centre() {
        const QScreen* ecran = QGuiApplication::primaryScreen();
        if (!ecran)
            return;
        const QRect dispo = ecran->availableGeometry();
        const QSize cadre = frameGeometry().size();
        move(dispo.x() + (dispo.width() - cadre.width()) / 2,
             dispo.y() + (dispo.height() - cadre.height()) / 2);
    }

    void Termine(int resultat) {
        m_termine = true;
        done(resultat);
    }

    std::vector<std::pair<int, QPushButton*>> m_lettres; // underlined letter (Qt key) -> its button
    QPushButton* m_non = nullptr;
    QPushButton* m_annule = nullptr;
    bool m_termine = false;
};

} // namespace

int MessageDlg(const QString& message, GenreMessage genre, unsigned boutons, BoutonMessage defaut) {
    std::vector<Bouton> choisis;
    for (const Bouton& b : BoutonsStandard) {
        if ((boutons & b.membre) != 0)
            choisis.push_back(b);
    }
    BoiteMessage boite(message, genre, choisis, defaut, QApplication::activeWindow());
    return boite.exec();
}

int MessageEnregistrer(const QString& message) {
    const std::vector<Bouton> boutons = {
        {mbYes, QCoreApplication::translate("BoiteMessage", "&Enregistrer"), mrYes},
        {mbNo, QCoreApplication::translate("BoiteMessage", "&Ne pas enregistrer"), mrNo},
        {mbCancel, QCoreApplication::translate("BoiteMessage", "Annuler"), mrCancel},
    };
    BoiteMessage boite(message, GenreMessage::Attention, boutons, mbYes, QApplication::activeWindow());
    boite.setWindowTitle(QString::fromLatin1(TitreApplication));
    return boite.exec();
}

void MontreErreur(const QString& message) {
    QMessageBox boite(QMessageBox::Critical, QString::fromLatin1(TitreApplication),
                      message + QLatin1Char('.'), QMessageBox::Ok, QApplication::activeWindow());
    boite.setObjectName(QLatin1String(NomBoiteErreur));
    boite.setTextFormat(Qt::PlainText);
    boite.exec();
}

} // namespace plateforme
