/*
 * Follows the scale/offset pairs of Box from calculation to the device and back.
 * ComputeScaleOffset turns a channel's decimals, scale factor and offset value into the Scales and
 * Offsets entries at index k - 1, WriteScaleOffset sends an entry, ReadScaleOffset fetches it, and
 * ScaleOffsetsMatch compares entries with freshly calculated ones. The plural forms do this for
 * channels 1 to n. The pairs are shared state, so writing sends whatever was last calculated, read
 * or assigned.
 */
#include "scopedtick.h"
#include "simorbilite.h"

#include <QTest>
#include <memory>

// Scale/offset pairs: computed from channel descriptions, written to and read from the
// simulated Orbilite, and compared on reading.
class TestScaleOffsets : public QObject {
    Q_OBJECT
    const TScopedTick ShortTick;

private slots:
    void init() { Sim = std::make_unique<TSimOrbilite>(); }
    void cleanup() { Sim.reset(); }

    void compute_data();
    void compute();
    void runsTryEveryChannel();
    void write_data();
    void write();
    void readBack();
    void outOfRangeNumbers();
    void match_data();
    void match();

private:
    void SetChannel(int k, int decimals, float scaleFactor, float offsetValue);
    std::unique_ptr<TSimOrbilite> Sim;
};

// Sets just the three fields that the calculation uses; the name, units and format play no part in
// it.
void TestScaleOffsets::SetChannel(int k, int decimals, float scaleFactor, float offsetValue) {
    TChannel& channel = Sim->Box.Channel(k);
    channel.Decimals = quint8(decimals);
    channel.ScaleFactor = scaleFactor;
    channel.OffsetValue = offsetValue;
}

// The scale is the factor times 10 to the power of the decimals times 1000: 0.01 with two decimals
// gives 0.01 * 100 * 1000 = 1000. The offset is 5000 minus the offset value, whatever the
// decimals.
void TestScaleOffsets::compute_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<float>("scaleFactor");
    QTest::addColumn<float>("offsetValue");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("offset");
    QTest::newRow("one decimal, 0.1") << 1 << 0.1f << 0.0f << true << 1000 << 5000;
    QTest::newRow("two decimals, 0.01") << 2 << 0.01f << 0.0f << true << 1000 << 5000;
    // 5000 - 12.5 = 4987.5 lies halfway and goes to the even 4988; in the next row 4986.5 goes to
    // 4986.
    QTest::newRow("offset 12.5 to even") << 1 << 0.1f << 12.5f << true << 1000 << 4988;
    QTest::newRow("offset 13.5 to even") << 1 << 0.1f << 13.5f << true << 1000 << 4986;
    QTest::newRow("offset -2.5") << 1 << 0.1f << -2.5f << true << 1000 << 5002;
    // The range is checked after rounding: -0.4 rounds to 0 and is accepted, while 5000.6 further
    // down gives -0.6, rounds to -1 and is refused.
    QTest::newRow("offset 5000.4 to 0") << 1 << 0.1f << 5000.4f << true << 1000 << 0;
    // The calculation allows the full range of a quint16. The limit of 9999 applies only when the
    // pair is written.
    QTest::newRow("above 9999 still stored") << 2 << 0.1f << 0.0f << true << 10000 << 5000;
    QTest::newRow("largest scale") << 0 << 65.535f << 0.0f << true << 65535 << 5000;
    // The float products would land on 5.5 and 6.5 and round the other way.
    QTest::newRow("exact product below a half") << 0 << 0.0055f << 0.0f << true << 5 << 5000;
    // A product of exactly 6.5 would go to the even 6. The float nearest to 0.0065 lies slightly
    // above it, and calculating without float rounding keeps that difference, hence 7.
    QTest::newRow("exact product above a half") << 0 << 0.0065f << 0.0f << true << 7 << 5000;
    QTest::newRow("negative offset") << 1 << 0.1f << 5000.6f << false << 0 << 0;
    QTest::newRow("scale of 65536") << 2 << 0.65536f << 0.0f << false << 0 << 0;
    QTest::newRow("negative scale") << 1 << -0.1f << 0.0f << false << 0 << 0;
}

void TestScaleOffsets::compute() {
    QFETCH(int, decimals);
    QFETCH(float, scaleFactor);
    QFETCH(float, offsetValue);
    QFETCH(bool, ok);
    QFETCH(int, scale);
    QFETCH(int, offset);
    SetChannel(3, decimals, scaleFactor, offsetValue);
    // The marker 7 shows that a refused calculation stores neither value, even when only one of
    // the two is out of range, as with the offset 5000.6 and its valid scale of 1000.
    Sim->Box.Scales[2] = Sim->Box.Offsets[2] = 7;
    QCOMPARE(Sim->Box.ComputeScaleOffset(3), ok);
    QCOMPARE(int(Sim->Box.Scales[2]), ok ? scale : 7);
    QCOMPARE(int(Sim->Box.Offsets[2]), ok ? offset : 7);
}

void TestScaleOffsets::runsTryEveryChannel() {
    for (int k = 1; k <= 4; ++k)
        SetChannel(k, 1, 0.1f, float(k));
    SetChannel(2, 1, 0.1f, 6000.0f); // offset below 0
    QVERIFY(!Sim->Box.ComputeScaleOffsets(4));
    // Channel 4 was still calculated, 5000 - 4 = 4996, although channel 2 failed before it. The
    // false result says only that at least one channel failed.
    QCOMPARE(Sim->Box.Offsets[3], quint16(4996));
    // The refused channel keeps the 0 it has had since the reset.
    QCOMPARE(Sim->Box.Offsets[1], quint16(0));

    SetChannel(2, 1, 0.1f, 2.0f);
    QVERIFY(Sim->Box.ComputeScaleOffsets(4));
    // A scale of 10000 can be stored but not sent, so the write skips channel 2 and goes on with 3
    // and 4.
    Sim->Box.Scales[1] = 10000;
    QVERIFY(!Sim->Box.WriteScaleOffsets(4));
    QCOMPARE(Sim->Sent(), (QStringList{"C110004999", "C310004997", "C410004996"}));
}

