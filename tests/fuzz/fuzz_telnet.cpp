// The telnet side of a serial-device server: however the server's stream is cut into reads,
// the line's bytes and the answers come out the same; the answers are never more than one
// per command the server sent, with the line settings once; and the line's bytes, escaped
// for the wire, read back as they were.
#include "fuzzinput.h"
#include "telnetcodec.h"

namespace {
TTelnetCodec::TInput FeedInPieces(const QByteArray& stream, qsizetype cut, qsizetype cut2) {
    TTelnetCodec codec(9600);
    codec.Start();
    TTelnetCodec::TInput all;
    for (const QByteArray& piece :
         {stream.left(cut), stream.mid(cut, cut2 - cut), stream.mid(cut2)}) {
        const TTelnetCodec::TInput input = codec.Feed(piece);
        all.Data += input.Data;
        all.Reply += input.Reply;
    }
    return all;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput in(data, size);
    const bool binary = in.Number(1);
    const QByteArray line = in.Bytes(64);
    const int cutAt = in.Number(255);
    const int secondCutAt = in.Number(255);
    const QByteArray stream = in.Rest();

    const qsizetype cut = cutAt % (stream.size() + 1);
    const qsizetype cut2 = cut + secondCutAt % (stream.size() - cut + 1);
    const TTelnetCodec::TInput whole = FeedInPieces(stream, stream.size(), stream.size());
    const TTelnetCodec::TInput pieces = FeedInPieces(stream, cut, cut2);
    FUZZ_CHECK(whole.Data == pieces.Data && whole.Reply == pieces.Reply);
    constexpr qsizetype lineSettings = 52;
    FUZZ_CHECK(whole.Data.size() <= stream.size());
    FUZZ_CHECK(whole.Reply.size() <= stream.size() + lineSettings);

    TTelnetCodec codec(9600);
    codec.Start();
    if (binary) // both ways, as the server agrees
        codec.Feed(QByteArray("\xff\xfd\x00\xff\xfb\x00", 6));
    FUZZ_CHECK(codec.Feed(codec.Encode(line)).Data == line);
    return 0;
}
