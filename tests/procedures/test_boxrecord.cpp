#include "boxrecord.h"
#include "recordband.h"
#include "recordfile.h"
#include "restoreplan.h"
#include "writekinds.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>

namespace {
// Builds a new record on each call, so a test may change its copy freely. It must stay valid for
// both parsing and restoring, because the refusal tests count on their one edit being the only
// problem.
TBoxRecord SampleRecord() {
    TBoxRecord r;
    r.Taken = QDateTime(QDate(2026, 3, 1), QTime(14, 5, 0), Qt::UTC);
    r.Port = "/dev/ttyUSB0";
    r.Serial = "1234";
    r.Suffix = "abc";
    r.PollRate = 10;
    r.PollAux = 1;
    r.HoldTime = 10;
    r.ClearTime = 5;
    r.PollString = "!T004210170";
    for (size_t i = 0; i < 8; ++i) {
        // Scales run from 1000 to 1007, so two channels swapped on the way through the file would
        // show up in the comparison.
        r.Scales[i] = quint16(1000 + i);
        r.Offsets[i] = 5000;
        r.Channels[i] = {true, i == 1, "PM10            ", "ug/m^3  ", "#0.0    ", 0.1, -2.5, 1};
    }
    for (QString& script : r.Scripts)
        script = "0N0M0000";
    r.Scripts[0] = "2N1M01F4";
    return r;
}

using TEdit = std::function<void(QJsonObject&)>;

// The sample record's file text after one edit of its JSON.
QByteArray EditedFile(const TEdit& edit) {
    // Editing the JSON and not the record lets a test build files that no record could produce,
    // such as a missing field or a number written as text.
    QJsonObject json = RecordToJson(SampleRecord());
    edit(json);
    return QJsonDocument(json).toJson();
}

TEdit Set(const QString& key, const QJsonValue& value) {
    // Key and value are captured by copy, because the returned function runs after the arguments
    // have gone.
    return [=](QJsonObject& json) { json[key] = value; };
}

TEdit SetScript(int index, const QJsonValue& value) {
    return [=](QJsonObject& json) {
        // toArray returns a copy, so the changed list has to be stored back under its key. The
        // index counts from 0, while messages count slots from 1: index 4 is reported as slot 5.
        QJsonArray scripts = json["scripts"].toArray();
        scripts[index] = value;
        json["scripts"] = scripts;
    };
}
} // namespace

// The record file: what is read back, what is refused and why, and what differs.
class TestBoxRecord : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void oddValuesRoundTrip();
    void restoreRules_data();
    void restoreRules();
    void differencesAndWrites();
    void unreadValuesAreNeverEqual();
    void displayUpdate_data();
    void displayUpdate();
    void suggestedFileNames_data();
    void suggestedFileNames();
};

