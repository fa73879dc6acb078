/*
 * Runs the instrument band's Read and Save, noting in one TInstrumentResult how far each got. Both
 * refuse a box without an identity before RunOnPort is called, and Save also an invalid poll
 * string. The values themselves live in the box: Read fills it, and Save writes from it in the
 * order InstrumentSavePlan gives.
 */
#include "instrumentband.h"
#include "orbiliterules.h"

#include "advancededits.h"
#include "messages.h"
#include "predicates.h"
#include "saveplan.h"
#include "startvalues.h"

namespace {
void ShowPollString(const TZoOrbilite& box, TInstrumentResult& result) {
    // The box's types count from 1 and the rows from 0, so a type of 0 becomes -1, the row for
    // none.
    result.TypeRow = int(box.PollInstType()) - 1;
    result.InstrumentSerial = box.PollInstSerial();
    result.Source = PollStringValid(box) ? ReadingSourceOf(box.PollString) : TReadingSource::None;
}

void DefaultDisplayUpdateIfUnusable(TZoOrbilite& box, const std::optional<QString>& typed,
                                    TInstrumentResult& result) {
    quint8& display = box.ConnectedInst.DisplayUpdate;
    // A usable number in the box is not enough: with 20 there and the text "abc", the period still
    // goes back to StartDisplayUpdate.
    if (!typed || (IsDisplayUpdateInRange(display) && WholeNumberFromEditText(*typed)))
        return;
    display = StartDisplayUpdate;
    result.DisplayUpdateDefaulted = true;
}
} // namespace

TInstrumentResult InstrumentRead(TZoOrbilite& box, TDisplayUpdateRead displayUpdate) {
    TInstrumentResult result;
    if (!HasBoxIdentity(box)) {
        Fail(result, Msg::NoOrbilite);
        return result;
    }
    RunOnPort(box, result, [&] {
        result.PollString = StepOf(box.ReadPollString());
        if (result.PollString == TStep::Failed) {
            Fail(result, Msg::PollNotRead);
            return;
        }
        ShowPollString(box, result);
        // An invalid poll string is no failure of the Read: the display update stays NotReached
        // and Ok is still set.
        if (displayUpdate == TDisplayUpdateRead::Read && PollStringValid(box)) {
            result.DisplayUpdate = StepOf(box.ReadDisplayUpdate());
            if (result.DisplayUpdate == TStep::Failed) {
                Fail(result, Msg::DisplayUpdateNotRead);
                return;
            }
        }
        result.Ok = true;
    });
    return result;
}

std::optional<QString> DisplayUpdateToSave(TOrigin origin, const QString& editText) {
    // Typed text goes on unjudged, since InstrumentSave replaces an unusable period. A period of 0
    // that was read gives none instead, so a Save does not put a default in its place.
    if (origin == TOrigin::Typed)
        return editText;
    const std::optional<int> read = WholeNumberFromEditText(editText);
    if (origin == TOrigin::Read && read && IsDisplayUpdateInRange(*read))
        return editText;
    return std::nullopt;
}

QList<TWriteStep> InstrumentSavePlan(bool withDisplayUpdate) {
    if (!withDisplayUpdate)
        return {{TDeviceWrite::PollString}};
    return {{TDeviceWrite::PollString}, {TDeviceWrite::DisplayUpdate}};
}

TInstrumentResult InstrumentSave(TZoOrbilite& box, const std::optional<QString>& displayUpdateText,
                                 const TInstrumentProgress& progress) {
    TInstrumentResult result;
    DefaultDisplayUpdateIfUnusable(box, displayUpdateText, result);
    Report(progress, result);
    if (!HasBoxIdentity(box)) {
        Fail(result, Msg::NoOrbilite);
        return result;
    }
    if (!PollStringValid(box)) {
        Fail(result, Msg::PollNotValid);
        return result;
    }
    const QList<TWriteStep> plan = InstrumentSavePlan(displayUpdateText.has_value());
    RunOnPort(box, result, [&] {
        result.Ok = WalkSavePlan(box, plan, [&](qsizetype i, bool confirmed) {
            // The step is told by its kind, not its position, so the plan may have one write or
            // two. Fail runs only for a write that was not confirmed.
            if (plan[i].Write == TDeviceWrite::PollString) {
                result.PollString = StepOf(confirmed);
                return confirmed || Fail(result, Msg::PollNotSaved);
            }
            result.DisplayUpdate = StepOf(confirmed);
            return confirmed || Fail(result, Msg::DisplayUpdateNotConfirmed);
        });
    });
    return result;
}
