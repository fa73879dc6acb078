#include "instrumentband.h"

#include "messages.h"
#include "predicates.h"
#include "startvalues.h"

namespace {

void ShowPollString(const TZoOrbilite& box, TInstrumentResult& result) {
    result.PollStringRead = true;
    result.TypeRow = int(box.PollInstType()) - 1;
    result.InstrumentSerial = box.PollInstSerial();
    result.Source = PollStringValid(box) ? ReadingSourceOf(box.PollString) : TReadingSource::None;
}
} // namespace

TInstrumentResult InstrumentRead(TZoOrbilite& box) {
    TInstrumentResult result;
    if (!HasBoxIdentity(box)) {
        Fail(result, Msg::NoOrbilite);
        return result;
    }
    RunOnPort(box, result, [&] {
        if (!box.ReadPollString()) {
            Fail(result, Msg::PollNotRead);
            return;
        }
        ShowPollString(box, result);
        result.Ok = true;
    });
    return result;
}

TInstrumentResult InstrumentSave(TZoOrbilite& box) {
    TInstrumentResult result;
    quint8& display = box.ConnectedInst.DisplayUpdate;
    if (!IsDisplayUpdateInRange(display)) {
        display = StartDisplayUpdate;
        result.DisplayUpdateDefaulted = true;
    }
    if (!HasBoxIdentity(box)) {
        Fail(result, Msg::NoOrbilite);
        return result;
    }
    if (!PollStringValid(box)) {
        Fail(result, Msg::PollNotValid);
        return result;
    }
    RunOnPort(box, result, [&] {
        if (!box.WritePollString()) {
            Fail(result, Msg::PollNotSaved);
            return;
        }
        if (!box.WriteDisplayUpdate()) {
            Fail(result, Msg::DisplayUpdateNotConfirmed);
            return;
        }
        result.Ok = true;
    });
    return result;
}
