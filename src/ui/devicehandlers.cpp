#include "ZoOrbilite.h"
#include "advancedband.h"
#include "advancedpanel.h"
#include "findpanel.h"
#include "identitychange.h"
#include "instrumentband.h"
#include "instrumentpanel.h"
#include "mainform.h"
#include "operationbox.h"
#include "operationgate.h"
#include "paperworkasker.h"
#include "predicates.h"
#include "saveoutcome.h"
#include "startvalues.h"
#include "triggerband.h"
#include "triggerpanel.h"
#include "writekinds.h"

// The bands' Read and Save: each runs as a device handler on a copy of the box taken when it
// starts, its band showing what the Orbilite told. Before a band shows part of a result, the
// copy publishes what it got into the window's box.

namespace {
TMainForm::TOutcome ReadOutcome(const TBandResult& result) {
    return {result.Quiet ? QString() : result.Message, result.Ok};
}

TMainForm::TOutcome SaveOutcome(const TBandResult& result, const TOperationBox& operation,
                                const QList<TWriteStep>& plan) {
    return {SaveOutcomeText(result, {plan, operation.Written()}), result.Ok};
}

QString SavingStep(const QList<TWriteStep>& plan, qsizetype index) {
    return QStringLiteral("Saving %1, %2 of %3")
        .arg(WriteStepName(plan[index]))
        .arg(index + 1)
        .arg(plan.size());
}
} // namespace

// The caption names the write under way, so a silent box that makes a long save slow shows
// where it is.
void TMainForm::TellSaveSteps(TOperationBox& operation, const QList<TWriteStep>& plan) {
    Gate->ShowStep(SavingStep(plan, 0));
    operation.OnWriteEnded([this, plan](const TWriteStep& ended) {
        const qsizetype next = plan.indexOf(ended) + 1;
        if (next > 0 && next < plan.size())
            Gate->ShowStep(SavingStep(plan, next));
    });
}

void TMainForm::ReadAdvanced(QAbstractButton* clicked) {
    RunDeviceHandler(TBand::Advanced, clicked, QStringLiteral("Reading Orbilite settings"),
                     [this](TOperationBox& operation) {
                         const TAdvancedResult result =
                             AdvancedRead(operation.Work(), [&](const TAdvancedResult& sofar) {
                                 operation.Publish();
                                 Advanced->ShowIdentity(sofar);
                                 if (sofar.Identity == TStep::Done)
                                     Find->RewriteSelectedEntry(sofar.ListEntry);
                             });
                         operation.Publish();
                         Advanced->ShowReadValues(result);
                         return ReadOutcome(result);
                     });
}

// A value that was neither read from this Orbilite nor typed is not sent: nothing is written
// then. A new serial changes the address the Orbilite answers to: the user is asked first,
// and the message names the new address.
void TMainForm::SaveAdvanced(QAbstractButton* clicked) {
    const std::optional<TIdentityChange> change = IdentityChangeOf(Find->SelectedBoxSerial(), *Box);
    const bool saveCanRun = !IsBusy() && AdvancedValuesValid(*Box) && AdvancedSaveBlock().isEmpty();
    if (change && saveCanRun && !Asker->ConfirmIdentityChange(IdentityChangeQuestion(*change)))
        return;
    RunDeviceHandler(
        TBand::Advanced, clicked, QString(), [this, change](TOperationBox& operation) -> TOutcome {
            const QString block = AdvancedSaveBlock();
            if (AdvancedValuesValid(*Box) && !block.isEmpty())
                return {QStringLiteral("Nothing was saved. ") + block, false};
            const QList<TWriteStep> plan = AdvancedSavePlan();
            TellSaveSteps(operation, plan);
            const TAdvancedResult result =
                AdvancedSave(operation.Work(), [&](const TAdvancedResult& sofar) {
                    operation.Publish();
                    if (sofar.Identity == TStep::Done)
                        Find->RewriteSelectedEntry(sofar.ListEntry);
                });
            TOutcome outcome = SaveOutcome(result, operation, plan);
            if (change && result.Identity == TStep::Done)
                outcome.Message += QStringLiteral("\r\n\r\n") + IdentityChangedText(*change);
            return outcome;
        });
}

