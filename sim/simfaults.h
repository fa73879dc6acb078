#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Ways a simulated line can misbehave.
struct TSimFaults {
    bool Silent = false;          // never answer
    bool CorruptChecksum = false; // answer with a wrong checksum
    QString ReplyAddress;         // non-empty: answer from this address instead
    int Fragments = 1;            // split each reply into this many pieces ...
    int GapMs = 0;                // ... with this gap between them
    int NoiseBytes = 0;           // junk characters before each reply
    int DelayMs = 0;              // before each reply
    int RepeatAfterMs = -1;       // >= 0: send each reply again this long after its end
    bool OneBehind = false;       // in memory: answer each frame when the next one comes
    bool PaceAtBaud = false;      // one character every 1.04 ms (9600 baud)
    int HangUpAfterFrames = 0;    // hang up after answering this many frames (0: never)
};

struct TTimedChunk {
    int AtMs = 0; // after the request arrived
    QByteArray Bytes;
};

// How one reply frame goes on the line under the timing faults (delay, noise, fragments,
// pacing). Pure: the hosts schedule the chunks.
QList<TTimedChunk> ShapeReply(const QByteArray& frame, const TSimFaults& faults);
