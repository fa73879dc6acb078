#include "ser2netprocess.h"

#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <memory>
#include <vector>
#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif
#ifdef Q_OS_UNIX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

quint16 FreeLocalPort() {
    QTcpServer server;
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
    return Problem + QString::fromLocal8Bit(Process.readAll());
}

bool TSer2net::WaitForListener(quint16 port) {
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

int ListenOnLoopback(int backlog, quint16* port) {
#ifdef Q_OS_UNIX
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener, backlog) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (listener >= 0)
            ::close(listener);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return listener;
#else
    Q_UNUSED(backlog);
    Q_UNUSED(port);
    return -1;
#endif
}

struct TStalledListener::TFillers {
    std::vector<std::unique_ptr<QTcpSocket>> Sockets;
};

TStalledListener::TStalledListener() : Fillers(std::make_unique<TFillers>()) {
#ifdef Q_OS_UNIX
    quint16 port = 0;
    Listener = ListenOnLoopback(0, &port);
    if (Listener < 0)
        return;
    for (;;) { // fill the backlog until a connection stays pending
        auto filler = std::make_unique<QTcpSocket>();
        filler->connectToHost(QHostAddress::LocalHost, port);
        const bool made = filler->waitForConnected(300);
        Fillers->Sockets.push_back(std::move(filler));
        if (!made)
            break;
    }
    Port = port;
#endif
}

TStalledListener::~TStalledListener() {
    Fillers.reset();
#ifdef Q_OS_UNIX
    if (Listener >= 0)
        ::close(Listener);
#endif
}

QString TStalledListener::Name(const QString& scheme) const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(Port);
}
