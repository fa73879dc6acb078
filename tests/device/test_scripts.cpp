/*
 * Checks how the box turns alarm script slots into eight-character texts and back, and how one
 * channel with an amber and a red level becomes a set of slots. init() starts each data row on a
 * new simulated box with channels 1 to 4 ready for use. The tests fill fields on Sim->Box or texts
 * in Sim->Sim.State.Scripts, run the box's operations and compare what arrived at the other end,
 * often along with the list of commands sent. Slots count from 1 in the box but from 0 in the
 * simulated state, hence the indexes with - 1.
 */
#include "scopedtick.h"
#include "simorbilite.h"

#include <QTest>
#include <memory>

// Alarm scripts on the simulated Orbilite and the traffic-light set built from a channel
// and two levels.
class TestScripts : public QObject {
    Q_OBJECT
    const TScopedTick ShortTick;

private slots:
    void init();
    void cleanup() { Sim.reset(); }

    void trafficLightSet_data();
    void trafficLightSet();
    void invalidLevelsTouchNothing();
    void slotDigits_data();
    void slotDigits();
    void readScript_data();
    void readScript();
    void scriptTextLimits();
    void outOfRangeNumbers();
    void levelsValid_data();
    void levelsValid();
    void recognise_data();
    void recognise();

private:
    // Null except between init() and cleanup(), which Qt Test runs around each data row.
    std::unique_ptr<TSimOrbilite> Sim;
};

// LevelsValid() refuses a channel that is disabled or has no name, so the four channels get both
// here. Names are padded to 16 characters: PM1 is followed by 13 blanks.
void TestScripts::init() {
    Sim = std::make_unique<TSimOrbilite>();
    for (int k = 1; k <= 4; ++k) {
        Sim->Box.Channel(k).Enabled = true;
        Sim->Box.Channel(k).Name = QString("PM%1").arg(k).leftJustified(16);
    }
}

void TestScripts::trafficLightSet_data() {
    QTest::addColumn<bool>("capital");
    QTest::addColumn<QStringList>("texts");
    // Slots 5 to 8 keep their N even in the small-letter row, because the chosen letter case goes
    // into slots 1 to 4 only.
    const QStringList cleared(4, "0N0M0000");
    QTest::newRow("capitals") << true
                              << QStringList{"2N1M01F4", "2N2M0096", "2I3M0096", "2I2A01F4"} +
                                     cleared;
    QTest::newRow("small letters")
        << false << QStringList{"2n1M01F4", "2n2M0096", "2i3M0096", "2i2A01F4"} + cleared;
}

void TestScripts::trafficLightSet() {
    QFETCH(bool, capital);
    QFETCH(QStringList, texts);
    TZoOrbilite& box = Sim->Box;
    box.AlarmChannel = 2;
    box.AmberLevel = 150;
    box.RedLevel = 500;
    box.LightsCapital = capital;
    box.Script(6) = {true, true, false, 3, 4, 2, 77}; // a slot left over from before
    QVERIFY(box.LevelsToScripts());
    QVERIFY(box.WriteScripts(8));

    QStringList sent;
    for (int s = 1; s <= 8; ++s) {
        // Slot 6 is just switched off: channel 3 and condition 4 show as 0, while the small i, the
        // letter O for combine 2 and level 77, hex 004D, remain from the script set above.
        QCOMPARE(box.ScriptText(s), s == 6 ? QString("0i0O004D") : texts[s - 1]);
        sent << QString("A%1").arg(s) + box.ScriptText(s);
        QCOMPARE(Sim->Sim.State.Scripts[size_t(s - 1)], box.ScriptText(s));
    }
    // Eight writes in slot order and nothing else. In capitals the first is A, slot digit 1 and
    // the text: A12N1M01F4.
    QCOMPARE(Sim->Sent(), sent);
}

void TestScripts::invalidLevelsTouchNothing() {
    TZoOrbilite& box = Sim->Box;
    box.AlarmChannel = 2;
    box.AmberLevel = 600;
    box.RedLevel = 500;
    // A slot in use, so that a refusal coming only after the later slots were switched off would
    // show.
    box.Script(5) = {true, false, true, 1, 2, 0, 9};
    QVERIFY(!box.LevelsToScripts());
    QCOMPARE(box.ScriptText(1), QString("0N0M0000"));
    QCOMPARE(box.ScriptText(5), QString("1N2M0009"));
}

