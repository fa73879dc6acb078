/*
 * Drives the eight reads and writes of the box's own settings from two sides. The canned line
 * gives the same reply to every attempt and so shows which echo, length, checksum and content a
 * command accepts; the simulated box keeps state of its own, counts the frames it receives and can
 * be made faulty. Reads start from preset fields that differ from the reply, which makes both a
 * new and a kept value visible. A corrupted or missing reply leads to five attempts in all, and so
 * does an empty poll string, which is why the canned tests compare just the first frame sent.
 */
#include "boxfixture.h"
#include "scopedtick.h"
#include "simorbilite.h"

#include <QTest>

// The Orbilite's own settings: which replies each command accepts (against canned replies),
// which writes it refuses, and round trips against the simulated box.
class TestSettings : public QObject {
    Q_OBJECT
    const TScopedTick ShortTick;

private slots:
    void readIdentity_data();
    void readIdentity();
    void writeIdentity_data();
    void writeIdentity();
    void readPair_data();
    void readPair();
    void writePair_data();
    void writePair();
    void readPollString_data();
    void readPollString();
    void writePollString_data();
    void writePollString();
    void failedRepliesChangeNothing_data();
    void failedRepliesChangeNothing();
    void emptyPollStringReadsAfterFiveAttempts();
    void identityRoundTrip();
    void pairRoundTrip_data();
    void pairRoundTrip();
    void pollStringRoundTrip_data();
    void pollStringRoundTrip();
};

namespace {
using TOperation = bool (TZoOrbilite::*)();

// Turns the operation column of a data row into a member function pointer, so one test body can
// serve several commands. An unknown name gives a null pointer, which must not be called, so an
// operation named in a row has to be listed here.
TOperation Operation(const QString& name) {
    static const QHash<QString, TOperation> operations = {
        {"ReadIdentity", &TZoOrbilite::ReadIdentity},
        {"WriteIdentity", &TZoOrbilite::WriteIdentity},
        {"ReadHoldClear", &TZoOrbilite::ReadHoldClear},
        {"WriteHoldClear", &TZoOrbilite::WriteHoldClear},
        {"ReadPollRate", &TZoOrbilite::ReadPollRate},
        {"WritePollRate", &TZoOrbilite::WritePollRate},
        {"ReadPollString", &TZoOrbilite::ReadPollString},
        {"WritePollString", &TZoOrbilite::WritePollString},
    };
    return operations.value(name);
}

// Every field the settings commands read or write.
struct TSettings {
    quint8 InstType;
    QString Serial, Suffix, PollString;
    quint16 HoldTime, ClearTime, PollRate, PollAux;
    // Compares all members. A settings field left out of this struct could be changed by a failed
    // command without the test noticing.
    bool operator==(const TSettings&) const = default;
};

// The values are matched by position, so their order must follow the members of TSettings. Suffix
// and PollString are both QString, and swapping them would still compile.
TSettings Settings(const TZoOrbilite& box) {
    return {box.InstType, box.Serial,    box.Suffix,   box.PollString,
            box.HoldTime, box.ClearTime, box.PollRate, box.PollAux};
}

// Valid values that differ from the simulated box's, so a write can go out and a read shows.
void SetKnownSettings(TZoOrbilite& box) {
    // The writes refuse a type other than TypeOrbilite, a serial that is not four digits, a suffix
    // that is not three characters and numbers above 9999. With such a value here nothing would be
    // sent, and the count of five frames in failedRepliesChangeNothing() would not be reached.
    box.InstType = TypeOrbilite;
    box.Serial = "1234";
    box.Suffix = "zzz";
    box.PollString = "!O777710178";
    box.HoldTime = 7;
    box.ClearTime = 8;
    box.PollRate = 9;
    box.PollAux = 6;
}

// A reply under the box's own address, the type letter V and serial 1234. The pairs and the poll
// string are exchanged this way.
QByteArray FromBox(const QByteArray& body) {
    return BuildReplyFrame("V1234", body);
}
// Identity commands use this address instead. It names no serial, so they work while the serial is
// unknown or being changed.
QByteArray FromWildcard(const QByteArray& body) {
    return BuildReplyFrame("?####", body);
}
QByteArray Request(const QString& address, const QString& cmd, const QString& args) {
    return BuildBoxRequest(address, cmd, args).Frame;
}
} // namespace

