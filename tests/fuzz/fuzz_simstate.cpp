// The simulator's state file from any bytes: a file that loads saves and loads again to the
// same state; one that does not leaves a one-line message.
#include "fuzzinput.h"
#include "simstatejson.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput in(data, size);
    const QJsonDocument document = QJsonDocument::fromJson(in.Rest());
    if (!document.isObject())
        return 0;
    TSimState state;
    QString error;
    if (!SimStateFromJson(document.object(), state, error)) {
        FUZZ_CHECK(!error.isEmpty() && !error.contains(u'\n'));
        return 0;
    }
    const QJsonObject saved = SimStateToJson(state);
    TSimState again;
    FUZZ_CHECK(SimStateFromJson(saved, again, error));
    FUZZ_CHECK(SimStateToJson(again) == saved);
    return 0;
}
