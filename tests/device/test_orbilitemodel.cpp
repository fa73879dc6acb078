/*
 * Checks what a TZoOrbilite holds after construction and after its resets, and how it interprets a
 * poll string. Scribble gives the fields values unlike the reset ones, a reset runs, and the
 * helpers then compare. The resets differ in reach, so the tests also look at what must survive:
 * script slots 9 to 16, the display update, or the serial and the open port. Only the test of
 * Reset uses the simulated line, because it needs a port that is open.
 */
#include "boxfixture.h"
#include "simorbilite.h"

#include <QTest>

// The in-memory image of one Orbilite: creation, resets and the poll-string questions.
class TestOrbiliteModel : public QObject {
    Q_OBJECT
private slots:
    void createZeroesAllButTypeAndBaud();
    void reset_data();
    void reset();
    void resetScriptsTouchesOnlyFirstEightSlots();
    void resetChannelsKeepsDisplayUpdate();
    void pollString_data();
    void pollString();
};

namespace {
// Puts something other than the reset value into every field.
void Scribble(TZoOrbilite& box) {
    // Serial and Port are not changed here; the test of Reset expects to find those that
    // TSimOrbilite set up.
    box.Busy = true;
    box.InstType = 2;
    box.Suffix = "xyz";
    box.PollString = "!T123410170";
    box.HoldTime = box.ClearTime = box.PollRate = box.PollAux = 77;
    box.ConnectedInst.DisplayUpdate = 15;
    for (TChannel& channel : box.ConnectedInst.Channels)
        channel = {true, true, "Name", "mg/m3", "#0.00", 1.5f, 2.5f, 2};
    for (int k = 1; k <= 8; ++k) {
        box.Scales[size_t(k - 1)] = 100;
        box.Offsets[size_t(k - 1)] = 200;
    }
    // Capital is false because a reset makes it true. The level differs for each slot, 1009 in
    // slot 9 for example, so a slot that was reset or moved can be told apart.
    for (int s = 1; s <= 16; ++s)
        box.Script(s) = {true, true, false, 3, 2, 1, quint16(1000 + s)};
    box.AlarmChannel = 3;
    box.LightsCapital = false;
    box.AmberLevel = 10;
    box.RedLevel = 20;
}

// Capital is the one field that a reset sets to true; the others go to false or 0.
bool IsResetSlot(const TAlarmScript& slot) {
    return !slot.Enabled && !slot.Invert && slot.Capital && slot.Channel == 0 &&
           slot.Condition == 0 && slot.Combine == 0 && slot.Level == 0;
}

bool IsClearedChannel(const TChannel& channel) {
    return !channel.Enabled && !channel.Alternate && channel.Name.isEmpty() &&
           channel.Units.isEmpty() && channel.Format.isEmpty() && channel.ScaleFactor == 0.0f &&
           channel.OffsetValue == 0.0f && channel.Decimals == 0;
}

// Needs Scribble to have run on the box, since slots 9 to 16 are expected to hold its levels. A
// failing QCOMPARE returns from this helper only, so the calling test goes on, though it is
// already marked as failed.
void VerifyScriptsReset(const TZoOrbilite& box) {
    QCOMPARE(box.AlarmChannel, 0);
    QVERIFY(box.LightsCapital);
    // After a reset an unset level is -1, not the 0 of a newly constructed box.
    QCOMPARE(box.AmberLevel, -1);
    QCOMPARE(box.RedLevel, -1);
    for (int k = 1; k <= 8; ++k) {
        QCOMPARE(box.Scales[size_t(k - 1)], 0);
        QCOMPARE(box.Offsets[size_t(k - 1)], 0);
        QVERIFY2(IsResetSlot(box.Script(k)), qPrintable(QString("slot %1").arg(k)));
    }
    for (int s = 9; s <= 16; ++s)
        QCOMPARE(box.Script(s).Level, 1000 + s);
}
} // namespace

// A constructed box is not yet in its reset state: the Capital fields are false instead of true,
// and the two light levels are 0 instead of -1. Code that counts on the reset values has to call
// Reset first.
void TestOrbiliteModel::createZeroesAllButTypeAndBaud() {
    QObject owner;
    const TZoOrbilite box(&owner);
    QCOMPARE(box.InstType, TypeOrbilite);
    QCOMPARE(box.Port->Baud(), 9600);
    QVERIFY(!box.LightsCapital);
    QCOMPARE(box.AmberLevel, 0);
    QCOMPARE(box.RedLevel, 0);
    QVERIFY(!box.Script(1).Capital);
    QVERIFY(!box.Script(16).Capital);
}

void TestOrbiliteModel::reset_data() {
    QTest::addColumn<bool>("closeAndReset");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("portName");
    QTest::addColumn<bool>("portOpen");
    QTest::newRow("keep port and serial") << false << "1234"
                                          << "COM3" << true;
    QTest::newRow("close and reset") << true << ""
                                     << "" << false;
}

