#include "ZoOrbilite.h"
#include "comport.h"
#include "mainform.h"

// The password gate and the covers: Advanced Setup opens only with the password typed and
// the band hidden; the covers lie over the three lower bands while no port is chosen.
void TMainForm::ControlsUpdate() {
    AdvancedBitBtn->setEnabled(AdvancedPanel->isHidden() &&
                               AdvancedPassword.Matches(AdvPassEdit->text()));
    const bool noPort = Box->Port->PortName().isEmpty();
    AdvCoverPanel->setVisible(noPort);
    PollCoverPanel->setVisible(noPort);
    TriggerCoverPanel->setVisible(noPort);
}

void TMainForm::AdvBitBtnClick() {
    if (AdvancedPanel->isHidden()) {
        SetClientHeight(height() + AdvancedPanel->height() + 1);
        AdvancedPanel->show();
    }
    ControlsUpdate();
}

void TMainForm::AdvCloseBitBtnClick() {
    if (!AdvancedPanel->isHidden()) {
        SetClientHeight(height() - AdvancedPanel->height() - 1);
        AdvancedPanel->hide();
    }
    ControlsUpdate();
}

// While the password box has the focus, Enter clicks Advanced Setup when it is enabled.
void TMainForm::AdvPassEditEnter() {
    AdvancedBitBtn->setDefault(true);
}
void TMainForm::AdvPassEditExit() {
    AdvancedBitBtn->setDefault(false);
}
