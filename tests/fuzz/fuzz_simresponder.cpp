// The simulated Orbilite's side of the line: any bytes in any pieces. Every reply is one whole
// frame, and an unfinished line never holds more than a few kilobytes.
#include "fuzzinput.h"
#include "responder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput in(data, size);
    TSimState state;
    TSimResponder responder(state);
    while (!in.Empty()) {
        for (const QByteArray& reply : responder.Feed(in.Bytes(255))) {
            FUZZ_CHECK(reply.startsWith(':') && reply.endsWith('\r'));
            FUZZ_CHECK(reply.count('\r') == 1);
        }
        FUZZ_CHECK(responder.PendingBytes() <= 4096);
    }
    return 0;
}
