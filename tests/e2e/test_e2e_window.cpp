#include "simprocess.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// lanterno as a program, offscreen: Find over a simulator's pseudo-terminal added by path,
// the selection, the log and the picture; and the demo with its password for one run.
class TestE2eWindow : public QObject {
    Q_OBJECT
private slots:
    void findsAndSelectsAnAddedPort();
    void demoPrintsAPasswordAndWritesNoSettings();

private:
    struct TRun {
        int Status = -1;
        QString Out;
    };
    TRun Run(const QStringList& args) const;
    QTemporaryDir Home;
};

TestE2eWindow::TRun TestE2eWindow::Run(const QStringList& args) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", Home.path());
    env.insert("XDG_CONFIG_HOME", Home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(LANTERNO_APP, args);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput())};
}

void TestE2eWindow::findsAndSelectsAnAddedPort() {
    TSimProcess sim;
    QVERIFY2(sim.Start(), qPrintable(sim.ErrorText()));
    const QString log = Home.filePath("window.log");
    const QString picture = Home.filePath("window.png");
    const TRun run = Run({"--no-system-ports", "--add-port", sim.LinkPath(), "--find", "--log", log,
                          "--screenshot", picture});
    QCOMPARE(run.Status, 0);

    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(file.readAll());
    QVERIFY2(lines.contains("action FindBitBtn"), qPrintable(lines));
    QVERIFY2(lines.contains(QStringLiteral("PortsLB selects \"V1234 : %1\"").arg(sim.LinkPath())),
             qPrintable(lines));
    QVERIFY(lines.contains("!?####Q1C")); // the frame log is on too

    const QImage image(picture);
    QCOMPARE(image.size(), QSize(476, 349));
}

void TestE2eWindow::demoPrintsAPasswordAndWritesNoSettings() {
    const TRun run =
        Run({"--demo", "--no-system-ports", "--find", "--screenshot", Home.filePath("demo.png")});
    QCOMPARE(run.Status, 0);
    QVERIFY2(run.Out.contains(QRegularExpression("password for this run: [d-z]{6}\n")),
             qPrintable(run.Out));
    QVERIFY(!QFile::exists(Home.filePath("Lanterno/Lanterno.conf")));
}

QTEST_MAIN(TestE2eWindow)
#include "test_e2e_window.moc"
