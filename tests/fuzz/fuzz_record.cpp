// A record file from any bytes: one that is read writes and reads again to the same record,
// and a restore of it lets only texts that can go into a frame pass; one that is refused
// says why.
#include "boxrecord.h"
#include "frames.h"
#include "fuzzinput.h"
#include "writekinds.h"

namespace {
// Every write a restore can make, so that each value passes the rules or is refused.
QList<TWriteStep> EveryWrite() {
    using W = TDeviceWrite;
    QList<TWriteStep> steps{{W::PollRate}, {W::HoldClear}, {W::PollString}};
    for (int k = 1; k <= 8; ++k)
        steps.append({W::Pair, k});
    for (int s = 1; s <= 16; ++s)
        steps.append({W::Script, s});
    steps.append({W::Identity});
    return steps;
}

bool IsByteText(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput in(data, size);
    const TRecordParse parse = ParseRecord(in.Rest());
    if (!parse.Record) {
        FUZZ_CHECK(!parse.Error.isEmpty());
        return 0;
    }
    const TBoxRecord& record = *parse.Record;
    FUZZ_CHECK(RecordProblem(record).isEmpty());
    FUZZ_CHECK(IsByteText(record.Suffix) && IsByteText(record.PollString) &&
               record.Suffix.size() <= 3 && record.PollString.size() <= 16);
    for (const QString& script : record.Scripts)
        FUZZ_CHECK(IsByteText(script) && script.size() == 8);
    for (const TWriteStep& step : EveryWrite()) {
        if (!RestoreProblem(record, {step}).isEmpty())
            continue;
        if (step.Write == TDeviceWrite::Identity)
            FUZZ_CHECK(IsFrameText(record.Suffix));
        else if (step.Write == TDeviceWrite::PollString)
            FUZZ_CHECK(IsFrameText(record.PollString.mid(1)));
        else if (step.Write == TDeviceWrite::Script)
            FUZZ_CHECK(IsFrameText(record.Scripts[size_t(step.Number - 1)]));
    }
    const TRecordParse again = ParseRecord(RecordToFileText(record));
    FUZZ_CHECK(again.Record && *again.Record == record);
    return 0;
}