void TestBoxRecord::parse_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("errorHas"); // empty: read as the sample record

    QTest::newRow("good") << RecordToFileText(SampleRecord()) << "";
    QTest::newRow("unknown field ignored") << EditedFile(Set("note", "as found")) << "";
    QTest::newRow("not JSON") << QByteArray("V1234abc\n") << "not JSON";
    QTest::newRow("JSON list") << QByteArray("[1, 2]") << "not a JSON object";
    QTest::newRow("another format")
        << EditedFile(Set("format", "lanterno-sim-state")) << "'format' is not";
    QTest::newRow("no format") << EditedFile([](QJsonObject& j) { j.remove("format"); })
                               << "'format' is missing";
    QTest::newRow("newer version") << EditedFile(Set("version", 2)) << "newer Lanterno";
    QTest::newRow("version zero") << EditedFile(Set("version", 0)) << "'version' must be";
    QTest::newRow("version huge") << EditedFile(Set("version", 2e9)) << "from 1 to 1000000000.";
    QTest::newRow("a key twice") << QByteArray(RecordToFileText(SampleRecord()))
                                        .replace("\"holdTime\": 10,",
                                                 "\"holdTime\": 10, \"hold\\u0054ime\": 0,")
                                 << "names \"holdTime\" twice";
    QTest::newRow("a key twice in a list's object")
        << EditedFile([](QJsonObject& j) {
               QJsonArray channels = j["channels"].toArray();
               QJsonObject first = channels[0].toObject();
               first["units"] = "@@";
               channels[0] = first;
               j["channels"] = channels;
           }).replace("\"units\": \"@@\"", "\"units\": \"x\", \"units\": \"y\"")
        << "names \"units\" twice";
    QTest::newRow("missing poll string")
        << EditedFile([](QJsonObject& j) { j.remove("pollString"); }) << "'pollString' is missing";
    QTest::newRow("number as text") << EditedFile(Set("holdTime", "5")) << "'holdTime' must be";
    QTest::newRow("poll rate too large") << EditedFile(Set("pollRate", 10000)) << "from 0 to 9999";
    QTest::newRow("fraction") << EditedFile(Set("clearTime", 1.5)) << "'clearTime' must be";
    QTest::newRow("bad date") << EditedFile(Set("taken", "yesterday")) << "'taken'";
    QTest::newRow("bad serial") << EditedFile(Set("identity", QJsonObject{{"serial", "12a4"},
                                                                          {"suffix", "abc"}}))
                                << "four digits";
    QTest::newRow("long suffix") << EditedFile(Set("identity", QJsonObject{{"serial", "1234"},
                                                                           {"suffix", "abcd"}}))
                                 << "at most three";
    QTest::newRow("long poll string")
        << EditedFile(Set("pollString", "!T004210170000000")) << "at most 16";
    QTest::newRow("fifteen slots") << EditedFile([](QJsonObject& j) {
        QJsonArray scripts = j["scripts"].toArray();
        scripts.removeLast();
        j["scripts"] = scripts;
    }) << "'scripts' must be a list of 16";
    QTest::newRow("seven-character slot")
        << EditedFile(SetScript(4, "0N0M000")) << "Script slot 5 must be eight";
    QTest::newRow("nine-character slot")
        << EditedFile(SetScript(4, "0N0M00000")) << "Script slot 5 must be eight";
    QTest::newRow("slot not text") << EditedFile(SetScript(2, 7)) << "script slot 3 must be";
    QTest::newRow("beyond a byte") << EditedFile(Set("pollString", "!T0042\u20ac")) << "U+00FF";
    QTest::newRow("pair out of range") << EditedFile([](QJsonObject& j) {
        QJsonArray pairs = j["scaleOffsets"].toArray();
        pairs[7] = QJsonObject{{"scale", 10000}, {"offset", 0}};
        j["scaleOffsets"] = pairs;
    }) << "'scale' of scale/offset pair 8";
    QTest::newRow("display update beyond a byte")
        << EditedFile(Set("displayUpdate", 256)) << "'displayUpdate' must be a whole number";
    QTest::newRow("display update as text")
        << EditedFile(Set("displayUpdate", "15")) << "'displayUpdate' must be";
    QTest::newRow("seven channels") << EditedFile([](QJsonObject& j) {
        QJsonArray channels = j["channels"].toArray();
        channels.removeLast();
        j["channels"] = channels;
    }) << "'channels' must be a list of 8";
}

void TestBoxRecord::parse() {
    QFETCH(QByteArray, text);
    QFETCH(QString, errorHas);
    const TRecordParse parse = ParseRecord(text);
    // An empty expectation means that the text must parse into exactly the sample record. Any
    // other row must yield no record at all, not a partly filled one.
    if (errorHas.isEmpty()) {
        QVERIFY2(parse.Record, qPrintable(parse.Error));
        QCOMPARE(*parse.Record, SampleRecord());
        return;
    }
    QVERIFY(!parse.Record);
    // Only a telling part of the message is compared, so the wording around it can change without
    // breaking the rows.
    QVERIFY2(parse.Error.contains(errorHas), qPrintable(parse.Error));
}

