// A record file from any bytes: one that is read writes and reads again to the same record,
// and holds only texts that can go into a frame; one that is refused says why.
#include "boxrecord.h"
#include "frames.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput in(data, size);
    const TRecordParse parse = ParseRecord(in.Rest());
    if (!parse.Record) {
        FUZZ_CHECK(!parse.Error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(RecordProblem(*parse.Record).isEmpty());
    FUZZ_CHECK(IsFrameText(parse.Record->Suffix) && IsFrameText(parse.Record->PollString.mid(1)));
    for (const QString& script : parse.Record->Scripts)
        FUZZ_CHECK(IsFrameText(script));
    const TRecordParse again = ParseRecord(RecordToFileText(*parse.Record));
    FUZZ_CHECK(again.Record && *again.Record == *parse.Record);
    return 0;
}
