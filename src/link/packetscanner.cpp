/*
 * Cuts complete packets out of a growing buffer of received characters. Feed appends the new
 * characters and takes out at most one packet; the loop behind it finds a candidate, asks the
 * configuration whether to accept it, and drops a refused one before looking further. A packet
 * that is still incomplete stays buffered from its start string on, so it may arrive in pieces of
 * any size.
 */
#include "packetscanner.h"

namespace {
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
} // namespace

TMatchPattern::TMatchPattern(const QByteArray& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "\?" becomes a literal question mark. A backslash that ends the text has nothing to
        // escape and stands for itself.
        if (text[i] == '\\' && i + 1 < text.size())
            Chars.append({text[++i], false});
        else
            Chars.append({text[i], text[i] == '?'});
    }
}

bool TMatchPattern::MatchesAt(const QByteArray& data, qsizetype pos, bool ignoreCase) const {
    if (pos < 0 || pos + Chars.size() > data.size())
        return false;
    for (qsizetype i = 0; i < Chars.size(); ++i) {
        const TPatternChar& p = Chars[i];
        if (p.Any)
            continue;
        const char c = data[pos + i];
        if (ignoreCase ? Upper(c) != Upper(p.Ch) : c != p.Ch)
            return false;
    }
    return true;
}

qsizetype TMatchPattern::FindIn(const QByteArray& data, qsizetype from, bool ignoreCase) const {
    for (qsizetype pos = from; pos + Chars.size() <= data.size(); ++pos)
        if (MatchesAt(data, pos, ignoreCase))
            return pos;
    return -1;
}

TPacketScanner::TPacketScanner(const TScannerConfig& config)
    : Config(config), Start(config.StartString), End(config.EndString) {}

std::optional<QByteArray> TPacketScanner::Feed(const QByteArray& bytes) {
    Buffer.append(bytes);
    return TakePacket();
}

std::optional<QByteArray> TPacketScanner::TakePacket() {
    for (;;) {
        TSpan span;
        std::optional<QByteArray> packet = NextPacket(span);
        if (!packet)
            return packet;
        const bool accepted = !Config.Accepts || Config.Accepts(*packet);
        Buffer.remove(0, accepted ? span.End : span.RefusedEnd);
        if (accepted)
            return packet;
    }
}

std::optional<QByteArray> TPacketScanner::NextPacket(TSpan& span) {
    const qsizetype start = Start.FindIn(Buffer, 0, Config.IgnoreCase);
    if (start < 0) {
        // Keep only what could still become the beginning of the start string.
        const qsizetype keep = qMax<qsizetype>(0, Start.Length() - 1);
        if (Buffer.size() > keep)
            Buffer = Buffer.right(keep);
        return std::nullopt;
    }
    const qsizetype bodyFrom = start + Start.Length();
    qsizetype packetEnd = -1; // one past the packet's last character
    bool endedOnString = false;
    switch (Config.EndCond) {
    case TEndCond::None:
        packetEnd = bodyFrom;
        break;
    case TEndCond::PacketSize:
        // The size counts from the start string's first character, not from the body.
        if (Buffer.size() - start >= Config.PacketSize)
            packetEnd = start + Config.PacketSize;
        break;
    case TEndCond::String: {
        const qsizetype at = End.FindIn(Buffer, bodyFrom, Config.IgnoreCase);
        if (at >= 0) {
            packetEnd = at + End.Length();
            endedOnString = true;
        }
        break;
    }
    }
    if (packetEnd < 0) {
        Buffer.remove(0, start);
        return std::nullopt;
    }
    span.End = packetEnd;
    // A packet size shorter than the start string ends the packet inside it; a refusal still drops
    // the whole start string.
    span.RefusedEnd = qMax(packetEnd, bodyFrom);
    if (End.Length() > 0 && !endedOnString) {
        // The search stops short of the packet's last character. With a one-character start at 0,
        // size 10 and a one-character end string found at 5, a refusal drops 6 characters, and the
        // other 4 are scanned again.
        const qsizetype at = End.FindIn(Buffer.left(packetEnd - 1), bodyFrom, Config.IgnoreCase);
        if (at >= 0)
            span.RefusedEnd = at + End.Length();
    }
    QByteArray packet = Buffer.mid(start, packetEnd - start);
    if (!Config.IncludeStrings) {
        packet.remove(0, qMin(Start.Length(), packet.size()));
        if (endedOnString)
            packet.chop(End.Length());
    }
    return packet;
}
