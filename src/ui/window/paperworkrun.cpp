#include "ZoOrbilite.h"
#include "mainform.h"
#include "operationbox.h"
#include "operationgate.h"

// The chosen box's paperwork runs as a device handler of every band, on a copy that keeps what
// it learns to itself.

bool TMainForm::OperationRunning() const {
    return IsBusy();
}

void TMainForm::RunOnKeptCopy(const QString& step, const QList<TWriteStep>& told,
                              const std::function<void(TZoOrbilite& box)>& work) {
    RunDeviceHandler(TBand::Records, nullptr, step, [&](TOperationBox& operation) -> TOutcome {
        operation.KeepToItself();
        if (!told.isEmpty())
            TellSaveSteps(operation, told);
        work(operation.Work());
        return {};
    });
}

void TMainForm::ShowRunningStep(const QString& step) {
    Gate->ShowStep(step);
}

void TMainForm::ShowMessage(const QString& text) {
    ReportMessage(text);
}

void TMainForm::ShowChosenPortAfresh() {
    SelectPort();
}
