// Reply validation and the identity answer as they come off the line, from any bytes: a
// reply that passes gives data that lies inside it, and a reply built by the device's own
// rules passes.
#include "discovery.h"
#include "frames.h"
#include "fuzzinput.h"
#include "portentry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput in(data, size);
    const int cmdLen = 1 + in.Number(1);
    const int echoLen = in.Number(6);
    const QString args = in.Text(16);
    const QByteArray payload = in.Rest();

    TReplyResult reply;
    ValidateReply(payload, cmdLen, echoLen, args, reply);
    FUZZ_CHECK(reply.Command.size() <= cmdLen);
    FUZZ_CHECK(reply.Data.size() <= qMax<qsizetype>(payload.size() - 3, 0));
    if (!reply.Data.isEmpty())
        FUZZ_CHECK(payload.contains(reply.Data));

    // The same bytes as an identity answer, and what the find list makes of it.
    const QString answer = QString::fromLatin1(payload);
    const QString address = AddressFromIdentityAnswer(answer);
    FUZZ_CHECK(address.isEmpty() || address.size() == 5);
    const QString entry = PortEntryText({QStringLiteral("COM3"), 9600, true, address});
    FUZZ_CHECK(entry.endsWith(QStringLiteral("COM 3")));

    // A reply made by the rules is taken, data unchanged.
    // Only one-character commands ask for an echo.
    if (payload.size() >= cmdLen) {
        const int echo = cmdLen == 1 ? qMin<int>(echoLen, args.size()) : 0;
        const QByteArray body = payload.left(cmdLen) + args.left(echo).toLatin1() + payload;
        const QByteArray frame = BuildReplyFrame(QStringLiteral("V1234"), body);
        TReplyResult built;
        ValidateReply(frame.mid(6, frame.size() - 7), cmdLen, echo, args, built);
        FUZZ_CHECK(built.Data == payload);
    }
    return 0;
}
