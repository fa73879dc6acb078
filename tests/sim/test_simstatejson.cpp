/*
 * Saves a simulator state to a file, loads it into a fresh one and compares the two field by
 * field; it also loads partial and faulty JSON. Changed supplies the state to save, and
 * CompareStates is the shared check for all three tests. Partial JSON must alter just the values
 * it names. A faulty file must produce a one-line error that names the file and the problem, and
 * must leave the target state untouched.
 */
#include "simstatejson.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

// The simulator's state saved as JSON and read back.
class TestSimStateJson : public QObject {
    Q_OBJECT
private slots:
    void roundTripKeepsEveryField();
    void missingKeysKeepDefaults();
    void badFile_data();
    void badFile();

private:
    // Shared by the tests of this object, so their files need different names; the directory goes
    // away with the object.
    QTemporaryDir Dir;
};

namespace {
// A state in which every field differs from the defaults.
TSimState Changed() {
    // A field added to TSimState needs a value here and a line in CompareStates, or the round trip
    // does not cover it.
    TSimState s;
    s.Identity = "V0777xyz";
    // The largest value 16 bits can hold; badFile expects the next one, 65536, to be refused for
    // PollRate.
    s.HoldTime = 65535;
    s.ClearTime = 2;
    s.PollRate = 30;
    s.PollAux = 4;
    s.PollString = "!D123410178";
    for (int i = 0; i < 8; ++i) {
        // Scales run from 1000 to 1007 and Offsets from 0 to 21, so entries that are swapped or
        // shifted show up.
        s.Scales[i] = quint16(1000 + i);
        s.Offsets[i] = quint16(i * 3);
    }
    for (int i = 0; i < 16; ++i)
        s.Scripts[i] = QStringLiteral("1N2M%1").arg(i, 4, 16, QLatin1Char('0')).toUpper();
    TSimInstrument& inst = s.Instrument;
    inst.Address = "D1234";
    for (int i = 0; i < 8; ++i) {
        TSimChannel& c = inst.Channels[i];
        // Enabled is set on even channels and Alternate on channel 1 alone, so mixing up the two
        // flags is noticed.
        c.Enabled = i % 2 == 0;
        c.Alternate = i == 1;
        // The trailing blanks belong to the value; trimming on save or load would fail the
        // comparison.
        c.Name = QStringLiteral("Channel %1 name  ").arg(i);
        c.Format = "0.00    ";
        c.Units = "mg/m3   ";
        c.AltFormat = "0.0     ";
        c.AltUnits = "ug/m3   ";
        c.ScaleFactor = QStringLiteral("%1.000  ").arg(i + 1);
        c.AltScaleFactor = "1000.000";
        c.OffsetValue = "-0.5    ";
    }
    // Sixteen bytes, the length the loader insists on. Values such as 00 and ff check that raw
    // bytes survive a text format.
    inst.OtherFlagBytes = QByteArray::fromHex("00ff10203040506070808f9fafbfcfdf");
    inst.DisplayUpdate = 60;
    inst.DisplayCellSecond = 255;
    inst.LastCommandA = QByteArray("\x01\x80zz", 4);
    return s;
}

// A failing QCOMPARE records the failure and returns from this helper, not from its caller.
void CompareChannels(const TSimChannel& a, const TSimChannel& b) {
    QCOMPARE(a.Enabled, b.Enabled);
    QCOMPARE(a.Alternate, b.Alternate);
    QCOMPARE(a.Name, b.Name);
    QCOMPARE(a.Format, b.Format);
    QCOMPARE(a.Units, b.Units);
    QCOMPARE(a.AltFormat, b.AltFormat);
    QCOMPARE(a.AltUnits, b.AltUnits);
    QCOMPARE(a.ScaleFactor, b.ScaleFactor);
    QCOMPARE(a.AltScaleFactor, b.AltScaleFactor);
    QCOMPARE(a.OffsetValue, b.OffsetValue);
}

void CompareStates(const TSimState& a, const TSimState& b) {
    QCOMPARE(a.Identity, b.Identity);
    QCOMPARE(a.HoldTime, b.HoldTime);
    QCOMPARE(a.ClearTime, b.ClearTime);
    QCOMPARE(a.PollRate, b.PollRate);
    QCOMPARE(a.PollAux, b.PollAux);
    QCOMPARE(a.PollString, b.PollString);
    QCOMPARE(a.Scales, b.Scales);
    QCOMPARE(a.Offsets, b.Offsets);
    QCOMPARE(a.Scripts, b.Scripts);
    QCOMPARE(a.Instrument.Address, b.Instrument.Address);
    for (int i = 0; i < 8; ++i)
        CompareChannels(a.Instrument.Channels[i], b.Instrument.Channels[i]);
    QCOMPARE(a.Instrument.OtherFlagBytes, b.Instrument.OtherFlagBytes);
    QCOMPARE(a.Instrument.DisplayUpdate, b.Instrument.DisplayUpdate);
    QCOMPARE(a.Instrument.DisplayCellSecond, b.Instrument.DisplayCellSecond);
    QCOMPARE(a.Instrument.LastCommandA, b.Instrument.LastCommandA);
}

// True when the whole text was written. The file closes on return, so the text is on disk before
// the loader opens it.
bool Write(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}
} // namespace

