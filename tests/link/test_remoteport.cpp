#include "comport.h"
#include "porterrors.h"
#include "portregistry.h"
#include "remotebackend.h"
#include "remoteheadstart.h"
#include "stalledlistener.h"
#include "transaction.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
struct TTelnetServerSide;
}

// Ports on a serial-device server, against a server played by the test on this machine.
class TestRemotePort : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rawBytesBothWays();
    void telnetSetsUpTheLine();
    void openErrors_data();
    void openErrors();
    void availability();
    void dropEndsTheWait();
    void destroyedWhileConnected();
    void headStartSharesOneTimeout();
    void headStartGivesEachConnectionOnce();
    void closedRightAfterAccepting_data();
    void closedRightAfterAccepting();
    void overLongSubnegotiation_data();
    void overLongSubnegotiation();
    void serverThatDoesNotRead();
    void floodKeepsTheWaits();

private:
    QString Name(const QString& scheme) const {
        return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(Server->serverPort());
    }
    // Opens the port and returns the server's end of the connection.
    QTcpSocket* OpenOn(TComPort& port, const QString& name);
    // Serves every connection as an RFC 2217 server that confirms the line settings; returns
    // the line set-up the server keeps for the newest connection.
    std::shared_ptr<TTelnetServerSide> ServeTelnet();

    std::unique_ptr<QTcpServer> Server;
};

namespace {
constexpr char Iac = char(255);

// The server's side of telnet with the COM-port option: agrees to every option the client
// offers or asks for, answers each COM-port setting, and keeps the settings and the line's
// bytes it was sent.
struct TTelnetServerSide {
    QByteArray Pending;
    QByteArray Line;
    QList<QByteArray> Settings;

    QByteArray Feed(const QByteArray& bytes) {
        Pending += bytes;
        QByteArray reply;
        qsizetype i = 0;
        while (i < Pending.size()) {
            if (Pending[i] != Iac) {
                Line += Pending[i++];
                continue;
            }
            if (i + 2 >= Pending.size())
                break;
            const quint8 command = quint8(Pending[i + 1]);
            if (command == 255) {
                Line += Iac;
                i += 2;
            } else if (command == 251 || command == 253) { // WILL, DO
                reply += Iac;
                reply += char(command == 251 ? 253 : 251);
                reply += Pending[i + 2];
                i += 3;
            } else if (command == 250) { // SB ... IAC SE
                const qsizetype end = Pending.indexOf("\xff\xf0", i);
                if (end < 0)
                    break;
                const QByteArray sub = Pending.mid(i + 2, end - i - 2);
                Settings.append(sub);
                reply +=
                    "\xff\xfa" + sub.left(1) + char(quint8(sub[1]) + 100) + sub.mid(2) + "\xff\xf0";
                i = end + 2;
            } else {
                i += 2;
            }
        }
        Pending.remove(0, i);
        return reply;
    }
};

QByteArray Received(const QSignalSpy& arrived) {
    QByteArray bytes;
    for (const QList<QVariant>& args : arrived)
        bytes += args[0].toByteArray();
    return bytes;
}

// Everything the socket receives from now on.
std::shared_ptr<QByteArray> Collect(QTcpSocket* socket) {
    auto bytes = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket,
                     [socket, bytes] { *bytes += socket->readAll(); });
    return bytes;
}
// A server on its own thread that writes `block` to its one client as fast as the client
// takes it, and reads nothing, until stopped, the client goes away or ten seconds have
// passed.
class TFloodServer {
public:
    explicit TFloodServer(QByteArray block) : Block(std::move(block)) {
        Listener = ListenOnLoopback(1, &Port);
        if (Listener < 0)
            return;
        Thread = std::thread([this] { Serve(); });
    }
    ~TFloodServer() {
        Stop = true;
        ::shutdown(Listener, SHUT_RDWR);
        if (Thread.joinable())
            Thread.join();
        ::close(Listener);
    }
    quint16 Port = 0;

private:
    void Serve() {
        const int client = ::accept(Listener, nullptr, nullptr);
        if (client < 0)
            return;
        const timeval slice{0, 200 * 1000};
        ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &slice, sizeof slice);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Stop && std::chrono::steady_clock::now() < end) {
            const ssize_t sent =
                ::send(client, Block.constData(), size_t(Block.size()), MSG_NOSIGNAL);
            if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                break;
        }
        ::close(client);
    }

    QByteArray Block;
    int Listener = -1;
    std::atomic<bool> Stop = false;
    std::thread Thread;
};

} // namespace

