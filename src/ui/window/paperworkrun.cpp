/*
 * Fills the host through which the paperwork reaches the window. RunOnKeptCopy goes through
 * RunDeviceHandler, while a background run takes the gate itself and must pair BeginBackgroundRun
 * with EndBackgroundRun.
 */
#include "ZoOrbilite.h"
#include "mainform.h"
#include "operationbox.h"
#include "operationgate.h"
#include "paperworkhost.h"

// The chosen box's paperwork runs as a device handler of every band, on a copy that keeps what
// it learns to itself.
TPaperworkHost TMainForm::PaperworkHost() {
    TPaperworkHost host;
    host.OperationRunning = [this] { return IsBusy(); };
    host.RunOnKeptCopy = [this](const QString& step, const QList<TWriteStep>& told,
                                const std::function<void(TZoOrbilite&)>& work) {
        // No button was clicked, so there is none to give the focus back to.
        RunDeviceHandler(TBand::Records, nullptr, step, [&](TOperationBox& operation) -> TOutcome {
            operation.KeepToItself();
            if (!told.isEmpty())
                TellSaveSteps(operation, told);
            work(operation.Work());
            return {};
        });
    };
    host.ShowRunningStep = [this](const QString& step) { Gate->ShowStep(step); };
    host.ShowMessage = [this](const QString& text) { ReportMessage(text); };
    host.ShowChosenPortAfresh = [this] { SelectPort(); };
    host.BeginBackgroundRun = [this](const QString& step) {
        // A refusal comes before anything is disabled, so the caller must not end a run that never
        // began.
        if (!Gate->Begin())
            return false;
        Gate->ShowStep(step);
        EnableReadSave(false);
        EnableFind(false);
        EnableAdvancedEdits(false);
        EnablePollEdits(false);
        EnableTriggerEdits(false);
        return true;
    };
    host.EndBackgroundRun = [this] {
        EnableTriggerEdits(true);
        EnablePollEdits(true);
        EnableAdvancedEdits(true);
        EnableFind(true);
        Gate->End();
        // Read and Save stay disabled while the gate is busy, so they wait for End. A close asked
        // for meanwhile comes last.
        EnableReadSave(true);
        Gate->CloseIfAsked();
    };
    return host;
}
