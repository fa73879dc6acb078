#include "ZoOrbilite.h"
#include "advancedband.h"
#include "advancedpanel.h"
#include "answerwatch.h"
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

#include <QTimer>

// The bands' Read and Save: each runs as a device handler on a copy of the box taken when it
// starts, its band showing what the Orbilite told. Before a band shows part of a result, the
// copy publishes what it got into the window's box.

namespace {
TMainForm::TOutcome ReadOutcome(const TBandResult& result) {
    return {result.Quiet ? QString() : result.Message, result.Ok};
}

TMainForm::TOutcome SaveOutcome(const TBandResult& result, const TOperationBox& operation,
                                const QList<TWriteStep>& plan) {
    return {SaveOutcomeText(result, {.Planned = plan, .Written = operation.Written()}), result.Ok};
}

// A paragraph more for the message box, when there is one to add.
void AppendLine(QString& message, const QString& more) {
    if (!more.isEmpty())
        message = message.isEmpty() ? more : message + QStringLiteral("\r\n\r\n") + more;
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

// The caption counts the requests of a Read as they end, so a box that answers slowly, or not
// at all, shows where the read is.
void TMainForm::TellReadSteps(TOperationBox& operation, const QString& step,
                              const std::function<int(const TZoOrbilite&)>& total) {
    TZoOrbilite& work = operation.Work();
    Gate->ShowStep(CountedStepText(step, 0, total(work)));
    auto* watch = new TAnswerWatch(work); // ends with the operation's copy
    // Counted once the box has taken in the reply: the instrument's flags tell how many
    // description blocks follow.
    connect(watch, &TAnswerWatch::RequestEnded, this, [this, watch, step, total, &work](int ended) {
        QTimer::singleShot(0, watch, [this, step, total, ended, &work] {
            Gate->ShowStep(CountedStepText(step, ended, total(work)));
        });
    });
}

void TMainForm::ReadAdvanced(QAbstractButton* clicked) {
    const QString step = QStringLiteral("Reading Orbilite settings");
    RunDeviceHandler(TBand::Advanced, clicked, step, [this, step](TOperationBox& operation) {
        TellReadSteps(operation, step, [](const TZoOrbilite&) { return AdvancedReadRequests; });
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
            if (result.Sustain == TStep::Done) {
                const THoldClear saved{operation.Work().HoldTime, operation.Work().ClearTime};
                AppendLine(outcome.Message,
                           ClearTimeChangeText(Advanced->ReadHoldClear(), saved.Clear));
                Advanced->SustainSaved(saved);
            }
            if (change && result.Identity == TStep::Done)
                AppendLine(outcome.Message, IdentityChangedText(*change));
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
    const QString step = QStringLiteral("Reading trigger levels");
    RunDeviceHandler(TBand::Trigger, clicked, step, [this, step](TOperationBox& operation) {
        TellReadSteps(operation, step, TriggerReadRequests);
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
