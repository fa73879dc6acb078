/*
 * Checks the request layer of TZoOrbilite: BoxCommand, BoxCommandAny and InstCommand, which build
 * a frame, send it and fill a TReplyResult. A request repeats, up to five attempts, until its
 * result holds data, so the tests count frames to tell an accepted reply (one) from a rejected one
 * (five). TSimOrbilite answers as a simulated box does, while TBoxOnCannedLine returns bytes
 * chosen by the test or fails the write. The later tests follow the signals for attempts, requests
 * and confirmed writes, and a line that hangs up in the middle of a run.
 */
#include "boxfixture.h"
#include "scopedtick.h"
#include "simorbilite.h"

#include <QTest>

// Addressed requests with their retries: frames, refusals, the Busy guard and what a reply
// leaves in the result.
class TestRequests : public QObject {
    Q_OBJECT
    const TScopedTick ShortTick;

private slots:
    void workedExamples_data();
    void workedExamples();
    void fixedReplyLength_data();
    void fixedReplyLength();
    void identityNeededExceptForWildcard_data();
    void identityNeededExceptForWildcard();
    void busyRefusesWithoutTraffic_data();
    void busyRefusesWithoutTraffic();
    void recordWithDataGetsNoAttempt();
    void badChecksumThenGoodReply();
    void openLengthReply_data();
    void openLengthReply();
    void passThroughReply_data();
    void passThroughReply();
    void sendErrorReleasesBusy_data();
    void sendErrorReleasesBusy();
    void attemptsAndRequestsAreHeard();
    void aHangUpEndsARunOfItems_data();
    void aHangUpEndsARunOfItems();
};

namespace {
enum TOperation { Box, BoxAny, Inst };

// Lets a data row pick the request by number; a value other than Box and BoxAny means InstCommand.
void Run(TZoOrbilite& box, int operation, const QString& cmd, int replyLen, const QString& args,
         int echoLen, TReplyResult& reply) {
    switch (operation) {
    case Box:
        return box.BoxCommand(cmd, replyLen, args, echoLen, reply);
    case BoxAny:
        return box.BoxCommandAny(cmd, replyLen, args, echoLen, reply);
    default:
        return box.InstCommand(cmd, replyLen, args, echoLen, reply);
    }
}

// The pass-through reply of instrument T0042 to "a" at 02C0: 1 + 4 + 64 + 9 characters.
QByteArray MemoryReply(const QByteArray& echo = "02C0", const QString& from = "T0042") {
    // The 9 characters BuildReplyFrame adds are the start character, five of address, two of
    // checksum and the CR.
    return BuildReplyFrame(from, "a" + echo + QByteArray(64, '7'));
}
} // namespace

// The checksum is the low byte of the sum of the characters between "!" and itself, in hex. For
// "?####Q" that is 3F + 4 * 23 + 51 = 11C, hence "1C". A replyLen of 0 accepts data of any length;
// otherwise it counts the data characters alone, 8 for "00100005".
void TestRequests::workedExamples_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("cmd");
    QTest::addColumn<int>("replyLen");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("identity to the wildcard")
        << int(BoxAny) << "Q" << 0 << QByteArray("!?####Q1C\r") << "Q" << QByteArray("V1234abc");
    QTest::newRow("hold and clear of V1234")
        << int(Box) << "yH" << 8 << QByteArray("!V1234yHE1\r") << "yH" << QByteArray("00100005");
}

void TestRequests::workedExamples() {
    QFETCH(int, operation);
    QFETCH(QString, cmd);
    QFETCH(int, replyLen);
    QFETCH(QByteArray, frame);
    QFETCH(QString, command);
    QFETCH(QByteArray, data);
    TSimOrbilite line;
    TReplyResult reply;
    Run(line.Box, operation, cmd, replyLen, "", 0, reply);
    // Compares the whole list, so a second attempt would fail the test too.
    QCOMPARE(line.Sim.Received, QList<QByteArray>{frame});
    QCOMPARE(reply.Command, command);
    QCOMPARE(reply.Data, data);
    QVERIFY(reply.ReplyValid);
    QVERIFY(reply.PortOpen);
    QVERIFY(reply.PortAvailable);
    QVERIFY(!line.Box.Busy);
}

