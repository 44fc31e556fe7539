// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TFariboleurForm;

namespace Ui {
class FariboleurOptions;
}

namespace plateforme {
class BoutonRapide;
class Etiquette;
} // namespace plateforme

// The options dialog: the minimum word length of the main window, read when it opens and written on OK.
// Ends with mrOk (1), mrAnnule (-1, Annuler) or mrCancel (2, any other close).
class TOptionsForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsForm(TFariboleurForm* principale);
    ~TOptionsForm() override;

    plateforme::BoutonRapide* AnnuleSBtn;
    plateforme::Etiquette* Label1;
    plateforme::Etiquette* Label2;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* SeparateursCase; // words cut at every script's punctuation, kept with the settings
    QPushButton* OkBtn;
    QLineEdit* NbLettresEdit;

    // Shows the dialog modally and returns its result.
    int ShowModal();

    void FormActivate();
    void OkBtnClick();
    void AnnuleSBtnClick();
    void CheckBox3Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<Ui::FariboleurOptions> m_ui;
    TFariboleurForm* m_principale;
};

extern TOptionsForm* OptionsForm;
