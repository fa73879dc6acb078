/*
 * Checks the reading of remote port names and the client end of a telnet conversation, with byte
 * arrays in place of a socket. The name tests pass one text through a recogniser, an error check
 * and a parser, which have to agree. The codec tests each build a codec, call Start() before
 * anything is fed, and compare the data handed on and the reply owed to the server with bytes
 * spelled out from the constants below. A codec keeps its state between calls to Feed(), so the
 * order and the cutting of the chunks are part of what is tested.
 */
#include "remoteportname.h"
#include "telnetcodec.h"

#include <QTest>

// Remote port names, and the telnet side of an RFC 2217 server, as pure byte handling.
class TestTelnetCodec : public QObject {
    Q_OBJECT
private slots:
    void remoteNames_data();
    void remoteNames();
    void incoming_data();
    void incoming();
    void lineSetup();
    void hostileServer();
    void outgoing_data();
    void outgoing();
};

namespace {
// Appends one char at a time, so a zero in the list becomes a byte of the array instead of ending
// it, and values above 127 can be written as plain ints.
QByteArray B(std::initializer_list<int> bytes) {
    QByteArray result;
    for (const int b : bytes)
        result += char(b);
    return result;
}

// Iac introduces every telnet command, which is why a data byte of the same value, 255, has to
// travel doubled.
constexpr int Iac = 255, Dont = 254, Do = 253, Wont = 252, Will = 251, Sb = 250, Se = 240;
// Nop and Ga are complete commands with no option byte after them; the other four are option
// numbers that follow Do, Dont, Will, Wont or Sb.
constexpr int Nop = 241, Ga = 249, Binary = 0, Echo = 1, Sga = 3, ComPort = 44;

// The client's set-up once the server takes the COM-port option: 9600 baud, 8 data bits, no
// parity, one stop bit, no flow control, DTR on, RTS on.
const QByteArray Settings9600 =
    B({Iac, Sb, ComPort, 1, 0, 0, 0x25, 0x80, Iac, Se}) + B({Iac, Sb, ComPort, 2, 8, Iac, Se}) +
    B({Iac, Sb, ComPort, 3, 1, Iac, Se}) + B({Iac, Sb, ComPort, 4, 1, Iac, Se}) +
    B({Iac, Sb, ComPort, 5, 1, Iac, Se}) + B({Iac, Sb, ComPort, 5, 8, Iac, Se}) +
    B({Iac, Sb, ComPort, 5, 11, Iac, Se});

// A server answers with the client's command code plus 100: Answer(1, 0) is 255 250 44 101 0 255
// 240. The value is not escaped here, so it must not be 255.
QByteArray Answer(int code, int value) {
    return B({Iac, Sb, ComPort, code + 100, value, Iac, Se});
}

// DO BINARY lets the client send binary and WILL BINARY announces that the server sends it; the
// two directions are agreed separately.
const QByteArray ServerAgrees = B({Iac, Do, Binary, Iac, Will, Binary, Iac, Do, ComPort});
} // namespace

void TestTelnetCodec::remoteNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("error"); // a part of the message; empty when the name is good

    const int raw = int(TRemoteScheme::RawTcp), telnet = int(TRemoteScheme::Rfc2217);
    QTest::newRow("raw") << "tcp://127.0.0.1:2000" << true << raw << "127.0.0.1" << 2000 << "";
    QTest::newRow("telnet") << "rfc2217://ser-box.local:3001" << true << telnet << "ser-box.local"
                            << 3001 << "";
    // The brackets keep the colons of the address apart from the one before the port, and the
    // parsed host comes back without them.
    QTest::newRow("ipv6") << "tcp://[::1]:65535" << true << raw << "::1" << 65535 << "";
    QTest::newRow("serial") << "/dev/ttyUSB0" << false << raw << "" << 0 << "";
    QTest::newRow("com") << "COM3" << false << raw << "" << 0 << "";
    QTest::newRow("no host") << "tcp://:2000" << true << raw << "" << 0 << "no host";
    QTest::newRow("no port") << "tcp://box" << true << raw << "" << 0 << "no port number";
    QTest::newRow("empty port") << "rfc2217://box:" << true << raw << "" << 0 << "no port number";
    QTest::newRow("port 0") << "tcp://box:0" << true << raw << "" << 0 << "not 1 to 65535";
    QTest::newRow("port 65536") << "tcp://box:65536" << true << raw << "" << 0 << "not 1 to 65535";
    QTest::newRow("port text") << "tcp://box:20x" << true << raw << "" << 0 << "not 1 to 65535";
    QTest::newRow("path after") << "tcp://box:20/a" << true << raw << "" << 0 << "not 1 to 65535";
    QTest::newRow("space in host")
        << "tcp://my box:20" << true << raw << "" << 0 << "a host with ' ' in it";
    // The escapes are the full-width letters of "local". Unicode normalisation would turn them
    // into the ASCII name, so the row makes sure that they are refused and not converted.
    QTest::newRow("full-width host")
        << QString::fromUtf16(u"tcp://\uFF4C\uFF4F\uFF43\uFF41\uFF4C:2000") << true << raw << ""
        << 0 << "host names are ASCII";
    QTest::newRow("international name, ASCII form") << "tcp://xn--bcher-kva.example:2000" << true
                                                    << raw << "xn--bcher-kva.example" << 2000 << "";
    // A wrong or empty scheme still counts as remote. The user then gets a message quoting the
    // scheme, where a local name would give no error at all.
    QTest::newRow("udp") << "udp://box:2000" << true << raw << "" << 0 << "unknown scheme 'udp'";
    QTest::newRow("no scheme") << "://box:2000" << true << raw << "" << 0 << "unknown scheme ''";
}