// The length expected is replyLen plus 2 for the echoed "yH" plus 9 for the frame: 8 gives 19,
// which is what the box sends. With 7 the packet is cut at 18 characters and ends on a checksum
// digit, and with 9 the twentieth character never comes.
void TestRequests::fixedReplyLength_data() {
    QTest::addColumn<int>("replyLen");
    QTest::addColumn<QString>("replyAddress");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("19 characters expected") << 8 << "" << QByteArray("00100005");
    QTest::newRow("18 expected: the cut packet does not end on CR") << 7 << "" << QByteArray();
    QTest::newRow("20 expected: the reply is too short") << 9 << "" << QByteArray();
    QTest::newRow("another address") << 8 << "V1235" << QByteArray();
}

void TestRequests::fixedReplyLength() {
    QFETCH(int, replyLen);
    QFETCH(QString, replyAddress);
    QFETCH(QByteArray, data);
    TSimOrbilite line;
    line.Sim.Responder.Faults().ReplyAddress = replyAddress;
    TReplyResult reply;
    line.Box.BoxCommand("yH", replyLen, "", 0, reply);
    QCOMPARE(reply.Data, data);
    // A rejected reply counts as no data, so the request is repeated until the five attempts are
    // used up.
    QCOMPARE(line.Sim.Received.size(), data.isEmpty() ? 5 : 1);
}

// Each row spoils one thing: either the serial, which has to be four digits, or the type.
void TestRequests::identityNeededExceptForWildcard_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("instType");
    QTest::newRow("empty serial") << "" << 4;
    QTest::newRow("serial with a letter") << "12a4" << 4;
    QTest::newRow("five digits") << "12345" << 4;
    QTest::newRow("no type") << "1234" << 0;
}

void TestRequests::identityNeededExceptForWildcard() {
    QFETCH(QString, serial);
    QFETCH(int, instType);
    TSimOrbilite line;
    TZoOrbilite& box = line.Box;
    box.Serial = serial;
    box.InstType = quint8(instType);
    // With a valid poll string, a refusal of InstCommand can come only from the serial or the
    // type.
    box.PollString = "!T004210170";

    for (int operation : {Box, Inst}) {
        TReplyResult reply;
        // A marker: a request that is refused must leave the result as it was handed in.
        reply.Command = "kept";
        Run(box, operation, "yH", 8, "", 0, reply);
        QVERIFY(line.Sim.Received.isEmpty());
        QCOMPARE(reply.Command, QString("kept"));
        QVERIFY(!reply.PortOpen);
    }

    TReplyResult reply;
    // The wildcard request works on the same box without a usable identity, and accepts the answer
    // although it comes from V1234.
    box.BoxCommandAny("Q", 0, "", 0, reply);
    QCOMPARE(reply.Data, QByteArray("V1234abc"));
}

void TestRequests::busyRefusesWithoutTraffic_data() {
    QTest::addColumn<int>("operation");
    QTest::newRow("BoxCommand") << int(Box);
    QTest::newRow("BoxCommandAny") << int(BoxAny);
    QTest::newRow("InstCommand") << int(Inst);
}

void TestRequests::busyRefusesWithoutTraffic() {
    QFETCH(int, operation);
    TSimOrbilite line;
    line.Box.PollString = "!T004210170";
    // Stands in for a request already in flight. The refused request must neither send a frame nor
    // clear the guard.
    line.Box.Busy = true;
    TReplyResult reply;
    reply.Command = "kept";
    const qint64 start = TickCount();
    Run(line.Box, operation, "Q", 0, "", 0, reply);
    QVERIFY2(TickCount() - start >= 5, "each of the five attempts pauses one tick");
    QVERIFY(line.Sim.Received.isEmpty());
    QCOMPARE(reply.Command, QString("kept"));
    QVERIFY(!reply.PortOpen);
    QVERIFY(line.Box.Busy); // the guard belongs to the request in flight
}

