#include "ZoOrbilite.h"
#include "advancedband.h"
#include "advancedpanel.h"
#include "findpanel.h"
#include "instrumentband.h"
#include "instrumentpanel.h"
#include "mainform.h"
#include "startvalues.h"
#include "triggerband.h"
#include "triggerpanel.h"

// The bands' Read and Save: each runs as a device handler, its band showing what the
// Orbilite told.

void TMainForm::ReadAdvanced(QAbstractButton* clicked) {
    RunDeviceHandler(TBand::Advanced, clicked, [this] {
        const TAdvancedResult result = AdvancedRead(*Box, [this](const TAdvancedResult& sofar) {
            Advanced->ShowIdentity(sofar);
            if (sofar.Identity == TStep::Done)
                Find->RewriteSelectedEntry(sofar.ListEntry);
        });
        Advanced->ShowReadValues(result);
        return result.Message;
    });
}

// The success text comes with the result; any failure replaces it.
void TMainForm::SaveAdvanced(QAbstractButton* clicked) {
    RunDeviceHandler(TBand::Advanced, clicked, [this] {
        return AdvancedSave(*Box,
                            [this](const TAdvancedResult& sofar) {
                                if (sofar.Identity == TStep::Done)
                                    Find->RewriteSelectedEntry(sofar.ListEntry);
                            })
            .Message;
    });
}

// After a read the box holds the poll string exactly as the Orbilite sent it: the band's
// change handlers are detached while its controls show the parts.
void TMainForm::ReadInstrument(QAbstractButton* clicked) {
    RunDeviceHandler(TBand::Poll, clicked, [this] {
        const TInstrumentResult result = InstrumentRead(*Box);
        if (result.PollString == TStep::Done)
            Instrument->ShowPollString(result);
        return result.Message;
    });
}

// The display update goes back to "15" through its edit, whose change handler stays
// attached and carries the value into the box.
void TMainForm::SaveInstrument(QAbstractButton* clicked) {
    RunDeviceHandler(TBand::Poll, clicked, [this] {
        return InstrumentSave(*Box, Advanced->DisplayUpdateText(),
                              [this](const TInstrumentResult& sofar) {
                                  if (sofar.DisplayUpdateDefaulted)
                                      Advanced->SetDisplayUpdateText(
                                          QString::number(StartDisplayUpdate));
                              })
            .Message;
    });
}

void TMainForm::ReadTrigger(QAbstractButton* clicked) {
    RunDeviceHandler(TBand::Trigger, clicked, [this] {
        const TTriggerResult result = TriggerRead(*Box, [this](const TTriggerResult& sofar) {
            if (sofar.Stage == TTriggerStage::Nothing)
                Trigger->ShowCleared();
            else
                Trigger->ShowChannelNames();
        });
        Trigger->ShowSetting(result);
        return result.Message;
    });
}

// The edits first show exactly the levels that are saved.
void TMainForm::SaveTrigger(QAbstractButton* clicked) {
    RunDeviceHandler(TBand::Trigger, clicked, [this] {
        return TriggerSave(*Box,
                           [this](const TTriggerResult& levels) {
                               Trigger->ShowLevels(levels.AmberText, levels.RedText);
                           })
            .Message;
    });
}
