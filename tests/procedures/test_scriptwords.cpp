/*
 * Feeds hand-written alarm scripts to the traffic-light checks and compares the shape, warning,
 * wording and difference rows that come back with exact texts. Qt Test calls check_data() and
 * words_data() first, then runs check() and words() once for each row they added. The inputs grow
 * from one complete set, changed slot by slot with With() and, where a whole box is needed, padded
 * to sixteen slots with Slots(). A change to that set therefore moves expected texts in all the
 * tests.
 */
#include "scriptcheck.h"
#include "scriptwords.h"

#include <QTest>

// Whether the scripts read form one channel's traffic-light set, and the scripts told in words.
class TestScriptWords : public QObject {
    Q_OBJECT
private slots:
    void check_data();
    void check();
    void words_data();
    void words();
    void differenceRows();
    void unreadScriptsGiveNoWarning();
};

namespace {
// Channel 2 on two decimals, amber 40 and red 50: what a trigger Save writes in slots 1 to 8.
const QStringList Set{"2N1M1388", "2N2M0FA0", "2I3M0FA0", "2I2A1388",
                      "0N0M0000", "0N0M0000", "0N0M0000", "0N0M0000"};
const QString Clear = QStringLiteral("0N0M0000");

// Slots count from 1, so slot 4 is scripts[3]; a slot beyond the list would index out of range.
// The list comes by value, so the shared Set stays as it is and calls can be nested to change two
// slots.
QStringList With(QStringList scripts, int slot, const QString& text) {
    scripts[slot - 1] = text;
    return scripts;
}

// All sixteen slots are cleared before the copy, so a list of four leaves slots 5 to 16 clear. The
// list may hold at most sixteen scripts, because the loop runs to the list's size and not the
// array's.
std::array<QString, 16> Slots(const QStringList& first) {
    std::array<QString, 16> all;
    all.fill(Clear);
    for (int s = 0; s < first.size(); ++s)
        all[size_t(s)] = first[s];
    return all;
}

// Only index 1, which is channel 2, is described. Its name and units keep their padding to 16 and
// 8 characters, while the expected words show them trimmed.
std::array<TRecordChannel, 8> Channels() {
    std::array<TRecordChannel, 8> channels{};
    channels[1] = {true, false, "PM2.5           ", "ug/m3   ", "#0.00   ", 0.01, 0.0, 2};
    return channels;
}

const QString Advice =
    QStringLiteral(": the lights will not switch as set; save the levels again.");
} // namespace