// After a read the box holds the poll string exactly as the Orbilite sent it: the band's
// change handlers are detached while its controls show the parts.
void TMainForm::ReadInstrument(QAbstractButton* clicked) {
    RunDeviceHandler(TBand::Poll, clicked, QStringLiteral("Reading instrument polling details"),
                     [this](TOperationBox& operation) {
                         const TInstrumentResult result = InstrumentRead(operation.Work());
                         operation.Publish();
                         if (result.PollString == TStep::Done)
                             Instrument->ShowPollString(result);
                         if (result.DisplayUpdate == TStep::Done)
                             Advanced->ShowDisplayUpdate(Box->ConnectedInst.DisplayUpdate);
                         return ReadOutcome(result);
                     });
}

// The display update is written only when it was read from the instrument or typed. A typed
// one that is unusable goes back to "15" through its edit, whose change handler stays
// attached and carries the value into the box; the message says so.
void TMainForm::SaveInstrument(QAbstractButton* clicked) {
    RunDeviceHandler(TBand::Poll, clicked, QString(), [this](TOperationBox& operation) {
        const std::optional<QString> displayUpdate =
            DisplayUpdateToSave(Advanced->Origins().DisplayUpdate, Advanced->DisplayUpdateText());
        const QList<TWriteStep> plan = InstrumentSavePlan(displayUpdate.has_value());
        TellSaveSteps(operation, plan);
        const TInstrumentResult result =
            InstrumentSave(operation.Work(), displayUpdate, [this](const TInstrumentResult& sofar) {
                if (sofar.DisplayUpdateDefaulted)
                    Advanced->SetDisplayUpdateText(QString::number(StartDisplayUpdate));
            });
        TOutcome outcome = SaveOutcome(result, operation, plan);
        if (result.DisplayUpdateDefaulted && result.PortOpened) {
            const QString defaulted =
                QStringLiteral("The display update was not 1 to 250 seconds: %1 seconds was "
                               "sent in its place.")
                    .arg(StartDisplayUpdate);
            outcome.Message = outcome.Message.isEmpty()
                                  ? defaulted
                                  : outcome.Message + QStringLiteral("\r\n\r\n") + defaulted;
        }
        outcome.Done = QStringLiteral("Saved the instrument polling details");
        return outcome;
    });
}

void TMainForm::ReadTrigger(QAbstractButton* clicked) {
    RunDeviceHandler(TBand::Trigger, clicked, QStringLiteral("Reading trigger levels"),
                     [this](TOperationBox& operation) {
                         const TTriggerResult result =
                             TriggerRead(operation.Work(), [&](const TTriggerResult& sofar) {
                                 operation.Publish();
                                 if (sofar.Stage == TTriggerStage::Nothing)
                                     Trigger->ShowCleared();
                                 else
                                     Trigger->ShowChannelNames();
                             });
                         operation.Publish();
                         Trigger->ShowSetting(result);
                         return ReadOutcome(result);
                     });
}

// The edits first show exactly the levels that are saved.
void TMainForm::SaveTrigger(QAbstractButton* clicked) {
    RunDeviceHandler(TBand::Trigger, clicked, QString(), [this](TOperationBox& operation) {
        const QList<TWriteStep> plan = TriggerSavePlan();
        TellSaveSteps(operation, plan);
        const TTriggerResult result =
            TriggerSave(operation.Work(), [this](const TTriggerResult& levels) {
                Trigger->ShowLevels(levels.AmberText, levels.RedText);
            });
        TOutcome outcome = SaveOutcome(result, operation, plan);
        outcome.Done = QStringLiteral("Saved the trigger levels");
        return outcome;
    });
}
