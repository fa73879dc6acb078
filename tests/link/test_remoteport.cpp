#include "comport.h"
#include "porterrors.h"
#include "portregistry.h"
#include "transaction.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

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

private:
    QString Name(const QString& scheme) const {
        return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(Server->serverPort());
    }
    // Opens the port and returns the server's end of the connection.
    QTcpSocket* OpenOn(TComPort& port, const QString& name);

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
} // namespace

void TestRemotePort::init() {
    Server = std::make_unique<QTcpServer>();
    QVERIFY(Server->listen(QHostAddress::LocalHost));
}

void TestRemotePort::cleanup() {
    Server.reset();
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
    QVERIFY(!port.IsOpen());
    QVERIFY(reply.Data.isEmpty());
    // The hang-up ended the wait, well before its last step.
    QVERIFY2(clock.elapsed() < waitTicks * 55 / 2, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(TestRemotePort)
#include "test_remoteport.moc"
