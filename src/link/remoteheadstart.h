#pragma once

#include "remotebackend.h"

#include <QDeadlineTimer>
#include <QStringList>
#include <QTcpSocket>
#include <map>
#include <memory>

// Connections to remote ports started before the ports are opened, so that ports opened one
// after another wait for their servers together: N servers that never answer cost one
// connect timeout, not N.
//
// A remote port opened with a head start (TComPort::OpenWith) takes the connection already
// under way for its name (connected, refused or still connecting) and waits for it only until
// the head start's deadline, which began when the head start did (the ports' own connect
// timeout). Each connection is taken once; a second opening of the same name connects on its own.
// Names that are not well-formed remote names get no head start. Connections nobody took are
// aborted when the head start ends. Used on the thread that opens the ports.
class TRemoteHeadStart {
public:
    explicit TRemoteHeadStart(const QStringList& names);
    ~TRemoteHeadStart();
    TRemoteHeadStart(const TRemoteHeadStart&) = delete;
    TRemoteHeadStart& operator=(const TRemoteHeadStart&) = delete;

    // The connection started for `name`, given out once: without a socket for a name that got
    // none or whose connection was taken already.
    TStartedConnection Take(const QString& name);

private:
    std::map<QString, std::unique_ptr<QTcpSocket>> Sockets;
    QDeadlineTimer Deadline;
};
