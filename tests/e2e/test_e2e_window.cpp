/*
 * Starts the program as a child process and judges it by what it leaves behind: exit status,
 * printed text, log, screenshot and settings file. The runs share one temporary folder, which
 * serves as their home, so a file left by one test is still there for the next. Where a box is
 * needed, a simulator has to be running first, because its link path goes into the program's
 * arguments.
 */
#include "programrun.h"
#include "simprocess.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// lanterno as a program, offscreen: Find over a simulator's pseudo-terminal added by path,
// the selection, the log and the picture; and the demo with its password for one run.
class TestE2eWindow : public QObject {
    Q_OBJECT
private slots:
    void findsAndSelectsAnAddedPort();
    void demoPrintsAPasswordAndWritesNoSettings();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();

private:
    TProgramRun Run(const QStringList& args) const;
    QTemporaryDir Home;
};

TProgramRun TestE2eWindow::Run(const QStringList& args) const {
    return RunProgram(LANTERNO_APP, args, IsolatedEnvironment(Home.path()));
}

void TestE2eWindow::findsAndSelectsAnAddedPort() {
    TSimProcess sim;
    QVERIFY2(sim.Start(), qPrintable(sim.ErrorText()));
    const QString log = Home.filePath("window.log");
    const QString picture = Home.filePath("window.png");
    const TProgramRun run = Run({"--no-system-ports", "--add-port", sim.LinkPath(), "--find",
                                 "--log", log, "--screenshot", picture});
    // The program has ended by now, so the log read below is complete.
    QCOMPARE(run.Status, 0);

    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(file.readAll());
    QVERIFY2(lines.contains("action FindBitBtn"), qPrintable(lines));
    QVERIFY2(lines.contains(QStringLiteral("PortsLB selects \"V1234 : %1\"").arg(sim.LinkPath())),
             qPrintable(lines));
    // The request goes to the wildcard address, as Find knows no serial yet. Its last two
    // characters are the checksum: the codes of "?####Q" add up to 0x11C, whose low byte is 1C.
    QVERIFY(lines.contains("!?####Q1C")); // the frame log is on too

    const QImage image(picture);
    // A missing or unreadable picture gives a null image of size 0x0, so it fails here as well.
    QCOMPARE(image.size(), QSize(476, 349));
}

void TestE2eWindow::demoPrintsAPasswordAndWritesNoSettings() {
    const TProgramRun run =
        Run({"--demo", "--no-system-ports", "--find", "--screenshot", Home.filePath("demo.png")});
    QCOMPARE(run.Status, 0);
    // Exactly six letters up to the line end; a, b or c among them would not match.
    QVERIFY2(run.Out.contains(QRegularExpression("password for this run: [d-z]{6}\n")),
             qPrintable(run.Out));
    // The folder is shared, so a settings file left by an earlier test would fail this too.
    QVERIFY(!QFile::exists(Home.filePath("Lanterno/Lanterno.conf")));
}

void TestE2eWindow::answersWithoutADisplay_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("status");
    QTest::newRow("help") << QStringList{"--help"} << "--no-system-ports" << 0;
    QTest::newRow("version") << QStringList{"--version"} << "lanterno 1.1.2" << 0;
    // "fusion" has to be taken as the value of -style; counted as a stray argument it would end
    // the run with status 2.
    QTest::newRow("GUI option kept for the window")
        << QStringList{"-style", "fusion", "--version"} << "lanterno 1.1.2" << 0;
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "Unknown option 'bogus'." << 2;
    QTest::newRow("unknown option beside a GUI option")
        << QStringList{"-platform=xcb", "--bogus"} << "Unknown option 'bogus'." << 2;
    QTest::newRow("stray argument") << QStringList{"stray"} << "Unexpected argument: stray" << 2;
}

// Over ssh or in a script there is no display: the window's platform could not start, but
// help, the version and usage errors never need it.
void TestE2eWindow::answersWithoutADisplay() {
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    QFETCH(int, status);
    QProcessEnvironment env = IsolatedEnvironment(Home.path());
    // Qt aborts when xcb finds no display, so creating the GUI application before the arguments
    // are checked would change the exit status.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    const TProgramRun run = RunProgram(LANTERNO_APP, args, env);
    QCOMPARE(run.Status, status);
    QVERIFY2((run.Out + run.Err).contains(expected), qPrintable(run.Err));
}

QTEST_MAIN(TestE2eWindow)
#include "test_e2e_window.moc"
