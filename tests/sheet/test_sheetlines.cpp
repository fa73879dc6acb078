/*
 * Checks the text lines of the settings sheet against the sample record and edited copies of it.
 * lines_data() pairs each source with lines that must appear, and lines() looks for them in what
 * SheetLines() returns. boxTextsCannotBreakLines() instead fills the text fields with control
 * characters and checks every character of the result. The expected texts depend on the values in
 * SampleSheet(), so the two must change together.
 */
#include "programinfo.h"
#include "sheetfixture.h"

#include <QTest>
#include <functional>

// What the sheet says, line by line, for the box states a technician meets.
class TestSheetLines : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void boxTextsCannotBreakLines();
};

namespace {
using TEdit = std::function<void(TSheetSource&)>;

// Turns each byte into the one character of the same number. A plain literal would be read as
// UTF-8, where a lone \xff or \xb5 is not valid.
QString L(const char* latin1) {
    return QString::fromLatin1(latin1);
}

// The sample sheet after one edit.
TSheetSource Edited(const TEdit& edit) {
    // The edit works on a new sample each time, so no row sees the changes of another.
    TSheetSource source = SampleSheet();
    edit(source);
    return source;
}
} // namespace

// Lets Qt Test carry the whole source as a column and QFETCH take it out again.
Q_DECLARE_METATYPE(TSheetSource)

void TestSheetLines::lines_data() {
    QTest::addColumn<TSheetSource>("source");
    QTest::addColumn<QStringList>("expected"); // each a whole line of the sheet
    QTest::newRow("levels in the channel's units, with its decimals")
        << SampleSheet()
        << QStringList{"Orbilite: V1234abc",
                       "Sheet made: 2026-03-01 15:05 UTC",
                       "Settings read: 2026-03-01 14:05 UTC on /dev/ttyUSB0",
                       "Trigger channel: 2: PM2.5 (ug/m^3)",
                       "Amber level: 15.5 ug/m^3",
                       "Red level: 50 ug/m^3",
                       "Poll string: \"!T004210170\"",
                       "Instrument: KRA (type letter T), serial 0042",
                       "Readings: instant (from display)",
                       "Poll rate: every 10 s, second value 1",
                       "Sustain time: hold 10 s, clear 5 s",
                       "Display update: 15 s",
                       "Channel 2: PM2.5 (ug/m^3), drives the lights",
                       "Channel 3: PM1 (mg/m^3)",
                       "Slot 1: \"2N1M1388\"",
                       "Slot 16: \"0N0M0000\"",
                       "Site: ",
                       "Technician: ",
                       "Note: ",
                       "Made with Lanterno " + ProgramVersion()};
    // The offset of Made sets the zone for both times: 15:05 UTC becomes 16:05, and the record's
    // 14:05 is told as 15:05 although only Made was changed. With the port empty, the "on" part of
    // the line goes too.
    QTest::newRow("display update not given, notes, local time")
        << Edited([](TSheetSource& s) {
               s.Record.DisplayUpdate.reset();
               s.Notes = {"Quarry gate", "A. Tech", "Amber raised after the complaint"};
               s.Made = s.Made.toOffsetFromUtc(3600);
               s.Record.Port.clear();
           })
        << QStringList{"Display update: not read: the instrument did not give it",
                       "Site: Quarry gate",
                       "Technician: A. Tech",
                       "Note: Amber raised after the complaint",
                       "Sheet made: 2026-03-01 16:05 UTC+01:00",
                       "Settings read: 2026-03-01 15:05 UTC+01:00"};
    // With no channel in the scripts, channel 2 also loses its "drives the lights".
    QTest::newRow("no channel: cleared scripts")
        << Edited([](TSheetSource& s) { s.Record.Scripts.fill("0N0M0000"); })
        << QStringList{"Trigger channel: none: the alarm scripts hold no traffic-light setting",
                       "Amber level: not set", "Red level: not set", "Channel 2: PM2.5 (ug/m^3)"};
    // The channel comes from the scripts and is still named; the changed offset, 5000 in place of
    // 4988, only costs the level.
    QTest::newRow("channel named, levels not recovered")
        << Edited([](TSheetSource& s) { s.Record.Offsets[1] = 5000; })
        << QStringList{"Trigger channel: 2: PM2.5 (ug/m^3)", "Amber level: not set"};
    // The scripts still name channel 2, but with no channel descriptions left its number stands
    // alone and the level cannot be told.
    QTest::newRow("no instrument: a fresh box")
        << Edited([](TSheetSource& s) {
               s.Record.PollString.clear();
               s.Record.Channels = {};
               s.Record.PollRate = 0;
           })
        << QStringList{"Poll string: \"\"",
                       "Instrument: none: the poll string names no instrument",
                       "Readings: not set",
                       "Channels: none recorded",
                       "Poll rate: off (0 s), second value 1",
                       "Trigger channel: 2",
                       "Amber level: not set"};
    // The type letter is case-sensitive, so t is not T. The serial is still read, but the readings
    // are "not set", although the KRB row below ends in the same digits and gets "sample".
    QTest::newRow("unknown type letter, sample readings")
        << Edited([](TSheetSource& s) { s.Record.PollString = "!t004210178"; })
        << QStringList{"Instrument: unknown type letter t, serial 0042", "Readings: not set"};
    QTest::newRow("KRB polled for its stored sample")
        << Edited([](TSheetSource& s) { s.Record.PollString = "!O123410178"; })
        << QStringList{"Instrument: KRB (type letter O), serial 1234",
                       "Readings: sample (last stored)"};
    QTest::newRow("odd bytes from the box, quoted")
        << Edited([](TSheetSource& s) {
               // The control byte \x01 causes the quoting, and \xff is then escaped as well; the
               // \xb5 and \xb3 in the units below are printable and stay as they are, unquoted.
               s.Record.Suffix = L("a\x01\xff");
               s.Record.Channels[0].Name = L("PM\n10\x85");
               s.Record.Channels[1].Units = L("\xb5g/m\xb3");
               // The length of 8 is given because the text starts with a zero byte, at which a
               // plain conversion would stop. The quote and the backslash come out as \x22 and
               // \x5c, so neither can be taken for part of the quoting.
               s.Record.Scripts[15] = QString::fromLatin1("\x00N0M\"\\00", 8);
               // The literal is split before the last 0 because a hex escape takes in every hex
               // digit that follows, and \x010 would be a single character.
               s.Record.PollString = L("!T0042\x01\x01\x01\x01"
                                       "0");
           })
        << QStringList{"Orbilite: \"V1234a\\x01\\xff\"",
                       "Channel 1: \"PM\\x0a10\\x85\" (ug/m^3)",
                       L("Channel 2: PM2.5 (\xb5g/m\xb3), drives the lights"),
                       L("Amber level: 15.5 \xb5g/m\xb3"),
                       "Slot 16: \"\\x00N0M\\x22\\x5c00\"",
                       "Poll string: \"!T0042\\x01\\x01\\x01\\x010\"",
                       "Instrument: KRA (type letter T), serial 0042",
                       "Readings: not set"};
}