void TestSimStateJson::roundTripKeepsEveryField() {
    const TSimState saved = Changed();
    const QString path = Dir.filePath("state.json");
    QString error;
    QVERIFY2(SaveSimState(path, saved, error), qPrintable(error));
    // Starts with the defaults, so a field the loader skips differs from what was saved.
    TSimState loaded;
    QVERIFY2(LoadSimState(path, loaded, error), qPrintable(error));
    CompareStates(loaded, saved);
}

void TestSimStateJson::missingKeysKeepDefaults() {
    TSimState state;
    QString error;
    // Scales has one entry and Channels one channel with just a name, so the gaps lie inside
    // arrays and nested objects too.
    const QJsonObject json = QJsonDocument::fromJson(R"({"HoldTime": 30, "Scales": [7],
                                    "Instrument": {"Channels": [{"Name": "PM10"}]}})")
                                 .object();
    QVERIFY2(SimStateFromJson(json, state, error), qPrintable(error));
    TSimState expected;
    expected.HoldTime = 30;
    expected.Scales[0] = 7;
    expected.Instrument.Channels[0].Name = "PM10";
    CompareStates(state, expected);
}

void TestSimStateJson::badFile_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    // With an empty text badFile writes nothing, so the path leads to no file.
    QTest::newRow("missing file") << QByteArray() << "cannot read";
    QTest::newRow("not JSON") << QByteArray("{\"HoldTime\": ") << "not valid JSON";
    QTest::newRow("not an object") << QByteArray("[1, 2]") << "expected a JSON object";
    QTest::newRow("text for a number") << QByteArray(R"({"HoldTime": "ten"})") << "HoldTime:";
    // HoldTime is valid here; applying keys one by one would leave 30 in the state.
    QTest::newRow("number too large")
        << QByteArray(R"({"HoldTime": 30, "PollRate": 65536})") << "PollRate:";
    QTest::newRow("fraction") << QByteArray(R"({"Offsets": [1.5]})") << "Offsets[0]:";
    // 1e104 is a valid JSON number, but converting it to an integer is undefined in C++, so the
    // range has to be checked while it is still a double.
    QTest::newRow("far beyond any integer") << QByteArray(R"({"HoldTime": 1e104})") << "HoldTime:";
    QTest::newRow("far below any integer") << QByteArray(R"({"HoldTime": -1e104})") << "HoldTime:";
    // Sixteen repeats and a final entry make 17, one more than allowed.
    QTest::newRow("too many scripts")
        << QByteArray(R"({"Scripts": [)" + QByteArray("\"x\",").repeated(16) + "\"x\"]}")
        << "Scripts: expected at most 16";
    QTest::newRow("flag bytes too short")
        << QByteArray(R"({"Instrument": {"OtherFlagBytes": "0011"}})")
        << "Instrument.OtherFlagBytes: expected 16 bytes";
    QTest::newRow("not hexadecimal")
        << QByteArray(R"({"Instrument": {"LastCommandA": "zz"}})") << "Instrument.LastCommandA:";
    // The two empty objects are valid, which puts the bad value at index 2. A number does not pass
    // for a boolean.
    QTest::newRow("channel field of the wrong type")
        << QByteArray(R"({"Instrument": {"Channels": [{}, {}, {"Enabled": 1}]}})")
        << "Instrument.Channels[2].Enabled:";
}

void TestSimStateJson::badFile() {
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    // The row's tag becomes the file name, so tags must differ and be usable as file names.
    const QString path = Dir.filePath(QTest::currentDataTag());
    if (!text.isEmpty())
        QVERIFY(Write(path, text));
    // A good key before the bad one must not be applied either.
    TSimState state;
    // An identity other than the default also catches a loader that resets the state before it
    // fails.
    state.Identity = "V0001abc";
    QString error;
    QVERIFY(!LoadSimState(path, state, error));
    QVERIFY2(error.startsWith(path + ": ") && error.contains(message), qPrintable(error));
    QVERIFY(!error.contains('\n'));
    CompareStates(state, [] {
        TSimState s;
        s.Identity = "V0001abc";
        return s;
    }());
}

QTEST_GUILESS_MAIN(TestSimStateJson)
#include "test_simstatejson.moc"
