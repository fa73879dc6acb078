#include "ZoOrbilite.h"
#include "ZoPortComms.h"
#include "simprocess.h"

#include <QTest>
#include <memory>

// The Orbilite's device commands over a real pseudo-terminal, on the machine's serial-port
// layer, against the simulator program.
class TestE2eDevice : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void holdClearRoundTrip();
    void triggerRoundTrip();

private:
    // A box V1234 on the simulator's link with its port open; freed with Owner.
    TZoOrbilite& OpenBox();
    std::unique_ptr<TSimProcess> Sim;
    std::unique_ptr<QObject> Owner;
};

void TestE2eDevice::init() {
    Sim = std::make_unique<TSimProcess>();
    QVERIFY2(Sim->Start(), qPrintable(Sim->ErrorText()));
    Owner = std::make_unique<QObject>();
}

void TestE2eDevice::cleanup() {
    Owner.reset(); // closes every box's port before the simulator goes
    QVERIFY2(Sim->Stop(), qPrintable(Sim->ErrorText()));
    Sim.reset();
}

TZoOrbilite& TestE2eDevice::OpenBox() {
    auto* box = new TZoOrbilite(Owner.get());
    box->Serial = QStringLiteral("1234");
    box->Port->SetPortName(Sim->LinkPath());
    box->OpenOnPort(box->Port);
    return *box;
}

void TestE2eDevice::holdClearRoundTrip() {
    TZoOrbilite& box = OpenBox();
    QVERIFY(box.ReadHoldClear());
    QCOMPARE(box.HoldTime, quint16(10));
    QCOMPARE(box.ClearTime, quint16(5));

    box.HoldTime = 30;
    box.ClearTime = 120;
    QVERIFY(box.WriteHoldClear());
    box.HoldTime = box.ClearTime = 0;
    QVERIFY(box.ReadHoldClear());
    QCOMPARE(box.HoldTime, quint16(30));
    QCOMPARE(box.ClearTime, quint16(120));
    box.ClosePort();
}

// Channel 2 has two decimals and a fractional offset: the pairs and scripts written for it
// must bring back the same channel and levels in a box that starts from nothing.
void TestE2eDevice::triggerRoundTrip() {
    const QString pollString = QStringLiteral("!T004210170");
    TZoOrbilite& saver = OpenBox();
    saver.PollString = pollString;
    QVERIFY(saver.ReadInstFlags());
    QVERIFY(saver.ReadChannelInfo());
    QCOMPARE(saver.Channel(2).Decimals, quint8(2));
    saver.AlarmChannel = 2;
    saver.AmberLevel = 1550;
    saver.RedLevel = 5000;
    QVERIFY(saver.ComputeScaleOffsets(4));
    QVERIFY(saver.WriteScaleOffsets(4));
    QVERIFY(saver.LevelsToScripts());
    QVERIFY(saver.WriteScripts(8));
    saver.ClosePort();

    TZoOrbilite& reader = OpenBox();
    reader.PollString = pollString;
    reader.ResetChannels();
    reader.ResetScripts();
    QVERIFY(reader.ReadInstFlags());
    QVERIFY(reader.ReadChannelInfo());
    QVERIFY(reader.ReadScaleOffsets(4));
    QVERIFY(reader.ReadScripts(4));
    QVERIFY(reader.ChannelFromScripts());
    QVERIFY(reader.LevelsFromScripts());
    QVERIFY(reader.ScaleOffsetsMatch(4));
    QCOMPARE(int(reader.AlarmChannel), 2);
    QCOMPARE(reader.AmberLevel, 1550);
    QCOMPARE(reader.RedLevel, 5000);
    QCOMPARE(reader.Offsets, saver.Offsets);
    QCOMPARE(reader.Scales, saver.Scales);
    reader.ClosePort();
}

QTEST_GUILESS_MAIN(TestE2eDevice)
#include "test_e2e_device.moc"