// The slot goes out as one hex digit, so 16 wraps to 0.
void TestScripts::slotDigits_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("digit");
    QTest::newRow("1") << 1 << "1";
    QTest::newRow("10") << 10 << "A";
    QTest::newRow("15") << 15 << "F";
    QTest::newRow("16") << 16 << "0";
}

void TestScripts::slotDigits() {
    QFETCH(int, slot);
    QFETCH(QString, digit);
    Sim->Box.Script(slot) = {true, false, true, 1, 2, 0, 0x1234};
    QVERIFY(Sim->Box.WriteScript(slot));
    QCOMPARE(Sim->Sim.State.Scripts[size_t(slot - 1)], QString("1N2M1234"));
    // Changed in the box behind the script's back, so the read has to bring in a new value and
    // cannot pass on what was just written.
    Sim->Sim.State.Scripts[size_t(slot - 1)] = "3I4X00FF";
    QVERIFY(Sim->Box.ReadScript(slot));
    QCOMPARE(Sim->Sent(), (QStringList{"A" + digit + "1N2M1234", "a" + digit}));
    QCOMPARE(Sim->Box.ScriptText(slot), QString("3I4X00FF"));
}

// ReadScript() succeeds in every row. Characters that make no sense fall back field by field and
// leave the other fields intact.
void TestScripts::readScript_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<bool>("capital");
    QTest::addColumn<int>("condition");
    QTest::addColumn<int>("combine");
    QTest::addColumn<int>("level");
    QTest::newRow("red script") << "2N1M01F4" << true << 2 << false << true << 1 << 0 << 500;
    // The script comes in disabled with channel 0, yet its condition and level are still taken.
    // Channel 8 is accepted further down.
    QTest::newRow("channel 9 reads as 0")
        << "9N1M01F4" << false << 0 << false << true << 1 << 0 << 500;
    QTest::newRow("channel not a digit")
        << "xN1M01F4" << false << 0 << false << true << 1 << 0 << 500;
    // An unknown letter counts as a capital N, and small hex digits are fine: 01f4 is 500.
    QTest::newRow("odd letter, small hex")
        << "2x1M01f4" << true << 2 << false << true << 1 << 0 << 500;
    QTest::newRow("small i") << "8i4O0000" << true << 8 << true << false << 4 << 2 << 0;
    // A condition digit out of range gives 0, whereas the non-digit in the next row gives 1. The
    // unknown letter Q gives combine 0, the same as M.
    QTest::newRow("condition 7, combine Q")
        << "2N7Q01F4" << true << 2 << false << true << 0 << 0 << 500;
    QTest::newRow("condition not a digit")
        << "2N?M01F4" << true << 2 << false << true << 1 << 0 << 500;
    // One bad digit spoils the whole level: FFZZ becomes 0, not FF.
    QTest::newRow("combine X, level not hex")
        << "1I3XFFZZ" << true << 1 << true << true << 3 << 3 << 0;
    // Combine letters must be capitals: A would be 1, the small a falls back to 0.
    QTest::newRow("combine in small letters")
        << "1N3aFFFF" << true << 1 << false << true << 3 << 0 << 65535;
}

void TestScripts::readScript() {
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(int, channel);
    QFETCH(bool, invert);
    QFETCH(bool, capital);
    QFETCH(int, condition);
    QFETCH(int, combine);
    QFETCH(int, level);
    Sim->Sim.State.Scripts[1] = text;
    QVERIFY(Sim->Box.ReadScript(2));
    const TAlarmScript& script = Sim->Box.Script(2);
    QCOMPARE(script.Enabled, enabled);
    QCOMPARE(int(script.Channel), channel);
    QCOMPARE(script.Invert, invert);
    QCOMPARE(script.Capital, capital);
    QCOMPARE(int(script.Condition), condition);
    QCOMPARE(int(script.Combine), combine);
    QCOMPARE(int(script.Level), level);
}

