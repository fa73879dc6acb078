/*
 * Carries a serial line over a TCP socket, either raw or through a telnet codec. Open waits in a
 * nested event loop for the connection and, for RFC 2217, for the line set-up; after that,
 * received bytes pass from the socket through the codec to BytesArrived, and written bytes take
 * the opposite way. A failure before Opened is set is thrown by Open. A later one is kept in
 * Failure, signals HungUp and makes writes throw until Close clears it.
 */
#include "remotebackend.h"

#include "linklog.h"
#include "porterrors.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

TRemoteBackend::TRemoteBackend(TStartedConnection started) : Started(std::move(started)) {
    Attach(std::make_unique<QTcpSocket>());
}

TRemoteBackend::~TRemoteBackend() {
    Socket->disconnect(this);
    Socket->abort();
}

void TRemoteBackend::Attach(std::unique_ptr<QTcpSocket> socket) {
    if (Socket) {
        // Handlers are cut off before the abort, so the old socket's last signals cannot be taken
        // for the new connection's.
        Socket->disconnect(this);
        Socket->abort();
    }
    Socket = std::move(socket);
    Socket->setReadBufferSize(ReadSliceBytes);
    connect(Socket.get(), &QTcpSocket::readyRead, this, &TRemoteBackend::OnReadyRead);
    connect(Socket.get(), &QTcpSocket::disconnected, this, &TRemoteBackend::OnGone);
    connect(Socket.get(), &QTcpSocket::errorOccurred, this, [this] {
        // An error that leaves the socket connected does not end the port.
        if (Socket->state() == QAbstractSocket::UnconnectedState)
            OnGone();
    });
}

void TRemoteBackend::Open(const QString& name, qint32 baud) {
    Name = name;
    Failure.clear();
    const TRemotePortName remote = ParseRemotePortName(name);
    if (!remote.IsValid())
        throw EPortError(remote.Error);
    // A connection made here shares this one deadline with the line set-up. One taken over brings
    // its own: begun 2 s ago, it has 1 s left to connect, while the line set-up may still last
    // until 3 s from now.
    const QDeadlineTimer deadline(ConnectTimeoutMs);
    QDeadlineTimer connectBy = deadline;
    if (Started.Socket) {
        connectBy = Started.Deadline;
        TakeOver(std::move(Started.Socket));
    } else {
        Socket->connectToHost(remote.Host, remote.Port);
    }
    Connect(remote, connectBy);
    if (remote.Scheme == TRemoteScheme::Rfc2217)
        SetUpLine(baud, deadline);
    Opened = true;
}

void TRemoteBackend::TakeOver(std::unique_ptr<QTcpSocket> started) {
    Attach(std::move(started));
    // What the server sent before the connection was taken was announced to nobody: announce
    // it again, from the event loop, so that the reader and the waits both see it.
    if (Socket->bytesAvailable() > 0) {
        // The socket is also the timer's context, so nothing is announced if it is destroyed
        // before the timer fires.
        QTcpSocket* socket = Socket.get();
        QTimer::singleShot(0, socket, [socket] { emit socket->readyRead(); });
    }
}

void TRemoteBackend::Connect(const TRemotePortName& remote, QDeadlineTimer deadline) {
    WaitFor(
        [this] {
            return Socket->state() != QAbstractSocket::HostLookupState &&
                   Socket->state() != QAbstractSocket::ConnectingState;
        },
        deadline);
    if (Socket->state() == QAbstractSocket::ConnectedState) {
        // Turns off Nagle's algorithm, which could hold back a short request until earlier data is
        // acknowledged.
        Socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        return;
    }
    if (Socket->state() != QAbstractSocket::UnconnectedState)
        Fail(QStringLiteral("no connection within %1 s").arg(ConnectTimeoutMs / 1000));
    // Qt says "out of resources" when the system gave no socket: in practice the program's
    // file descriptors are used up (the connection may have been started a while ago).
    if (Socket->error() == QAbstractSocket::SocketResourceError)
        Fail(QStringLiteral("too many open files"), TPortCause::TooManyOpenFiles);
    // Fail does not return, so no case runs into the next.
    switch (Socket->error()) {
    case QAbstractSocket::ConnectionRefusedError:
        Fail(QStringLiteral("connection refused"));
    case QAbstractSocket::HostNotFoundError:
        Fail(QStringLiteral("host %1 not found").arg(remote.Host));
    default:
        Fail(Socket->errorString());
    }
}

void TRemoteBackend::SetUpLine(qint32 baud, QDeadlineTimer deadline) {
    // The codec must exist before the wait below, because OnReadyRead feeds it the server's
    // answers from inside that wait.
    Telnet.emplace(baud);
    Socket->write(Telnet->Start());
    using TSetup = TTelnetCodec::TLineSetup;
    WaitFor(
        [this] {
            const TSetup setup = Telnet->LineSetup();
            return setup == TSetup::Confirmed || setup == TSetup::Refused || !Failure.isEmpty() ||
                   Socket->state() != QAbstractSocket::ConnectedState;
        },
        deadline);
    // Tested before the socket's state: Break also aborts the socket, so the other order would
    // report a closed connection in place of the real cause.
    if (!Failure.isEmpty())
        Fail(Failure);
    if (Socket->state() != QAbstractSocket::ConnectedState)
        Fail(QStringLiteral("the server closed the connection while the line was set up"));
    switch (Telnet->LineSetup()) {
    case TSetup::Confirmed:
        return;
    case TSetup::Refused:
        Fail(QStringLiteral("the server does not offer the COM-port option (RFC 2217)"));
    case TSetup::Waiting:
    case TSetup::Sent:
        break;
    }
    Fail(QStringLiteral("the server did not confirm the line settings within %1 s")
             .arg(ConnectTimeoutMs / 1000));
}

