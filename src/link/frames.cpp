/*
 * Builds request and reply frames and checks reply payloads. Each request is returned with the
 * start its reply will have, so a matcher can be set up from the same call. ValidateReply and
 * EchoesRequest take a payload that begins at the command echo, with ":", the address and CR
 * already removed.
 */
#include "frames.h"

#include <algorithm>

namespace {
QByteArray Frame(const QString& body) {
    return "!" + body.toLatin1() + StrChecksum(body).toLatin1() + "\r";
}
} // namespace

TRequestFrame BuildBoxRequest(const QString& address, const QString& cmd, const QString& args) {
    return {Frame(address + cmd + args), ":" + address.toLatin1()};
}

TRequestFrame BuildPassThroughRequest(const QString& boxAddress, const QString& instAddress,
                                      const QString& cmd, const QString& args) {
    return {Frame(boxAddress + "#" + cmd + args), ":" + instAddress.toLatin1()};
}

// The 9 is the frame around the payload: ":", the five address characters, the two checksum
// digits and CR.
int ReplyPacketSize(int cmdLen, int echoLen, int replyLen) {
    constexpr int FrameOverhead = 1 + 5 + 2 + 1;
    return replyLen == 0 ? 0 : cmdLen + echoLen + replyLen + FrameOverhead;
}

void ValidateReply(const TByteArray& payload, int cmdLen, int echoLen, const QString& args,
                   TReplyResult& reply) {
    // An empty payload leaves reply untouched; any other clears ReplyValid first, so each early
    // return below means refused.
    if (payload.isEmpty())
        return;
    reply.Command = BytesToStr(payload.left(cmdLen));
    reply.ReplyValid = false;
    if (payload.size() < 3)
        return;
    const qsizetype n = payload.size();
    const quint8 checksum = HexPairValue(payload[n - 2], payload[n - 1]);
    // The checksum leaves out the first command character and its own two digits. With cmdLen 1,
    // echoLen 2 and an 8-byte payload, summed is bytes 1 to 5: two of echo, then three of data.
    const TByteArray summed = payload.mid(1, n - 3);
    if (BytesChecksum(summed) != checksum)
        return;
    if (echoLen > 0 && summed.left(echoLen) != args.toLatin1().left(echoLen))
        return;
    reply.Data = summed.mid(cmdLen - 1 + echoLen);
    reply.ReplyValid = true;
}

bool EchoesRequest(const TByteArray& payload, const QString& cmd, int echoLen,
                   const QString& args) {
    const QByteArray echo = cmd.toLatin1() + args.toLatin1().left(echoLen);
    return payload.startsWith(echo);
}

QByteArray BuildReplyFrame(const QString& replyAddress, const QByteArray& body) {
    // Drops the first command character, to match the sum ValidateReply takes.
    const QByteArray summed = body.mid(1);
    return ":" + replyAddress.toLatin1() + body + HexByte(BytesChecksum(summed)).toLatin1() + "\r";
}

bool IsFrameText(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= u' ' && c <= u'~' && c != u'!' && c != u':'; });
}