// Whatever the box held comes back from the file as it went in: a fresh box's empty poll
// string and blank suffix, every byte value in the scripts, control characters and quotes.
// A text shown to people has every character outside printable ASCII escaped.
void TestBoxRecord::oddValuesRoundTrip() {
    TBoxRecord record = SampleRecord();
    for (int b = 0; b < 256; ++b) {
        const size_t slot = size_t(b / 8 % 16);
        if (b % 8 == 0)
            record.Scripts[slot].clear();
        record.Scripts[slot] += QChar(b);
    }
    // The length is given because the text begins with a zero byte, which would otherwise end it
    // at once. The suffix below needs its length for the same reason.
    record.PollString = QString::fromLatin1("\x00\"\\\r\n\x7f\xff!:", 9);
    record.Suffix = QString::fromLatin1("\x00\t\xe9", 3);
    for (const TBoxRecord& held : {record, [&] {
                                       TBoxRecord fresh = SampleRecord();
                                       fresh.PollString.clear();
                                       fresh.Suffix = "   ";
                                       return fresh;
                                   }()}) {
        // The same values must pass the check on the record itself and survive the file, so the
        // two must agree on what a record may hold.
        QVERIFY(RecordProblem(held).isEmpty());
        const TRecordParse parse = ParseRecord(RecordToFileText(held));
        QVERIFY2(parse.Record, qPrintable(parse.Error));
        QCOMPARE(*parse.Record, held);
    }
    // Quote and backslash are escaped as well, as \x22 and \x5c, so the quoted text cannot be
    // misread where it ends or where an escape begins.
    QCOMPARE(QuotedText(record.PollString), QString(R"("\x00\x22\x5c\x0d\x0a\x7f\xff!:")"));
}

// A restore writes a value only when the command that writes it would: each refusal names
// the value; a value that is not written is not judged.
void TestBoxRecord::restoreRules_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("pollString");
    QTest::addColumn<QString>("script"); // in slot 4
    QTest::addColumn<QString>("errorHas");

    using S = QString;
    QTest::newRow("what the commands write")
        << S("\"\\~") << S("!D 99910178") << S("8I4XFFFF") << S();
    for (const char* suffix : {"a:!",
                               "a\x1b"
                               "c",
                               "ab ", " ab", "ab!", "ab", "   "})
        QTest::newRow(qPrintable(S("suffix %1").arg(QuotedText(suffix))))
            << S(suffix) << S("!T004210170") << S("0N0M0000")
            << S("suffix %1").arg(QuotedText(suffix));
    for (const char* poll : {"!T0042\x07"
                             "1700",
                             "!T00421017\r", "", "!X004210170", "!T00421017"})
        QTest::newRow(qPrintable(S("poll string %1").arg(QuotedText(poll))))
            << S("abc") << S(poll) << S("0N0M0000") << S("poll string %1").arg(QuotedText(poll));
    for (const char* script :
         {"0N0M000\x1b", "0N0M00a0", "9N0M0000", "0x0M0000", "0N0Z0000", "0N5M0000", "0I4M00G0"})
        QTest::newRow(qPrintable(S("script %1").arg(QuotedText(script))))
            << S("abc") << S("!T004210170") << S(script)
            << S("script slot 4, %1,").arg(QuotedText(script));
}

