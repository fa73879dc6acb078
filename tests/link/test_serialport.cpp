#include "ZoPortComms.h"
#include "addedportsonly.h"
#include "portholder.h"
#include "simprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// The machine's serial ports (QtSerialPort) on the simulator's pseudo-terminal: whether a
// port counts as free, held by another program, or missing.
class TestSerialPort : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void missingPort_data();
    void missingPort();
    void bareNames();
    void heldPort_data();
    void heldPort();

private:
    TSimProcess Sim;
    TAddedPortsOnlyProvider AddedOnly;
};

namespace {
constexpr char HolderVariable[] = "LANTERNO_TEST_HOLD_PORT";
constexpr char HowVariable[] = "LANTERNO_TEST_HOLD_HOW";

// How another program may hold a device: as a port of ours ("port", with QSerialPort's lock
// file), or without a lock file, by a plain open ("open") or an flock on it ("flock").
bool Hold(const QString& how, const QString& name, TComPort& port) {
    if (how == QLatin1String("port")) {
        port.SetPortName(name);
        port.SetOpen(true);
        return true;
    }
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDWR | O_NOCTTY);
    return fd >= 0 && (how != QLatin1String("flock") || ::flock(fd, LOCK_EX) == 0);
}

// Run as a child of the test: holds the port named in the environment, as it says, until its
// standard input closes.
int HoldPort() {
    TComPort port;
    return HoldUntilInputCloses([&port] {
        return Hold(qEnvironmentVariable(HowVariable), qEnvironmentVariable(HolderVariable), port);
    });
}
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

// A bare name is the file of that name here when there is one (a simulator's link), and
// otherwise a device of /dev, which the error then names.
void TestSerialPort::bareNames() {
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QFileInfo(Sim.LinkPath()).path()));
    auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });
    TComPort here;
    here.SetPortName(QFileInfo(Sim.LinkPath()).fileName());
    here.SetOpen(true);
    QVERIFY(here.IsOpen());
    here.SetOpen(false);
    TComPort absent;
    absent.SetPortName(QStringLiteral("lanterno-no-such-port"));
    try {
        absent.SetOpen(true);
        QFAIL("a port that is not there opened");
    } catch (const EBadId& missing) {
        QVERIFY2(missing.Message().startsWith(
                     "lanterno-no-such-port (tried /dev/lanterno-no-such-port): "),
                 qPrintable(missing.Message()));
    }
}

void TestSerialPort::heldPort_data() {
    QTest::addColumn<bool>("holderUsesLink");
    QTest::addColumn<bool>("probeUsesLink");
    QTest::addColumn<bool>("childProcess");
    QTest::addColumn<QString>("how");
    QTest::newRow("held and probed by the link") << true << true << false << "port";
    QTest::newRow("held by the device, probed by the link") << false << true << false << "port";
    QTest::newRow("held by the link, probed by the device") << true << false << false << "port";
    QTest::newRow("held by another program") << true << true << true << "port";
    QTest::newRow("opened by another program") << false << true << true << "open";
    QTest::newRow("flock of another program") << false << false << true << "flock";
}

void TestSerialPort::heldPort() {
    QFETCH(bool, holderUsesLink);
    QFETCH(bool, probeUsesLink);
    QFETCH(bool, childProcess);
    QFETCH(QString, how);
    const QString holderName = holderUsesLink ? Sim.LinkPath() : Sim.DevicePath();
    const QString probeName = probeUsesLink ? Sim.LinkPath() : Sim.DevicePath();
    QCOMPARE(CurrentPortProvider().Probe(probeName), TPortState::Free);

    TComPort holder;
    QProcess child;
    if (childProcess) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(HolderVariable, holderName);
        env.insert(HowVariable, how);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath());
        QVERIFY(child.waitForReadyRead(10000));
        QCOMPARE(child.readLine(), QByteArray("held\n"));
    } else {
        holder.SetPortName(holderName);
        holder.SetOpen(true);
    }

    QCOMPARE(CurrentPortProvider().Probe(probeName), TPortState::Held);
    // Find, which reads the other programs' open devices once for all its ports, sees it too.
    {
        TScopedPortProvider addedOnly(&AddedOnly);
        AddExtraPort(probeName);
        TPortsReplies replies;
        FindBoxes(false, replies);
        ClearExtraPorts();
        QCOMPARE(replies.size(), 1);
        QVERIFY(!replies[0].Available);
    }
    QVERIFY(PortCanOpen(probeName)); // busy ports count as available by default
    SetBusyPortsAvailable(false);
    QVERIFY(!PortCanOpen(probeName));
    SetBusyPortsAvailable(true);
    TComPort second;
    second.SetPortName(probeName);
    try {
        second.SetOpen(true);
        QFAIL("a held port opened");
    } catch (const EAlreadyOpen& held) {
        // The system names a holder of this user; our own lock file alone does not say who.
        if (childProcess && how != QLatin1String("port"))
            QCOMPARE(held.Holder(), QStringLiteral("process %1 (%2)")
                                        .arg(child.processId())
                                        .arg(QCoreApplication::applicationName().left(15)));
    }

    holder.SetOpen(false);
    child.closeWriteChannel();
    QVERIFY(!childProcess || child.waitForFinished(5000));
    QCOMPARE(CurrentPortProvider().Probe(probeName), TPortState::Free);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(HolderVariable))
        return HoldPort();
    TestSerialPort test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_serialport.moc"