// After the echo Q come the type letter, four serial digits and three suffix characters: QV1234abc
// gives type 4, 1234 and abc. Type 2, 9999 and zzz are the presets, so a row that expects them
// says that the refused reply left the fields alone.
void TestSettings::readIdentity_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("instType");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("Orbilite") << FromWildcard("QV1234abc") << true << 4 << "1234"
                              << "abc";
    // The parts are judged one by one in this and the next rows. An unknown letter gives type 0, a
    // serial that is not four digits becomes empty, and the suffix is taken as it comes, even when
    // short.
    QTest::newRow("other type letter") << FromWildcard("QX1234abc") << true << 0 << "1234"
                                       << "abc";
    QTest::newRow("serial with a letter") << FromWildcard("QV12a4abc") << true << 4 << ""
                                          << "abc";
    QTest::newRow("short suffix") << FromWildcard("QV1234ab") << true << 4 << "1234"
                                  << "ab";
    QTest::newRow("short serial") << FromWildcard("QV12") << true << 4 << ""
                                  << "";
    // An accepted reply with nothing after Q empties the fields. The last row sends the same reply
    // with a bad checksum, which must not empty them.
    QTest::newRow("valid without data") << FromWildcard("Q") << true << 0 << ""
                                        << "";
    // The data may be shorter than eight characters but not longer.
    QTest::newRow("9 characters") << FromWildcard("QV1234abcd") << false << 2 << "9999"
                                  << "zzz";
    QTest::newRow("wrong echo") << FromWildcard("SV1234abc") << false << 2 << "9999"
                                << "zzz";
    QTest::newRow("bad checksum") << Corrupted(FromWildcard("QV1234abc")) << false << 2 << "9999"
                                  << "zzz";
    QTest::newRow("bad checksum without data")
        << Corrupted(FromWildcard("Q")) << false << 2 << "9999"
        << "zzz";
}

void TestSettings::readIdentity() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(int, instType);
    QFETCH(QString, serial);
    QFETCH(QString, suffix);
    TBoxOnCannedLine line;
    line.AnswerAlways(answer);
    line.Box.InstType = 2;
    line.Box.Serial = "9999";
    line.Box.Suffix = "zzz";
    QCOMPARE(line.Box.ReadIdentity(), ok);
    // Spelled out in full to pin the frame: address and command add up to 0x3F + 4 * 0x23 + 0x51 =
    // 0x11C, and the low byte 1C goes before the carriage return.
    QCOMPARE(line.Line.Sent.first(), QByteArray("!?####Q1C\r"));
    QCOMPARE(int(line.Box.InstType), instType);
    QCOMPARE(line.Box.Serial, serial);
    QCOMPARE(line.Box.Suffix, suffix);
}

void TestSettings::writeIdentity_data() {
    QTest::addColumn<int>("instType");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("sent");
    // A good reply, also used in the rows that expect no frame, so that their failure can come
    // only from the fields.
    const QByteArray echo = FromWildcard("SV1234abc");
    QTest::newRow("confirmed") << 4 << "1234"
                               << "abc" << echo << true << true;
    // The content is not compared with what was written. The echo S, eight characters and the
    // checksum are what confirms, so the seven characters in the next row fail.
    QTest::newRow("other content confirms too")
        << 4 << "1234"
        << "abc" << FromWildcard("SV0000xxx") << true << true;
    QTest::newRow("7 characters") << 4 << "1234"
                                  << "abc" << FromWildcard("SV1234ab") << false << true;
    QTest::newRow("wrong echo") << 4 << "1234"
                                << "abc" << FromWildcard("QV1234abc") << false << true;
    QTest::newRow("bad checksum") << 4 << "1234"
                                  << "abc" << Corrupted(echo) << false << true;
    // From here on one field breaks a rule, and the command must be refused before a frame goes
    // out.
    QTest::newRow("not an Orbilite") << 2 << "1234"
                                     << "abc" << echo << false << false;
    QTest::newRow("serial with a letter") << 4 << "12a4"
                                          << "abc" << echo << false << false;
    QTest::newRow("three-digit serial") << 4 << "123"
                                        << "abc" << echo << false << false;
    QTest::newRow("two-character suffix") << 4 << "1234"
                                          << "ab" << echo << false << false;
    QTest::newRow("four-character suffix") << 4 << "1234"
                                           << "abcd" << echo << false << false;
}