void TestBoxRecord::restoreRules() {
    QFETCH(QString, suffix);
    QFETCH(QString, pollString);
    QFETCH(QString, script);
    QFETCH(QString, errorHas);
    TBoxRecord record = SampleRecord();
    record.Suffix = suffix;
    record.PollString = pollString;
    record.Scripts[3] = script;
    const TRecordParse parse = ParseRecord(RecordToFileText(record));
    QVERIFY2(parse.Record, qPrintable(parse.Error)); // recorded and read as the box held it

    using W = TDeviceWrite;
    const QList<TWriteStep> all{{W::PollRate},  {W::HoldClear}, {W::PollString}, {W::Pair, 1},
                                {W::Script, 1}, {W::Script, 4}, {W::Identity}};
    const QString problem = RestoreProblem(record, all);
    QVERIFY2(problem.contains(errorHas), qPrintable(problem));
    if (errorHas.isEmpty())
        QCOMPARE(problem, QString());
    QCOMPARE(RestoreProblem(record, {{W::PollRate}, {W::Script, 1}, {W::Pair, 1}}), QString());

    // A recorded period the instrument does not take is never sent back.
    record.DisplayUpdate = 0;
    QVERIFY(RestoreProblem(record, {{W::DisplayUpdate}}).contains("display update, 0 seconds"));
    record.DisplayUpdate = 250;
    QCOMPARE(RestoreProblem(record, {{W::DisplayUpdate}}), QString());
}

void TestBoxRecord::differencesAndWrites() {
    const TBoxRecord record = SampleRecord();
    TBoxRecord box = record;
    box.Channels[0].Name = "other"; // for reference only: never a difference
    QVERIFY(RecordDifferences(record, box).isEmpty());

    box.Serial = "4321";
    box.PollRate = 30;
    box.PollAux = 2;
    box.Offsets[1] = 4999;
    box.Scripts[2] = "3i3M0096";
    box.PollString = "!T004210178";
    using W = TDeviceWrite;
    // The record's value comes first and the box's second. Both poll rate values point to the same
    // write, and array indexes 1 and 2 appear as channel 2 and slot 3.
    const QList<TRecordDifference> expected{
        {"serial", "\"1234\"", "\"4321\"", {W::Identity}},
        {"poll rate", "10", "30", {W::PollRate}},
        {"poll rate second value", "1", "2", {W::PollRate}},
        {"poll string", "\"!T004210170\"", "\"!T004210178\"", {W::PollString}},
        {"offset of channel 2", "5000", "4999", {W::Pair, 2}},
        {"script slot 3", "\"0N0M0000\"", "\"3i3M0096\"", {W::Script, 3}}};
    const QList<TRecordDifference> differences = RecordDifferences(record, box);
    QCOMPARE(differences, expected);

    // One write per command, the identity last: it changes the address of the others.
    const QList<TWriteStep> steps{
        {W::PollRate}, {W::PollString}, {W::Pair, 2}, {W::Script, 3}, {W::Identity}};
    // Six differences become five steps, since the two poll rate values share one command. The
    // serial is listed first among the differences but written last.
    QCOMPARE(RestoreSteps(differences), steps);
    QCOMPARE(WriteStepName(steps[2]), QString("scale/offset pair 2"));
}

// A read that stopped at pair 7: the rest is listed as not read, even where the values the
// box holds happen to be the record's, and a restore plan writes nothing.
void TestBoxRecord::unreadValuesAreNeverEqual() {
    using W = TDeviceWrite;
    const TBoxRecord record = SampleRecord();
    TRecordReadResult box;
    box.Record = record;
    box.Record.PollRate = 30;
    // Everything from pair 7 to the end of the reading order counts as unread, as if the line had
    // failed there.
    box.Unread = RecordSteps().mid(RecordSteps().indexOf(TWriteStep{W::Pair, 7}));
    const QList<TRecordDifference> differences = RecordDifferences(record, box.Record, box.Unread);
    // That is 21 entries: 1 for the poll rate that was read and differs, 2 each for the scale and
    // offset of pairs 7 and 8, and 16 for the script slots.
    QCOMPARE(differences.size(), 1 + 2 * 2 + 16);
    QCOMPARE(differences[0], (TRecordDifference{"poll rate", "10", "30", {W::PollRate}}));
    // An unread value has an empty box text and the flag set, although the box record holds the
    // same scale as the record here.
    QCOMPARE(differences[1],
             (TRecordDifference{
                 "scale of channel 7", QString::number(record.Scales[6]), {}, {W::Pair, 7}, true}));
    // Unread entries give no step of their own, so only the poll rate remains.
    QCOMPARE(RestoreSteps(differences), QList<TWriteStep>{{W::PollRate}});

    const TRestorePlan plan = PlanRestore(record, box, true);
    // The plan goes further than the step list above: after an incomplete read even the known poll
    // rate difference is not written.
    QCOMPARE(plan.Steps, QList<TWriteStep>());
    QVERIFY(plan.Problem.contains("could not be read in full"));
}

