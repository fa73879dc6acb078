#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A TCP port on this machine that nothing listens on now; 0 when none could be found.
quint16 FreeLocalPort();

// ser2net, a serial-device server, in the foreground with a configuration of its own that
// serves one device on one port; killed with this object.
class TSer2net {
public:
    TSer2net() = default;
    ~TSer2net();
    TSer2net(const TSer2net&) = delete;
    TSer2net& operator=(const TSer2net&) = delete;

    // `accepter` as ser2net writes it, e.g. "tcp,127.0.0.1,2000" or
    // "telnet(rfc2217),tcp,127.0.0.1,2000"; waits until it listens on `port`.
    bool Start(const QString& accepter, const QString& device, quint16 port);
    QString ErrorText(); // why Start failed, with what ser2net printed

private:
    bool WaitForListener(quint16 port);

    QTemporaryDir Dir;
    QProcess Process;
    QString Problem;
};

// A POSIX socket listening on 127.0.0.1 with the given backlog, on a port the system chose
// (set in *port); -1 when none could be set up.
int ListenOnLoopback(int backlog, quint16* port);

// A listener on 127.0.0.1 whose backlog is full: a further connection is neither accepted
// nor refused, as with a server that has stopped answering. POSIX only.
class TStalledListener {
public:
    TStalledListener();
    ~TStalledListener();
    TStalledListener(const TStalledListener&) = delete;
    TStalledListener& operator=(const TStalledListener&) = delete;

    bool IsListening() const { return Port != 0; }
    QString Name(const QString& scheme = QStringLiteral("tcp")) const;

private:
    int Listener = -1;
    quint16 Port = 0;
    struct TFillers;
    std::unique_ptr<TFillers> Fillers; // connections that fill the backlog
};
