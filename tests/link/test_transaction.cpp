#include "ZoPortComms.h"
#include "memorylink.h"
#include "scopedtick.h"

#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <optional>

// One transaction on a port, against a simulated Orbilite in memory.
class TestTransaction : public QObject {
    Q_OBJECT
    const TScopedTick ShortTick{10};

private slots:
    void init();
    void cleanup();
    void tickWaitBelowOneDispatchesNothing();
    void virtualClockMovesOnlyByWaits();
    void replyEndsWaitEarly();
    void maxTicksZeroCapturesNothing();
    void fixedSize_data();
    void fixedSize();
    void endStringModeTakesAnyLength();
    void emptyEndTextCompletesAtStart();
    void prependStart();
    void closedPortSendsNothing_data();
    void closedPortSendsNothing();
    void sendErrorPassesThrough();
    void openAndClosePauses();
    void hangUpEndsWaitAtOnce();
    void replyReceivedBeforeSendingIsDropped();
    void refusedPacketKeepsTheWait();

private:
    // The box answers this with Q, its identity and a checksum: "QV1234abc46" for the identity
    // V1234abc, whose character codes add up to 0x246.
    QByteArray Query() const { return BuildBoxRequest(WildcardAddress, "Q", "").Frame; }
    // The order of these three matters: UseProvider is given a raw pointer to Provider, and Port
    // is opened through it, so destruction in reverse order takes the port first.
    std::unique_ptr<TMemoryPortProvider> Provider;
    std::optional<TScopedPortProvider> UseProvider;
    std::unique_ptr<TComPort> Port;
};

void TestTransaction::init() {
    Provider = std::make_unique<TMemoryPortProvider>();
    // The provider has to be in place before the port opens, or the name COM3 would be looked up
    // elsewhere.
    UseProvider.emplace(Provider.get());
    Provider->Add("COM3");
    Port = std::make_unique<TComPort>();
    Port->SetPortName("COM3");
    Port->SetOpen(true);
}

void TestTransaction::cleanup() {
    Port.reset();
    UseProvider.reset();
    Provider.reset();
}

void TestTransaction::tickWaitBelowOneDispatchesNothing() {
    bool ran = false;
    // A zero timer fires only when events are processed, so the flag shows whether TickWait() ran
    // the event loop at all.
    QTimer::singleShot(0, this, [&] { ran = true; });
    TickWait(0);
    TickWait(-3);
    QVERIFY(!ran);
    TickWait(1);
    QVERIFY(ran);
}

// The fuzzing clock: a long wait costs no real time, yet passes on what was posted, and a
// reply still ends the wait on the tick it came.
void TestTransaction::virtualClockMovesOnlyByWaits() {
    SetVirtualTickClock(true);
    auto realClock = qScopeGuard([] { SetVirtualTickClock(false); });
    const qint64 start = TickCount();
    bool ran = false;
    QTimer::singleShot(0, this, [&] { ran = true; });
    TickWait(100000);
    QVERIFY(ran);
    QCOMPARE(TickCount() - start, 100000);

    TReplyResult reply;
    const qint64 asked = TickCount();
    SendAndCapture(Port.get(), Query(), ":?####", 500, 0, "\r", false, reply);
    QCOMPARE(reply.Data, QByteArray("QV1234abc46"));
    QVERIFY2(TickCount() - asked < 5, "the wait ran on after the reply");
}

void TestTransaction::replyEndsWaitEarly() {
    TReplyResult reply;
    const qint64 start = TickCount();
    // The limit is 500 ticks, so ending within 20 shows that the carriage return ended the wait.
    // The start text and the end text are stripped from the data.
    SendAndCapture(Port.get(), Query(), ":?####", 500, 0, "\r", false, reply);
    QCOMPARE(reply.Data, QByteArray("QV1234abc46"));
    QVERIFY2(TickCount() - start < 20, "the wait ran on after the reply");
}