void TestRemotePort::init() {
    Server = std::make_unique<QTcpServer>();
    QVERIFY(Server->listen(QHostAddress::LocalHost));
}

void TestRemotePort::cleanup() {
    Server.reset();
}

std::shared_ptr<TTelnetServerSide> TestRemotePort::ServeTelnet() {
    auto telnet = std::make_shared<TTelnetServerSide>();
    connect(Server.get(), &QTcpServer::newConnection, this, [this, telnet] {
        QTcpSocket* socket = Server->nextPendingConnection();
        *telnet = {};
        connect(socket, &QTcpSocket::readyRead, socket,
                [socket, telnet] { socket->write(telnet->Feed(socket->readAll())); });
    });
    return telnet;
}

QTcpSocket* TestRemotePort::OpenOn(TComPort& port, const QString& name) {
    port.SetPortName(name);
    port.SetOpen(true);
    if (!Server->hasPendingConnections())
        Server->waitForNewConnection(2000);
    return Server->nextPendingConnection();
}

void TestRemotePort::rawBytesBothWays() {
    TComPort port;
    QTcpSocket* server = OpenOn(port, Name("tcp"));
    QVERIFY(server);
    QVERIFY(port.IsOpen());

    const auto atServer = Collect(server);
    const QByteArray request("\xff:00000Q\r", 10);
    port.Send(request);
    QTRY_COMPARE(*atServer, request); // nothing escaped on a raw line

    QSignalSpy arrived(&port, &TComPort::BytesArrived);
    server->write("\xff\xfb\x01:12345\r");
    QByteArray received;
    QTRY_VERIFY((received = Received(arrived)).size() >= 10);
    QCOMPARE(received, QByteArray("\xff\xfb\x01:12345\r"));
    port.SetOpen(false);
}

void TestRemotePort::telnetSetsUpTheLine() {
    TTelnetServerSide telnet;
    connect(Server.get(), &QTcpServer::newConnection, this, [&] {
        QTcpSocket* socket = Server->nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket,
                [socket, &telnet] { socket->write(telnet.Feed(socket->readAll())); });
    });
    TComPort port;
    port.SetPortName(Name("rfc2217"));
    port.SetBaud(9600);
    port.SetOpen(true); // returns once the server has confirmed every setting
    QCOMPARE(telnet.Settings, (QList<QByteArray>{QByteArray("\x2c\x01\x00\x00\x25\x80", 6),
                                                 "\x2c\x02\x08", "\x2c\x03\x01", "\x2c\x04\x01",
                                                 "\x2c\x05\x01", "\x2c\x05\x08", "\x2c\x05\x0b"}));

    port.Send("a\xff\r");
    QTRY_COMPARE(telnet.Line, QByteArray("a\xff\r"));

    QSignalSpy arrived(&port, &TComPort::BytesArrived);
    QTcpSocket* server = Server->findChild<QTcpSocket*>();
    QVERIFY(server);
    server->write("\xff\xff\xff\xf1"); // an escaped 0xFF, then a no-operation
    server->flush();
    QTRY_COMPARE(Received(arrived), QByteArray("\xff"));
    server->write("z");
    QTRY_COMPARE(Received(arrived), QByteArray("\xffz"));
}