void TestTelnetCodec::remoteNames() {
    QFETCH(QString, name);
    QFETCH(bool, remote);
    QFETCH(QString, error);
    QCOMPARE(IsRemotePortName(name), remote);
    // This runs for local names too, which must give an empty error text.
    QCOMPARE(RemotePortNameError(name).isEmpty(), error.isEmpty());
    if (!remote)
        return;
    const TRemotePortName parsed = ParseRemotePortName(name);
    if (!error.isEmpty()) {
        QVERIFY2(parsed.Error.contains(error), qPrintable(parsed.Error));
        // Whatever the fault, the message must also show the two accepted forms.
        QVERIFY(parsed.Error.contains(QStringLiteral("tcp://HOST:PORT or rfc2217://HOST:PORT")));
        return;
    }
    QFETCH(int, scheme);
    QFETCH(QString, host);
    QFETCH(int, port);
    QCOMPARE(int(parsed.Scheme), scheme);
    QCOMPARE(parsed.Host, host);
    QCOMPARE(int(parsed.Port), port);
}

void TestTelnetCodec::incoming_data() {
    QTest::addColumn<QList<QByteArray>>("chunks"); // fed one after another, after Start()
    QTest::addColumn<QByteArray>("data");          // what the packet scanner sees
    QTest::addColumn<QByteArray>("reply");         // what goes back to the server

    QTest::newRow("plain") << QList<QByteArray>{":12345Q\r\n"} << QByteArray(":12345Q\r\n")
                           << QByteArray();
    QTest::newRow("escaped 0xFF") << QList<QByteArray>{B({'a', Iac, Iac, 'b'})}
                                  << B({'a', 0xFF, 'b'}) << QByteArray();
    // The first chunk ends on an IAC that may open a command or be half of an escaped byte; the
    // codec has to hold it until the next chunk decides.
    QTest::newRow("escape split") << QList<QByteArray>{B({'a', Iac}), B({Iac, 'b'})}
                                  << B({'a', 0xFF, 'b'}) << QByteArray();
    QTest::newRow("command split in three")
        << QList<QByteArray>{B({'x', Iac}), B({Will}), B({Sga, 'y'})} << QByteArray("xy")
        << B({Iac, Do, Sga});
    // A refusal answers in the opposite direction: DO gets WONT, and WILL gets DONT.
    QTest::newRow("unknown options refused")
        << QList<QByteArray>{B({Iac, Do, Echo, Iac, Will, Echo})} << QByteArray()
        << B({Iac, Wont, Echo, Iac, Dont, Echo});
    // Start() has already asked for binary both ways, so these bytes settle its requests. Replying
    // to them again could set both sides answering each other without end.
    QTest::newRow("answers to our requests")
        << QList<QByteArray>{B({Iac, Do, Binary, Iac, Will, Binary})} << QByteArray()
        << QByteArray();
    QTest::newRow("repeated agreement ignored")
        << QList<QByteArray>{B({Iac, Will, Sga}), B({Iac, Will, Sga})} << QByteArray()
        << B({Iac, Do, Sga});
    QTest::newRow("server withdraws") << QList<QByteArray>{B({Iac, Will, Sga, Iac, Wont, Sga})}
                                      << QByteArray() << B({Iac, Do, Sga, Iac, Dont, Sga});
    // Start() has already offered the option, so the DO gets no WILL in return; the reply is the
    // line settings alone.
    QTest::newRow("com port taken")
        << QList<QByteArray>{B({Iac, Do, ComPort})} << QByteArray() << Settings9600;
    // If the codec waited for an option byte after NOP or GA, it would swallow the 'b' and the
    // 'c'.
    QTest::newRow("one-byte commands") << QList<QByteArray>{B({'a', Iac, Nop, 'b', Iac, Ga, 'c'})}
                                       << QByteArray("abc") << QByteArray();
    // The doubled IAC is itself cut between the second and third chunks and is one value byte of
    // the notice; only the IAC followed by SE closes it. The notice yields neither data nor a
    // reply.
    QTest::newRow("notices split, with escaped 0xFF")
        << QList<QByteArray>{B({'1', Iac, Sb}), B({ComPort, 107, Iac}), B({Iac, 0x30, Iac}),
                             B({Se, '2'})}
        << QByteArray("12") << QByteArray();
    // An IAC followed by anything but IAC or SE ends the unfinished subnegotiation. The command is
    // still obeyed, and the 'z' after it is data again.
    QTest::newRow("subnegotiation cut by a command")
        << QList<QByteArray>{B({Iac, Sb, ComPort, 106, Iac, Will, Sga, 'z'})} << QByteArray("z")
        << B({Iac, Do, Sga});
    // Outside binary mode a bare CR travels as CR NUL, so the NUL is padding and is dropped, even
    // when it opens the next chunk.
    QTest::newRow("CR NUL outside binary")
        << QList<QByteArray>{B({'a', '\r'}), B({0, 'b'})} << QByteArray("a\rb") << QByteArray();
    // Once the server has announced binary, the same NUL is a real data byte.
    QTest::newRow("NUL kept in binary")
        << QList<QByteArray>{B({Iac, Will, Binary, 'a', '\r', 0, 'b'})} << B({'a', '\r', 0, 'b'})
        << QByteArray();
}

