#include "ZoOrbilite.h"
#include "advancedpanel.h"
#include "comport.h"
#include "discovery.h"
#include "findpanel.h"
#include "instrumentpanel.h"
#include "mainform.h"
#include "operationgate.h"
#include "startvalues.h"
#include "triggerpanel.h"

#include <QApplication>

void TMainForm::FindPorts() {
    QString failure;
    TBusyFrame frame;
    frame.Step = QStringLiteral("Finding Orbilites");
    frame.Begin = [this] {
        Find->BeginFind();
        SelectPort();
        ControlsUpdate();
        QApplication::processEvents();
        Find->ShowIndicator();
    };
    frame.Work = [this] {
        TPortsReplies replies;
        FindBoxes(false, replies);
        Find->AddPorts(replies);
    };
    // Find has no message of its own, but a port list that cannot be read is reported rather
    // than shown as an empty list.
    frame.Failed = [&failure](const QString& text) { failure = text; };
    frame.Finish = [this] { Find->EndFind(); };
    frame.Ended = [this, &failure] {
        ControlsUpdate();
        Find->SettleAfterFind();
        ReportMessage(failure);
    };
    Gate->Run(frame);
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