void TestScripts::scriptTextLimits() {
    TZoOrbilite& box = Sim->Box;
    box.Script(1) = {false, false, true, 3, 2, 1, 0xABC}; // disabled: digits shown as 0
    QCOMPARE(box.ScriptText(1), QString("0N0A0ABC"));
    // An enabled script with channel 9, or with condition 5 as in slot 3, has no text at all.
    box.Script(2) = {true, false, true, 9, 1, 0, 0};
    QCOMPARE(box.ScriptText(2), QString());
    box.Script(3) = {true, false, true, 1, 5, 0, 0};
    QCOMPARE(box.ScriptText(3), QString());
    box.Script(4) = {true, false, true, 1, 1, 4, 0}; // no combine letter
    QCOMPARE(box.ScriptText(4), QString("1N10000"));
    // Both the empty text and the seven characters left without a combine letter are refused
    // before anything is sent.
    QVERIFY(!box.WriteScript(2));
    QVERIFY(!box.WriteScript(4));
    QVERIFY(Sim->Sent().isEmpty());
}

// Slot numbers and counts end at 16. A bad slot gives an empty text, a bad read or write gives
// false, and no command goes out.
void TestScripts::outOfRangeNumbers() {
    TZoOrbilite& box = Sim->Box;
    QCOMPARE(box.ScriptText(0), QString());
    QCOMPARE(box.ScriptText(17), QString());
    QVERIFY(!box.ReadScript(0));
    QVERIFY(!box.ReadScript(17));
    QVERIFY(!box.WriteScript(17));
    QVERIFY(!box.ReadScripts(0));
    QVERIFY(!box.ReadScripts(17));
    QVERIFY(!box.WriteScripts(17));
    QVERIFY(Sim->Sent().isEmpty());
}

// Levels are wider than the four hex digits of a script, so -1 can stand for unset and 65536 can
// be told from 0. Equal levels are valid.
void TestScripts::levelsValid_data() {
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("amber");
    QTest::addColumn<int>("red");
    QTest::addColumn<bool>("valid");
    QTest::newRow("amber below red") << 2 << 150 << 500 << true;
    QTest::newRow("amber equals red") << 1 << 500 << 500 << true;
    QTest::newRow("amber 0, red largest") << 4 << 0 << 65535 << true;
    QTest::newRow("red 65536") << 2 << 0 << 65536 << false;
    QTest::newRow("amber unset") << 2 << -1 << 500 << false;
    QTest::newRow("amber above red") << 2 << 501 << 500 << false;
    QTest::newRow("no channel") << 0 << 150 << 500 << false;
    QTest::newRow("channel 5") << 5 << 150 << 500 << false;
    QTest::newRow("channel not enabled") << 3 << 150 << 500 << false;
    QTest::newRow("channel without name") << 4 << 150 << 500 << false;
}

void TestScripts::levelsValid() {
    QFETCH(int, channel);
    QFETCH(int, amber);
    QFETCH(int, red);
    QFETCH(bool, valid);
    TZoOrbilite& box = Sim->Box;
    // Channel 5 becomes as good as channel 1, so its row can fail on the number alone.
    box.Channel(5) = box.Channel(1);
    // The row's name decides which channel is spoiled. Channel 4 left as init() made it passes in
    // the row with amber 0.
    if (QByteArray(QTest::currentDataTag()) == "channel not enabled")
        box.Channel(3).Enabled = false;
    if (QByteArray(QTest::currentDataTag()) == "channel without name")
        box.Channel(4).Name.clear();
    box.AlarmChannel = quint8(channel);
    box.AmberLevel = amber;
    box.RedLevel = red;
    QCOMPARE(box.LevelsValid(), valid);
}

