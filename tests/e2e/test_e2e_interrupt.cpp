#include "simprocess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// lanterno-cli stopped by Ctrl-C, SIGTERM, SIGHUP or SIGQUIT while it waits on a port: it ends by
// that signal and leaves no lock file and no half-written file behind. SIGPIPE and a closed output
// never cut a save short.
class TestE2eInterrupt : public QObject {
    Q_OBJECT
private:
    QTemporaryDir Home;

private slots:
    void initTestCase();
    void signalClosesThePort_data();
    void signalClosesThePort();
    void saveOutlivesFirstSignal_data();
    void saveOutlivesFirstSignal();
    void signalledBackupLeavesNoPart_data();
    void signalledBackupLeavesNoPart();
    void promptKeepsTheEcho_data();
    void promptKeepsTheEcho();
    void pipeSignalIsNoDeath();
    void closedOutputKeepsTheWrites();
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

bool LogHas(const QString& log, const QByteArray& text) {
    QFile file(log);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

// trigger-save on the simulator's port, its frames logged in `log`.
void StartTriggerSave(QProcess& cli, const TSimProcess& sim, const QString& log) {
    cli.start(LANTERNO_CLI, {"--port", sim.LinkPath(), "--log", log, "trigger-save", "--channel",
                             "2", "--amber", "15", "--red", "50"});
}

// Whether the save has begun to write (its second pair) within 20 s.
bool WritingBegun(const QString& log) {
    return QTest::qWaitFor([&] { return LogHas(log, "-> !V1234C2"); }, 20000);
}
} // namespace

void TestE2eInterrupt::initTestCase() {
    // The programs started here inherit them: backup needs the advanced-setup password.
    qputenv("HOME", Home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", Home.path().toLocal8Bit());
    qputenv("LANTERNO_ADVANCED_PASSWORD", "open sesame");
    QProcess setPassword;
    setPassword.start(LANTERNO_CLI, {"set-password"});
    setPassword.write("open sesame\nopen sesame\n");
    setPassword.closeWriteChannel();
    QVERIFY(setPassword.waitForFinished(20000));
    QCOMPARE(setPassword.exitCode(), 0);
}

void TestE2eInterrupt::signalClosesThePort_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl-C") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("Ctrl-\\ (SIGQUIT)") << SIGQUIT;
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
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString warning = "Saving; stopping now would leave the Orbilite partly written. Press "
                            "Ctrl-C again to stop anyway.\n";
    const QString finished = "Saved channel 2 (PM2.5): amber 15 ug/m^3, red 50 ug/m^3.\n";
    const QString stopped =
        "Written: scale/offset pair 1.\nUnconfirmed: scale/offset pair 2.\nNot written: "
        "scale/offset pair 3, scale/offset pair 4, script slot 1, script slot 2, script slot 3, "
        "script slot 4, script slot 5, script slot 6, script slot 7, script slot 8.\n";
    const QString told = "Stopped while saving: the Orbilite is partly written; the write under "
                         "way may have reached it unconfirmed.\n";
    for (const auto& [name, signal] : {std::pair{"Ctrl-C", SIGINT}, std::pair{"SIGHUP", SIGHUP}}) {
        QTest::addRow("%s once: the save finishes", name) << signal << 1 << finished << warning;
        QTest::addRow("%s twice: stopped, and told what was written", name)
            << signal << 2 << stopped << warning + told;
    }
}

// Ctrl-C or SIGHUP while trigger-save writes: the first lets the writes finish (the program
// still ends by it), the second stops at once. Each reply comes late, so the signals land
// between writes.
void TestE2eInterrupt::saveOutlivesFirstSignal() {
    QFETCH(int, signal);
    QFETCH(int, presses);
    QFETCH(QString, out);
    QFETCH(QString, err);
    TSimProcess sim;
    QVERIFY2(sim.Start({"--delay", "400"}), qPrintable(sim.ErrorText()));
    QTemporaryDir home;
    const QString log = home.filePath("link.log");
    QProcess cli;
    StartTriggerSave(cli, sim, log);
    QVERIFY2(WritingBegun(log), "no pair written");
    ::kill(pid_t(cli.processId()), signal);
    QByteArray errors;
    if (presses == 2) {
        QVERIFY(QTest::qWaitFor(
            [&] { return (errors += cli.readAllStandardError()).contains("again"); }));
        ::kill(pid_t(cli.processId()), signal);
    }
    QVERIFY(cli.waitForFinished(20000));
    QCOMPARE(cli.exitStatus(), QProcess::CrashExit);
    QCOMPARE(cli.exitCode(), signal);
    QCOMPARE(QString::fromLocal8Bit(cli.readAllStandardOutput()), out);
    QCOMPARE(QString::fromLocal8Bit(errors + cli.readAllStandardError()), err);
    QCOMPARE(LogHas(log, "-> !V1234A7"), presses == 1);
}

void TestE2eInterrupt::signalledBackupLeavesNoPart_data() {
    signalClosesThePort_data();
}

// A backup stopped while it reads the box leaves neither the record nor the new file it was
// to become.
void TestE2eInterrupt::signalledBackupLeavesNoPart() {
    QFETCH(int, signal);
    TSimProcess sim;
    QVERIFY2(sim.Start({"--delay", "300"}), qPrintable(sim.ErrorText()));
    QTemporaryDir files;
    QProcess cli;
    cli.start(LANTERNO_CLI, {"--port", sim.LinkPath(), "backup", files.filePath("box.json")});
    const QDir folder(files.path());
    QVERIFY2(QTest::qWaitFor([&] { return !folder.entryList({"*.part"}).isEmpty(); }, 20000),
             "no new file begun");
    ::kill(pid_t(cli.processId()), signal);
    QVERIFY(cli.waitForFinished(20000));
    QCOMPARE(cli.exitStatus(), QProcess::CrashExit);
    QCOMPARE(cli.exitCode(), signal);
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestE2eInterrupt::promptKeepsTheEcho_data() {
    signalClosesThePort_data();
}

// Stopped at the password prompt, which turns the echo off: the terminal gets it back.
void TestE2eInterrupt::promptKeepsTheEcho() {
    QFETCH(int, signal);
    int master = -1;
    int slave = -1;
    QCOMPARE(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const QByteArray program = LANTERNO_CLI;
    char* const argv[] = {const_cast<char*>(program.constData()), const_cast<char*>("set-password"),
                          nullptr};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        ::ioctl(slave, TIOCSCTTY, 0);
        for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            ::dup2(slave, fd);
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    QByteArray seen;
    pollfd readable{master, POLLIN, 0};
    while (!seen.contains("New password: ") && ::poll(&readable, 1, 20000) > 0) {
        char buffer[256];
        const ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got <= 0)
            break;
        seen.append(buffer, got);
    }
    // The prompt is written just before the echo goes off.
    QVERIFY(QTest::qWaitFor(
        [&] {
            termios now{};
            return ::tcgetattr(slave, &now) == 0 && !(now.c_lflag & ECHO);
        },
        5000));
    ::kill(pid, signal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    termios after{};
    QCOMPARE(::tcgetattr(slave, &after), 0);
    ::close(master);
    ::close(slave);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == signal);
    QVERIFY(after.c_lflag & ECHO);
}

// SIGPIPE sent during a save (no reader went away) changes nothing: the save ends as usual.
void TestE2eInterrupt::pipeSignalIsNoDeath() {
    TSimProcess sim;
    QVERIFY2(sim.Start({"--delay", "200"}), qPrintable(sim.ErrorText()));
    QTemporaryDir home;
    const QString log = home.filePath("link.log");
    QProcess cli;
    StartTriggerSave(cli, sim, log);
    QVERIFY2(WritingBegun(log), "no pair written");
    ::kill(pid_t(cli.processId()), SIGPIPE);
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 0);
    QVERIFY(cli.readAllStandardOutput().startsWith("Saved channel 2"));
}

// Output into a pipe nobody reads (`| head -c1` once head is gone): every write still reaches
// the box, the exit status tells that the output was lost, and the log has what was not shown.
void TestE2eInterrupt::closedOutputKeepsTheWrites() {
    TSimProcess sim;
    QVERIFY2(sim.Start(), qPrintable(sim.ErrorText()));
    QTemporaryDir home;
    const QString log = home.filePath("link.log");
    int pipeEnds[2];
    QVERIFY(::pipe(pipeEnds) == 0);
    ::close(pipeEnds[0]);
    QProcess cli;
    const int writeEnd = pipeEnds[1];
    cli.setChildProcessModifier([writeEnd] { ::dup2(writeEnd, STDOUT_FILENO); });
    StartTriggerSave(cli, sim, log);
    ::close(writeEnd);
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 4);
    QVERIFY(LogHas(log, "-> !V1234A8"));
    QVERIFY(LogHas(log, "could not print: Saved channel 2"));
}

QTEST_GUILESS_MAIN(TestE2eInterrupt)
#include "test_e2e_interrupt.moc"
