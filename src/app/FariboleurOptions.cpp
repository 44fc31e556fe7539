// SPDX-License-Identifier: GPL-3.0-or-later
#include "FariboleurOptions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "FariboleurAgrements.h"
#include "FariboleurMF.h"
#include "Outils.h"
#include "noyau/echec.h"
#include "noyau/texte.h"
#include "plateforme/boites/boitemessage.h"
#include "plateforme/boites/garde.h"
#include "plateforme/controles/boutonrapide.h"
#include "plateforme/controles/etiquette.h"
#include "plateforme/fiche.h"
#include "ui_FariboleurOptions.h"

// Lets the user change two settings of the main window in a modal dialog: the word length
// NbLettres and the separator choice held by its Agrements. ShowModal loads both through
// FormActivate before the event loop starts. OkBtnClick alone writes them back; cancelling or
// closing leaves them as they were and differs only in the code passed to done.
TOptionsForm* OptionsForm = nullptr;

TOptionsForm::TOptionsForm(TFariboleurForm* principale)
    : QDialog(principale, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::FariboleurOptions>()), m_principale(principale) {
    m_ui->setupUi(this);
    // A lambda because it runs once here and is also handed to SuitEcran; it asks for screen()
    // afresh on each run.
    const auto adapte = [this] {
        plateforme::AdapteFiche(this, screen(), this);
        OkBtn->setIcon(plateforme::IconeResolutions(QStringLiteral(":/glyphes/ok.xpm"), true,
                                                    screen()->devicePixelRatio()));
        // The glyph follows the form when it is drawn smaller than its screen's scale.
        const int cote = qRound(18 * plateforme::EchelleFiche(this) / plateforme::EchelleEcran(screen()));
        // Equal scales give 18; a form at scale 1 on a screen at 1.5 gives 18 * 1 / 1.5 = 12.
        OkBtn->setIconSize(QSize(cote, cote));
    };
    AnnuleSBtn = m_ui->AnnuleSBtn;
    Label1 = m_ui->Label1;
    Label2 = m_ui->Label2;
    CheckBox2 = m_ui->CheckBox2;
    CheckBox3 = m_ui->CheckBox3;
    SeparateursCase = m_ui->SeparateursCase;
    OkBtn = m_ui->OkBtn;
    NbLettresEdit = m_ui->NbLettresEdit;

    // Must follow the assignments above, since adapte dereferences OkBtn.
    adapte();
    plateforme::SuitEcran(this, adapte);

    setModal(true);
    move(375, 234);

    using plateforme::Connecte;
    Connecte(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    Connecte(AnnuleSBtn, &QAbstractButton::clicked, this, [this] { AnnuleSBtnClick(); });
    Connecte(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox3Click(); });
    Connecte(CheckBox3, &QCheckBox::clicked, this, [this] { CheckBox3Click(); });
}

TOptionsForm::~TOptionsForm() {
    // The global is cleared only when it points here, so destroying one dialog cannot drop the
    // pointer to another.
    if (OptionsForm == this)
        OptionsForm = nullptr;
}

// The two settings are reloaded before each exec, so values typed and then abandoned do not come
// back.
int TOptionsForm::ShowModal() {
    plateforme::Garde([this] { FormActivate(); });
    return exec();
}

void TOptionsForm::FormActivate() {
    NbLettresEdit->setText(QString::fromStdString(noyau::EntierEnTexte(m_principale->NbLettres)));
    SeparateursCase->setChecked(m_principale->Agrement()->SeparateursUnicode());
    // The length is what one comes to change: the focus starts there, its text selected to be typed over.
    NbLettresEdit->setFocus(Qt::TabFocusReason);
    NbLettresEdit->selectAll();
}

void TOptionsForm::OkBtnClick() {
    const QString texte = NbLettresEdit->text();
    const auto valeur = noyau::TexteEnEntier(texte.toStdString());
    // Thrown before either setting is written: a rejected text changes nothing and done is not
    // reached.
    if (!valeur)
        throw noyau::Echec("'" + texte.toStdString() + "' is not a valid integer value");
    m_principale->NbLettres = *valeur;
    m_principale->Agrement()->SetSeparateursUnicode(SeparateursCase->isChecked());
    done(plateforme::mrOk);
}

void TOptionsForm::AnnuleSBtnClick() {
    done(plateforme::mrAnnule);
}

void TOptionsForm::CheckBox3Click() {
    MessageAttention(tr("Puisqu'on vous dit que ca ne sert à rien !"));
}

void TOptionsForm::keyPressEvent(QKeyEvent* e) {
    // Escape is Annuler: the dialog closes and nothing changes.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // QDialog's own Escape handling would reject with code 0; going through AnnuleSBtnClick
        // ends with mrAnnule.
        e->accept();
        AnnuleSBtnClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TOptionsForm::closeEvent(QCloseEvent* e) {
    e->accept();
    done(plateforme::mrCancel);
}
