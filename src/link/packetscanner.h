#pragma once

#include <QByteArray>
#include <QList>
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
    TScannerConfig Config;
    TMatchPattern Start;
    TMatchPattern End;
    QByteArray Buffer;
};