void TestOrbiliteModel::reset() {
    QFETCH(bool, closeAndReset);
    QFETCH(QString, serial);
    QFETCH(QString, portName);
    QFETCH(bool, portOpen);
    // Comes with serial 1234 and COM3 already open, which are the values the first row expects to
    // be kept.
    TSimOrbilite line;
    TZoOrbilite& box = line.Box;
    Scribble(box);
    box.Reset(closeAndReset);

    QCOMPARE(box.Serial, serial);
    QCOMPARE(box.Port->PortName(), portName);
    QCOMPARE(box.Port->IsOpen(), portOpen);
    QVERIFY(!box.Busy);
    QCOMPARE(box.InstType, TypeOrbilite);
    QVERIFY(box.Suffix.isEmpty());
    QVERIFY(box.PollString.isEmpty());
    QCOMPARE(box.HoldTime, 0);
    QCOMPARE(box.ClearTime, 0);
    QCOMPARE(box.PollRate, 0);
    QCOMPARE(box.PollAux, 0);
    // Reset clears the display update, whereas ResetChannels leaves it alone.
    QCOMPARE(box.ConnectedInst.DisplayUpdate, 0);
    for (int k = 1; k <= 8; ++k)
        QVERIFY(IsClearedChannel(box.Channel(k)));
    VerifyScriptsReset(box);
}

void TestOrbiliteModel::resetScriptsTouchesOnlyFirstEightSlots() {
    QObject owner;
    TZoOrbilite box(&owner);
    Scribble(box);
    box.ResetScripts();
    VerifyScriptsReset(box);
    // Slot 9 still holds the channel 3 and the false Capital from Scribble.
    QCOMPARE(box.Script(9).Channel, 3);
    QVERIFY(!box.Script(9).Capital);
    QVERIFY(box.Channel(1).Enabled); // channels are not part of the scripts
}

void TestOrbiliteModel::resetChannelsKeepsDisplayUpdate() {
    QObject owner;
    TZoOrbilite box(&owner);
    Scribble(box);
    box.ResetChannels();
    QCOMPARE(box.ConnectedInst.DisplayUpdate, 15);
    for (int k = 1; k <= 8; ++k)
        QVERIFY(IsClearedChannel(box.Channel(k)));
    QCOMPARE(box.AmberLevel, 10); // scripts and levels are not part of the channels
}

// A usable poll string starts with !, then one of the letters T, O or D, then four digits that
// form the serial. The serial stays text, so "0001" keeps its zeros.
void TestOrbiliteModel::pollString_data() {
    QTest::addColumn<QString>("pollString");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("serial");
    QTest::newRow("T") << "!T123410170" << true << 1 << "1234";
    QTest::newRow("O") << "!O000110178" << true << 2 << "0001";
    QTest::newRow("D") << "!D999910170" << true << 3 << "9999";
    // A small letter passes as usable and yields the serial, but the type is 0. Callers that need
    // the type have to check it as well.
    QTest::newRow("small t: usable, no type") << "!t123410170" << true << 0 << "1234";
    QTest::newRow("small d") << "!d123410170" << true << 0 << "1234";
    // Seven characters are the minimum, although the serial already ends at the sixth.
    QTest::newRow("exactly 7 characters") << "!T12341" << true << 1 << "1234";
    QTest::newRow("other letter") << "!X123410170" << false << 0 << "";
    QTest::newRow("no leading !") << "T1234101700" << false << 0 << "";
    QTest::newRow("6 characters") << "!T1234" << false << 0 << "";
    QTest::newRow("shorter") << "!T123" << false << 0 << "";
    QTest::newRow("empty") << "" << false << 0 << "";
    // Each of the four positions must be a digit: "12 4", "123 " and "-123" are refused even
    // though a number could be read from part of them.
    QTest::newRow("blank inside the digits") << "!T12 410170" << false << 0 << "";
    QTest::newRow("blank after the digits") << "!T123 10170" << false << 0 << "";
    QTest::newRow("negative") << "!T-12310170" << false << 0 << "";
    QTest::newRow("no number") << "!Tabcd10170" << false << 0 << "";
    QTest::newRow("sign alone") << "!T-   10170" << false << 0 << "";
}

void TestOrbiliteModel::pollString() {
    QFETCH(QString, pollString);
    QFETCH(bool, usable);
    QFETCH(int, type);
    QFETCH(QString, serial);
    QObject owner;
    TZoOrbilite box(&owner);
    box.PollString = pollString;
    // An unusable string raises no error in the other two calls; they answer with type 0 and an
    // empty serial.
    QCOMPARE(box.PollStringUsable(), usable);
    QCOMPARE(int(box.PollInstType()), type);
    QCOMPARE(box.PollInstSerial(), serial);
}

QTEST_GUILESS_MAIN(TestOrbiliteModel)
#include "test_orbilitemodel.moc"
