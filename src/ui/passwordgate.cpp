#include "ZoOrbilite.h"
#include "advancedpanel.h"
#include "comport.h"
#include "findpanel.h"
#include "instrumentpanel.h"
#include "mainform.h"
#include "triggerpanel.h"

// The password gate and the covers: Advanced Setup opens only with the password typed and
// the band hidden; the covers lie over the three lower bands while no port is chosen.
void TMainForm::ControlsUpdate() {
    Find->EnableAdvancedSetup(Advanced->isHidden() &&
                              AdvancedPassword.Matches(Find->PasswordText()));
    const bool noPort = Box->Port->PortName().isEmpty();
    Advanced->SetCovered(noPort);
    Instrument->SetCovered(noPort);
    Trigger->SetCovered(noPort);
}

void TMainForm::OpenAdvancedBand() {
    if (Advanced->isHidden()) {
        SetClientHeight(height() + Advanced->height() + 1);
        Advanced->show();
    }
    ControlsUpdate();
}

void TMainForm::CloseAdvancedBand() {
    if (!Advanced->isHidden()) {
        SetClientHeight(height() - Advanced->height() - 1);
        Advanced->hide();
    }
    ControlsUpdate();
}
