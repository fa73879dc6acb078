#include "saveplan.h"

#include "ZoOrbilite.h"

bool WriteBoxStep(TZoOrbilite& box, const TWriteStep& step) {
    switch (step.Write) {
    case TDeviceWrite::Identity:
        return box.WriteIdentity();
    case TDeviceWrite::PollRate:
        return box.WritePollRate();
    case TDeviceWrite::HoldClear:
        return box.WriteHoldClear();
    case TDeviceWrite::PollString:
        return box.WritePollString();
    case TDeviceWrite::DisplayUpdate:
        return box.WriteDisplayUpdate();
    case TDeviceWrite::Pair:
        return !box.CheckLineLost() && box.WriteScaleOffset(step.Number);
    case TDeviceWrite::Script:
        return !box.CheckLineLost() && box.WriteScript(step.Number);
    }
    return false;
}

bool EndsRun(const QList<TWriteStep>& plan, qsizetype index) {
    return index + 1 >= plan.size() || plan[index + 1].Write != plan[index].Write;
}
