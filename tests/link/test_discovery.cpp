/*
 * Runs the broadcast search for boxes against simulated ports held in memory and compares what is
 * found, sent, opened and closed. A port provider derived from the in-memory one adds two
 * troubles: a port that probes as free but cannot be opened, and a port list that throws. Each
 * test gets its own provider, installed before it runs and withdrawn afterwards, so open and close
 * counts start from zero. Results are flattened to one text line per port, which lets a whole
 * search be compared at once, order included.
 */
#include "ZoPortComms.h"
#include "memorylink.h"
#include "scopedtick.h"

#include <QTest>
#include <optional>

namespace {
// A line that lies about one port or cannot list its ports, as a real machine may.
class TTroubledPorts : public TMemoryPortProvider {
public:
    QString VanishingPort; // passes the availability test, then cannot be opened
    bool BadPortMap = false;

    // Only the probe is overridden. No box is added under the vanishing name, so the failure comes
    // later, at the open.
    TPortState Probe(const QString& name) override {
        return name == VanishingPort ? TPortState::Free : TMemoryPortProvider::Probe(name);
    }
    // The throw comes before any port is listed, so a caller gets no partial list. The vanishing
    // port goes last, which fixes its place in the expected summary.
    QList<TPortInfo> SystemPorts() override {
        if (BadPortMap)
            throw EConvertError(QStringLiteral("'x' is not a valid integer value"));
        QList<TPortInfo> ports = TMemoryPortProvider::SystemPorts();
        if (!VanishingPort.isEmpty())
            ports.append({VanishingPort, {}, {}});
        return ports;
    }
};

// An empty identity leaves two spaces in a row, as in "COM2 unavailable  0"; the expected texts
// rely on this.
QString Summary(const TPortsReplies& replies) {
    QStringList lines;
    for (const TPortReply& r : replies)
        lines << QStringLiteral("%1 %2 %3 %4%5")
                     .arg(r.PortName, r.Available ? "available" : "unavailable", r.Identity)
                     .arg(r.Baud)
                     .arg(r.Answered ? " answered" : "");
    return lines.join('\n');
}
} // namespace

// Discovery on all ports at once, against simulated boxes in memory.
class TestDiscovery : public QObject {
    Q_OBJECT
    const TScopedTick ShortTick{10};

private slots:
    // Qt Test calls this before every test function and every data row.
    void init() {
        Ports = std::make_unique<TTroubledPorts>();
        UsePorts.emplace(Ports.get());
    }
    void cleanup() {
        // The scope was given a raw pointer to the provider, so it must end before the provider is
        // destroyed.
        UsePorts.reset();
        Ports.reset();
    }

    void identityAnswer_data();
    void identityAnswer();
    void findsEveryPortInOneBroadcast_data();
    void findsEveryPortInOneBroadcast();
    void probeKeepsRawTextAndLastPacket();
    void noPortsSendsNothing();
    void openErrorStaysWithItsPort();
    void portMapErrorPassesOut();

private:
    void AddMixedPorts();
    std::unique_ptr<TTroubledPorts> Ports;
    std::optional<TScopedPortProvider> UsePorts;
};

void TestDiscovery::identityAnswer_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("address");
    // The checksum covers only what follows "?####Q": the characters of V1234abc add up to 582,
    // and 582 - 512 = 70, which is 46 in hex.
    QTest::newRow("worked example") << "?####QV1234abc46"
                                    << "V1234";
    QTest::newRow("no suffix, 13 characters") << "?####QV1234" + StrChecksum("V1234") << "V1234";
    QTest::newRow("letter checksum") << "?####QV1234abE3"
                                     << "V1234";
    QTest::newRow("lower-case checksum") << "?####QV1234abe3"
                                         << "";
    // The checksum is right here, so the length alone must cause the refusal: 6 for the prefix, 9
    // for the text, 2 for the checksum. The 12-character row does the same at the lower end.
    QTest::newRow("17 characters") << "?####QV1234abcd" + StrChecksum("V1234abcd") << "";
    QTest::newRow("12 characters") << "?####QV123" + StrChecksum("V123") << "";
    // Same tail and checksum as the worked example; only the prefix differs.
    QTest::newRow("own address instead of wildcard") << "V1234QV1234abc46"
                                                     << "";
    QTest::newRow("wrong checksum") << "?####QV1234abc47"
                                    << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDiscovery::identityAnswer() {
    QFETCH(QString, answer);
    QFETCH(QString, address);
    QCOMPARE(AddressFromIdentityAnswer(answer), address);
}

