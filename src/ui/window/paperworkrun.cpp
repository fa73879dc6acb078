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
    return host;
}