void TestRemotePort::openErrors_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cause");
    QTest::newRow("refused") << "tcp://127.0.0.1:CLOSED"
                             << "connection refused";
    QTest::newRow("refused, telnet") << "rfc2217://127.0.0.1:CLOSED"
                                     << "connection refused";
    QTest::newRow("unknown scheme") << "udp://127.0.0.1:2000"
                                    << "unknown scheme 'udp'";
    QTest::newRow("no port") << "tcp://127.0.0.1"
                             << "no port number";
}

void TestRemotePort::openErrors() {
    QFETCH(QString, name);
    QFETCH(QString, cause);
    const QString closed = QString::number(Server->serverPort());
    Server->close();
    TComPort port;
    port.SetPortName(name.replace(QStringLiteral("CLOSED"), closed));
    try {
        port.SetOpen(true);
        QFAIL("opened");
    } catch (const EPortError& error) {
        QCOMPARE(error.KindName(), QStringLiteral("EPortError"));
        QVERIFY2(error.Message().contains(cause), qPrintable(error.Message()));
        QVERIFY2(error.Message().contains(name), qPrintable(error.Message()));
    }
    QVERIFY(!port.IsOpen());
}

void TestRemotePort::availability() {
    QVERIFY(PortCanOpen(Name("tcp")));
    QVERIFY(PortCanOpen(Name("rfc2217")));
    QVERIFY(!PortCanOpen(QStringLiteral("udp://127.0.0.1:%1").arg(Server->serverPort())));
    const QString closed = Name("tcp");
    Server->close();
    QVERIFY(!PortCanOpen(closed));
}

void TestRemotePort::dropEndsTheWait() {
    // The cause is for the log; the user hears of it through the port error.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("the port has failed")));
    TComPort port;
    QTcpSocket* server = OpenOn(port, Name("tcp"));
    QVERIFY(server);
    connect(server, &QTcpSocket::readyRead, server, [server] { server->abort(); });
    QSignalSpy hungUp(&port, &TComPort::HungUp);

    constexpr int waitTicks = 40; // the longest wait of the link, about 2.2 s
    TReplyResult reply;
    QElapsedTimer clock;
    clock.start();
    SendAndCapture(&port, ":00000Q\r", ":", waitTicks, 0, "\r", false, reply);
    QCOMPARE(hungUp.size(), 1);
    QVERIFY(port.HasHungUp());
    QVERIFY(reply.Data.isEmpty());
    QVERIFY_THROWS_EXCEPTION(EPortError, port.Send(":00000Q\r")); // the port has failed
    // The hang-up ended the wait, well before its last step.
    QVERIFY2(clock.elapsed() < waitTicks * 55 / 2, qPrintable(QString::number(clock.elapsed())));
}

// Destroying an open port is a close, not a hang-up: nothing is signalled or logged on the way
// out, and nothing of the port is touched after it is gone (the sanitizer build sees that).
void TestRemotePort::destroyedWhileConnected() {
    auto port = std::make_unique<TComPort>();
    QTcpSocket* server = OpenOn(*port, Name("tcp"));
    QVERIFY(server);
    QSignalSpy hungUp(port.get(), &TComPort::HungUp);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    port.reset();
    QCOMPARE(hungUp.size(), 0);
    QTRY_COMPARE(server->state(), QAbstractSocket::UnconnectedState);
}