void TestSettings::writeIdentity() {
    QFETCH(int, instType);
    QFETCH(QString, serial);
    QFETCH(QString, suffix);
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(bool, sent);
    TBoxOnCannedLine line;
    line.AnswerAlways(answer);
    line.Box.InstType = quint8(instType);
    line.Box.Serial = serial;
    line.Box.Suffix = suffix;
    QCOMPARE(line.Box.WriteIdentity(), ok);
    if (sent)
        QCOMPARE(line.Line.Sent.first(), Request("?####", "S", "V" + serial + suffix));
    else
        QVERIFY(line.Line.Sent.isEmpty());
}

void TestSettings::readPair_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // Both pairs share one format, so the same rows run for each command, under names such as
    // "ReadPollRate largest".
    for (const auto& [opName, opCmd] :
         {std::pair{"ReadHoldClear", "yH"}, {"ReadPollRate", "yR"}}) {
        const char* operation = opName; // lambdas capture variables, not bindings
        const char* cmd = opCmd;
        // Starts a row with its operation column filled and returns it, so the remaining columns
        // can be streamed in after the call.
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::addRow("%s %s", operation, name) << QString(operation);
        };
        const QByteArray c(cmd);
        // Two decimal numbers of four digits each: 00300060 is 30 and 60.
        row("accepted") << FromBox(c + "00300060") << true << 30 << 60;
        row("largest") << FromBox(c + "99999999") << true << 9999 << 9999;
        // The first half, 0030, is a good number, yet both fields must keep 7 and 8. A pair is
        // stored whole or not at all.
        row("not a number") << FromBox(c + "0030ABCD") << false << 7 << 8;
        // Only digits count. A general number parser would take -030 as -30, and the second half
        // of the next row is "0 60".
        row("minus sign") << FromBox(c + "-0300060") << false << 7 << 8;
        row("blank inside") << FromBox(c + "00300 60") << false << 7 << 8;
        row("7 characters") << FromBox(c + "0030006") << false << 7 << 8;
        row("9 characters") << FromBox(c + "003000600") << false << 7 << 8;
        row("bad checksum") << Corrupted(FromBox(c + "00300060")) << false << 7 << 8;
        // The checksum leaves out the first command character: only the echo test sees this.
        row("echo of the write") << FromBox(c.toUpper() + "00300060") << false << 7 << 8;
    }
    // The data is well formed, so the second command letter alone has to tell the two pairs apart.
    QTest::newRow("ReadHoldClear: echo of the other pair")
        << "ReadHoldClear" << FromBox("yR00300060") << false << 7 << 8;
}

void TestSettings::readPair() {
    QFETCH(QString, operation);
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(int, first);
    QFETCH(int, second);
    TBoxOnCannedLine line;
    line.AnswerAlways(answer);
    TZoOrbilite& box = line.Box;
    const bool hold = operation == "ReadHoldClear";
    // References to the pair under test, so presets and checks are written once for both commands.
    // The fields are set before the call and looked at again through the same names.
    quint16& a = hold ? box.HoldTime : box.PollRate;
    quint16& b = hold ? box.ClearTime : box.PollAux;
    a = 7;
    b = 8;
    // The inner parentheses are needed because a call binds tighter than .* does.
    QCOMPARE((box.*Operation(operation))(), ok);
    QCOMPARE(line.Line.Sent.first(), Request("V1234", hold ? "yH" : "yR", ""));
    QCOMPARE(int(a), first);
    QCOMPARE(int(b), second);
}