void TestTransaction::maxTicksZeroCapturesNothing() {
    TReplyResult reply;
    SendAndCapture(Port.get(), Query(), ":?####", 0, 0, "\r", false, reply);
    QVERIFY(reply.Data.isEmpty());
    // The query still goes out; a limit of zero only skips the capture.
    QCOMPARE(Provider->Box("COM3")->Received.size(), 1);
}

void TestTransaction::fixedSize_data() {
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QByteArray>("data");
    // The size of 18 used below counts the whole packet: 6 characters of start text, 11 of
    // "QV1234abc46" and the carriage return. The other two identities make 19 and 17, and neither
    // packet is taken.
    QTest::newRow("exact size") << "V1234abc" << QByteArray("QV1234abc46");
    QTest::newRow("one character too many") << "V1234abcd" << QByteArray();
    QTest::newRow("one character short") << "V1234ab" << QByteArray();
}

void TestTransaction::fixedSize() {
    QFETCH(QString, identity);
    QFETCH(QByteArray, data);
    Provider->Box("COM3")->State.Identity = identity;
    TReplyResult reply;
    SendAndCapture(Port.get(), Query(), ":?####", 5, 18, "\r", false, reply);
    QCOMPARE(reply.Data, data);
    QVERIFY(reply.PortOpen);
    QVERIFY(reply.PortAvailable);
}

void TestTransaction::endStringModeTakesAnyLength() {
    Provider->Box("COM3")->State.Identity = "V1";
    TReplyResult reply;
    // A size of 0 selects the end text as the mark of a complete packet, so the short identity is
    // accepted.
    SendAndCapture(Port.get(), Query(), ":?####", 20, 0, "\r", false, reply);
    QCOMPARE(reply.Data, QByteArray("QV1") + StrChecksum("V1").toLatin1());
}

void TestTransaction::emptyEndTextCompletesAtStart() {
    TReplyResult reply;
    reply.Data = "old";
    SendAndCapture(Port.get(), Query(), ":?####", 20, 0, "", false, reply);
    // An empty end text is met as soon as the start text has arrived. The old data is therefore
    // replaced by nothing, not left standing.
    QCOMPARE(reply.Data, QByteArray());
}

void TestTransaction::prependStart() {
    TReplyResult reply;
    SendAndCapture(Port.get(), Query(), ":?####", 20, 0, "\r", true, reply);
    // With the flag set, the start text and the carriage return both stay in the data.
    QCOMPARE(reply.Data, QByteArray(":?####QV1234abc46\r"));
}

void TestTransaction::closedPortSendsNothing_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("available");
    QTest::newRow("free") << int(TPortState::Free) << true;
    QTest::newRow("held by another program") << int(TPortState::Held) << false;
    QTest::newRow("missing") << int(TPortState::Missing) << false;
}

void TestTransaction::closedPortSendsNothing() {
    QFETCH(int, state);
    QFETCH(bool, available);
    Port->SetOpen(false);
    Provider->Box("COM3")->PortState = TPortState(state);
    TReplyResult reply;
    reply.Data = "kept";
    const qint64 start = TickCount();
    SendAndCapture(Port.get(), Query(), ":?####", 20, 0, "\r", false, reply);
    // No tick is spent waiting on a closed port.
    QVERIFY(TickCount() - start <= 1);
    QVERIFY(!reply.PortOpen);
    // A held port reports false here although busy ports count as available by default: that
    // default is switched off while the transaction asks.
    QCOMPARE(reply.PortAvailable, available);
    // The earlier data stays untouched, unlike after a capture that ran and found nothing.
    QCOMPARE(reply.Data, QByteArray("kept"));
    QVERIFY(Provider->Box("COM3")->Received.isEmpty());
    QVERIFY(BusyPortsAvailable()); // the switch is restored
}

void TestTransaction::sendErrorPassesThrough() {
    // Hanging up closes the port that init() opened. COM3 can be opened again afterwards, as the
    // device does below.
    Provider->HangUp("COM3");
    QVERIFY(!Port->IsOpen());
    // A port that went away between the check and the send: the error reaches the caller.
    TZoInstrument device;
    device.Port->SetPortName("COM3");
    device.OpenOnPort(device.Port);
    Provider->HangUp("COM3");
    QVERIFY_THROWS_EXCEPTION(EPortError, device.Port->Send("!x\r"));
}

