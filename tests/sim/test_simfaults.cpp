/*
 * Checks how ShapeReply cuts a reply into timed chunks, without a device or a clock. Each row
 * gives a set of faults with the number of chunks and the times of the first and last; shapeReply
 * then joins the chunks again to see that the frame is intact behind its noise. Times are plain
 * numbers in milliseconds, so nothing here waits.
 */
#include "simfaults.h"

#include <QTest>

Q_DECLARE_METATYPE(TSimFaults)

// How the timing faults put one reply frame on the line.
class TestSimFaults : public QObject {
    Q_OBJECT
private slots:
    void shapeReply_data();
    void shapeReply();
    void repeatedReply();
};

namespace {
// 18 bytes with the CR; the chunk counts in the rows rest on this length.
const QByteArray Frame(":?####QV1234abc46\r");

// RepeatAfterMs keeps its default, with which the rows expect a single copy.
TSimFaults Faults(int fragments, int gapMs, int noise, int delayMs, bool pace) {
    TSimFaults faults;
    faults.Fragments = fragments;
    faults.GapMs = gapMs;
    faults.NoiseBytes = noise;
    faults.DelayMs = delayMs;
    faults.PaceAtBaud = pace;
    return faults;
}
} // namespace

void TestSimFaults::shapeReply_data() {
    QTest::addColumn<TSimFaults>("faults");
    QTest::addColumn<int>("chunks");
    QTest::addColumn<int>("firstMs");
    QTest::addColumn<int>("lastMs");
    // fragments, gap, noise, delay, pace
    QTest::newRow("plain") << Faults(1, 0, 0, 0, false) << 1 << 0 << 0;
    QTest::newRow("delayed") << Faults(1, 0, 0, 250, false) << 1 << 250 << 250;
    QTest::newRow("noise") << Faults(1, 0, 7, 0, false) << 1 << 0 << 0;
    // Three pieces have two gaps between them: 0, 40 and 80 ms.
    QTest::newRow("three pieces") << Faults(3, 40, 0, 0, false) << 3 << 0 << 80;
    QTest::newRow("uneven pieces after delay") << Faults(4, 10, 0, 5, false) << 4 << 5 << 35;
    // A piece holds at least one byte, so 50 pieces shrink to 18, the last after 17 gaps of 1 ms.
    QTest::newRow("more pieces than bytes") << Faults(50, 1, 0, 0, false) << 18 << 0 << 17;
    QTest::newRow("pieces without gap go together") << Faults(3, 0, 0, 0, false) << 1 << 0 << 0;
    // 18 noise bytes and 18 frame bytes split evenly, so the first piece is all noise.
    QTest::newRow("noise split off") << Faults(2, 30, 18, 0, false) << 2 << 0 << 30;
    QTest::newRow("paced") << Faults(1, 0, 0, 0, true) << 18 << 0 << 17;
    QTest::newRow("paced after delay") << Faults(1, 0, 0, 100, true) << 18 << 100 << 117;
    // The 17 steps between characters add to the one gap: 17 + 50 = 67.
    QTest::newRow("paced pieces") << Faults(2, 50, 0, 0, true) << 18 << 0 << 67;
    // 60 + 18 = 78 single bytes have 77 steps but end at 80 ms: a character takes slightly over a
    // millisecond, so some steps are 2 ms.
    QTest::newRow("long paced line") << Faults(1, 0, 60, 0, true) << 78 << 0 << 80;
}

void TestSimFaults::shapeReply() {
    QFETCH(TSimFaults, faults);
    QFETCH(int, chunks);
    QFETCH(int, firstMs);
    QFETCH(int, lastMs);
    const QList<TTimedChunk> shaped = ShapeReply(Frame, faults);
    // Comes before first() and last(), which need a list that is not empty.
    QCOMPARE(shaped.size(), chunks);
    QCOMPARE(shaped.first().AtMs, firstMs);
    QCOMPARE(shaped.last().AtMs, lastMs);

    QByteArray line;
    qsizetype smallest = Frame.size() + faults.NoiseBytes, largest = 0;
    for (qsizetype i = 0; i < shaped.size(); ++i) {
        QVERIFY(!shaped[i].Bytes.isEmpty());
        if (i > 0)
            QVERIFY2(shaped[i].AtMs > shaped[i - 1].AtMs, "chunk times must increase");
        // Left out for several pieces, where a step also contains the gap.
        if (faults.PaceAtBaud && i > 0 && faults.Fragments == 1)
            QVERIFY(shaped[i].AtMs - shaped[i - 1].AtMs <= 2); // about a character a millisecond
        smallest = qMin(smallest, shaped[i].Bytes.size());
        largest = qMax(largest, shaped[i].Bytes.size());
        line += shaped[i].Bytes;
    }
    // Pieces differ by one byte at most: 18 bytes in 4 pieces are fives and fours.
    QVERIFY(largest - smallest <= 1);
    QVERIFY(line.endsWith(Frame));
    const QByteArray noise = line.chopped(Frame.size());
    QCOMPARE(noise.size(), faults.NoiseBytes);
    for (char c : noise)
        QVERIFY2(c > ' ' && c < 127 && c != ':' && c != '!', "noise must not look like a frame");
}

void TestSimFaults::repeatedReply() {
    // The first copy goes out at 10 and 15 ms, and the second starts at 15 + 30 = 45.
    TSimFaults faults = Faults(2, 5, 0, 10, false);
    faults.RepeatAfterMs = 30;
    const QList<TTimedChunk> shaped = ShapeReply(Frame, faults);
    QCOMPARE(shaped.size(), 4);
    QCOMPARE(shaped[1].AtMs, 15);
    QCOMPARE(shaped[2].AtMs, 45); // 30 ms after the first copy's last piece
    QCOMPARE(shaped[2].Bytes + shaped[3].Bytes, Frame);
}

QTEST_GUILESS_MAIN(TestSimFaults)
#include "test_simfaults.moc"