void TestSettings::writePair_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("args"); // empty: nothing sent
    for (const auto& [opName, opCmd] :
         {std::pair{"WriteHoldClear", "YH"}, {"WritePollRate", "YR"}}) {
        const char* operation = opName; // lambdas capture variables, not bindings
        const char* cmd = opCmd;
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::addRow("%s %s", operation, name) << QString(operation);
        };
        const QByteArray c(cmd);
        const QByteArray echo = FromBox(c + "00300001");
        row("confirmed") << 30 << 1 << echo << true << "00300001";
        // As with the identity, the echo and the length confirm, not the numbers: 99999999 is
        // accepted for a write of 30 and 1.
        row("other content confirms too")
            << 30 << 1 << FromBox(c + "99999999") << true << "00300001";
        row("largest") << 9999 << 9999 << FromBox(c + "99999999") << true << "99999999";
        row("7 characters") << 30 << 1 << FromBox(c + "0030000") << false << "00300001";
        // Only the first letter differs, y for a read and Y for a write. Mixing them up would let
        // a read's answer confirm a write.
        row("echo of the read") << 30 << 1 << FromBox("y" + c.mid(1) + "00300001") << false
                                << "00300001";
        row("bad checksum") << 30 << 1 << Corrupted(echo) << false << "00300001";
        // 10000 fits the quint16 field but not four digits. One number out of range holds back the
        // whole pair, whichever half it is in.
        row("first above 9999") << 10000 << 1 << echo << false << "";
        row("second above 9999") << 30 << 10000 << echo << false << "";
    }
}

void TestSettings::writePair() {
    QFETCH(QString, operation);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(QString, args);
    TBoxOnCannedLine line;
    line.AnswerAlways(answer);
    TZoOrbilite& box = line.Box;
    const bool hold = operation == "WriteHoldClear";
    (hold ? box.HoldTime : box.PollRate) = quint16(first);
    (hold ? box.ClearTime : box.PollAux) = quint16(second);
    QCOMPARE((box.*Operation(operation))(), ok);
    if (args.isEmpty())
        QVERIFY(line.Line.Sent.isEmpty());
    else
        QCOMPARE(line.Line.Sent.first(), Request("V1234", hold ? "YH" : "YR", args));
}

void TestSettings::readPollString_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("pollString");
    const QString kept = "!O777710178";
    QTest::newRow("11 characters") << FromBox("yI!T004210170") << true << "!T004210170";
    // The poll string has no fixed length or form. Up to 16 characters are taken as they come, and
    // the 17 characters further down are refused.
    QTest::newRow("16 characters, any form")
        << FromBox("yIabcdefghijklmnop") << true << "abcdefghijklmnop";
    // No data is a legitimate answer and means an empty poll string. With a bad checksum, as in
    // the last row, the old string must stay.
    QTest::newRow("valid without data") << FromBox("yI") << true << "";
    QTest::newRow("17 characters") << FromBox("yIabcdefghijklmnopq") << false << kept;
    QTest::newRow("wrong echo") << FromBox("YI!T004210170") << false << kept;
    QTest::newRow("bad checksum") << Corrupted(FromBox("yI!T004210170")) << false << kept;
    QTest::newRow("bad checksum without data") << Corrupted(FromBox("yI")) << false << kept;
}

void TestSettings::readPollString() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(QString, pollString);
    TBoxOnCannedLine line;
    line.AnswerAlways(answer);
    line.Box.PollString = "!O777710178";
    QCOMPARE(line.Box.ReadPollString(), ok);
    // Put together by hand instead of with Request(), so the frame layout is checked apart from
    // BuildBoxRequest(). The checksum covers address and command but not the leading exclamation
    // mark.
    QCOMPARE(line.Line.Sent.first(),
             QByteArray("!V1234yI") + StrChecksum("V1234yI").toLatin1() + "\r");
    QCOMPARE(line.Box.PollString, pollString);
}

