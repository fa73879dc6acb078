#include "ZoPortComms.h"
#include "portholder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

// The Windows serial backend on real COM ports: under Wine, ports mapped to the simulator's
// pseudo-terminals. LANTERNO_TEST_COM answers; LANTERNO_TEST_COM_HANGUP hangs up after its
// first answer. Run by tests/wine/qt-serial.sh, which starts both simulators.
class TestWinSerial : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void answerArrivesWhenSent();
    void silenceBringsNothing();
    void missingPort();
    void heldPort_data();
    void heldPort();
    void discardDropsWhatArrived();
    void hangUpClosesThePort();

private:
    QString Answering;
    QString HangingUp;
};

namespace {
constexpr char HolderVariable[] = "LANTERNO_TEST_HOLD_PORT";
const QByteArray IdentityQuery = "!?####Q1C\r";
// The link's longest wait for an Orbilite's answer: 20 ticks of 55 ms.
constexpr int AnswerWaitMs = 20 * 55;

// Collects what the port passes on until a whole reply (up to its carriage return) is in, or
// the wait ends.
QByteArray Reply(TComPort& port, int waitMs) {
    QByteArray received;
    const auto connection = QObject::connect(&port, &TComPort::BytesArrived,
                                             [&received](const QByteArray& b) { received += b; });
    QElapsedTimer clock;
    clock.start();
    while (!received.endsWith('\r') && clock.elapsed() < waitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QObject::disconnect(connection);
    return received;
}

void OpenAt9600(TComPort& port, const QString& name) {
    port.SetPortName(name);
    port.SetBaud(9600);
    port.SetOpen(true);
}
} // namespace

void TestWinSerial::initTestCase() {
    Answering = qEnvironmentVariable("LANTERNO_TEST_COM");
    HangingUp = qEnvironmentVariable("LANTERNO_TEST_COM_HANGUP");
    QVERIFY2(!Answering.isEmpty() && !HangingUp.isEmpty(),
             "LANTERNO_TEST_COM and LANTERNO_TEST_COM_HANGUP name the simulators' COM ports");
}

// A read that waited for a timeout or for a line event Wine never gives would miss the
// link's wait: the whole answer must be in within it.
void TestWinSerial::answerArrivesWhenSent() {
    TComPort port;
    OpenAt9600(port, Answering);
    QCOMPARE(CurrentPortProvider().Probe(Answering), TPortState::Held);
    for (int i = 0; i < 3; ++i) {
        port.Send(IdentityQuery);
        const QByteArray reply = Reply(port, AnswerWaitMs);
        QVERIFY2(reply.contains("V1234abc") && reply.endsWith('\r'), reply.constData());
    }
    port.SetOpen(false);
    QCOMPARE(CurrentPortProvider().Probe(Answering), TPortState::Free);
}

void TestWinSerial::silenceBringsNothing() {
    TComPort port;
    OpenAt9600(port, Answering);
    QSignalSpy arrived(&port, &TComPort::BytesArrived);
    QVERIFY(!arrived.wait(300));
    QVERIFY(port.IsOpen());
    QVERIFY(!port.HasHungUp());
}

void TestWinSerial::missingPort() {
    QCOMPARE(CurrentPortProvider().Probe("COM199"), TPortState::Missing);
    TComPort port;
    port.SetPortName("COM199");
    QVERIFY_THROWS_EXCEPTION(EBadId, port.SetOpen(true));
    QVERIFY(!port.IsOpen());
}

void TestWinSerial::heldPort_data() {
    QTest::addColumn<bool>("childProcess");
    QTest::newRow("held by this program") << false;
    QTest::newRow("held by another program") << true;
}

void TestWinSerial::heldPort() {
    QFETCH(bool, childProcess);
    TComPort holder;
    QProcess child;
    if (childProcess) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(HolderVariable, Answering);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath());
        QVERIFY(child.waitForReadyRead(20000));
        QCOMPARE(child.readLine().trimmed(), QByteArray("held"));
    } else {
        OpenAt9600(holder, Answering);
    }
    QCOMPARE(CurrentPortProvider().Probe(Answering), TPortState::Held);
    TComPort second;
    second.SetPortName(Answering);
    QVERIFY_THROWS_EXCEPTION(EAlreadyOpen, second.SetOpen(true));

    holder.SetOpen(false);
    child.closeWriteChannel();
    QVERIFY(!childProcess || child.waitForFinished(20000));
    QCOMPARE(CurrentPortProvider().Probe(Answering), TPortState::Free);
}

// The answer sits in the driver, or in the read already completed, while nothing runs the
// event loop: discarding drops all of it, and the port goes on reading after.
void TestWinSerial::discardDropsWhatArrived() {
    TComPort port;
    OpenAt9600(port, Answering);
    port.Send(IdentityQuery);
    QThread::msleep(500);
    port.DiscardReceived();
    QSignalSpy arrived(&port, &TComPort::BytesArrived);
    QVERIFY(!arrived.wait(300));
    port.Send(IdentityQuery);
    const QByteArray reply = Reply(port, AnswerWaitMs);
    QVERIFY2(reply.contains("V1234abc") && reply.endsWith('\r'), reply.constData());
}

void TestWinSerial::hangUpClosesThePort() try {
    TComPort port;
    OpenAt9600(port, HangingUp);
    QSignalSpy hungUp(&port, &TComPort::HungUp);
    port.Send(IdentityQuery);
    QVERIFY(Reply(port, AnswerWaitMs).contains("V1234abc"));
    QVERIFY(hungUp.count() == 1 || hungUp.wait(5000));
    QVERIFY(port.HasHungUp());
    QVERIFY(!port.IsOpen());
    QVERIFY_THROWS_EXCEPTION(EPortError, port.Send(IdentityQuery));
} catch (const EPortError& e) {
    QFAIL(e.what());
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(HolderVariable))
        return HoldPortNamedIn(HolderVariable);
    TestWinSerial test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_winserial.moc"