// The instrument's display update is optional: a record without it (an older one, or a box
// whose instrument did not answer) reads back without it and leaves the period alone.
void TestBoxRecord::displayUpdate_data() {
    using O = std::optional<quint8>;
    using W = TDeviceWrite;
    QTest::addColumn<O>("recorded");
    QTest::addColumn<O>("inBox");
    QTest::addColumn<QList<TRecordDifference>>("differences");
    QTest::addColumn<QList<TWriteStep>>("steps");
    QTest::newRow("equal") << O(20) << O(20) << QList<TRecordDifference>{} << QList<TWriteStep>{};
    QTest::newRow("differs")
        << O(20) << O(40)
        << QList<TRecordDifference>{{"display update", "20", "40", {W::DisplayUpdate}}}
        << QList<TWriteStep>{{W::DisplayUpdate}};
    QTest::newRow("not recorded") << O() << O(40) << QList<TRecordDifference>{}
                                  << QList<TWriteStep>{};
    QTest::newRow("not given by the box")
        << O(20) << O()
        << QList<TRecordDifference>{{"display update", "20", {}, {W::DisplayUpdate}, true}}
        << QList<TWriteStep>{};
}

void TestBoxRecord::displayUpdate() {
    QFETCH(std::optional<quint8>, recorded);
    QFETCH(std::optional<quint8>, inBox);
    QFETCH(QList<TRecordDifference>, differences);
    QFETCH(QList<TWriteStep>, steps);
    TBoxRecord record = SampleRecord();
    record.DisplayUpdate = recorded;
    const QJsonObject json = RecordToJson(record);
    QCOMPARE(json.contains("displayUpdate"), recorded.has_value());
    const TRecordParse parse = ParseRecord(RecordToFileText(record));
    QVERIFY2(parse.Record, qPrintable(parse.Error));
    QCOMPARE(parse.Record->DisplayUpdate, recorded);

    TBoxRecord box = SampleRecord();
    box.DisplayUpdate = inBox;
    QCOMPARE(RecordDifferences(record, box), differences);
    QCOMPARE(RestoreSteps(differences), steps);
}

void TestBoxRecord::suggestedFileNames_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "xyz"
                           << "V1234xyz-2026-12-15.pdf";
    QTest::newRow("none") << ""
                          << "V1234-2026-12-15.pdf";
    // Each character that could form a path or drive is replaced by one underscore, so three
    // characters give three underscores and the length of the name stays the same.
    QTest::newRow("folders and drives") << "/.:"
                                        << "V1234___-2026-12-15.pdf";
    QTest::newRow("back slash, blank, star") << "\\ *"
                                             << "V1234___-2026-12-15.pdf";
    // The two bytes are one accented letter in UTF-8 and so give one underscore. The hyphen and
    // the underscore after it are kept.
    QTest::newRow("beyond ASCII") << QString::fromUtf8("\xc3\xa9-_") << "V1234_-_-2026-12-15.pdf";
}

void TestBoxRecord::suggestedFileNames() {
    QFETCH(QString, suffix);
    QFETCH(QString, name);
    TBoxRecord record = SampleRecord();
    record.Suffix = suffix;
    // The date is passed in, so the name depends neither on the clock nor on the day the record
    // was taken, which is in March in the sample.
    QCOMPARE(SuggestedFileName(record, QDate(2026, 12, 15), "pdf"), name);
}

QTEST_GUILESS_MAIN(TestBoxRecord)
#include "test_boxrecord.moc"