void TestSettings::writePollString_data() {
    QTest::addColumn<QString>("pollString");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::newRow("confirmed") << "!T004210170" << FromBox("YI!T004210170") << true;
    // The reply has other content but the same 11 characters in length. The next row, with 12
    // characters for a written string of 11, fails.
    QTest::newRow("other content confirms too")
        << "!T004210170" << FromBox("YI!D999910178") << true;
    QTest::newRow("a longer reply is cut off")
        << "!T004210170" << FromBox("YI!T0042101701") << false;
    QTest::newRow("wrong echo") << "!T004210170" << FromBox("yI!T004210170") << false;
    QTest::newRow("bad checksum") << "!T004210170" << Corrupted(FromBox("YI!T004210170")) << false;
    // An empty string may be written, and then the bare echo YI confirms it, provided that its
    // checksum is right.
    QTest::newRow("empty, valid without data") << "" << FromBox("YI") << true;
    QTest::newRow("empty, bad checksum") << "" << Corrupted(FromBox("YI")) << false;
    QTest::newRow("empty, 17 characters back") << "" << FromBox("YIabcdefghijklmnopq") << false;
}

void TestSettings::writePollString() {
    QFETCH(QString, pollString);
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    TBoxOnCannedLine line;
    line.AnswerAlways(answer);
    line.Box.PollString = pollString;
    QCOMPARE(line.Box.WritePollString(), ok);
    QCOMPARE(line.Line.Sent.first(), Request("V1234", "YI", pollString));
    // The reply must not end up in the field: in the second row it carries !D999910178 while
    // !T004210170 has to stay.
    QCOMPARE(line.Box.PollString, pollString);
}

void TestSettings::failedRepliesChangeNothing_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("fault");
    // Two faults times eight operations make 16 rows.
    for (const char* fault : {"every reply corrupted", "silent"})
        for (const char* operation :
             {"ReadIdentity", "WriteIdentity", "ReadHoldClear", "WriteHoldClear", "ReadPollRate",
              "WritePollRate", "ReadPollString", "WritePollString"})
            QTest::addRow("%s, %s", operation, fault) << operation << fault;
}

void TestSettings::failedRepliesChangeNothing() {
    QFETCH(QString, operation);
    QFETCH(QString, fault);
    TSimOrbilite line;
    TSimFaults& faults = line.Sim.Responder.Faults();
    faults.CorruptChecksum = fault == "every reply corrupted";
    faults.Silent = fault == "silent";
    // Replies without data are the ones to watch.
    line.Sim.State.PollString.clear();
    // The identity read then also gets a reply without data. Taken as valid it would empty type,
    // serial and suffix, so the bad checksum has to be noticed first.
    if (operation == "ReadIdentity")
        line.Sim.State.Identity.clear();
    SetKnownSettings(line.Box);
    const TSettings before = Settings(line.Box);
    QVERIFY(!(line.Box.*Operation(operation))());
    QVERIFY(Settings(line.Box) == before);
    // Either fault uses up all five attempts. Fewer frames would mean that the command gave up
    // early or refused to send at all.
    QCOMPARE(line.Sim.Received.size(), 5);
}

// A valid reply without data is not believed at once. It is asked for again until the five
// attempts are used up, and then the empty string is accepted, unlike a corrupted reply, which
// ends in failure after the same number of frames.
void TestSettings::emptyPollStringReadsAfterFiveAttempts() {
    TSimOrbilite line;
    line.Sim.State.PollString.clear();
    line.Box.PollString = "!T004210170";
    QVERIFY(line.Box.ReadPollString());
    QCOMPARE(line.Box.PollString, QString());
    QCOMPARE(line.Sim.Received.size(), 5);
}

