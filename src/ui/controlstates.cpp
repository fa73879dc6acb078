#include "ZoOrbilite.h"
#include "advancedpanel.h"
#include "findpanel.h"
#include "instrumentpanel.h"
#include "mainform.h"
#include "messages.h"
#include "messagesink.h"
#include "porterrortext.h"
#include "predicates.h"
#include "triggerpanel.h"
#include "uilog.h"

// Read and Save buttons follow what Box holds. While Find or a device handler runs, they
// stay disabled whatever other handlers ask, until the running one re-enables them.
void TMainForm::EnableReadSave(bool enabled) {
    const bool on = enabled && !Busy;
    Advanced->EnableButtons(on, on && AdvancedValuesValid(*Box));
    const bool identity = on && HasBoxIdentity(*Box);
    const bool pollString = identity && PollStringValid(*Box);
    Instrument->EnableButtons(identity, pollString);
    Trigger->EnableButtons(pollString, pollString && TriggerLevelsValid(*Box));
}

// The identity edits decide every band's buttons; the advanced band's Read stays usable
// whatever they hold (reading the identity does not depend on knowing it).
void TMainForm::IdentityEdited() {
    EnableReadSave(AdvancedValuesValid(*Box));
    Advanced->EnableRead(!Busy);
}

// The advanced band's other edits decide only its Save.
void TMainForm::AdvancedSettingEdited(bool stored) {
    Advanced->EnableSave(stored && !Busy && AdvancedValuesValid(*Box));
}

void TMainForm::EnableFind(bool enabled) {
    Find->EnableSearch(enabled);
}

void TMainForm::EnableAdvancedEdits(bool enabled) {
    Advanced->EnableEdits(enabled);
}

// The display update edit belongs to both the advanced and the instrument group.
void TMainForm::EnablePollEdits(bool enabled) {
    Advanced->EnableDisplayUpdate(enabled);
    Instrument->EnableEdits(enabled);
}

void TMainForm::EnableTriggerEdits(bool enabled) {
    Trigger->EnableEdits(enabled);
}

void TMainForm::ReportMessage(const QString& text) {
    if (IsSilentMessage(text))
        return;
    const QString shown = DisplayedMessage(text);
    LogShownMessage(shown);
    Sink.ShowMessage(shown);
}

bool TMainForm::RunDeviceHandler(TBand band, QAbstractButton* clicked,
                                 const std::function<QString()>& work) {
    if (Busy)
        return false;
    Busy = true;
    EnableReadSave(false);
    EnableFind(false);
    if (band == TBand::Advanced)
        EnableAdvancedEdits(false);
    else
        EnablePollEdits(false);
    if (band == TBand::Trigger)
        EnableTriggerEdits(false);

    QString message;
    try {
        message = work();
    } catch (const EPortError& error) {
        message = PortErrorText(error);
    }

    Box->ClosePort();
    if (band == TBand::Trigger)
        EnableTriggerEdits(true);
    if (band == TBand::Advanced)
        EnableAdvancedEdits(true);
    else
        EnablePollEdits(true);
    EnableFind(true);
    Busy = false;
    EnableReadSave(true);
    if (clicked && clicked->isEnabled() && clicked->isVisible())
        clicked->setFocus();
    if (CloseRequested)
        LogShownMessage(QStringLiteral("(not shown: the window is closing) ") + message);
    else
        ReportMessage(message);
    EndBusy();
    return true;
}