void TRemoteBackend::WaitFor(const std::function<bool()>& done, QDeadlineTimer deadline) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(Socket.get(), &QTcpSocket::stateChanged, &loop, &QEventLoop::quit);
    connect(Socket.get(), &QTcpSocket::readyRead, &loop, &QEventLoop::quit);
    connect(Socket.get(), &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    // The signals and the timer only wake the loop; `done` decides. It is asked before the first
    // wait because a state already reached, as on a connection taken over, may send no further
    // signal.
    while (!done() && !deadline.hasExpired()) {
        timer.start(int(qMax<qint64>(1, deadline.remainingTime())));
        loop.exec();
    }
}

void TRemoteBackend::Fail(const QString& cause, TPortCause why) {
    // Leaves an unconnected socket and no codec, so that the same object can be opened again.
    Socket->abort();
    Telnet.reset();
    throw EPortError(QStringLiteral("%1: %2").arg(Name, cause), why);
}

void TRemoteBackend::Close() {
    if (!Opened)
        return;
    // Cleared before the socket is closed, so that OnGone ignores the `disconnected` signal and no
    // hang-up is reported. The flush sends what the system accepts at once; the abort drops the
    // rest.
    Opened = false;
    Failure.clear();
    Socket->flush();
    Socket->disconnectFromHost();
    Socket->abort();
    Telnet.reset();
}

bool TRemoteBackend::IsOpen() const {
    return Opened;
}

void TRemoteBackend::Write(const QByteArray& bytes) {
    if (!Opened)
        throw EPortError(QStringLiteral("%1: port is not open").arg(Name));
    if (Failure.isEmpty())
        Queue(Telnet ? Telnet->Encode(bytes) : bytes);
    // Asked again after Queue, since a failure while sending must throw from this same write. On a
    // port that had failed earlier, nothing is sent.
    if (!Failure.isEmpty())
        throw EPortError(QStringLiteral("%1: %2").arg(Name, Failure));
}

void TRemoteBackend::DiscardInput() {
    // One call reads at most one slice, hence the loop. It ends early if reading makes the port
    // fail or a receiver closes it.
    while (Opened && Failure.isEmpty() && Socket->bytesAvailable() > 0)
        OnReadyRead();
}

void TRemoteBackend::Queue(const QByteArray& wire) {
    if (Socket->write(wire) != wire.size()) {
        Break(Socket->errorString());
        return;
    }
    Socket->flush(); // on the wire now, as a serial port sends at once
    // Counts only what the flush could not hand to the system.
    if (Socket->bytesToWrite() > MaxQueuedBytes)
        Break(QStringLiteral("the server does not read what is sent to it"));
}

// The socket holds at most one slice (its read buffer size); the next one is read when the
// event loop comes back here, after the timers that end the waits have had their turn.
void TRemoteBackend::OnReadyRead() {
    if (!Failure.isEmpty())
        return;
    QByteArray bytes = Socket->read(ReadSliceBytes);
    if (Telnet) {
        TTelnetCodec::TInput input = Telnet->Feed(bytes);
        bytes = input.Data;
        if (!input.Reply.isEmpty())
            Queue(input.Reply);
        if (!Telnet->ProtocolError().isEmpty())
            Break(Telnet->ProtocolError());
    }
    if (!bytes.isEmpty())
        emit BytesArrived(bytes);
}

void TRemoteBackend::OnGone() {
    if (!Opened || !Failure.isEmpty())
        return;
    // What the server sent before it went away is passed on before the hang-up is signalled.
    while (Socket->bytesAvailable() > 0 && Failure.isEmpty())
        OnReadyRead();
    Break(Socket->error() == QAbstractSocket::RemoteHostClosedError
              ? QStringLiteral("the server closed the connection")
              : Socket->errorString());
}

void TRemoteBackend::Break(const QString& cause) {
    if (!Failure.isEmpty())
        return;
    // Set before the abort, whose `disconnected` signal calls OnGone at once; finding Failure set,
    // OnGone returns, and the first cause is kept.
    Failure = cause;
    Socket->abort();
    if (!Opened)
        return; // Open reports it
    // For the log: the front ends tell the user through the port error of the next write.
    qCInfo(lcLink).noquote() << QStringLiteral("%1: %2; the port has failed.").arg(Name, cause);
    emit HungUp();
}

bool TRemoteBackend::CanConnect(const QString& name, int timeoutMs) {
    const TRemotePortName remote = ParseRemotePortName(name);
    if (!remote.IsValid())
        return false;
    TRemoteBackend probe;
    probe.Name = name;
    try {
        probe.Socket->connectToHost(remote.Host, remote.Port);
        // Only the TCP connection is tried. For an rfc2217 name, success does not tell whether the
        // server offers the COM-port option.
        probe.Connect(remote, QDeadlineTimer(timeoutMs));
    } catch (const EPortError&) {
        return false;
    }
    probe.Socket->abort();
    return true;
}