void TestScriptWords::check_data() {
    QTest::addColumn<QStringList>("scripts");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("warning");
    // The shape is stored as an int, a type Qt Test can hold in a column without registration;
    // check() casts its result the same way.
    const auto row = [](const char* name, const QStringList& scripts, TScriptsShape shape,
                        const QString& warning) {
        QTest::newRow(name) << scripts << int(shape) << warning;
    };
    row("a saved set", Set, TScriptsShape::Complete, "");
    // A lower-case n or i passes when all four scripts use it; the later row with slot 3 alone in
    // lower case is Mixed.
    row("lower-case letters", {"2n1M1388", "2n2M0FA0", "2i3M0FA0", "2i2A1388"},
        TScriptsShape::Complete, "");
    row("a fresh box", QStringList(8, Clear), TScriptsShape::Clear, "");
    row("slots 5 to 8 not read", Set.mid(0, 4), TScriptsShape::Complete, "");
    // Two scripts cannot hold a set of four, so the shape is Clear although neither script is a
    // clear one, and no warning appears.
    row("too few slots to tell", Set.mid(0, 2), TScriptsShape::Clear, "");
    // A Save cut off at slot 2 on a fresh box: slot 1 alone.
    row("cut off after slot 1", With(QStringList(8, Clear), 1, Set[0]), TScriptsShape::Incomplete,
        "The alarm scripts on this Orbilite are incomplete (slots 2-8 clear)" + Advice);
    // The range ends at the last script given: four scripts yield "2-4" where eight yield "2-8".
    row("cut off after slot 1, four read", With(QStringList(4, Clear), 1, Set[0]),
        TScriptsShape::Incomplete,
        "The alarm scripts on this Orbilite are incomplete (slots 2-4 clear)" + Advice);
    // Slots 5 to 8 are clear in a complete set too, but once the set is incomplete the warning
    // lists them with the missing slot.
    row("slot 1 alone clear", With(Set, 1, Clear), TScriptsShape::Incomplete,
        "The alarm scripts on this Orbilite are incomplete (slots 1, 5-8 clear)" + Advice);
    row("slots 1 and 3 clear", With(With(Set, 1, Clear), 3, Clear), TScriptsShape::Incomplete,
        "The alarm scripts on this Orbilite are incomplete (slots 1, 3, 5-8 clear)" + Advice);
    // Cut off after slot 1 of a new setting: slots 2 to 4 hold the old one (red 60).
    row("slot 1 new, the others old", With(With(Set, 1, "2N1M1770"), 4, "2I2A1388"),
        TScriptsShape::Mixed,
        "The alarm scripts on this Orbilite do not form one channel's traffic-light set (slot 4 "
        "does not match the set)" +
            Advice);
    row("another channel in slot 2", With(Set, 2, "3N2M0FA0"), TScriptsShape::Mixed,
        "The alarm scripts on this Orbilite do not form one channel's traffic-light set (slot 2 "
        "does not match the set)" +
            Advice);
    // 1770 hex is 6000, or 60 on two decimals, and lies above the red level of 1388 hex, which is
    // 5000 or 50. Slots 2 and 3 agree with each other here, yet only slot 2 is named.
    row("amber above red", With(With(Set, 2, "2N2M1770"), 3, "2I3M1770"), TScriptsShape::Mixed,
        "The alarm scripts on this Orbilite do not form one channel's traffic-light set (slot 2 "
        "does not match the set)" +
            Advice);
    row("letter case mixed", With(Set, 3, "2i3M0FA0"), TScriptsShape::Mixed,
        "The alarm scripts on this Orbilite do not form one channel's traffic-light set (slot 3 "
        "does not match the set)" +
            Advice);
    // With condition 2 in place of 1, slot 1 is itself the slot named, not the three that still
    // fit together.
    row("slot 1 no red alarm", With(Set, 1, "2N2M1388"), TScriptsShape::Mixed,
        "The alarm scripts on this Orbilite do not form one channel's traffic-light set (slot 1 "
        "does not match the set)" +
            Advice);
    // Neighbouring slots are joined into "5-6", and the sentence changes to the plural.
    row("an alarm of its own in slots 5 and 6", With(With(Set, 5, "3N1M0001"), 6, "3N2M0001"),
        TScriptsShape::Mixed,
        "The alarm scripts on this Orbilite do not form one channel's traffic-light set (slots "
        "5-6 do not match the set)" +
            Advice);
    // The slot is not clear, yet the set stays Complete, unlike in the row above, where conditions
    // 1 and 2 in slots 5 and 6 make it Mixed.
    row("condition 4 in slot 5 switches nothing", With(Set, 5, "1N4M0001"), TScriptsShape::Complete,
        "");
    row("slots after the eighth are not looked at", Set + QStringList{"3N1M0001"},
        TScriptsShape::Complete, "");
}

void TestScriptWords::check() {
    QFETCH(QStringList, scripts);
    QFETCH(int, shape);
    QFETCH(QString, warning);
    const TScriptsCheck found = CheckTrafficLightScripts(scripts);
    QCOMPARE(int(found.Shape), shape);
    QCOMPARE(ScriptsWarning(found), warning);
}

void TestScriptWords::words_data() {
    QTest::addColumn<QStringList>("scripts");
    QTest::addColumn<bool>("described");
    QTest::addColumn<QString>("words");
    QTest::newRow("the set, in the channel's units")
        << Set << true << "channel 2 (PM2.5, ug/m3): amber 40 ug/m3, red 50 ug/m3";
    // Without a description there are no decimals to apply, so 0FA0 and 1388 hex appear as the
    // plain numbers 4000 and 5000.
    QTest::newRow("the set on a channel not described")
        << Set << false
        << "channel 2: amber 4000, red 5000 as the scripts carry them (the channel is not "
           "described)";
    QTest::newRow("none") << QStringList(8, Clear) << true << "no traffic-light setting";
    QTest::newRow("incomplete") << With(QStringList(8, Clear), 1, Set[0]) << true
                                << "incomplete, on channel 2 (PM2.5, ug/m3): slots 2-8 clear";
    // Slots 2 to 4 still carry channel 2, but with slot 1 clear the words name no channel.
    QTest::newRow("incomplete without slot 1")
        << With(Set, 1, Clear) << true << "incomplete: slots 1, 5-8 clear";
    QTest::newRow("mixed") << With(Set, 4, "2I2A1770") << true
                           << "mixed: slot 4 not matching the set on channel 2 (PM2.5, ug/m3)";
}

