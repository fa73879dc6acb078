/*
 * Runs ser2net as a child process for tests that need a serial device served over TCP. Start
 * writes a configuration into the temporary directory, launches the program and returns once a
 * probe connection succeeds. When it fails, ErrorText joins the recorded problem with the
 * program's output.
 */
#include "ser2netprocess.h"

#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

quint16 FreeLocalPort() {
    QTcpServer server;
    // With no port given, the system picks one; the server closes on return, which frees it for
    // the caller.
    return server.listen(QHostAddress::LocalHost) ? server.serverPort() : 0;
}

TSer2net::~TSer2net() {
    Process.kill();
    Process.waitForFinished(5000);
}

bool TSer2net::Start(const QString& accepter, const QString& device, quint16 port) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("ser2net"));
    if (program.isEmpty() || !Dir.isValid()) {
        Problem = QStringLiteral("ser2net is not installed (Debian package ser2net)");
        return false;
    }
    QFile config(Dir.filePath(QStringLiteral("ser2net.yaml")));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    config.write(QStringLiteral("connection: &orbilite\n"
                                "  accepter: %1\n"
                                "  connector: serialdev,%2,9600n81,local\n")
                     .arg(accepter, device)
                     .toUtf8());
    // Closing flushes the text, so ser2net finds the complete configuration when it starts.
    config.close();
    Process.setProcessChannelMode(QProcess::MergedChannels);
#ifdef Q_OS_LINUX
    // Should the program that started it die, ser2net goes with it.
    Process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
    // -n: stay in the foreground; -u: no lock files; -P: the pid file in our directory.
    Process.start(program,
                  {"-n", "-u", "-P", Dir.filePath("ser2net.pid"), "-c", config.fileName()});
    return Process.waitForStarted(5000) && WaitForListener(port);
}

QString TSer2net::ErrorText() {
    // The channels are merged, so this includes stderr. Reading drains the output: a second call
    // returns just what came since.
    return Problem + QString::fromLocal8Bit(Process.readAll());
}

bool TSer2net::WaitForListener(quint16 port) {
    // A started process may not have opened its port yet. If connections are refused at once, 50
    // tries with 100 ms pauses take about 5 seconds.
    for (int attempt = 0; attempt < 50 && Process.state() == QProcess::Running; ++attempt) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        if (probe.waitForConnected(1000)) {
            probe.abort();
            return true;
        }
        QThread::msleep(100);
    }
    Problem = QStringLiteral("ser2net does not listen on port %1. ").arg(port);
    return false;
}