// Ports opened one after another under a head start wait for their servers together: three
// servers that never answer cost one connect timeout, not three, and a working port listed
// after them still opens, with the bytes its server sent before it was opened.
void TestRemotePort::headStartSharesOneTimeout() {
    TStalledListener stalled[3];
    connect(Server.get(), &QTcpServer::newConnection, this,
            [this] { Server->nextPendingConnection()->write("hello"); });
    QStringList names;
    for (const TStalledListener& listener : stalled)
        names << listener.Name();
    names << Name("tcp");

    QElapsedTimer clock;
    clock.start();
    TRemoteHeadStart headStart(names);
    std::vector<std::unique_ptr<TComPort>> ports;
    for (const QString& name : names.first(3)) {
        ports.push_back(std::make_unique<TComPort>());
        ports.back()->SetPortName(name);
        QVERIFY_THROWS_EXCEPTION(EPortError, ports.back()->OpenWith(headStart));
    }
    TComPort working;
    QSignalSpy arrived(&working, &TComPort::BytesArrived);
    working.SetPortName(names.last());
    working.OpenWith(headStart);
    QVERIFY(working.IsOpen());
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed < TRemoteBackend::ConnectTimeoutMs * 3 / 2,
             qPrintable(QString::number(elapsed)));
    QTRY_COMPARE(Received(arrived), QByteArray("hello"));
}

// The first port of a name takes the connection the head start began (with what its server
// sent), a second port of that name connects on its own, and a connection no port took is
// closed when the head start ends.
void TestRemotePort::headStartGivesEachConnectionOnce() {
    QList<QTcpSocket*> accepted;
    connect(Server.get(), &QTcpServer::newConnection, this,
            [&] { accepted.append(Server->nextPendingConnection()); });
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost));
    const QString untaken = QStringLiteral("tcp://127.0.0.1:%1").arg(other.serverPort());

    TComPort first;
    TComPort second;
    QSignalSpy arrived(&first, &TComPort::BytesArrived);
    QTcpSocket* untakenAtServer = nullptr;
    {
        TRemoteHeadStart headStart({Name("tcp"), untaken});
        QTRY_COMPARE(accepted.size(), 1);
        accepted[0]->write("begun");
        first.SetPortName(Name("tcp"));
        first.OpenWith(headStart);
        second.SetPortName(Name("tcp"));
        second.OpenWith(headStart);
        QTRY_VERIFY(other.hasPendingConnections());
        untakenAtServer = other.nextPendingConnection();
    }
    QTRY_COMPARE(untakenAtServer->state(), QAbstractSocket::UnconnectedState);
    QTRY_COMPARE(Received(arrived), QByteArray("begun"));
    QTRY_COMPARE(accepted.size(), 2);
    const auto atFirst = Collect(accepted[0]);
    const auto atSecond = Collect(accepted[1]);
    first.Send("1");
    second.Send("2");
    QTRY_COMPARE(*atFirst, QByteArray("1"));
    QTRY_COMPARE(*atSecond, QByteArray("2"));
}

// A server that closes a connection at once (a serial-device server that refuses a second
// client) is a port error that says so, on a raw line as on a telnet one: on the raw line at
// the first request after the close, which ends its wait early.
void TestRemotePort::closedRightAfterAccepting_data() {
    QTest::addColumn<QString>("scheme");
    QTest::newRow("raw") << "tcp";
    QTest::newRow("telnet") << "rfc2217";
}

void TestRemotePort::closedRightAfterAccepting() {
    QFETCH(QString, scheme);
    connect(Server.get(), &QTcpServer::newConnection, this,
            [this] { Server->nextPendingConnection()->close(); });
    TComPort port;
    port.SetPortName(Name(scheme));
    port.SetBaud(9600);
    QString error;
    try {
        port.SetOpen(true);
        for (int attempt = 0; attempt < 3; ++attempt) {
            TReplyResult reply;
            SendAndCapture(&port, ":00000Q\r", ":", 40, 0, "\r", false, reply);
        }
        QFAIL("no port error");
    } catch (const EPortError& e) {
        error = e.Message();
    }
    QVERIFY2(error.contains(Name(scheme) + ": the server closed the connection"),
             qPrintable(error));
}

// A subnegotiation without end, while the line is set up or once it is open, is a protocol
// error of the port: the open fails, or the wait ends and the next request fails.
void TestRemotePort::overLongSubnegotiation_data() {
    QTest::addColumn<bool>("whileOpen");
    QTest::newRow("during the set-up") << false;
    QTest::newRow("once open") << true;
}

