#include "ZoOrbilite.h"
#include "advancedpanel.h"
#include "comport.h"
#include "findpanel.h"
#include "instrumentpanel.h"
#include "mainform.h"
#include "operationgate.h"
#include "paperworkasker.h"
#include "passwordcheck.h"
#include "triggerpanel.h"

#include <QDir>
#include <QSettings>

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

void TMainForm::MakePasswordCheck() {
    delete PasswordCheck; // waits for a derivation under way
    PasswordCheck = new TPasswordCheck(AdvancedPassword, this);
    connect(PasswordCheck, &TPasswordCheck::Checked, this, &TMainForm::PasswordChecked);
}

// Without a usable password the window offers to set one as set-password does: typed twice,
// stored where both programs read it. Neither text is logged or shown.
void TMainForm::SetAdvancedPassword() {
    if (IsBusy())
        return;
    const std::optional<TNewPassword> typed = Asker->NewPassword();
    if (!typed)
        return;
    if (typed->First != typed->Second)
        return ReportMessage(QStringLiteral("The two passwords differ; nothing was changed."));
    QSettings settings(QStringLiteral("Lanterno"), QStringLiteral("Lanterno"));
    const TSettingsWrite written = TAdvancedPassword::Store(settings, typed->First);
    if (!written)
        return ReportMessage(written.Error);
    AdvancedPassword = TAdvancedPassword::FromSettings(settings);
    MakePasswordCheck();
    Find->RestoreAdvancedSetup();
    ControlsUpdate();
    ReportMessage(QStringLiteral("Advanced setup password stored in %1. Type it in the box "
                                 "under Advanced Setup to open the advanced band.")
                      .arg(QDir::toNativeSeparators(settings.fileName())));
}

void TMainForm::PasswordChecked(const QString& typed) {
    if (typed == Find->PasswordText())
        ControlsUpdate();
}
