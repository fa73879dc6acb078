/*
 * Runs the advanced band's device work: identify, read all, or save all. Each procedure hands its
 * steps to RunOnPort, which opens and closes the port and turns port errors into the result's
 * message. The identity step comes first and decides whether the steps for poll rate and
 * hold/clear time run at all.
 */
#include "advancedband.h"
#include "orbiliterules.h"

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
bool IdentityStep(const TZoOrbilite& box, bool confirmed, TAdvancedResult& result,
                  const TAdvancedProgress& progress) {
    result.Identity = StepOf(confirmed);
    if (confirmed)
        result.ListEntry = IdentityEntryText(box);
    else
        Fail(result, Msg::UnableToFind);
    // Reported on failure as well, after result is filled in, so a front end hears either outcome.
    Report(progress, result);
    return confirmed;
}
} // namespace

TAdvancedResult IdentifyBox(TZoOrbilite& box) {
    TAdvancedResult result;
    RunOnPort(box, result, [&] { result.Ok = IdentityStep(box, box.ReadIdentity(), result, {}); });
    return result;
}

TAdvancedResult AdvancedRead(TZoOrbilite& box, const TAdvancedProgress& progress) {
    TAdvancedResult result;
    RunOnPort(box, result, [&] {
        // This return leaves only the lambda: RunOnPort still runs its hang-up check and its port
        // handling.
        if (!IdentityStep(box, box.ReadIdentity(), result, progress))
            return;
        result.PollRate = StepOf(box.ReadPollRate());
        result.Sustain = StepOf(box.ReadHoldClear());
        // A confirmed identity is enough for Ok; a failed read after it shows only in its own
        // step.
        result.Ok = true;
    });
    return result;
}

TAdvancedResult AdvancedSave(TZoOrbilite& box, const TAdvancedProgress& progress) {
    TAdvancedResult result;
    // Tested before the port is touched: on refusal the steps stay NotReached and PortOpened stays
    // false.
    if (!AdvancedValuesValid(box)) {
        Fail(result, Msg::ValuesNotSet);
        return result;
    }
    RunOnPort(box, result, [&] {
        if (!IdentityStep(box, box.WriteIdentity(), result, progress))
            return;
        result.PollRate = StepOf(box.WritePollRate());
        result.Sustain = StepOf(box.WriteHoldClear());
        // Both writes have run by now. There is one message, so when both failed hold/clear is the
        // one named.
        if (result.Sustain == TStep::Failed)
            Fail(result, Msg::HoldClearNotSaved);
        else if (result.PollRate == TStep::Failed)
            Fail(result, Msg::PollRateNotSaved);
        else {
            result.Ok = true;
            result.Message = Msg::AdvancedSaved;
        }
    });
    return result;
}