void TestScriptWords::words() {
    QFETCH(QStringList, scripts);
    QFETCH(bool, described);
    QFETCH(QString, words);
    // Both arms of the conditional need one type, hence the empty array of whatever type
    // Channels() returns; it describes no channel.
    QCOMPARE(TrafficLightWords(Slots(scripts), described ? Channels() : decltype(Channels()){}),
             words);
}

// The differing slots 1 to 8 become one row in words where the first stood, their codes its
// detail; other fields and slots 9 to 16 stay as they are. The box's scripts are told with the
// record's descriptions when the box was read without them.
void TestScriptWords::differenceRows() {
    TBoxRecord record;
    record.Scripts = Slots(Set);
    record.Channels = Channels();
    TBoxRecord box = record;
    // The box's levels can now be told in ug/m3 only through the record's descriptions. The lost
    // descriptions themselves give no row in the expected list.
    box.Channels = {};
    box.PollRate = 30;
    // Index 1 is slot 2 and index 9 is slot 10. 0BB8 hex is 3000, so both amber slots say 30 and
    // the changed set is still complete.
    box.Scripts[1] = "2N2M0BB8";
    box.Scripts[2] = "2I3M0BB8";
    box.Scripts[9] = "1N1M0001";
    const QList<TDifferenceRow> rows = DifferenceRows(RecordDifferences(record, box), record, box);
    const QList<TDifferenceRow> expected{
        {"poll rate", "0", "30", {}, false},
        {"traffic lights", "channel 2 (PM2.5, ug/m3): amber 40 ug/m3, red 50 ug/m3",
         "channel 2 (PM2.5, ug/m3): amber 30 ug/m3, red 50 ug/m3",
         "slot 2: record \"2N2M0FA0\", box \"2N2M0BB8\"; slot 3: record \"2I3M0FA0\", box "
         "\"2I3M0BB8\"",
         false},
        {"script slot 10", "\"0N0M0000\"", "\"1N1M0001\"", {}, false}};
    QCOMPARE(rows, expected);

    // Slots the box did not give: the row is unread, and so is each slot in its detail.
    QList<TWriteStep> unread;
    for (int s = 1; s <= 16; ++s)
        unread.append({TDeviceWrite::Script, s});
    const QList<TDifferenceRow> cut =
        DifferenceRows(RecordDifferences(record, TBoxRecord{}, unread), record, TBoxRecord{});
    // The sixteen unread slots end the list with nine rows: one for slots 1 to 8 together, then
    // one each for slots 9 to 16. The ninth row from the end is thus the lights row.
    const TDifferenceRow& lights = cut[cut.size() - 9];
    QCOMPARE(lights.Field, QString("traffic lights"));
    QVERIFY(lights.Unread);
    QVERIFY(lights.BoxValue.isEmpty());
    QVERIFY2(lights.Detail.startsWith("slot 1: record \"2N1M1388\", box not read; slot 2:"),
             qPrintable(lights.Detail));
}

void TestScriptWords::unreadScriptsGiveNoWarning() {
    TBoxRecord box; // empty texts read as clear slots
    box.Scripts = Slots(With(QStringList(8, Clear), 1, Set[0]));
    QVERIFY(!BoxScriptsWarning(box).isEmpty());
    // An unread slot 3 may hold anything, so the set cannot be judged and the warning is withheld;
    // slot 9 lies outside the set and changes nothing.
    QVERIFY(BoxScriptsWarning(box, {{TDeviceWrite::Script, 3}}).isEmpty());
    QVERIFY(!BoxScriptsWarning(box, {{TDeviceWrite::Script, 9}}).isEmpty());
}

QTEST_GUILESS_MAIN(TestScriptWords)
#include "test_scriptwords.moc"