void TestTelnetCodec::incoming() {
    QFETCH(QList<QByteArray>, chunks);
    TTelnetCodec codec(9600);
    // The opening requests that Start() returns are left out of the collected reply, so the rows
    // list only what the server's bytes provoke.
    codec.Start();
    QByteArray data;
    QByteArray reply;
    for (const QByteArray& chunk : chunks) {
        const TTelnetCodec::TInput input = codec.Feed(chunk);
        data += input.Data;
        reply += input.Reply;
    }
    QTEST(data, "data");
    QTEST(reply, "reply");
}

void TestTelnetCodec::lineSetup() {
    using TSetup = TTelnetCodec::TLineSetup;
    TTelnetCodec codec(9600);
    QCOMPARE(codec.Start(), B({Iac, Will, Binary, Iac, Do, Binary, Iac, Will, ComPort}));
    QCOMPARE(codec.LineSetup(), TSetup::Waiting);
    QCOMPARE(codec.Feed(ServerAgrees).Reply, Settings9600);
    QCOMPARE(codec.LineSetup(), TSetup::Sent);
    // Answers to all but the flow control, the last one split, with a line-state notice and
    // the answers about DTR and RTS among them: those do not complete the set-up.
    const QByteArray answers = Answer(1, 0) + Answer(2, 8) + Answer(3, 1) +
                               B({Iac, Sb, ComPort, 106, 0x60, Iac, Se}) + Answer(5, 8) +
                               Answer(5, 11) + Answer(4, 1);
    // The cut falls just before the closing IAC SE, so the answer to command 4 counts only when
    // the next two bytes arrive.
    QVERIFY(codec.Feed(answers.left(answers.size() - 2)).Data.isEmpty());
    codec.Feed(answers.right(2));
    QCOMPARE(codec.LineSetup(), TSetup::Sent);
    // The flow-control answer was the last one missing. Data that follows it in the same chunk
    // must still come through.
    QCOMPARE(codec.Feed(Answer(5, 1) + "ok").Data, QByteArray("ok"));
    QCOMPARE(codec.LineSetup(), TSetup::Confirmed);

    TTelnetCodec refused(9600);
    refused.Start();
    // The DONT turns down an offer that was never in force, so nothing has changed and no WONT is
    // owed.
    QCOMPARE(refused.Feed(B({Iac, Dont, ComPort})).Reply, QByteArray());
    QCOMPARE(refused.LineSetup(), TSetup::Refused);

    TTelnetCodec fast(115200); // another baud rate is sent as it is, high byte first
    fast.Start();
    // 115200 is 0x1C200, which gives the four value bytes 0, 1, 0xC2 and 0.
    QVERIFY(fast.Feed(B({Iac, Do, ComPort}))
                .Reply.startsWith(B({Iac, Sb, ComPort, 1, 0, 1, 0xC2, 0, Iac, Se})));
}

