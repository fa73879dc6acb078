#pragma once

#include <QDeadlineTimer>
#include <QStringList>
#include <QTcpSocket>
#include <memory>

// Connections to remote ports started before the ports are opened, so that ports opened one
// after another wait for their servers together: N servers that never answer cost one
// connect timeout, not N.
//
// While a head start is in scope, a remote port opened under one of its names takes the
// connection already under way (connected, refused or still connecting) and waits for it only
// until the head start's deadline, which began when the head start did (the ports' own connect
// timeout). Each connection is taken once; a second opening of the same name connects on its own.
// Names that are not well-formed remote names get no head start. Connections nobody took are
// aborted when the head start ends. One head start at a time, on the thread that opens the ports.
class TRemoteHeadStart {
public:
    explicit TRemoteHeadStart(const QStringList& names);
    ~TRemoteHeadStart();
    TRemoteHeadStart(const TRemoteHeadStart&) = delete;
    TRemoteHeadStart& operator=(const TRemoteHeadStart&) = delete;

    struct TStarted {
        std::unique_ptr<QTcpSocket> Socket; // null when no connection was started for the name
        QDeadlineTimer Deadline;
    };
    // The connection started for `name` by the head start in scope, if any.
    static TStarted Take(const QString& name);

private:
    struct TState;
    std::unique_ptr<TState> State;
    static TState* Current; // the head start in scope
};