// Data already in the result counts as an answer, so nothing is sent. A caller therefore needs a
// result with empty Data for each request.
void TestRequests::recordWithDataGetsNoAttempt() {
    TSimOrbilite line;
    TReplyResult reply;
    reply.Data = "held";
    line.Box.BoxCommand("yH", 8, "", 0, reply);
    QVERIFY(line.Sim.Received.isEmpty());
    QCOMPARE(reply.Data, QByteArray("held"));
}

void TestRequests::badChecksumThenGoodReply() {
    TSimOrbilite line;
    TSimFaults& faults = line.Sim.Responder.Faults();
    faults.CorruptChecksum = true;
    // The corrupted reply is on the line once it arrives; the next one is sound.
    connect(line.Box.Port, &TComPort::BytesArrived, this,
            [&faults] { faults.CorruptChecksum = false; });
    TReplyResult reply;
    line.Box.BoxCommand("yH", 8, "", 0, reply);
    // The damaged reply is discarded and the request repeated once; the second reply is taken.
    QCOMPARE(line.Sim.Received.size(), 2);
    QCOMPARE(reply.Command, QString("yH"));
    QCOMPARE(reply.Data, QByteArray("00100005"));
}

// With open length even a single character is enough. An empty reply is valid and names its
// command, but it brings no data, so the attempts go on to the fifth.
void TestRequests::openLengthReply_data() {
    QTest::addColumn<QString>("pollString");
    QTest::addColumn<int>("attempts");
    QTest::newRow("11 characters") << "!T004210170" << 1;
    QTest::newRow("16 characters") << "!T0042101701234" + QString("5") << 1;
    QTest::newRow("one character") << "!" << 1;
    QTest::newRow("no data: all five attempts") << "" << 5;
}

void TestRequests::openLengthReply() {
    QFETCH(QString, pollString);
    QFETCH(int, attempts);
    TSimOrbilite line;
    line.Sim.State.PollString = pollString;
    TReplyResult reply;
    line.Box.BoxCommand("yI", 0, "", 0, reply);
    QCOMPARE(reply.Data, pollString.toLatin1());
    QCOMPARE(reply.Command, QString("yI"));
    // True for the empty reply as well, so ReplyValid alone does not tell that there are data.
    QVERIFY(reply.ReplyValid);
    QCOMPARE(line.Sim.Received.size(), attempts);
}

// The good answer has 1 + 4 + 64 + 9 = 78 characters. The others have a sound checksum but fail on
// the echoed address, the sender or the length.
void TestRequests::passThroughReply_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("78 characters") << MemoryReply() << true;
    QTest::newRow("another address echoed") << MemoryReply("02C1") << false;
    QTest::newRow("from another instrument") << MemoryReply("02C0", "T0043") << false;
    QTest::newRow("one data character more")
        << BuildReplyFrame("T0042", "a02C0" + QByteArray(65, '7')) << false;
}

void TestRequests::passThroughReply() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    TBoxOnCannedLine line;
    line.Box.PollString = "!T004210170";
    line.AnswerAlways(answer);
    TReplyResult reply;
    // Asks for 64 data characters and an echo of the 4 argument characters. Command and echo are
    // checked and stripped, so Data holds only the 64 sevens.
    line.Box.InstCommand("a", 64, "02C0", 4, reply);
    // The frame is addressed to the Orbilite itself, and the "#" after the address marks it for
    // the instrument.
    const QByteArray frame = "!V1234#a02C0" + StrChecksum("V1234#a02C0").toLatin1() + "\r";
    QCOMPARE(line.Line.Sent.first(), frame);
    QCOMPARE(line.Line.Sent.size(), accepted ? 1 : 5);
    QCOMPARE(reply.Data, accepted ? QByteArray(64, '7') : QByteArray());
}

void TestRequests::sendErrorReleasesBusy_data() {
    QTest::addColumn<int>("operation");
    QTest::newRow("BoxCommand") << int(Box);
    QTest::newRow("InstCommand") << int(Inst);
}

