/*
 * Talks to the simulator through TComPort and TZoInstrument over its device link. The tests go
 * from a plain query through faulty replies to a port closed with an answer pending and a line
 * that drops. Identity is the common probe: it gives the box's identity, or nothing when no valid
 * reply came. Waits are counted in ticks while the simulator's options are in milliseconds, and
 * arriving bytes and a lost line are noticed as events are processed during the waits.
 */
#include "ZoPortComms.h"
#include "simprocess.h"

#include <QTest>
#include <QTimer>

// The simulator program over a real pseudo-terminal, through the machine's serial ports.
class TestSimPty : public QObject {
    Q_OBJECT
private slots:
    void identityQueryByteForByte();
    void faultOptions_data();
    void faultOptions();
    void closeAndReopen();
    void replyPendingAtCloseIsLost();
    void hangUpDuringWait_data();
    void hangUpDuringWait();
    void hangUpThenReconnectOnLink();
};

namespace {
const QByteArray Query("!?####Q1C\r");
const QByteArray Answer(":?####QV1234abc46\r");

// Everything that arrives on the port until `count` bytes are in or `ticks` have passed.
QByteArray Collect(TComPort& port, qsizetype count, int ticks) {
    QByteArray bytes;
    const auto connection =
        QObject::connect(&port, &TComPort::BytesArrived, [&](const QByteArray& b) { bytes += b; });
    const qint64 deadline = TickCount() + ticks;
    // Each arrival ends the one-tick wait early, and the deadline is checked again on every turn,
    // so steady traffic cannot prolong the loop.
    while (bytes.size() < count && TickCount() < deadline)
        TickWaitOrSignal(1, &port, &TComPort::BytesArrived);
    // The slot writes to a local variable by reference, so it must be gone before the function
    // returns, as the port lives on.
    QObject::disconnect(connection);
    return bytes;
}

// The identity by the wildcard query, as discovery asks for it; empty without a valid reply.
QByteArray Identity(TZoInstrument& box) {
    TReplyResult reply;
    box.BoxRequest("Q", 8, "", 0, 20, true, reply);
    // An empty result stands for silence, a bad checksum and a foreign address alike.
    return reply.Command == "Q" ? reply.Data : QByteArray();
}

void Open(TZoInstrument& box, const QString& path) {
    box.Port->SetPortName(path);
    box.Port->SetBaud(9600);
    box.OpenOnPort(box.Port);
}
} // namespace

void TestSimPty::identityQueryByteForByte() {
    TSimProcess sim;
    QVERIFY2(sim.Start(), qPrintable(sim.ErrorText()));
    QVERIFY(sim.DevicePath().startsWith("/dev/"));
    TComPort port;
    port.SetPortName(sim.LinkPath());
    port.SetBaud(9600);
    port.SetOpen(true);

    TReplyResult reply;
    SendAndCapture(&port, Query, ":?####", 20, 18, "\r", true, reply);
    QCOMPARE(reply.Data, Answer);

    // The same query without the capture code. Asking for one byte more than the answer makes
    // Collect wait its full time, so a stray byte after the CR would be seen.
    port.Send(Query);
    QCOMPARE(Collect(port, Answer.size() + 1, 20), Answer);
}

void TestSimPty::faultOptions_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("identity");
    const QByteArray good("V1234abc");
    QTest::newRow("plain") << QStringList{} << good;
    // Four pieces with three gaps of 60 ms spread the reply over about 180 ms, which must not be
    // taken for its end.
    QTest::newRow("split with gaps") << QStringList{"--split", "4", "--gap", "60"} << good;
    QTest::newRow("noise") << QStringList{"--noise", "12"} << good;
    QTest::newRow("noise, split and paced")
        << QStringList{"--noise", "5", "--split", "3", "--gap", "40", "--pace"} << good;
    QTest::newRow("delayed") << QStringList{"--delay", "400"} << good;
    // The answer comes long after the request has given up, so this counts as no reply.
    QTest::newRow("delayed past the wait") << QStringList{"--delay", "9000"} << QByteArray();
    QTest::newRow("silent") << QStringList{"--silent"} << QByteArray();
    QTest::newRow("corrupt checksum") << QStringList{"--corrupt-checksum"} << QByteArray();
    QTest::newRow("other address") << QStringList{"--reply-address", "V9999"} << QByteArray();
}

void TestSimPty::faultOptions() {
    QFETCH(QStringList, options);
    QFETCH(QByteArray, identity);
    // Declared first and so destroyed last: the port closes while the simulator still runs.
    TSimProcess sim;
    QVERIFY2(sim.Start(options), qPrintable(sim.ErrorText()));
    QObject owner; // owns the port, which closes with it
    TZoInstrument box(&owner);
    Open(box, sim.LinkPath());
    QCOMPARE(Identity(box), identity);
    if (!identity.isEmpty()) // nothing left over spoils the next request
        QCOMPARE(Identity(box), identity);
}