// Channel and levels are judged apart: either can fail while the other holds, and the values found
// are checked even then.
void TestScripts::recognise_data() {
    QTest::addColumn<QStringList>("texts"); // slots 1 to 5 on the Orbilite
    QTest::addColumn<bool>("channelOk");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("levelsOk");
    QTest::addColumn<int>("amber");
    QTest::addColumn<int>("red");
    QTest::addColumn<bool>("capital");
    const QStringList set{"2N1M01F4", "2N2M0096", "2I3M0096", "2I2A01F4", "0N0M0000"};
    // Copies the good set and replaces the text of one slot, counted from 1.
    const auto with = [&set](int slot, const QString& text) {
        QStringList texts = set;
        texts[slot - 1] = text;
        return texts;
    };
    QTest::newRow("traffic-light set") << set << true << 2 << true << 150 << 500 << true;
    QTest::newRow("small letters")
        << QStringList{"2n1M01F4", "2n2M0096", "2i3M0096", "2i2A01F4", "0N0M0000"} << true << 2
        << true << 150 << 500 << false;
    // Slot 1 decides the channel. Slots 2 to 4 are then expected on it too, so slot 2 moves from
    // channel 3 to 2.
    QTest::newRow("slot 2 on another channel")
        << with(2, "3N2M0096") << true << 2 << true << 150 << 500 << true;
    QTest::newRow("amber equals red")
        << QStringList{"1N1M0100", "1N2M0100", "1I3M0100", "1I2A0100", "0N0M0000"} << true << 1
        << true << 256 << 256 << true;
    // Condition 4 in slot 5 does not disturb the set. Condition 2 in the next row does, although
    // channel 2 is still reported.
    QTest::newRow("slot 5 with a harmless condition")
        << with(5, "3N4X0001") << true << 2 << true << 150 << 500 << true;
    QTest::newRow("slot 5 in use")
        << with(5, "3N2M0001") << false << 2 << true << 150 << 500 << true;
    QTest::newRow("channel 9 in slot 1")
        << with(1, "9N1M01F4") << false << 0 << true << 150 << 500 << true;
    // The set takes channels 1 to 4, as LevelsValid() does, so a 5 ends as channel 0 while the
    // levels are still recognised.
    QTest::newRow("channel 5 in slot 1")
        << with(1, "5N1M01F4") << false << 0 << true << 150 << 500 << true;
    // 01F5 is 501, one above red. Amber is stored from slot 2 although the check fails.
    QTest::newRow("amber above red")
        << with(2, "2N2M01F5") << true << 2 << false << 0x1F5 << 500 << true;
    QTest::newRow("slot 3 level differs")
        << with(3, "2I3M0097") << true << 2 << false << 150 << 500 << true;
    QTest::newRow("mixed letter case")
        << with(2, "2n2M0096") << true << 2 << false << 150 << 500 << true;
    QTest::newRow("slot 4 combine M")
        << with(4, "2I2M01F4") << true << 2 << false << 150 << 500 << true;
    // Amber ends at -1, the unset value, while red is still found.
    QTest::newRow("slot 1 inverted")
        << with(1, "2I1M01F4") << true << 2 << false << -1 << 500 << true;
}

void TestScripts::recognise() {
    QFETCH(QStringList, texts);
    QFETCH(bool, channelOk);
    QFETCH(int, channel);
    QFETCH(bool, levelsOk);
    QFETCH(int, amber);
    QFETCH(int, red);
    QFETCH(bool, capital);
    TZoOrbilite& box = Sim->Box;
    for (int s = 1; s <= 5; ++s)
        Sim->Sim.State.Scripts[size_t(s - 1)] = texts[s - 1];
    // Slot 5 has to be read as well, because ChannelFromScripts() fails when it is in use.
    QVERIFY(box.ReadScripts(5));
    QCOMPARE(box.ChannelFromScripts(), channelOk);
    QCOMPARE(int(box.AlarmChannel), channel);
    // With channel 0 there is nothing to carry over to slots 2 to 4.
    if (channel != 0) {
        for (int s = 2; s <= 4; ++s)
            QCOMPARE(int(box.Script(s).Channel), channel);
    }
    QCOMPARE(box.LevelsFromScripts(), levelsOk);
    QCOMPARE(box.AmberLevel, amber);
    QCOMPARE(box.RedLevel, red);
    QCOMPARE(box.LightsCapital, capital);
}

// Starts a QCoreApplication, so no display is needed. The moc include has to follow because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestScripts)
#include "test_scripts.moc"
