#include "simprocess.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// A record taken before a visit brings the simulator program, over a pseudo-terminal, back to
// what it held: its saved state file is the same byte for byte.
class TestE2eRecord : public QObject {
    Q_OBJECT
private slots:
    void backupChangeRestore();

private:
    struct TRun {
        int Status = -1;
        QString Out;
        QString Err;
    };
    TRun Run(const QStringList& args, const QByteArray& input = {}) const;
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

TestE2eRecord::TRun TestE2eRecord::Run(const QStringList& args, const QByteArray& input) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", Home.path());
    env.insert("XDG_CONFIG_HOME", Home.path());
    env.insert("LANTERNO_ADVANCED_PASSWORD", Password);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(LANTERNO_CLI, args);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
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

void TestE2eRecord::backupChangeRestore() {
    const QByteArray line = Password.toUtf8() + '\n';
    QCOMPARE(Run({"set-password"}, line + line).Status, 0);
    const QStringList instrument{
        "instrument-save", "--type",           "KRA", "--instrument-serial", "0042", "--source",
        "instant",         "--display-update", "15"};
    // The instrument keeps the last display-update write, which a record does not hold: it
    // gets the one the visit writes again before the state is taken.
    QVERIFY2(Sim.Start(), qPrintable(Sim.ErrorText()));
    QVERIFY(RunOn(instrument, 0));
    QVERIFY(Sim.Stop());
    const QByteArray asFound = ReadAll(Sim.StateFile());
    QVERIFY(!asFound.isEmpty());

    QVERIFY2(Sim.Start(), qPrintable(Sim.ErrorText()));
    const QString record = Home.filePath("as-found.json");
    QVERIFY(RunOn({"backup", record}, 0));

    QVERIFY(RunOn({"advanced-save", "--new-serial", "4321", "--suffix", "xyz", "--poll-rate", "30",
                   "--sustain", "7"},
                  0));
    QVERIFY(RunOn({"trigger-save", "--channel", "2", "--amber", "15", "--red", "50"}, 0));
    QStringList sample = instrument;
    sample[6] = "sample";
    QVERIFY(RunOn(sample, 0));

    TRun diff;
    QVERIFY(RunOn({"diff", record}, 1, &diff));
    for (const QString field : {"serial", "suffix", "poll rate", "hold time", "clear time",
                                "poll string", "scale of channel 2", "script slot 1"})
        QVERIFY2(diff.Out.contains("\n  " + field + ' '), qPrintable(diff.Out));

    QVERIFY(RunOn({"restore", "--yes", record}, 0));
    QVERIFY(RunOn({"diff", record}, 0));
    QVERIFY(Sim.Stop());
    QCOMPARE(ReadAll(Sim.StateFile()), asFound);
}

QTEST_GUILESS_MAIN(TestE2eRecord)
#include "test_e2e_record.moc"
