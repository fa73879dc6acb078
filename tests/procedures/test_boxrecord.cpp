#include "boxrecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>

namespace {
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
    QJsonObject json = RecordToJson(SampleRecord());
    edit(json);
    return QJsonDocument(json).toJson();
}

TEdit Set(const QString& key, const QJsonValue& value) {
    return [=](QJsonObject& json) { json[key] = value; };
}

TEdit SetScript(int index, const QJsonValue& value) {
    return [=](QJsonObject& json) {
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
    void textsRoundTrip();
    void differencesAndWrites();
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
    QTest::newRow("short suffix") << EditedFile(Set("identity", QJsonObject{{"serial", "1234"},
                                                                            {"suffix", "ab"}}))
                                  << "three printable";
    QTest::newRow("fifteen slots") << EditedFile([](QJsonObject& j) {
        QJsonArray scripts = j["scripts"].toArray();
        scripts.removeLast();
        j["scripts"] = scripts;
    }) << "'scripts' must be a list of 16";
    for (const char* suffix : {"a:!",
                               "a\x1b"
                               "c",
                               "ab ", " ab", "ab!"})
        QTest::newRow(qPrintable(QStringLiteral("suffix %1").arg(QuotedText(suffix))))
            << EditedFile(Set("identity", QJsonObject{{"serial", "1234"}, {"suffix", suffix}}))
            << "The suffix must be three printable";
    for (const char* poll : {"!T0042\x07"
                             "1700",
                             "!T00421017\r", "", "!X004210170", "!T00421017"})
        QTest::newRow(qPrintable(QStringLiteral("poll string %1").arg(QuotedText(poll))))
            << EditedFile(Set("pollString", poll)) << "The poll string must be";
    for (const char* script : {"0N0M000\x1b", "0N0M00a0", "9N0M0000", "0x0M0000", "0N0Z0000"})
        QTest::newRow(qPrintable(QStringLiteral("script %1").arg(QuotedText(script))))
            << EditedFile(SetScript(3, script)) << "Script slot 4 must be";
    QTest::newRow("seven-character slot")
        << EditedFile(SetScript(4, "0N0M000")) << "Script slot 5 must be eight";
    QTest::newRow("slot not text") << EditedFile(SetScript(2, 7)) << "script slot 3 must be";
    QTest::newRow("beyond a byte") << EditedFile(Set("pollString", "!T0042\u20ac")) << "U+00FF";
    QTest::newRow("pair out of range") << EditedFile([](QJsonObject& j) {
        QJsonArray pairs = j["scaleOffsets"].toArray();
        pairs[7] = QJsonObject{{"scale", 10000}, {"offset", 0}};
        j["scaleOffsets"] = pairs;
    }) << "'scale' of scale/offset pair 8";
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
    if (errorHas.isEmpty()) {
        QVERIFY2(parse.Record, qPrintable(parse.Error));
        QCOMPARE(*parse.Record, SampleRecord());
        return;
    }
    QVERIFY(!parse.Record);
    QVERIFY2(parse.Error.contains(errorHas), qPrintable(parse.Error));
}

// The edges of what the commands write come back from the file as they went in; a text
// shown to people has every other character escaped.
void TestBoxRecord::textsRoundTrip() {
    TBoxRecord record = SampleRecord();
    record.Suffix = "\"\\~";
    record.PollString = "!D 99910178";
    record.Scripts[15] = "8I4XFFFF";
    QVERIFY(RecordProblem(record).isEmpty());
    const TRecordParse parse = ParseRecord(RecordToFileText(record));
    QVERIFY2(parse.Record, qPrintable(parse.Error));
    QCOMPARE(*parse.Record, record);
    QCOMPARE(QuotedText(QString::fromLatin1("\x00\"\\\r\n\x7f\xff!:", 9)),
             QString(R"("\x00\x22\x5c\x0d\x0a\x7f\xff!:")"));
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
    using W = TRestoreWrite;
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
    const QList<TRestoreStep> steps{
        {W::PollRate}, {W::PollString}, {W::Pair, 2}, {W::Script, 3}, {W::Identity}};
    QCOMPARE(RestoreSteps(differences), steps);
    QCOMPARE(StepName(steps[2]), QString("scale/offset pair 2"));
}

QTEST_GUILESS_MAIN(TestBoxRecord)
#include "test_boxrecord.moc"
