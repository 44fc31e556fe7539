#include "Demarrage.h"

#include "FariboleurMF.h"
#include "FariboleurOptions.h"

void CreeFiches() {
    FariboleurForm = new TFariboleurForm;
    FariboleurForm->setAttribute(Qt::WA_DeleteOnClose);
    FariboleurForm->show();
    OptionsForm = new TOptionsForm(FariboleurForm);
}
