#pragma once

#include "portbackend.h"
#include "porterrors.h"
#include "remoteportname.h"
#include "telnetcodec.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <optional>

// A connection to a port's server begun before the port is opened, and the time by which it
// must be made.
struct TStartedConnection {
    std::unique_ptr<QTcpSocket> Socket; // null when none was begun
    QDeadlineTimer Deadline;
};

// A serial line on a serial-device server, reached over TCP: raw (tcp://HOST:PORT) or through
// telnet with the COM-port option (rfc2217://HOST:PORT), which sets the line to the baud rate
// asked for, 8 data bits, no parity, one stop bit, no flow control, DTR and RTS raised.
// Connecting waits in the event loop, at most ConnectTimeoutMs, or for a connection begun
// before the port was opened, until that connection's deadline.
//
// Once open, a connection that goes away, a telnet protocol error and a server that does not
// read what is sent to it all make the port fail: it signals a hang-up, stays open as far as
// the link can tell, and every later write throws EPortError naming the cause, as a serial
// port whose device failed does. Close() ends that state.
//
// Nothing a server sends can make it grow without bound or hold up the waits of the link:
// the socket reads at most ReadSliceBytes before the event loop runs again, and at most
// MaxQueuedBytes may wait to be sent.
class TRemoteBackend : public TPortBackend {
    Q_OBJECT
public:
    static constexpr int ConnectTimeoutMs = 3000;
    static constexpr qint64 ReadSliceBytes = 16 * 1024;
    static constexpr qint64 MaxQueuedBytes = 64 * 1024;

    // Opening takes over `started`, when it holds a connection, in place of connecting anew.
    explicit TRemoteBackend(TStartedConnection started = {});
    // The socket is destroyed after the members its handlers use, and closing it on the way
    // out emits `disconnected`: it is cut loose and aborted first, so a port destroyed while
    // connected closes quietly.
    ~TRemoteBackend() override;
    // Throws EPortError naming the cause: a malformed name, a host not found, a connection
    // refused or not made in time, a server that refuses or does not confirm the line set-up.
    void Open(const QString& name, qint32 baud) override;
    void Close() override;
    bool IsOpen() const override;
    void Write(const QByteArray& bytes) override;
    // Reads what the socket holds through the telnet codec, which must see every byte; the
    // data it passes on, TComPort drops.
    void DiscardInput() override;

    // Whether a connection to the named server can be made now, within timeoutMs.
    static bool CanConnect(const QString& name, int timeoutMs);

private:
    void OnReadyRead();
    void OnGone();
    // Makes `socket` the port's connection, with the handlers on it.
    void Attach(std::unique_ptr<QTcpSocket> socket);
    // Makes a connection begun before opening the port's own.
    void TakeOver(std::unique_ptr<QTcpSocket> started);
    // Waits for the connection under way, at most until `deadline`.
    void Connect(const TRemotePortName& remote, QDeadlineTimer deadline);
    void SetUpLine(qint32 baud, QDeadlineTimer deadline);
    // Sends what the codec owes the server, or anything else; the port fails when the server
    // leaves too much of it unread.
    void Queue(const QByteArray& wire);
    // The port fails for `cause` (see above); during Open, Open throws it.
    void Break(const QString& cause);
    [[noreturn]] void Fail(const QString& cause, TPortCause why = TPortCause::Unstated);
    // Runs the event loop until `done` holds, the socket has nothing more to give, or the
    // time is up; never spins.
    void WaitFor(const std::function<bool()>& done, QDeadlineTimer deadline);

    QString Name;
    TStartedConnection Started; // until Open takes it over
    std::unique_ptr<QTcpSocket> Socket;
    std::optional<TTelnetCodec> Telnet;
    bool Opened = false;
    QString Failure; // why the port failed; empty while it works
};
