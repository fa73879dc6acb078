#pragma once

// Where each value that the advanced band shows came from. Save sends only values the chosen
// Orbilite gave in this session or the user typed: a start-up value, or one left from a read
// that no longer holds, is neither, and the band shows it as such.

#include <QStringList>

struct TAdvancedResult;

enum class TOrigin { Start, Read, Typed };

struct TAdvancedOrigins {
    TOrigin Identity = TOrigin::Start; // type and serial
    TOrigin Suffix = TOrigin::Start;
    TOrigin PollRate = TOrigin::Start;
    TOrigin PollAux = TOrigin::Start; // the poll-rate pair's second value: read, never typed
    TOrigin Sustain = TOrigin::Start; // hold and clear time
    // The instrument's display update period, edited in the advanced band but written by the
    // instrument band's Save: an instrument Read fills it. Not one of the advanced Save's values.
    TOrigin DisplayUpdate = TOrigin::Start;

    // A port was chosen: the serial its list entry shows is the one the Orbilite answered
    // with; every other value is a start-up value again.
    void Selected(bool serialListed);
    // An advanced Read ended: what it got is read; what it did not get (failed, or not reached
    // after a failure) is unknown again, whatever an earlier read gave.
    void Read(const TAdvancedResult& result);

    // The values the advanced Save would send that were neither read nor typed: "identity",
    // "suffix", "poll rate", "poll rate's second value", "sustain time".
    QStringList Unchosen() const;
};

// Whether a value is shown as one this Orbilite did not give and nobody typed.
inline bool ShownAsUnread(TOrigin origin) {
    return origin == TOrigin::Start;
}
