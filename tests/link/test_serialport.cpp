#include "ZoPortComms.h"
#include "portholder.h"
#include "simprocess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

// The machine's serial ports (QtSerialPort) on the simulator's pseudo-terminal: whether a
// port counts as free, held by another program, or missing.
class TestSerialPort : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void missingPort_data();
    void missingPort();
    void heldPort_data();
    void heldPort();

private:
    TSimProcess Sim;
};

namespace {
constexpr char HolderVariable[] = "LANTERNO_TEST_HOLD_PORT";

} // namespace

void TestSerialPort::initTestCase() {
    QVERIFY2(Sim.Start(), qPrintable(Sim.ErrorText()));
}

void TestSerialPort::missingPort_data() {
    QTest::addColumn<QString>("suffix");
    QTest::newRow("no such device") << ".none";
    // Too long for the system and for a lock file: still a port that is not there, not one
    // that another program holds.
    QTest::newRow("name too long") << QString(5000, u'x');
}

void TestSerialPort::missingPort() {
    QFETCH(QString, suffix);
    const QString missing = Sim.LinkPath() + suffix;
    QCOMPARE(CurrentPortProvider().Probe(missing), TPortState::Missing);
    QVERIFY(!PortCanOpen(missing));
    TComPort port;
    port.SetPortName(missing);
    QVERIFY_THROWS_EXCEPTION(EBadId, port.SetOpen(true));
}

void TestSerialPort::heldPort_data() {
    QTest::addColumn<bool>("holderUsesLink");
    QTest::addColumn<bool>("probeUsesLink");
    QTest::addColumn<bool>("childProcess");
    QTest::newRow("held and probed by the link") << true << true << false;
    QTest::newRow("held by the device, probed by the link") << false << true << false;
    QTest::newRow("held by the link, probed by the device") << true << false << false;
    QTest::newRow("held by another program") << true << true << true;
}

void TestSerialPort::heldPort() {
    QFETCH(bool, holderUsesLink);
    QFETCH(bool, probeUsesLink);
    QFETCH(bool, childProcess);
    const QString holderName = holderUsesLink ? Sim.LinkPath() : Sim.DevicePath();
    const QString probeName = probeUsesLink ? Sim.LinkPath() : Sim.DevicePath();
    QCOMPARE(CurrentPortProvider().Probe(probeName), TPortState::Free);

    TComPort holder;
    QProcess child;
    if (childProcess) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(HolderVariable, holderName);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath());
        QVERIFY(child.waitForReadyRead(10000));
        QCOMPARE(child.readLine(), QByteArray("held\n"));
    } else {
        holder.SetPortName(holderName);
        holder.SetOpen(true);
    }

    QCOMPARE(CurrentPortProvider().Probe(probeName), TPortState::Held);
    QVERIFY(PortCanOpen(probeName)); // busy ports count as available by default
    SetBusyPortsAvailable(false);
    QVERIFY(!PortCanOpen(probeName));
    SetBusyPortsAvailable(true);
    TComPort second;
    second.SetPortName(probeName);
    QVERIFY_THROWS_EXCEPTION(EAlreadyOpen, second.SetOpen(true));

    holder.SetOpen(false);
    child.closeWriteChannel();
    QVERIFY(!childProcess || child.waitForFinished(5000));
    QCOMPARE(CurrentPortProvider().Probe(probeName), TPortState::Free);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(HolderVariable))
        return HoldPortNamedIn(HolderVariable);
    TestSerialPort test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_serialport.moc"
