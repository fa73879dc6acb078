// The Orbilite's read commands against a box whose every reply carries arbitrary data in a
// well-formed frame: identity, settings, poll string, instrument flags, channel descriptions
// and their numbers, scale/offset pairs and alarm scripts, and the trigger levels recovered
// from them. Nothing may crash, and recovered levels must be valid ones.
#include "../device/boxfixture.h"
#include "fuzzinput.h"
#include "levels.h"

#include <QCoreApplication>

namespace {
struct TRequest {
    bool PassThrough = false;
    QByteArray Command;
    QByteArray Args;
    int DataLength = -1; // fixed reply data length; -1 up to the CR
};

// What a request frame asks: "!", address, "#" for the instrument, command, arguments,
// checksum, CR. Commands of the box are two characters when they start with one of yYcCaA.
TRequest Parse(const QByteArray& frame) {
    TRequest r;
    r.PassThrough = frame.size() > 6 && frame[6] == '#';
    const qsizetype at = r.PassThrough ? 7 : 6;
    const char first = at < frame.size() ? frame[at] : '\0';
    const int length = !r.PassThrough && QByteArray("yYcCaA").contains(first) ? 2 : 1;
    r.Command = frame.mid(at, length);
    r.Args = frame.mid(at + length, qMax<qsizetype>(frame.size() - at - length - 3, 0));
    if (r.Command == "yH" || r.Command == "yR")
        r.DataLength = 8;
    else if (r.PassThrough && r.Command == "F")
        r.DataLength = 36;
    else if (r.PassThrough && r.Command == "a")
        r.DataLength = 64;
    return r;
}

// Any request is answered by the next piece of input in a well-formed frame: mostly data of
// the length the request asks for with the arguments echoed, sometimes any bytes. At the end
// of the input the line fails, which ends the run at once instead of waiting out every retry.
void Answer(TBoxOnCannedLine& line, TFuzzInput& in) {
    line.Line.Answer = [&in](const QByteArray& frame) -> QByteArray {
        if (in.Empty())
            throw EPortError("input used up");
        const TRequest request = Parse(frame);
        const bool shaped = in.Number(7) != 0;
        QByteArray body = request.Command;
        if (shaped && request.DataLength >= 0)
            body += request.Args + in.Fixed(request.DataLength);
        else if (shaped)
            body += in.Bytes(40).replace('\r', ' ');
        else
            body += request.Args.left(in.Number(int(request.Args.size()))) + in.Bytes(80);
        // The box answers from the address it was asked at; the instrument from its own.
        const QString from =
            request.PassThrough ? QStringLiteral("T0042") : QString::fromLatin1(frame.mid(1, 5));
        return BuildReplyFrame(from, body);
    };
}

void ReadEverything(TZoOrbilite& box) {
    box.ReadIdentity();
    box.Serial = QStringLiteral("1234");
    box.InstType = TypeOrbilite;
    box.ReadHoldClear();
    box.ReadPollRate();
    box.ReadPollString();
    box.PollString = QStringLiteral("!T004210170");
    box.ResetChannels();
    box.ResetScripts();
    box.ReadInstFlags();
    box.ReadChannelInfo();
    box.ReadScaleOffsets(4);
    box.ReadScripts(4);
    if (box.ChannelFromScripts() && box.LevelsFromScripts() && box.ScaleOffsetsMatch(4)) {
        FUZZ_CHECK(box.AmberLevel >= 0 && box.AmberLevel <= box.RedLevel);
        FUZZ_CHECK(box.RedLevel <= 65535);
        const int decimals = box.Channel(box.AlarmChannel).Decimals;
        FUZZ_CHECK(TextToLevel(LevelToText(box.RedLevel, decimals), decimals) == box.RedLevel);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    // Every unanswered request waits out its ticks and retries: on the real clock even a 1 ms
    // tick costs a tenth of a second an input.
    SetTickMilliseconds(1);
    SetVirtualTickClock(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput in(data, size);
    TBoxOnCannedLine line;
    Answer(line, in);
    try {
        ReadEverything(line.Box);
    } catch (const EPortError&) {
    }
    return 0;
}