// The request is C, the channel digit, then scale and offset with four digits each: 7 and 42
// become 0007 and 0042. A value above 9999 would need a fifth digit, so the pair is refused before
// anything is sent.
void TestScaleOffsets::write_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("pair") << 1000 << 5000 << QStringList{"C210005000"};
    QTest::newRow("zero padded") << 7 << 42 << QStringList{"C200070042"};
    QTest::newRow("largest") << 9999 << 9999 << QStringList{"C299999999"};
    QTest::newRow("scale above 9999 refused") << 10000 << 5000 << QStringList{};
    QTest::newRow("offset above 9999 refused") << 0 << 10000 << QStringList{};
}

void TestScaleOffsets::write() {
    QFETCH(int, scale);
    QFETCH(int, offset);
    QFETCH(QStringList, sent);
    Sim->Box.Scales[1] = quint16(scale);
    Sim->Box.Offsets[1] = quint16(offset);
    QCOMPARE(Sim->Box.WriteScaleOffset(2), !sent.isEmpty());
    QCOMPARE(Sim->Sent(), sent);
    if (!sent.isEmpty()) {
        QCOMPARE(int(Sim->Sim.State.Scales[1]), scale);
        QCOMPARE(int(Sim->Sim.State.Offsets[1]), offset);
    }
}

void TestScaleOffsets::readBack() {
    for (int k = 1; k <= 8; ++k) {
        // The values differ for each channel and between scale and offset, 2002 and 2 for channel
        // 2, so a swapped or shifted entry shows.
        Sim->Sim.State.Scales[size_t(k - 1)] = quint16(k * 1000 + k);
        Sim->Sim.State.Offsets[size_t(k - 1)] = quint16(k);
    }
    QVERIFY(Sim->Box.ReadScaleOffsets(8));
    QCOMPARE(Sim->Sent(), (QStringList{"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"}));
    for (int k = 1; k <= 8; ++k) {
        QCOMPARE(int(Sim->Box.Scales[size_t(k - 1)]), k * 1000 + k);
        QCOMPARE(int(Sim->Box.Offsets[size_t(k - 1)]), k);
    }

    // An Orbilite that does not answer leaves the pair as it was.
    Sim->Sim.Responder.Faults().Silent = true;
    QVERIFY(!Sim->Box.ReadScaleOffset(2));
    QCOMPARE(Sim->Box.Scales[1], quint16(2002));
}

// Channel numbers and run lengths go from 1 to 8. Outside that range the calls return false, and a
// run does not start with its valid part: a length of 9 sends nothing at all.
void TestScaleOffsets::outOfRangeNumbers() {
    QVERIFY(!Sim->Box.ReadScaleOffsets(0));
    QVERIFY(!Sim->Box.ReadScaleOffsets(9));
    QVERIFY(!Sim->Box.ReadScaleOffset(9));
    QVERIFY(!Sim->Box.WriteScaleOffsets(9));
    QVERIFY(!Sim->Box.WriteScaleOffset(0));
    QVERIFY(!Sim->Box.ComputeScaleOffsets(0));
    QVERIFY(!Sim->Box.ComputeScaleOffset(9));
    QVERIFY(!Sim->Box.ScaleOffsetsMatch(0));
    QVERIFY(!Sim->Box.ScaleOffsetsMatch(9));
    QVERIFY(Sim->Sent().isEmpty());
}

void TestScaleOffsets::match_data() {
    QTest::addColumn<float>("offsetValue");
    QTest::addColumn<int>("storedScale");
    QTest::addColumn<int>("storedOffset");
    QTest::addColumn<bool>("match");
    // 5000 - 3 = 4997 and a scale of 1000 are what the description of channel 3 yields.
    QTest::newRow("whole offset") << 3.0f << 1000 << 4997 << true;
    // The comparison rounds just as the calculation does, so 4987.5 matches the stored 4988 and
    // not 4987.
    QTest::newRow("fractional offset as saved") << 12.5f << 1000 << 4988 << true;
    QTest::newRow("fractional offset, unrounded neighbour") << 12.5f << 1000 << 4987 << false;
    QTest::newRow("scale differs") << 3.0f << 1001 << 4997 << false;
    // The description yields no valid pair, so no stored value can match it, not even 0.
    QTest::newRow("offset out of range never matches") << 5000.6f << 1000 << 0 << false;
}

void TestScaleOffsets::match() {
    QFETCH(float, offsetValue);
    QFETCH(int, storedScale);
    QFETCH(int, storedOffset);
    QFETCH(bool, match);
    for (int k = 1; k <= 4; ++k)
        SetChannel(k, 1, 0.1f, 0.0f);
    // Gives channels 1 to 4 matching pairs. Channel 3 is then changed without a new calculation,
    // so it alone decides the result.
    QVERIFY(Sim->Box.ComputeScaleOffsets(4));
    SetChannel(3, 1, 0.1f, offsetValue);
    Sim->Box.Scales[2] = quint16(storedScale);
    Sim->Box.Offsets[2] = quint16(storedOffset);
    QCOMPARE(Sim->Box.ScaleOffsetsMatch(4), match);
    QVERIFY(Sim->Box.ScaleOffsetsMatch(2)); // channels before it still match
}

QTEST_GUILESS_MAIN(TestScaleOffsets)
#include "test_scaleoffsets.moc"
