// The packet matcher's rules over any configuration and any received characters, fed in
// pieces: a packet delivered must lie within what was received and honour the configuration.
#include "fuzzinput.h"
#include "packetscanner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput in(data, size);
    TScannerConfig config;
    config.StartString = in.Bytes(8);
    config.EndCond = TEndCond(in.Number(2));
    config.EndString = in.Bytes(8);
    config.PacketSize = in.Number(100);
    config.IncludeStrings = in.Number(1);
    config.IgnoreCase = in.Number(1);
    const QByteArray refused = in.Bytes(4); // a filter that drops packets beginning with it
    if (!refused.isEmpty())
        config.Accepts = [refused](const QByteArray& packet) {
            return !packet.startsWith(refused);
        };
    TPacketScanner scanner(config);
    qsizetype received = 0;
    while (!in.Empty()) {
        const QByteArray piece = in.Bytes(64);
        received += piece.size();
        if (const std::optional<QByteArray> packet = scanner.Feed(piece)) {
            FUZZ_CHECK(packet->size() <= received);
            FUZZ_CHECK(!config.Accepts || config.Accepts(*packet));
            if (config.EndCond == TEndCond::PacketSize && config.PacketSize > 0 &&
                config.IncludeStrings)
                FUZZ_CHECK(packet->size() == config.PacketSize);
        }
        if (in.Number(15) == 0)
            scanner.Reset();
    }
    return 0;
}
