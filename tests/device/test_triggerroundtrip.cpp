/*
 * Saves channel, amber and red levels through one TZoOrbilite and recovers them from what the
 * simulated box then holds. The read-back uses the same box object that saved. Descriptions have
 * to be read before saving or recovering, because ReadDescriptions() first clears the channels and
 * scripts. Qt Test calls init() before each data row, so no row sees pairs or scripts stored by
 * another.
 */
#include "scopedtick.h"
#include "simorbilite.h"

#include <QTest>
#include <memory>

// Saving a traffic-light setting and reading it back, as the trigger band does, against the
// simulated Orbilite and its default instrument channels.
class TestTriggerRoundTrip : public QObject {
    Q_OBJECT
    const TScopedTick ShortTick;

private slots:
    void init() { Sim = std::make_unique<TSimOrbilite>(); }
    void cleanup() { Sim.reset(); }

    void roundTrip_data();
    void roundTrip();
    void changedDescriptionRejectsLevels();

private:
    bool ReadDescriptions() {
        // Clearing first means that what ReadBack() finds comes from the simulator and not from
        // values left over by Save().
        Sim->Box.ResetChannels();
        Sim->Box.ResetScripts();
        return Sim->Box.ReadInstFlags() && Sim->Box.ReadChannelInfo();
    }
    bool Save();
    // Reads pairs and scripts and recovers channel and levels; false when any step fails.
    bool ReadBack();
    std::unique_ptr<TSimOrbilite> Sim;
};

bool TestTriggerRoundTrip::Save() {
    TZoOrbilite& box = Sim->Box;
    // The && chain stops at the first failure, so levels that LevelsValid() refuses are never
    // written. Each write follows the step that computes its data.
    return box.LevelsValid() && box.ComputeScaleOffsets(4) && box.WriteScaleOffsets(4) &&
           box.LevelsToScripts() && box.WriteScripts(8);
}

bool TestTriggerRoundTrip::ReadBack() {
    TZoOrbilite& box = Sim->Box;
    return ReadDescriptions() && box.ReadScaleOffsets(4) && box.ReadScripts(4) &&
           box.ChannelFromScripts() && box.LevelsFromScripts() && box.ScaleOffsetsMatch(4);
}

void TestTriggerRoundTrip::roundTrip_data() {
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("amber");
    QTest::addColumn<int>("red");
    QTest::addColumn<bool>("capital");
    QTest::addColumn<int>("offset"); // stored for the channel
    QTest::newRow("PM10") << 1 << 500 << 1500 << true << 5000;
    QTest::newRow("PM2.5, fractional offset") << 2 << 3550 << 65535 << true << 4988;
    // Equal levels of zero must pass LevelsValid(), while the row above takes red to 65535, the
    // largest 16-bit value.
    QTest::newRow("PM1, alternate description") << 3 << 0 << 0 << false << 5000;
}

void TestTriggerRoundTrip::roundTrip() {
    QFETCH(int, channel);
    QFETCH(int, amber);
    QFETCH(int, red);
    QFETCH(bool, capital);
    QFETCH(int, offset);
    TZoOrbilite& box = Sim->Box;
    QVERIFY(ReadDescriptions());
    box.AlarmChannel = quint8(channel);
    box.AmberLevel = amber;
    box.RedLevel = red;
    box.LightsCapital = capital;
    QVERIFY(Save());
    QCOMPARE(int(Sim->Sim.State.Offsets[size_t(channel - 1)]), offset);

    QVERIFY(ReadBack());
    QCOMPARE(int(box.AlarmChannel), channel);
    QCOMPARE(box.AmberLevel, amber);
    QCOMPARE(box.RedLevel, red);
    QCOMPARE(box.LightsCapital, capital);
    QCOMPARE(int(box.Offsets[size_t(channel - 1)]), offset);
}

void TestTriggerRoundTrip::changedDescriptionRejectsLevels() {
    TZoOrbilite& box = Sim->Box;
    QVERIFY(ReadDescriptions());
    box.AlarmChannel = 2;
    box.AmberLevel = 100;
    box.RedLevel = 200;
    QVERIFY(Save());
    // The instrument's offset changed since the save: the stored pairs no longer fit.
    Sim->SimChannel(2).OffsetValue = "13.5";
    // ReadBack() is spelled out here because each step up to the levels must succeed and only the
    // final match may fail.
    QVERIFY(ReadDescriptions());
    QVERIFY(box.ReadScaleOffsets(4));
    QVERIFY(box.ReadScripts(4));
    QVERIFY(box.ChannelFromScripts());
    QVERIFY(box.LevelsFromScripts());
    QVERIFY(!box.ScaleOffsetsMatch(4));
}

QTEST_GUILESS_MAIN(TestTriggerRoundTrip)
#include "test_triggerroundtrip.moc"
