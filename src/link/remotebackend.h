#pragma once

#include "portbackend.h"
#include "remoteportname.h"
#include "telnetcodec.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <functional>
#include <optional>

// A serial line on a serial-device server, reached over TCP: raw (tcp://HOST:PORT) or through
// telnet with the COM-port option (rfc2217://HOST:PORT), which sets the line to the baud rate
// asked for, 8 data bits, no parity, one stop bit, no flow control, DTR and RTS raised.
// Connecting waits in the event loop, at most ConnectTimeoutMs; a connection that goes away
// while open is a hang-up.
class TRemoteBackend : public TPortBackend {
    Q_OBJECT
public:
    static constexpr int ConnectTimeoutMs = 3000;

    TRemoteBackend();
    // Throws EPortError naming the cause: a malformed name, a host not found, a connection
    // refused or not made in time, a server that refuses or does not confirm the line set-up.
    void Open(const QString& name, qint32 baud) override;
    void Close() override;
    bool IsOpen() const override;
    void Write(const QByteArray& bytes) override;

    // Whether a connection to the named server can be made now, within timeoutMs.
    static bool CanConnect(const QString& name, int timeoutMs);

private:
    void OnReadyRead();
    void OnGone();
    void Connect(const TRemotePortName& remote, QDeadlineTimer deadline);
    void SetUpLine(qint32 baud, QDeadlineTimer deadline);
    [[noreturn]] void Fail(const QString& cause);
    // Runs the event loop until `done` holds, the socket has nothing more to give, or the
    // time is up; never spins.
    void WaitFor(const std::function<bool()>& done, QDeadlineTimer deadline);

    QString Name;
    QTcpSocket Socket;
    std::optional<TTelnetCodec> Telnet;
    bool Opened = false;
};
