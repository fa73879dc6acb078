/*
 * Runs the identity, poll rate and hold/clear requests of the advanced band inside RunOnPort,
 * which opens the port and turns port errors into the result's message. Reading and saving share
 * IdentityStep, so an unconfirmed identity stops both in the same way. Ok starts false and is set
 * only after the steps it depends on, so an early return from a device part leaves the result a
 * failure.
 */
#include "advancedband.h"
#include "orbiliterules.h"

#include "comport.h"
#include "messages.h"
#include "portentry.h"
#include "predicates.h"
#include "saveplan.h"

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
    // Comes after the list entry or the failure message is set, so the callback sees the whole
    // outcome of the step.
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
        if (!IdentityStep(box, box.ReadIdentity(), result, progress))
            return;
        // These two do not decide Ok: an unconfirmed poll rate leaves PollRate at Failed while the
        // read still ends with Ok true and no message. RunOnPort takes Ok back afterwards if a
        // request was lost to a hang-up.
        result.PollRate = StepOf(box.ReadPollRate());
        result.Sustain = StepOf(box.ReadHoldClear());
        result.Ok = true;
    });
    return result;
}

QList<TWriteStep> AdvancedSavePlan() {
    return {{TDeviceWrite::Identity}, {TDeviceWrite::PollRate}, {TDeviceWrite::HoldClear}};
}

TAdvancedResult AdvancedSave(TZoOrbilite& box, const TAdvancedProgress& progress) {
    TAdvancedResult result;
    // Checked before the port is touched: with invalid values PortOpened stays false and all three
    // steps stay NotReached.
    if (!AdvancedValuesValid(box)) {
        Fail(result, Msg::ValuesNotSet);
        return result;
    }
    const QList<TWriteStep> plan = AdvancedSavePlan();
    RunOnPort(box, result, [&] {
        // Of two failures the hold/clear time's, the later, gives the message.
        const bool walked = WalkSavePlan(box, plan, [&](qsizetype i, bool confirmed) {
            switch (plan[i].Write) {
            case TDeviceWrite::Identity:
                return IdentityStep(box, confirmed, result, progress);
            case TDeviceWrite::PollRate:
                result.PollRate = StepOf(confirmed);
                if (!confirmed)
                    Fail(result, Msg::PollRateNotSaved);
                // True even when the write failed, so that hold/clear is still tried. The Failed
                // step is what keeps Ok false after the walk.
                return true;
            case TDeviceWrite::HoldClear:
                result.Sustain = StepOf(confirmed);
                if (!confirmed)
                    Fail(result, Msg::HoldClearNotSaved);
                return true;
            default:
                return false; // no other write is in the plan
            }
        });
        if (walked && result.PollRate == TStep::Done && result.Sustain == TStep::Done) {
            result.Ok = true;
            result.Message = Msg::AdvancedSaved;
        }
    });
    return result;
}