void TestSheetLines::lines() {
    QFETCH(TSheetSource, source);
    QFETCH(QStringList, expected);
    // The list's contains() wants a whole line to match, so a partial text fails; the order of
    // lines and any further ones are not checked.
    const QStringList lines = SheetLines(source);
    for (const QString& line : expected)
        QVERIFY2(lines.contains(line), qPrintable(line + "\nnot in:\n" + lines.join('\n')));
}

// Whatever the box sends and the user types, each line stays one line of printable text.
void TestSheetLines::boxTextsCannotBreakLines() {
    TSheetSource source = SampleSheet();
    QString everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += QChar(b);
    source.Record.Suffix = everyByte.left(3);
    source.Record.PollString = everyByte.mid(0, 16);
    for (TRecordChannel& channel : source.Record.Channels)
        channel.Name = everyByte.mid(0, 16);
    // Characters 120 to 127 run from x through the printable signs to the delete character, so
    // each script mixes both kinds.
    for (QString& script : source.Record.Scripts)
        script = everyByte.mid(120, 8);
    source.Record.Port = everyByte;
    source.Notes = {"line\nbreak", "tab\there", "bell\x07"};
    const QStringList lines = SheetLines(source);
    // An equal count shows that no text added or removed a line; the loop below then finds line
    // breaks or tabs left inside one.
    QCOMPARE(lines.size(), SheetLines(SampleSheet()).size());
    for (const QString& line : lines)
        for (const QChar c : line)
            QVERIFY2(c.isPrint(), qPrintable(line));
    // A line break typed into a note becomes a space, without the quotes and escapes that box
    // texts get.
    QVERIFY(lines.contains("Site: line break"));
}

QTEST_GUILESS_MAIN(TestSheetLines)
#include "test_sheetlines.moc"
