#include "advancedband.h"

#include "comport.h"
#include "messages.h"
#include "portentry.h"
#include "predicates.h"

QString IdentityEntryText(const TZoOrbilite& box) {
    const QString port = PortListName(box.Port->PortName());
    if (box.InstType == TypeOrbilite && IsFourDigits(box.Serial))
        return TypeLetter(box.InstType) + box.Serial + QStringLiteral(" : ") + port;
    return QStringLiteral("unset : ") + port;
}

namespace {
// The identity step of the advanced band: read or written, it ends the band when the
// Orbilite does not confirm it, and rewrites the port's list entry when it does.
bool IdentityStep(const TZoOrbilite& box, bool confirmed, TAdvancedResult& result) {
    if (!confirmed)
        return Fail(result, Msg::UnableToFind);
    result.IdentityDone = true;
    result.ListEntry = IdentityEntryText(box);
    return true;
}
} // namespace

TAdvancedResult IdentifyBox(TZoOrbilite& box) {
    TAdvancedResult result;
    RunOnPort(box, result, [&] { result.Ok = IdentityStep(box, box.ReadIdentity(), result); });
    return result;
}

TAdvancedResult AdvancedRead(TZoOrbilite& box) {
    TAdvancedResult result;
    RunOnPort(box, result, [&] {
        if (!IdentityStep(box, box.ReadIdentity(), result))
            return;
        result.PollRateDone = box.ReadPollRate();
        result.SustainDone = box.ReadHoldClear();
        result.Ok = true;
    });
    return result;
}

TAdvancedResult AdvancedSave(TZoOrbilite& box) {
    TAdvancedResult result;
    if (!AdvancedValuesValid(box)) {
        Fail(result, Msg::ValuesNotSet);
        return result;
    }
    RunOnPort(box, result, [&] {
        if (!IdentityStep(box, box.WriteIdentity(), result))
            return;
        result.PollRateDone = box.WritePollRate();
        result.SustainDone = box.WriteHoldClear();
        if (!result.SustainDone)
            Fail(result, Msg::HoldClearNotSaved);
        else if (!result.PollRateDone)
            Fail(result, Msg::PollRateNotSaved);
        else {
            result.Ok = true;
            result.Message = Msg::AdvancedSaved;
        }
    });
    return result;
}
