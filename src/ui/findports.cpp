#include "ZoOrbilite.h"
#include "advancedpanel.h"
#include "comport.h"
#include "discovery.h"
#include "findpanel.h"
#include "instrumentpanel.h"
#include "mainform.h"
#include "porterrors.h"
#include "porterrortext.h"
#include "startvalues.h"
#include "triggerpanel.h"

#include <QApplication>

void TMainForm::FindPorts() {
    if (Busy)
        return;
    Busy = true;
    Find->BeginFind();
    SelectPort();
    ControlsUpdate();
    QApplication::processEvents();
    Find->ShowIndicator();

    QString failure;
    TPortsReplies replies;
    try {
        FindBoxes(false, replies);
        Find->AddPorts(replies);
    } catch (const EPortError& error) {
        // Find has no message of its own, but a port list that cannot be read is reported
        // rather than shown as an empty list.
        failure = PortErrorText(error);
    }

    Find->EndFind();
    ControlsUpdate();
    Find->SettleAfterFind();
    if (!CloseRequested)
        ReportMessage(failure);
    EndBusy();
}

// Every band's edits back to their defaults. The change handlers are attached here, so each
// change carries its value into Box.
void TMainForm::SelectPort() {
    Box->Port->SetPortName(Find->SelectedPortName());
    Advanced->ShowTexts(AdvancedSelectionTexts(Find->SelectedBoxSerial()));
    Instrument->Clear();
    Trigger->Reset();
    ControlsUpdate();
}
