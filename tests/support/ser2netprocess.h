#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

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
