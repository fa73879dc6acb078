/*
 * Reads and writes the identity, the two number pairs and the poll string of the box, with the
 * model fields as source and target. Each method sends one command through BoxCommand or
 * BoxCommandAny and accepts the reply by its echoed command and its data length. Reads change the
 * fields only after acceptance; write results go through Confirmed, which emits the signals.
 */
#include "ZoOrbilite.h"
#include "orbiliterules.h"

namespace {
constexpr int IdentityLen = 8;
constexpr int PairLen = 8;

// A reply of open length: the right echo and at most maxLen data characters. An empty
// payload counts only when the reply that carried it passed validation; a reply that failed
// its checksum also leaves the payload empty.
bool AcceptedOpen(const TReplyResult& reply, const QString& cmd, int maxLen) {
    return reply.ReplyValid && reply.Command == cmd && reply.Data.size() <= maxLen;
}

// Needs no ReplyValid test for a length above zero, because a reply that failed its checksum
// carries no data.
bool AcceptedFixed(const TReplyResult& reply, const QString& cmd, int len) {
    return reply.Command == cmd && reply.Data.size() == len;
}

bool IsWireNumber(int value) {
    return value >= 0 && value <= WireMax;
}

bool ReadPair(TZoOrbilite& box, const QString& cmd, quint16& first, quint16& second) {
    TReplyResult reply;
    box.BoxCommand(cmd, PairLen, {}, 0, reply);
    if (!AcceptedFixed(reply, cmd, PairLen))
        return false;
    int a = 0;
    int b = 0;
    // The parser takes signs, so "-001" arrives as -1; without the range check the cast below
    // would turn it into 65535.
    if (!ParseFourDigitPair(BytesToStr(reply.Data), a, b) || !IsWireNumber(a) || !IsWireNumber(b))
        return false;
    // Both values are stored only now, so a failed read leaves both fields as they were.
    first = quint16(a);
    second = quint16(b);
    return true;
}

bool WritePair(TZoOrbilite& box, const QString& cmd, quint16 first, quint16 second) {
    if (!IsWireNumber(first) || !IsWireNumber(second))
        return false;
    TReplyResult reply;
    box.BoxCommand(cmd, PairLen, FourDigitPair(first, second), 0, reply);
    return AcceptedFixed(reply, cmd, PairLen);
}
} // namespace

bool TZoOrbilite::ReadIdentity() {
    TReplyResult reply;
    BoxCommandAny(QStringLiteral("Q"), 0, {}, 0, reply);
    if (!AcceptedOpen(reply, QStringLiteral("Q"), IdentityLen))
        return false;
    const QString identity = BytesToStr(reply.Data);
    // "V1234ABC" gives TypeOrbilite, serial 1234 and suffix ABC. A valid empty reply is accepted
    // too and leaves TypeNone with an empty serial and suffix, after which InstRequest sends
    // nothing.
    InstType = identity.startsWith(u'V') ? TypeOrbilite : TypeNone;
    const QString serial = identity.mid(1, 4);
    Serial = IsFourDigits(serial) ? serial : QString();
    Suffix = identity.mid(5, 3);
    return true;
}

bool TZoOrbilite::WriteIdentity() {
    // An incomplete identity is refused before Confirmed, so no signal is emitted.
    if (InstType != TypeOrbilite || !IsFourDigits(Serial) || Suffix.size() != 3)
        return false;
    TReplyResult reply;
    BoxCommandAny(QStringLiteral("S"), IdentityLen, QStringLiteral("V") + Serial + Suffix, 0,
                  reply);
    return Confirmed(AcceptedFixed(reply, QStringLiteral("S"), IdentityLen),
                     TDeviceWrite::Identity);
}

bool TZoOrbilite::ReadHoldClear() {
    return ReadPair(*this, QStringLiteral("yH"), HoldTime, ClearTime);
}

bool TZoOrbilite::WriteHoldClear() {
    // A pair that WritePair refuses as out of range still passes through Confirmed, so WriteEnded
    // reports the failure.
    return Confirmed(WritePair(*this, QStringLiteral("YH"), HoldTime, ClearTime),
                     TDeviceWrite::HoldClear);
}

bool TZoOrbilite::ReadPollRate() {
    return ReadPair(*this, QStringLiteral("yR"), PollRate, PollAux);
}

bool TZoOrbilite::WritePollRate() {
    return Confirmed(WritePair(*this, QStringLiteral("YR"), PollRate, PollAux),
                     TDeviceWrite::PollRate);
}

bool TZoOrbilite::ReadPollString() {
    TReplyResult reply;
    // An empty poll string is a valid answer, but it has no data to end Retry, so it takes all
    // five attempts.
    BoxCommand(QStringLiteral("yI"), 0, {}, 0, reply);
    if (!AcceptedOpen(reply, QStringLiteral("yI"), PollStringMaxLength))
        return false;
    PollString = BytesToStr(reply.Data);
    return true;
}

bool TZoOrbilite::WritePollString() {
    TReplyResult reply;
    BoxCommand(QStringLiteral("YI"), int(PollString.size()), PollString, 0, reply);
    return Confirmed(AcceptedOpen(reply, QStringLiteral("YI"), PollStringMaxLength),
                     TDeviceWrite::PollString);
}