void TestSimPty::closeAndReopen() {
    TSimProcess sim;
    QVERIFY2(sim.Start(), qPrintable(sim.ErrorText()));
    QObject owner; // owns the port, which closes with it
    TZoInstrument box(&owner);
    // The simulator runs on through all rounds, so closing the port must not end it or spoil the
    // device for the next opening.
    for (int round = 0; round < 3; ++round) {
        Open(box, sim.LinkPath());
        QCOMPARE(Identity(box), QByteArray("V1234abc"));
        box.ClosePort();
    }
}

void TestSimPty::replyPendingAtCloseIsLost() {
    TSimProcess sim;
    // The delay leaves time to close the port between request and reply. If the first reply were
    // kept for the reopened port, Collect would see bytes beyond one answer.
    QVERIFY2(sim.Start({"--delay", "500"}), qPrintable(sim.ErrorText()));
    TComPort port;
    port.SetPortName(sim.LinkPath());
    port.SetOpen(true);
    port.Send(Query);
    TickWait(4);         // the simulator has read it ...
    port.SetOpen(false); // ... but the reply is not due yet
    TickWait(12);
    port.SetOpen(true);
    port.Send(Query);
    QCOMPARE(Collect(port, Answer.size() + 1, 30), Answer); // one answer, not two
}

void TestSimPty::hangUpDuringWait_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("kill");
    // The request counts towards the hang-up although it gets no answer.
    QTest::newRow("hang-up instead of an answer")
        << QStringList{"--silent", "--hang-up-after", "1"} << false;
    // The long delay keeps the request waiting until the kill comes.
    QTest::newRow("simulator killed") << QStringList{"--delay", "10000"} << true;
}

void TestSimPty::hangUpDuringWait() {
    QFETCH(QStringList, options);
    QFETCH(bool, kill);
    TSimProcess sim;
    QVERIFY2(sim.Start(options), qPrintable(sim.ErrorText()));
    QObject owner; // owns the port, which closes with it
    TZoInstrument box(&owner);
    Open(box, sim.LinkPath());
    // Started ahead of the request, which blocks until it is done; the timer fires from the events
    // handled during that wait.
    if (kill)
        QTimer::singleShot(300, [&] { sim.Kill(); });
    TReplyResult reply;
    const qint64 start = TickCount();
    box.BoxRequest("Q", 8, "", 0, 20, true, reply);
    QVERIFY(reply.Data.isEmpty());
    QVERIFY2(!box.Port->IsOpen(), "the port stays open after the line went away");
    // 20 is the request's own wait, so ending sooner shows that the lost line cut it short.
    QVERIFY2(TickCount() - start < 20, "the wait ran on after the line went away");
    QVERIFY_THROWS_EXCEPTION(EPortError, box.Port->Send(Query));
    // Closing again must do no harm, since callers may close without knowing that the line
    // dropped.
    box.ClosePort(); // nothing left to close
}

void TestSimPty::hangUpThenReconnectOnLink() {
    TSimProcess sim;
    QVERIFY2(sim.Start({"--hang-up-after", "2"}), qPrintable(sim.ErrorText()));
    // Kept for comparison, because the simulator opens another device after the hang-up.
    const QString first = sim.DevicePath();
    QObject owner; // owns the port, which closes with it
    TZoInstrument box(&owner);
    Open(box, sim.LinkPath());
    QCOMPARE(Identity(box), QByteArray("V1234abc"));
    QCOMPARE(Identity(box), QByteArray("V1234abc")); // answered, then the line drops
    QVERIFY(sim.WaitForNewDevice());
    // Runs the event loop until the port has noticed the lost line, which may come later than the
    // new device.
    QTRY_VERIFY(!box.Port->IsOpen());
    QVERIFY(sim.DevicePath() != first);

    TReplyResult reply;
    // The port is closed but its name is still the link, so the reply reports it as not open yet
    // available.
    box.BoxRequest("Q", 8, "", 0, 20, true, reply);
    QVERIFY(!reply.PortOpen);
    QVERIFY(reply.PortAvailable); // the link now leads to the fresh device

    // Opening by the link, with the same name as before, reaches the new device; the old device
    // path would not.
    Open(box, sim.LinkPath());
    QCOMPARE(Identity(box), QByteArray("V1234abc"));
}

QTEST_GUILESS_MAIN(TestSimPty)
#include "test_simpty.moc"
