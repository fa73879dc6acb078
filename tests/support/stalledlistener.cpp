/*
 * Sets up a loopback listener that accepts nothing and fills its backlog with connections until
 * one stays pending. A client under test that connects to Name() then meets a server that does not
 * respond.
 */
#include "stalledlistener.h"

#include <QTcpSocket>
#include <vector>
#ifdef Q_OS_UNIX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

int ListenOnLoopback(int backlog, quint16* port) {
#ifdef Q_OS_UNIX
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays 0, so bind lets the system choose one and getsockname reads it back.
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
    // The sockets must stay open, since closing them could make room in the backlog.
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
        // No answer within 300 ms is taken to mean that the backlog is full.
        const bool made = filler->waitForConnected(300);
        Fillers->Sockets.push_back(std::move(filler));
        if (!made)
            break;
    }
    // Set last, so IsListening() stays false if the listener could not be created.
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