void TestSettings::identityRoundTrip() {
    TSimOrbilite line;
    TZoOrbilite& box = line.Box;
    // The new serial differs from the box's own, which does not matter because the write goes to
    // the address without a serial. InstType is not set here, so the test relies on the simulated
    // Box starting as TypeOrbilite.
    box.Serial = "5678";
    box.Suffix = "xyz";
    QVERIFY(box.WriteIdentity());
    QCOMPARE(line.Sim.State.Identity, QString("V5678xyz"));
    // Cleared so that the values checked below can come only from the read.
    box.InstType = TypeNone;
    box.Serial.clear();
    box.Suffix.clear();
    QVERIFY(box.ReadIdentity());
    QCOMPARE(box.InstType, TypeOrbilite);
    QCOMPARE(box.Serial, QString("5678"));
    QCOMPARE(box.Suffix, QString("xyz"));
}

void TestSettings::pairRoundTrip_data() {
    QTest::addColumn<bool>("hold");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("args");
    QTest::newRow("hold and clear 30") << true << 30 << 30 << "00300030";
    // The two ends of a four-digit number. The 0 has to go out as 0000 to keep the second half in
    // its place.
    QTest::newRow("hold and clear at the ends") << true << 9999 << 0 << "99990000";
    QTest::newRow("poll rate 10, aux 1") << false << 10 << 1 << "00100001";
}

void TestSettings::pairRoundTrip() {
    QFETCH(bool, hold);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, args);
    TSimOrbilite line;
    TZoOrbilite& box = line.Box;
    quint16& a = hold ? box.HoldTime : box.PollRate;
    quint16& b = hold ? box.ClearTime : box.PollAux;
    a = quint16(first);
    b = quint16(second);
    QVERIFY(hold ? box.WriteHoldClear() : box.WritePollRate());
    QCOMPARE(line.Sim.Received.first(), Request("V1234", hold ? "YH" : "YR", args));
    // 4321 occurs in no row, so a read that stored nothing would show.
    a = b = 4321;
    QVERIFY(hold ? box.ReadHoldClear() : box.ReadPollRate());
    QCOMPARE(int(a), first);
    QCOMPARE(int(b), second);
    // One frame for the write and one for the read: good replies are accepted at the first
    // attempt.
    QCOMPARE(line.Sim.Received.size(), 2);
}

void TestSettings::pollStringRoundTrip_data() {
    QTest::addColumn<QString>("pollString");
    QTest::addColumn<bool>("ok");
    // Frames of the write and the read together. Two means that each succeeded at once.
    QTest::addColumn<int>("frames");
    QTest::newRow("11 characters") << "!D999910178" << true << 2;
    QTest::newRow("16 characters") << "!T00421017012345" << true << 2;
    // Written and read back without data: each takes all five attempts.
    QTest::newRow("empty") << "" << true << 10;
    // The simulated box does not answer a string this long, so the write spends its five attempts
    // and the read is not run.
    QTest::newRow("17 characters: no answer") << "!T004210170123456" << false << 5;
}

void TestSettings::pollStringRoundTrip() {
    QFETCH(QString, pollString);
    QFETCH(bool, ok);
    QFETCH(int, frames);
    TSimOrbilite line;
    TZoOrbilite& box = line.Box;
    box.PollString = pollString;
    QCOMPARE(box.WritePollString(), ok);
    if (ok) {
        QCOMPARE(line.Sim.State.PollString, pollString);
        // Replaced before reading back, so the comparison cannot pass on the string left from the
        // write.
        box.PollString = "!O777710178";
        QVERIFY(box.ReadPollString());
        QCOMPARE(box.PollString, pollString);
    } else {
        // The string the simulated box starts with: a failed write must leave it in place.
        QCOMPARE(line.Sim.State.PollString, QString("!T004210170"));
    }
    QCOMPARE(line.Sim.Received.size(), frames);
}

// As there is no GUI, the tests run under a QCoreApplication. The moc include below supplies the
// meta-object code that Qt Test uses to find the slots.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
