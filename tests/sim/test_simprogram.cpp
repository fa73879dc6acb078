/*
 * Runs the simulator as a separate process and judges it by its exit status, its output, its
 * symbolic link, its replies and its state file. Runs that should end by themselves go through
 * Run(); tests that need a live simulator start and stop a TSimProcess and talk to it with Ask().
 * Bad options are expected to give status 2, and a link path or state file that can't be used
 * status 1.
 */
#include "simprocess.h"
#include "simstatejson.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <termios.h>
#include <unistd.h>

// The simulator program itself: its options, its link and its state file.
class TestSimProgram : public QObject {
    Q_OBJECT
private slots:
    void badOptions_data();
    void badOptions();
    void refusesToReplaceAFile();
    void replacesALinkAndRemovesItAtExit();
    void stateLoadedAndSavedBack();
    void badStateFile();

private:
    // A crash leaves Status at -1, so it can't pass for one of the program's own exit codes.
    struct TRun {
        int Status = -1;
        QByteArray Out, Err;
    };
    TRun Run(const QStringList& args);
    QTemporaryDir Dir;
};

namespace {
// Writes a request to the device with plain file I/O and reads the reply up to its CR.
QByteArray Ask(const QString& device, const QByteArray& request) {
    // Unbuffered, so that the request goes straight out and the plain read() below shares the
    // handle with no buffer between.
    QFile tty(device);
    if (!tty.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return {};
    // Raw mode stops the terminal layer from changing bytes or holding them back until a line
    // ends. With CR turned into a line feed, the loop below would never see the end of a reply.
    termios tio{};
    ::tcgetattr(tty.handle(), &tio);
    ::cfmakeraw(&tio);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 20; // a read gives up after 2 s of silence
    ::tcsetattr(tty.handle(), TCSANOW, &tio);
    tty.write(request);
    QByteArray reply;
    char c;
    // The limit applies to each byte, not the whole reply. On silence read() returns 0 and what
    // has come so far is returned, perhaps nothing.
    while (!reply.endsWith('\r') && ::read(tty.handle(), &c, 1) == 1)
        reply += c;
    return reply;
}
} // namespace

TestSimProgram::TRun TestSimProgram::Run(const QStringList& args) {
    QProcess process;
    process.start(qEnvironmentVariable("LANTERNO_SIM"), args);
    if (!process.waitForFinished(10000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

void TestSimProgram::badOptions_data() {
    // "named" is a piece of text that the error line must contain, so that the user learns which
    // option was wrong.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named");
    QTest::newRow("no pieces") << QStringList{"--split", "0"} << "--split";
    QTest::newRow("not a number") << QStringList{"--delay", "soon"} << "--delay";
    QTest::newRow("negative gap") << QStringList{"--gap", "-5"} << "--gap";
    QTest::newRow("negative hang-up") << QStringList{"--hang-up-after", "-1"} << "--hang-up-after";
    QTest::newRow("short address") << QStringList{"--reply-address", "V12"} << "--reply-address";
    QTest::newRow("unknown option") << QStringList{"--baud", "9600"} << "baud";
    QTest::newRow("missing value") << QStringList{"--link"} << "link";
    QTest::newRow("stray argument") << QStringList{"/tmp/x"} << "/tmp/x";
}

void TestSimProgram::badOptions() {
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    const TRun run = Run(args);
    QCOMPARE(run.Status, 2);
    QVERIFY(run.Out.isEmpty());
    QVERIFY2(run.Err.startsWith("lanterno-sim: ") && run.Err.count('\n') == 1 &&
                 run.Err.contains(named.toUtf8()),
             run.Err.constData());
}

void TestSimProgram::refusesToReplaceAFile() {
    const QString path = Dir.filePath("plain-file");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("keep me") == 7);
    file.close();
    const TRun run = Run({"--link", path});
    QCOMPARE(run.Status, 1);
    QVERIFY2(run.Err.contains("not a symbolic link"), run.Err.constData());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep me"));
}

void TestSimProgram::replacesALinkAndRemovesItAtExit() {
    TSimProcess sim;
    // The target does not exist, so the link dangles, as one left over from an earlier run would.
    QVERIFY(QFile::link("/nonexistent/old-device", sim.LinkPath()));
    QVERIFY2(sim.Start(), qPrintable(sim.ErrorText()));
    QCOMPARE(QFileInfo(sim.LinkPath()).symLinkTarget(), sim.DevicePath());
    // The two digits before the CR are the low byte of a sum of character codes. In the request
    // "?####Q" adds up to 0x11C, giving 1C; in the reply "V1234abc" alone adds up to 0x346, giving
    // 46. A changed identity needs new digits.
    QCOMPARE(Ask(sim.LinkPath(), "!?####Q1C\r"), QByteArray(":?####QV1234abc46\r"));
    QVERIFY(sim.Stop());
    // isSymLink() looks at the link itself; exists() would follow it and also be false for a link
    // left dangling.
    QVERIFY(!QFileInfo(sim.LinkPath()).isSymLink());
}

void TestSimProgram::stateLoadedAndSavedBack() {
    TSimProcess sim;
    TSimState state;
    state.Identity = "V0007old";
    QString error;
    QVERIFY(SaveSimState(sim.StateFile(), state, error));

    QVERIFY2(sim.Start(), qPrintable(sim.ErrorText()));
    QCOMPARE(Ask(sim.LinkPath(), "!?####Q1C\r"), QByteArray(":?####QV0007old5C\r"));
    // "S" at the wildcard address gives the box a new identity.
    QVERIFY(Ask(sim.LinkPath(), "!?####SV0008new86\r").startsWith(":?####SV0008new"));
    QVERIFY(sim.Stop());

    TSimState saved;
    QVERIFY2(LoadSimState(sim.StateFile(), saved, error), qPrintable(error));
    QCOMPARE(saved.Identity, QString("V0008new"));
    // A second start on the same file shows that the program takes back what it saved.
    QVERIFY2(sim.Start(), qPrintable(sim.ErrorText()));
    QVERIFY(Ask(sim.LinkPath(), "!?####Q1C\r").startsWith(":?####QV0008new"));
}

void TestSimProgram::badStateFile() {
    const QString path = Dir.filePath("broken.json");
    QFile file(path);
    // The JSON is well formed but the value has the wrong type, so the message must name the key
    // as well as the file.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("{\"HoldTime\": true}") > 0);
    file.close();
    const TRun run = Run({"--state", path});
    QCOMPARE(run.Status, 1);
    QVERIFY(run.Out.isEmpty());
    QVERIFY2(run.Err.contains(path.toUtf8()) && run.Err.contains("HoldTime"), run.Err.constData());
}

QTEST_GUILESS_MAIN(TestSimProgram)
#include "test_simprogram.moc"
