#include "simfaults.h"

namespace {
// One character at 9600 baud with start and stop bits: 10 bits, 1041.7 microseconds.
constexpr qint64 CharMicroseconds = 10 * 1000000 / 9600;

// Printable, and none of them can start a reply (":") or end one (CR).
QByteArray Noise(int count) {
    static const QByteArray pattern("~*%#x");
    QByteArray noise;
    for (int i = 0; i < count; ++i)
        noise.append(pattern[i % pattern.size()]);
    return noise;
}

// The line as pieces of nearly equal size, the first ones a character longer.
QList<QByteArray> Split(const QByteArray& bytes, int pieces) {
    pieces = qBound(1, pieces, int(qMax<qsizetype>(1, bytes.size())));
    QList<QByteArray> parts;
    qsizetype at = 0;
    for (int i = 0; i < pieces; ++i) {
        const qsizetype size = bytes.size() / pieces + (i < bytes.size() % pieces ? 1 : 0);
        parts.append(bytes.mid(at, size));
        at += size;
    }
    return parts;
}

// Bytes due in the same millisecond go out together, so chunk times always increase.
void Append(QList<TTimedChunk>& chunks, qint64 atMicroseconds, const QByteArray& bytes) {
    const int atMs = int(atMicroseconds / 1000);
    if (!chunks.isEmpty() && chunks.last().AtMs == atMs)
        chunks.last().Bytes.append(bytes);
    else
        chunks.append({atMs, bytes});
}
} // namespace

namespace {
// One copy of the reply from `now` on; returns when its last character has gone.
qint64 ShapeCopy(QList<TTimedChunk>& chunks, qint64 now, const QByteArray& frame,
                 const TSimFaults& faults) {
    const QList<QByteArray> pieces = Split(Noise(faults.NoiseBytes) + frame, faults.Fragments);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            now += qint64(qMax(0, faults.GapMs)) * 1000;
        if (!faults.PaceAtBaud) {
            Append(chunks, now, pieces[i]);
            continue;
        }
        for (char c : pieces[i]) {
            Append(chunks, now, QByteArray(1, c));
            now += CharMicroseconds;
        }
    }
    return now;
}
} // namespace

QList<TTimedChunk> ShapeReply(const QByteArray& frame, const TSimFaults& faults) {
    QList<TTimedChunk> chunks;
    const qint64 end = ShapeCopy(chunks, qint64(qMax(0, faults.DelayMs)) * 1000, frame, faults);
    if (faults.RepeatAfterMs >= 0)
        ShapeCopy(chunks, end + qint64(faults.RepeatAfterMs) * 1000, frame, faults);
    return chunks;
}