void TestTransaction::openAndClosePauses() {
    TZoInstrument device;
    device.Port->SetPortName("COM3");
    qint64 start = TickCount();
    device.OpenOnPort(device.Port);
    QVERIFY(device.Port->IsOpen());
    // The pauses of opening and closing are checked from below only, since a busy machine can
    // lengthen them but not shorten them.
    QVERIFY(TickCount() - start >= 4);
    start = TickCount();
    device.OpenOnPort(device.Port); // already open: no pause
    QVERIFY(TickCount() - start <= 1);
    start = TickCount();
    device.ClosePort();
    QVERIFY(!device.Port->IsOpen());
    QVERIFY(TickCount() - start >= 2);
    start = TickCount();
    device.ClosePort(); // already closed: no pause
    QVERIFY(TickCount() - start <= 1);
}

void TestTransaction::hangUpEndsWaitAtOnce() {
    // Long ticks, so that scheduling delays cannot blur where in a tick the wait ended.
    const TScopedTick longTick(100);
    // With the box silent, nothing but the hang-up or the 20-tick limit can end the wait.
    Provider->Box("COM3")->Responder.Faults().Silent = true;
    qint64 hungAt = -1;
    // In the middle of a tick during the reply wait.
    const int hangUpMs = 250 - int(TickClockMs() % 100);
    // The delay lands 250 ms after the start of the current tick, whatever the clock shows: at
    // 1230 it is 220, which fires at 1450, halfway through a tick.
    QTimer::singleShot(hangUpMs, Qt::PreciseTimer, this, [&] {
        hungAt = TickCount();
        Provider->HangUp("COM3");
    });
    TReplyResult reply;
    SendAndCapture(Port.get(), Query(), ":?####", 20, 0, "\r", false, reply);
    QVERIFY(hungAt >= 0);
    QVERIFY(reply.Data.isEmpty());
    // Only the one-tick pause after the transaction follows the hang-up: it ends two tick
    // counts on. Noticing the hang-up when the wait step ends would make it three or four.
    QCOMPARE(TickCount() - hungAt, 2);
}

void TestTransaction::replyReceivedBeforeSendingIsDropped() {
    // The answer to an earlier query is on the line, not yet read, when the next one is sent.
    Port->Send(Query());
    // The identity changes after the first query was answered, so a stale answer would show up as
    // V1234abc.
    Provider->Box("COM3")->State.Identity = "V5678def";
    TReplyResult reply;
    SendAndCapture(Port.get(), Query(), ":?####", 20, 0, "\r", false, reply);
    QCOMPARE(reply.Data, "QV5678def" + StrChecksum("V5678def").toLatin1());
}

void TestTransaction::refusedPacketKeepsTheWait() {
    // The earlier query's answer arrives during the wait for the next one and is refused.
    Provider->Box("COM3")->Responder.Faults().DelayMs = 30;
    Port->Send(Query());
    Provider->Box("COM3")->State.Identity = "V5678def";
    TReplyResult reply;
    int refused = 0;
    // Returning false discards the packet and leaves the wait running; the count proves that the
    // old answer really arrived and was not simply cleared before sending.
    const TReplyFilter isReply = [&refused](const QByteArray& packet) {
        const bool ours = packet.contains("V5678");
        refused += ours ? 0 : 1;
        return ours;
    };
    // Both answers are 30 ms late, well within the 20 ticks allowed, so the earlier one comes in
    // first and the right one still has time to follow.
    SendAndCapture(Port.get(), Query(), ":?####", 20, 0, "\r", false, reply, isReply);
    QCOMPARE(refused, 1);
    QCOMPARE(reply.Data, "QV5678def" + StrChecksum("V5678def").toLatin1());
}

QTEST_GUILESS_MAIN(TestTransaction)
#include "test_transaction.moc"