// The error leaves the request as an exception. If Busy stayed set, later requests on this box
// would be refused without traffic, so a second request is made to show that the line works again.
void TestRequests::sendErrorReleasesBusy() {
    QFETCH(int, operation);
    TBoxOnCannedLine line;
    line.Box.PollString = "!T004210170";
    line.Line.FailWrites = true;
    TReplyResult reply;
    QVERIFY_THROWS_EXCEPTION(EPortError, Run(line.Box, operation, "F", 0, "", 0, reply));
    QVERIFY(!line.Box.Busy);

    line.Line.FailWrites = false;
    line.AnswerAlways(MemoryReply());
    // The same result can be used again, because the failed write left its Data empty.
    line.Box.InstCommand("a", 64, "02C0", 4, reply);
    // The canned line throws before it notes the frame, so the failed write is not counted.
    QCOMPARE(line.Line.Sent.size(), 1);
    QCOMPARE(reply.Data.size(), 64);
}

// Each attempt is heard with whether anything came back, each request once its attempts ended.
void TestRequests::attemptsAndRequestsAreHeard() {
    TSimOrbilite s;
    QList<bool> attempts;
    int requests = 0;
    QObject::connect(&s.Box, &TZoInstrument::AttemptEnded,
                     [&](bool answered) { attempts << answered; });
    QObject::connect(&s.Box, &TZoOrbilite::RequestEnded, [&] { ++requests; });
    QVERIFY(s.Box.ReadPollRate());
    QCOMPARE(attempts, QList<bool>{true});
    s.Sim.Responder.Faults().Silent = true;
    QVERIFY(!s.Box.ReadPollRate());
    QCOMPARE(attempts, (QList<bool>{true, false, false, false, false, false}));
    // Resets the faults, so that Silent no longer hides the damaged replies.
    s.Sim.Responder.Faults() = {};
    s.Sim.Responder.Faults().CorruptChecksum = true; // damaged, but an answer
    attempts.clear();
    QVERIFY(!s.Box.ReadPollRate());
    QCOMPARE(attempts, QList<bool>(5, true));
    QCOMPARE(requests, 3);
}

// Once the line has hung up, the pairs or slots still to come are not tried: the run ends with
// the last item answered (in memory the hang-up is seen at once), and the failure is the port's.
void TestRequests::aHangUpEndsARunOfItems_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<int>("answered"); // frames answered before the hang-up: requests made
    QTest::newRow("script writes") << "write scripts" << 2;
    QTest::newRow("pair writes") << "write pairs" << 1;
    QTest::newRow("script reads") << "read scripts" << 3;
    QTest::newRow("pair reads") << "read pairs" << 1;
}

void TestRequests::aHangUpEndsARunOfItems() {
    QFETCH(QString, run);
    QFETCH(int, answered);
    TSimOrbilite s;
    // Lower than the number of items asked for in each run, so the line always drops before the
    // run is complete.
    s.Sim.Responder.Faults().HangUpAfterFrames = answered;
    int made = 0;
    QObject::connect(&s.Box, &TZoOrbilite::RequestEnded, [&] { ++made; });
    QList<int> confirmed;
    QObject::connect(&s.Box, &TZoOrbilite::WriteConfirmed,
                     [&](TDeviceWrite, int number) { confirmed << number; });
    bool ok = true;
    if (run == "write scripts")
        ok = s.Box.WriteScripts(8);
    else if (run == "write pairs")
        ok = s.Box.WriteScaleOffsets(4);
    else if (run == "read scripts")
        ok = s.Box.ReadScripts(8);
    else
        ok = s.Box.ReadScaleOffsets(4);
    QVERIFY(!ok);
    // A request made after the hang-up would raise this count above the number of frames answered.
    QCOMPARE(made, answered);
    QVERIFY(s.Box.LostToHangUp);
    // Writes are confirmed one by one, with numbers from 1 in order. With two script writes
    // answered the list is 1, 2, and the item lost to the hang-up is not in it.
    if (run.startsWith("write")) {
        QList<int> first;
        for (int n = 1; n <= answered; ++n)
            first << n;
        QCOMPARE(confirmed, first);
    }
}

QTEST_GUILESS_MAIN(TestRequests)
#include "test_requests.moc"
