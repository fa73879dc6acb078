#include "simprocess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <csignal>

// lanterno-cli stopped by Ctrl-C or SIGTERM while it waits on a port: it ends by that signal
// and leaves no lock file behind.
class TestE2eInterrupt : public QObject {
    Q_OBJECT
private slots:
    void signalClosesThePort_data();
    void signalClosesThePort();
};

namespace {
// The lock file a serial port open in some program leaves in one of the usual lock folders
// (LCK..pts_3 for /dev/pts/3); empty while there is none.
QString LockFileOf(const QString& device) {
    QString name = device;
    name.remove(QRegularExpression("^/dev/")).replace(u'/', u'_');
    for (const QString folder : {"/var/lock", "/run/lock", "/tmp", "/var/tmp"}) {
        const QString path = folder + "/LCK.." + name;
        if (QFile::exists(path))
            return path;
    }
    return {};
}
} // namespace

void TestE2eInterrupt::signalClosesThePort_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl-C") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
}

void TestE2eInterrupt::signalClosesThePort() {
    QFETCH(int, signal);
    TSimProcess sim;
    QVERIFY2(sim.Start({"--silent"}), qPrintable(sim.ErrorText()));
    QProcess cli;
    cli.start(LANTERNO_CLI, {"--port", sim.LinkPath(), "instrument-read", "--serial", "1234"});
    QVERIFY(cli.waitForStarted());
    QString lock;
    QVERIFY2(
        QTest::qWaitFor([&] { return !(lock = LockFileOf(sim.DevicePath())).isEmpty(); }, 5000),
        "the port was never locked");

    ::kill(pid_t(cli.processId()), signal);
    QVERIFY(cli.waitForFinished(5000));
    QCOMPARE(cli.exitStatus(), QProcess::CrashExit);
    QCOMPARE(cli.exitCode(), signal);
    QVERIFY2(!QFile::exists(lock), qPrintable(lock));
}

QTEST_GUILESS_MAIN(TestE2eInterrupt)
#include "test_e2e_interrupt.moc"