// What a hostile server sends gets bounded answers: an option flipped back and forth is
// acknowledged once per change, without the line settings again, and an endless
// subnegotiation is a protocol error after which nothing more is read.
void TestTelnetCodec::hostileServer() {
    TTelnetCodec codec(9600);
    codec.Start();
    codec.Feed(ServerAgrees);
    codec.Feed(Answer(1, 0) + Answer(2, 8) + Answer(3, 1) + Answer(4, 1) + Answer(5, 1));
    QCOMPARE(codec.LineSetup(), TTelnetCodec::TLineSetup::Confirmed);

    // Since the option starts out on, 1000 copies make 1999 changes: one WONT for the first copy,
    // then a WILL and a WONT for each of the other 999.
    const QByteArray flip = B({Iac, Do, ComPort, Iac, Dont, ComPort});
    // The option is on: the first DO changes nothing and gets no answer.
    QCOMPARE(codec.Feed(flip.repeated(1000)).Reply,
             B({Iac, Wont, ComPort}) + B({Iac, Will, ComPort, Iac, Wont, ComPort}).repeated(999));
    // The last command switched the option off, yet a set-up once confirmed does not fall back to
    // Refused or Waiting.
    QCOMPARE(codec.LineSetup(), TTelnetCodec::TLineSetup::Confirmed);

    // With the option byte in front, this makes a subnegotiation of exactly MaxSubnegotiation
    // bytes, which must still pass.
    const QByteArray longest = QByteArray(TTelnetCodec::MaxSubnegotiation - 1, 'x');
    QCOMPARE(codec.Feed(B({Iac, Sb, ComPort}) + longest + B({Iac, Se}) + "a").Data, "a");
    QVERIFY(codec.ProtocolError().isEmpty());
    // A megabyte of zeros with no closing IAC SE. The 'b' in front of it is ordinary data and is
    // still delivered.
    const TTelnetCodec::TInput endless =
        codec.Feed(B({'b', Iac, Sb, ComPort, 101}) + QByteArray(1 << 20, '\0'));
    QCOMPARE(endless.Data, "b");
    QVERIFY2(codec.ProtocolError().contains("longer than 256 bytes"),
             qPrintable(codec.ProtocolError()));
    // The error is final: closing the subnegotiation afterwards does not bring the codec back to
    // passing data.
    QVERIFY(codec.Feed(B({Iac, Se}) + "c" + B({Iac, Do, Echo})).Data.isEmpty());
}

void TestTelnetCodec::outgoing_data() {
    QTest::addColumn<QByteArray>("serverSays"); // fed before encoding
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("plain") << QByteArray() << QByteArray(":00000Q\n") << QByteArray(":00000Q\n");
    QTest::newRow("0xFF doubled") << QByteArray() << B({1, 0xFF, 0xFF})
                                  << B({1, Iac, Iac, Iac, Iac});
    QTest::newRow("bare CR outside binary")
        << QByteArray() << QByteArray("a\rb") << B({'a', '\r', 0, 'b'});
    // Binary mode ends the padding of CR but not the doubling of 0xFF, since IAC keeps its meaning
    // there.
    QTest::newRow("binary") << ServerAgrees << B({'a', '\r', 0xFF}) << B({'a', '\r', Iac, Iac});
}

void TestTelnetCodec::outgoing() {
    QFETCH(QByteArray, serverSays);
    TTelnetCodec codec(9600);
    codec.Start();
    // The replies are dropped; feeding matters only for the options it switches on before Encode()
    // is called. An empty array leaves the codec as Start() set it.
    codec.Feed(serverSays);
    QFETCH(QByteArray, data);
    QTEST(codec.Encode(data), "wire");
}

QTEST_GUILESS_MAIN(TestTelnetCodec)
#include "test_telnetcodec.moc"