// One port for each outcome, added in the order the summaries expect. COM3 and COM6 do answer, but
// with a wrong address or checksum, so they end with no identity and baud 0.
void TestDiscovery::AddMixedPorts() {
    TSimFaults silent;
    silent.Silent = true;
    Ports->Add("COM1", silent);
    Ports->Add("COM2").PortState = TPortState::Held;
    TSimFaults ownAddress;
    ownAddress.ReplyAddress = "V1234";
    Ports->Add("COM3", ownAddress);
    Ports->Add("COM4");
    Ports->Add("/dev/pts/7").State.Identity = "V0042";
    TSimFaults corrupt;
    corrupt.CorruptChecksum = true;
    Ports->Add("COM6", corrupt);
}

void TestDiscovery::findsEveryPortInOneBroadcast_data() {
    QTest::addColumn<bool>("onlyAnswered");
    QTest::addColumn<QString>("expected");
    // An invalid answer is still an answer, told apart from silence.
    QTest::newRow("every port") << false
                                << "COM1 available  0\n"
                                   "COM2 unavailable  0\n"
                                   "COM3 available  0 answered\n"
                                   "COM4 available V1234 9600 answered\n"
                                   "/dev/pts/7 available V0042 9600 answered\n"
                                   "COM6 available  0 answered";
    // Silent and held ports drop out.
    QTest::newRow("only answered") << true
                                   << "COM3 available  0 answered\n"
                                      "COM4 available V1234 9600 answered\n"
                                      "/dev/pts/7 available V0042 9600 answered\n"
                                      "COM6 available  0 answered";
}

void TestDiscovery::findsEveryPortInOneBroadcast() {
    QFETCH(bool, onlyAnswered);
    QFETCH(QString, expected);
    AddMixedPorts();
    TPortsReplies replies;
    const qint64 start = TickCount();
    FindBoxes(onlyAnswered, replies);
    QCOMPARE(Summary(replies), expected);
    // The wait is fixed: answers that came early do not shorten it.
    QVERIFY(TickCount() - start >= 4 + 20 + 2);
    // Even the silent box must have received exactly one request. Its checksum leaves out the "!":
    // 63 + 4 * 35 + 81 = 284, or 11C in hex, of which the low byte 1C is sent.
    for (const QString& name : QStringList{"COM1", "COM3", "COM4", "/dev/pts/7", "COM6"})
        QCOMPARE(Ports->Box(name)->Received, QList<QByteArray>{"!?####Q1C\r"});
    QVERIFY(Ports->Box("COM2")->Received.isEmpty());
    // Each free port opened once, its availability test included; the held one never.
    QCOMPARE(Ports->OpenCount(), 5);
    QCOMPARE(Ports->CloseCount(), 5);
    QVERIFY(BusyPortsAvailable());
}

void TestDiscovery::probeKeepsRawTextAndLastPacket() {
    Ports->Add("COM3");
    TPortsReplies replies;
    // Two identity queries in one broadcast: the re-armed matcher keeps the second answer.
    ProbePorts("!?####Q1C\r!V1234Q" + StrChecksum("V1234Q").toLatin1() + "\r", ":", "\r", 9600, 20,
               replies);
    QCOMPARE(replies.size(), 1);
    // The text begins with V1234Q, not ?####Q, so it answers the second query. The start and end
    // characters are stripped, but the checksum stays, unlike the bare address FindBoxes gives.
    QCOMPARE(replies[0].Identity, QString("V1234QV1234abc46"));
    QCOMPARE(replies[0].Baud, 9600);
    QVERIFY(replies[0].Available);
}

void TestDiscovery::noPortsSendsNothing() {
    // The stale entry shows the difference with no ports: ProbePorts leaves the list alone, while
    // FindBoxes empties it.
    TPortsReplies replies{{"stale", 9600, true, "V9999"}};
    ProbePorts("!?####Q1C\r", ":", "\r", 9600, 20, replies);
    QCOMPARE(replies.size(), 1); // left as it was
    FindBoxes(false, replies);
    QVERIFY(replies.isEmpty());
    QCOMPARE(Ports->OpenCount(), 0);
}

void TestDiscovery::openErrorStaysWithItsPort() {
    Ports->VanishingPort = "COM5";
    Ports->Add("COM4");
    TPortsReplies replies;
    // The failed open must not escape as an exception or cost COM4 its answer; it shows only as
    // COM5 being unavailable.
    FindBoxes(false, replies);
    QCOMPARE(Summary(replies), "COM4 available V1234 9600 answered\nCOM5 unavailable  0");
}

void TestDiscovery::portMapErrorPassesOut() {
    Ports->Add("COM4");
    Ports->BadPortMap = true;
    TPortsReplies replies;
    // Unlike a failed open, a failed listing belongs to no single port, so it reaches the caller,
    // and before COM4 is opened.
    QVERIFY_THROWS_EXCEPTION(EConvertError, FindBoxes(false, replies));
    QCOMPARE(Ports->OpenCount(), 0);
    // The same state must hold after the exception as after a normal search.
    QVERIFY(BusyPortsAvailable());
}

QTEST_GUILESS_MAIN(TestDiscovery)
#include "test_discovery.moc"
