#include "programrun.h"
#include "ser2netprocess.h"
#include "simprocess.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// lanterno-cli through ser2net, a serial-device server, in front of the simulator's
// pseudo-terminal: once on a raw TCP line and once with telnet's COM-port option. Find in
// lanterno-cli and in the window asks the remote port; a trigger save is read back.
class TestE2eSer2net : public QObject {
    Q_OBJECT
private slots:
    void findAndTriggerSaveThenRead_data();
    void findAndTriggerSaveThenRead();
};

namespace {
TProgramRun RunCli(const QStringList& args, const QString& home) {
    return RunProgram(LANTERNO_CLI, args, IsolatedEnvironment(home));
}
} // namespace

void TestE2eSer2net::findAndTriggerSaveThenRead_data() {
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("accepter"); // %1 is the port
    QTest::newRow("raw") << "tcp"
                         << "tcp,127.0.0.1,%1";
    QTest::newRow("rfc2217") << "rfc2217"
                             << "telnet(rfc2217),tcp,127.0.0.1,%1";
}

void TestE2eSer2net::findAndTriggerSaveThenRead() {
    QFETCH(QString, scheme);
    QFETCH(QString, accepter);
    TSimProcess sim;
    QVERIFY2(sim.Start(), qPrintable(sim.ErrorText()));
    const quint16 port = FreeLocalPort();
    QVERIFY(port != 0);
    TSer2net server;
    QVERIFY2(server.Start(accepter.arg(port), sim.LinkPath(), port),
             qPrintable(server.ErrorText()));

    QTemporaryDir home;
    const QString name = QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(port);
    const TProgramRun find = RunCli({"find", "--no-system-ports", "--add-port", name}, home.path());
    QCOMPARE(find.Out, "V1234 : " + name + '\n');

    // The window finds it among the ports of the setting ExtraPorts and selects it.
    QSettings(home.filePath("Lanterno/Lanterno.conf"), QSettings::IniFormat)
        .setValue("ExtraPorts", QStringList{name});
    const QString log = home.filePath("window.log");
    const TProgramRun window = RunProgram(
        LANTERNO_APP,
        {"--no-system-ports", "--find", "--log", log, "--screenshot", home.filePath("window.png")},
        IsolatedEnvironment(home.path()));
    QCOMPARE(window.Status, 0);
    QFile logFile(log);
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(logFile.readAll());
    QVERIFY2(lines.contains(QStringLiteral("PortsLB selects \"V1234 : %1\"").arg(name)),
             qPrintable(lines));

    const QStringList remote{"--port", name};
    const TProgramRun save = RunCli(
        QStringList{"trigger-save", "--channel", "2", "--amber", "15", "--red", "50"} + remote,
        home.path());
    QVERIFY2(save.Status == 0, qPrintable(save.Out + save.Err));

    const TProgramRun read = RunCli(QStringList{"trigger-read", "--json"} + remote, home.path());
    QVERIFY2(read.Status == 0, qPrintable(read.Out + read.Err));
    const QJsonObject levels = QJsonDocument::fromJson(read.Out.toUtf8()).object();
    QCOMPARE(levels.value("channel").toInt(), 2);
    QCOMPARE(levels.value("amber").toString(), QStringLiteral("15"));
    QCOMPARE(levels.value("red").toString(), QStringLiteral("50"));
}

QTEST_GUILESS_MAIN(TestE2eSer2net)
#include "test_e2e_ser2net.moc"
