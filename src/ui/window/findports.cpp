#include "ZoOrbilite.h"
#include "advancedpanel.h"
#include "comport.h"
#include "discovery.h"
#include "findpanel.h"
#include "instrumentpanel.h"
#include "mainform.h"
#include "operationgate.h"
#include "porterrors.h"
#include "porterrortext.h"
#include "startvalues.h"
#include "triggerpanel.h"

#include <QApplication>

void TMainForm::FindPorts() {
    if (!Gate->Begin())
        return;
    Gate->ShowStep(QStringLiteral("Finding Orbilites"));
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
    Gate->End();
    ControlsUpdate();
    Find->SettleAfterFind();
    ReportMessage(failure);
    Gate->CloseIfAsked();
}

// Every band's edits back to their defaults. The change handlers are attached here, so each
// change carries its value into Box; of those values only the listed serial came from the
// Orbilite.
void TMainForm::SelectPort() {
    Box->Port->SetPortName(Find->SelectedPortName());
    const QString serial = Find->SelectedBoxSerial();
    Advanced->ShowSelection(AdvancedSelectionTexts(serial), !serial.isEmpty());
    Instrument->Clear();
    Trigger->Reset();
    ControlsUpdate();
}
