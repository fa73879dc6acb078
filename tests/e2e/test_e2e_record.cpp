#include "programrun.h"
#include "simprocess.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A record taken before a visit brings the simulator program, over a pseudo-terminal, back to
// what it held: its saved state file is the same byte for byte.
class TestE2eRecord : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void backupChangeRestore();
    void restoreAsksOnTheTerminal();
    void twoBackupsIntoOneFile();
    void sheetOfTheBox();

private:
    using TRun = TProgramRun;
    TRun Run(const QStringList& args, const QByteArray& input = {}) const;
    // Runs the command on a pseudo-terminal of its own and types `answer` when it asks.
    TRun RunOnTerminal(const QStringList& args, const QByteArray& answer) const;
    // Runs the command against the simulator and checks that it exits with `status`.
    bool RunOn(const QStringList& args, int status, TRun* run = nullptr) const;

    QTemporaryDir Home;
    TSimProcess Sim;
};

namespace {
const QString Password = QStringLiteral("open sesame");

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

void TestE2eRecord::initTestCase() {
    // The programs started here inherit them.
    qputenv("HOME", Home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", Home.path().toLocal8Bit());
    qputenv("LANTERNO_ADVANCED_PASSWORD", Password.toUtf8());
    const QByteArray line = Password.toUtf8() + '\n';
    QCOMPARE(Run({"set-password"}, line + line).Status, 0);
}

TestE2eRecord::TRun TestE2eRecord::Run(const QStringList& args, const QByteArray& input) const {
    return RunProgram(LANTERNO_CLI, args, QProcessEnvironment::systemEnvironment(), input, 120000);
}

bool TestE2eRecord::RunOn(const QStringList& args, int status, TRun* run) const {
    const TRun done = Run(args + QStringList{"--port", Sim.LinkPath()});
    if (run)
        *run = done;
    if (done.Status == status)
        return true;
    qWarning("%s exited with %d:\n%s%s", qPrintable(args.join(' ')), done.Status,
             qPrintable(done.Out), qPrintable(done.Err));
    return false;
}

TestE2eRecord::TRun TestE2eRecord::RunOnTerminal(const QStringList& args,
                                                 const QByteArray& answer) const {
    // Everything the child needs is made before it is forked.
    std::vector<QByteArray> words{QByteArray(LANTERNO_CLI)};
    for (const QString& arg : args + QStringList{"--port", Sim.LinkPath()})
        words.push_back(arg.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid < 0)
        return {};
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    QByteArray seen;
    bool answered = false;
    pollfd readable{terminal, POLLIN, 0};
    while (poll(&readable, 1, 60000) > 0) {
        char buffer[512];
        const ssize_t got = read(terminal, buffer, sizeof buffer);
        if (got <= 0)
            break; // the program has ended and closed its terminal
        seen.append(buffer, got);
        if (!answered && seen.contains("[y/N] ")) {
            answered = write(terminal, answer.constData(), size_t(answer.size())) == answer.size();
        }
    }
    close(terminal);
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, QString::fromLocal8Bit(seen), {}};
}

void TestE2eRecord::backupChangeRestore() {
    const QStringList instrument{
        "instrument-save", "--type",           "KRA", "--instrument-serial", "0042", "--source",
        "instant",         "--display-update", "15"};
    // The instrument keeps the data of the last announcement before a display-update write: the
    // visit and the restore both send one for 15 s, so it is the same before and after.
    QVERIFY2(Sim.Start(), qPrintable(Sim.ErrorText()));
    QVERIFY(RunOn(instrument, 0));
    QVERIFY(Sim.Stop());
    const QByteArray asFound = ReadAll(Sim.StateFile());
    QVERIFY(!asFound.isEmpty());

    QVERIFY2(Sim.Start(), qPrintable(Sim.ErrorText()));
    const QString record = Home.filePath("as-found.json");
    QVERIFY(RunOn({"backup", record}, 0));

    QVERIFY(RunOn({"advanced-save", "--new-serial", "4321", "--suffix", "xyz", "--poll-rate", "30",
                   "--sustain", "7", "--yes"},
                  0));
    QVERIFY(RunOn({"trigger-save", "--channel", "2", "--amber", "15", "--red", "50"}, 0));
    QStringList sample = instrument;
    sample[6] = "sample";
    sample[8] = "20";
    QVERIFY(RunOn(sample, 0));

    TRun diff;
    QVERIFY(RunOn({"diff", record}, 1, &diff));
    for (const QString field :
         {"serial", "suffix", "poll rate", "hold time", "clear time", "poll string",
          "display update", "scale of channel 2", "traffic lights"})
        QVERIFY2(diff.Out.contains("\n  " + field + ' '), qPrintable(diff.Out));

    // The record's identity goes back too: it is this box's own.
    QVERIFY(RunOn({"restore", "--yes", "--write-identity", record}, 0));
    QVERIFY(RunOn({"diff", record}, 0));
    QVERIFY(Sim.Stop());
    QCOMPARE(ReadAll(Sim.StateFile()), asFound);
}

// On a terminal restore shows the difference and writes only after a yes.
void TestE2eRecord::restoreAsksOnTheTerminal() {
    QVERIFY2(Sim.Start(), qPrintable(Sim.ErrorText()));
    const QString record = Home.filePath("before.json");
    QVERIFY(RunOn({"backup", record}, 0));
    QVERIFY(RunOn({"advanced-save", "--poll-rate", "33"}, 0));

    const TRun no = RunOnTerminal({"restore", record}, "n\n");
    QCOMPARE(no.Status, 5); // a refusal, told apart from a box that failed
    QVERIFY2(no.Out.contains("poll rate                record 10            box 33"),
             qPrintable(no.Out));
    QVERIFY2(no.Out.contains("Nothing was written."), qPrintable(no.Out));
    QVERIFY(RunOn({"diff", record}, 1));

    const TRun yes = RunOnTerminal({"restore", record}, "y\n");
    QCOMPARE(yes.Status, 0);
    QVERIFY2(yes.Out.contains("Written: poll rate."), qPrintable(yes.Out));
    QVERIFY(RunOn({"diff", record}, 0));
}

// Two boxes recorded into one FILE at once: one run records its box, the other finds the file
// there at the end, keeps it and says so; no record is lost without a word.
void TestE2eRecord::twoBackupsIntoOneFile() {
    TSimProcess other;
    if (Sim.IsRunning())
        QVERIFY(Sim.Stop());
    QVERIFY2(Sim.Start(), qPrintable(Sim.ErrorText()));
    QVERIFY2(other.Start(), qPrintable(other.ErrorText()));
    const QString record = Home.filePath("same.json");
    QProcess first;
    QProcess second;
    first.start(LANTERNO_CLI, {"backup", record, "--port", Sim.LinkPath()});
    second.start(LANTERNO_CLI, {"backup", record, "--port", other.LinkPath()});
    QVERIFY(first.waitForFinished(120000));
    QVERIFY(second.waitForFinished(120000));
    const QList<int> statuses{first.exitCode(), second.exitCode()};
    QVERIFY2(statuses.contains(0) && statuses.contains(1),
             qPrintable(QStringLiteral("%1 %2").arg(statuses[0]).arg(statuses[1])));
    QProcess& kept = first.exitCode() == 1 ? first : second;
    QVERIFY(kept.readAllStandardError().contains("appeared while the Orbilite was read"));
    QVERIFY(!kept.readAllStandardOutput().contains("Recorded"));
    QVERIFY(RunOn({"diff", record}, 0)); // a whole record of the box that was recorded
}

// The sheet made from the box as backup reads it: what trigger-save wrote, in its units.
void TestE2eRecord::sheetOfTheBox() {
    if (Sim.IsRunning())
        QVERIFY(Sim.Stop());
    QVERIFY2(Sim.Start(), qPrintable(Sim.ErrorText()));
    QVERIFY(RunOn({"trigger-save", "--channel", "2", "--amber", "15.5", "--red", "50"}, 0));
    const QString sheet = Home.filePath("as-left.pdf");
    QVERIFY(RunOn({"sheet", "--out", sheet, "--technician", "A. Tech"}, 0));
    QVERIFY(Sim.Stop());
    QProcess text;
    text.start("pdftotext", {"-layout", sheet, "-"});
    QVERIFY2(text.waitForFinished(30000) && text.exitCode() == 0, "pdftotext (poppler-utils)");
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString value : {"V1234abc", "2: PM2.5 (ug/m^3)", "15.5 ug/m^3", "50 ug/m^3",
                                "\"!T004210170\"", "hold 10 s, clear 5 s", "A. Tech"})
        QVERIFY2(page.contains(value), qPrintable(value + "\nnot in:\n" + page));
}

QTEST_GUILESS_MAIN(TestE2eRecord)
#include "test_e2e_record.moc"
