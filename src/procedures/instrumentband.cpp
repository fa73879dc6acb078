/*
 * Reads and saves the instrument settings of a box, each as a run of steps inside RunOnPort that
 * stops at the first failure. Checks that need no device come before the port is used, and the
 * result records how far the run got.
 */
#include "instrumentband.h"
#include "orbiliterules.h"

#include "advancededits.h"
#include "messages.h"
#include "predicates.h"
#include "startvalues.h"

namespace {
void ShowPollString(const TZoOrbilite& box, TInstrumentResult& result) {
    // The row is the type's value less one, so a value of 0 gives -1, no row.
    result.TypeRow = int(box.PollInstType()) - 1;
    result.InstrumentSerial = box.PollInstSerial();
    result.Source = PollStringValid(box) ? ReadingSourceOf(box.PollString) : TReadingSource::None;
}

void DefaultDisplayUpdateIfUnusable(TZoOrbilite& box, const std::optional<QString>& typed,
                                    TInstrumentResult& result) {
    // A reference, so the default replaces the value in the box itself.
    quint8& display = box.ConnectedInst.DisplayUpdate;
    // Both parts must hold to keep the value: a period of 30 still goes back to the default when
    // the typed text is "abc".
    if (IsDisplayUpdateInRange(display) && (!typed || WholeNumberFromEditText(*typed)))
        return;
    display = StartDisplayUpdate;
    result.DisplayUpdateDefaulted = true;
}
} // namespace

TInstrumentResult InstrumentRead(TZoOrbilite& box) {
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
        result.Ok = true;
    });
    return result;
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
    RunOnPort(box, result, [&] {
        result.PollString = StepOf(box.WritePollString());
        if (result.PollString == TStep::Failed) {
            Fail(result, Msg::PollNotSaved);
            return;
        }
        // Reached only once the poll string is written, so a failure here leaves that part saved
        // and Ok false.
        result.DisplayUpdate = StepOf(box.WriteDisplayUpdate());
        if (result.DisplayUpdate == TStep::Failed) {
            Fail(result, Msg::DisplayUpdateNotConfirmed);
            return;
        }
        result.Ok = true;
    });
    return result;
}