void TestRemotePort::overLongSubnegotiation() {
    QFETCH(bool, whileOpen);
    const QByteArray endless = QByteArray("\xff\xfa\x2c\x65", 4) + QByteArray(1 << 20, '\0');
    const auto telnet = ServeTelnet();
    if (!whileOpen)
        connect(Server.get(), &QTcpServer::newConnection, this,
                [&] { Server->findChild<QTcpSocket*>()->write(endless); });
    TComPort port;
    port.SetPortName(Name("rfc2217"));
    port.SetBaud(9600);
    const QString cause = Name("rfc2217") + ": the server sent a telnet subnegotiation longer "
                                            "than 256 bytes";
    try {
        port.SetOpen(true);
        QVERIFY(whileOpen);
        QSignalSpy hungUp(&port, &TComPort::HungUp);
        Server->findChild<QTcpSocket*>()->write(endless);
        TReplyResult reply;
        SendAndCapture(&port, ":00000Q\r", ":", 40, 0, "\r", false, reply);
        QCOMPARE(hungUp.size(), 1);
        port.Send(":00000Q\r");
        QFAIL("sent");
    } catch (const EPortError& error) {
        QVERIFY2(error.Message().startsWith(cause), qPrintable(error.Message()));
    }
}

// A server that floods option changes and reads nothing: what waits to be sent stays
// bounded, and past the bound the port has failed.
void TestRemotePort::serverThatDoesNotRead() {
    const QByteArray flip("\xff\xfd\x2c\xff\xfe\x2c", 6);
    const auto telnet = ServeTelnet();
    TComPort port;
    port.SetPortName(Name("rfc2217"));
    port.SetBaud(9600);
    port.SetOpen(true);
    QTcpSocket* server = Server->findChild<QTcpSocket*>();
    server->disconnect(); // reads nothing from now on
    server->setReadBufferSize(1);
    const auto keepFlooding = [server, flip] {
        if (server->bytesToWrite() < (1 << 20))
            server->write(flip.repeated(64 * 1024));
    };
    connect(server, &QTcpSocket::bytesWritten, server, keepFlooding);
    keepFlooding();
    QString error;
    try {
        for (int attempt = 0; attempt < 50; ++attempt) {
            TReplyResult reply;
            SendAndCapture(&port, ":00000Q\r", ":", 20, 0, "\r", false, reply);
        }
    } catch (const EPortError& e) {
        error = e.Message();
    }
    QVERIFY2(error.endsWith("the server does not read what is sent to it"), qPrintable(error));
}

// A peer that streams faster than the port reads does not stretch the waits: twenty steps
// of the wait take about twenty steps, not as long as the stream goes on.
void TestRemotePort::floodKeepsTheWaits() {
    const TFloodServer flood(QByteArray("\0garbage:\xff", 11).repeated(6000));
    QVERIFY(flood.Port != 0);
    TComPort port;
    port.SetPortName(QStringLiteral("tcp://127.0.0.1:%1").arg(flood.Port));
    port.SetOpen(true);
    QSignalSpy arrived(&port, &TComPort::BytesArrived);
    constexpr int steps = 20;
    QElapsedTimer clock;
    clock.start();
    TReplyResult reply;
    SendAndCapture(&port, ":00000Q\r", ":V1234", steps, 0, "\r", false, reply);
    const qint64 took = clock.elapsed();
    QVERIFY(arrived.size() > steps); // it did stream
    // At most two ticks a step and the pause after, with as much again for a loaded machine;
    // before reads were sliced, one such wait took several seconds.
    QVERIFY2(took < 2 * (2 * steps + 2) * 55, qPrintable(QString::number(took)));
    port.SetOpen(false);
}

QTEST_GUILESS_MAIN(TestRemotePort)
#include "test_remoteport.moc"
