#pragma once

#include <QByteArray>
#include <QList>
#include <functional>
#include <optional>

// A start or end string in which "?" matches any one character and a backslash makes the
// following character literal.
class TMatchPattern {
public:
    TMatchPattern() = default;
    explicit TMatchPattern(const QByteArray& text);
    qsizetype Length() const { return Chars.size(); }
    // Whether the pattern matches `data` at `pos` (all of it must fit).
    bool MatchesAt(const QByteArray& data, qsizetype pos, bool ignoreCase) const;
    // First position at or after `from` where the whole pattern matches, or -1.
    qsizetype FindIn(const QByteArray& data, qsizetype from, bool ignoreCase) const;

private:
    struct TPatternChar {
        char Ch;
        bool Any;
    };
    QList<TPatternChar> Chars;
};

enum class TEndCond { None, String, PacketSize };

struct TScannerConfig {
    QByteArray StartString;
    TEndCond EndCond = TEndCond::None;
    QByteArray EndString;
    int PacketSize = 0;
    bool IncludeStrings = true;
    bool IgnoreCase = true;
    // Whether a completed packet (as it would be delivered) is one to deliver; empty: every
    // packet is. A refused packet is dropped and scanning goes on after it: after its first
    // end string when it holds one before its last character (a packet cut at its size may
    // have swallowed the start of the next one), else after all of it.
    std::function<bool(const QByteArray& packet)> Accepts;
};

// The matching rules of the packet matcher, with no I/O: characters go in, complete packets
// (as the matcher delivers them) come out.
class TPacketScanner {
public:
    explicit TPacketScanner(const TScannerConfig& config);
    // Feeds received characters; returns the first packet completed, if any. Characters
    // after that packet stay buffered for the next call (a re-armed matcher).
    std::optional<QByteArray> Feed(const QByteArray& bytes);
    // Forgets everything received so far.
    void Reset() { Buffer.clear(); }

private:
    std::optional<QByteArray> TakePacket();
    struct TSpan {
        qsizetype End = 0;        // how much of Buffer the packet takes up
        qsizetype RefusedEnd = 0; // how much of Buffer to drop when it is refused
    };
    // The next complete packet in Buffer, as it is delivered, and where it lies.
    std::optional<QByteArray> NextPacket(TSpan& span);
    TScannerConfig Config;
    TMatchPattern Start;
    TMatchPattern End;
    QByteArray Buffer;
};
