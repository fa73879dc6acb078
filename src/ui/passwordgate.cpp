#include "ZoOrbilite.h"
#include "advancedpanel.h"
#include "comport.h"
#include "findpanel.h"
#include "instrumentpanel.h"
#include "mainform.h"
#include "operationgate.h"
#include "passwordcheck.h"
#include "triggerpanel.h"

// The password gate and the covers: Advanced Setup opens only with the password typed and
// the band hidden; the covers lie over the three lower bands while no port is chosen.
// A hashed password is checked away from the window's thread: until the answer for the text
// in the box comes, Advanced Setup stays disabled, and the answer runs this again.
void TMainForm::ControlsUpdate() {
    const std::optional<bool> matches = PasswordCheck->Check(Find->PasswordText());
    Find->EnableAdvancedSetup(Advanced->isHidden() && matches.value_or(false));
    const bool noPort = Box->Port->PortName().isEmpty();
    Advanced->SetCovered(noPort);
    Instrument->SetCovered(noPort);
    Trigger->SetCovered(noPort);
    Gate->RefreshFocus();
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

void TMainForm::PasswordChecked(const QString& typed) {
    if (typed == Find->PasswordText())
        ControlsUpdate();
}
