#include "simprocess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

// lanterno-cli stopped by Ctrl-C or SIGTERM while it waits on a port: it ends by that signal
// and leaves no lock file behind.
class TestE2eInterrupt : public QObject {
    Q_OBJECT
private slots:
    void signalClosesThePort_data();
    void signalClosesThePort();
    void saveOutlivesFirstSignal_data();
    void saveOutlivesFirstSignal();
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

void TestE2eInterrupt::saveOutlivesFirstSignal_data() {
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString warning = "Saving; stopping now would leave the Orbilite partly written. Press "
                            "Ctrl-C again to stop anyway.\n";
    QTest::newRow("one: the save finishes")
        << 1 << "Saved channel 2 (PM2.5): amber 15 ug/m^3, red 50 ug/m^3.\n"
        << warning;
    QTest::newRow("two: stopped, and told what was written")
        << 2
        << "Written: scale/offset pair 1.\nNot written: scale/offset pair 2, scale/offset pair 3, "
           "scale/offset pair 4, script slot 1, script slot 2, script slot 3, script slot 4, "
           "script slot 5, script slot 6, script slot 7, script slot 8.\n"
        << warning + "Stopped while saving: the Orbilite is partly written; the write under way "
                     "may have reached it unconfirmed.\n";
}

// Ctrl-C while trigger-save writes: the first lets the writes finish (the program still ends by
// it), the second stops at once. Each reply comes late, so the signals land between writes.
void TestE2eInterrupt::saveOutlivesFirstSignal() {
    QFETCH(int, presses);
    QFETCH(QString, out);
    QFETCH(QString, err);
    TSimProcess sim;
    QVERIFY2(sim.Start({"--delay", "400"}), qPrintable(sim.ErrorText()));
    QTemporaryDir home;
    const QString log = home.filePath("link.log");
    QProcess cli;
    cli.start(LANTERNO_CLI, {"--port", sim.LinkPath(), "--log", log, "trigger-save", "--channel",
                             "2", "--amber", "15", "--red", "50"});
    QVERIFY(cli.waitForStarted());
    const auto logHas = [&](const QByteArray& text) {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
    };
    QVERIFY2(QTest::qWaitFor([&] { return logHas("-> !V1234C2"); }, 20000), "no pair written");
    ::kill(pid_t(cli.processId()), SIGINT);
    QByteArray errors;
    if (presses == 2) {
        QVERIFY(QTest::qWaitFor(
            [&] { return (errors += cli.readAllStandardError()).contains("again"); }));
        ::kill(pid_t(cli.processId()), SIGINT);
    }
    QVERIFY(cli.waitForFinished(20000));
    QCOMPARE(cli.exitStatus(), QProcess::CrashExit);
    QCOMPARE(cli.exitCode(), SIGINT);
    QCOMPARE(QString::fromLocal8Bit(cli.readAllStandardOutput()), out);
    QCOMPARE(QString::fromLocal8Bit(errors + cli.readAllStandardError()), err);
    QCOMPARE(logHas("-> !V1234A7"), presses == 1);
}

QTEST_GUILESS_MAIN(TestE2eInterrupt)
#include "test_e2e_interrupt.moc"
