/*
 * Table-driven tests for finding a start pattern in a byte stream and cutting packets out of it.
 * The pattern tests call TMatchPattern directly; the others build a TPacketScanner from a
 * TScannerConfig, pass bytes to Feed and compare the optional packet that comes back. The scanner
 * holds state between Feed calls, so a packet may arrive in pieces, and one call may bring in more
 * than one packet.
 */
#include "packetscanner.h"

#include <QTest>

// Lets the enum travel through the QVariant-based columns of the test tables.
Q_DECLARE_METATYPE(TEndCond)

class TestPacketScanner : public QObject {
    Q_OBJECT
private slots:
    void patterns_data();
    void patterns();
    void packets_data();
    void packets();
    void pieceByPiece();
    void rearmKeepsFollowingCharacters();
    void refusedPacketsAreSkipped_data();
    void refusedPacketsAreSkipped();
};

void TestPacketScanner::patterns_data() {
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<int>("found");
    QTest::newRow("plain") << QByteArray(":V1234") << QByteArray("xx:V1234yH") << false << 2;
    // The pattern's ? has to match a literal ? in the data as well as other characters.
    QTest::newRow("wildcard") << QByteArray(":?####") << QByteArray(":?####Q") << false << 0;
    QTest::newRow("? matches any") << QByteArray(":?") << QByteArray("ab:Z") << false << 2;
    // Unescaped, the pattern would already match ":Z" at 0; the expected 2 shows that the
    // backslash makes ? match only itself.
    QTest::newRow("escaped ? is literal") << QByteArray(":\\?") << QByteArray(":Z:?") << false << 2;
    QTest::newRow("case kept") << QByteArray(":v") << QByteArray(":V") << false << -1;
    QTest::newRow("case folded") << QByteArray(":v") << QByteArray(":V") << true << 0;
    // The first colon fails on its second character, and the match begun at 1 runs out of data
    // after ":V1", so a partial match counts as not found.
    QTest::newRow("incomplete") << QByteArray(":V12") << QByteArray("::V1") << false << -1;
}

void TestPacketScanner::patterns() {
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, data);
    QFETCH(bool, ignoreCase);
    QFETCH(int, found);
    // The table column holds int, so the cast gives both sides of the comparison the same type.
    QCOMPARE(TMatchPattern(pattern).FindIn(data, 0, ignoreCase), qsizetype(found));
}

void TestPacketScanner::packets_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<TEndCond>("endCond");
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("include");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QByteArray>("packet");

    const QByteArray reply(":V1234yH00100005CE\r");
    // The size counts the whole packet: 6 start characters, 12 of data and the carriage return
    // make 19. Leaving the strings out strips only the start string here; the carriage return
    // stays, since under PacketSize it is counted data.
    QTest::newRow("size, strings left out")
        << QByteArray(":V1234") << TEndCond::PacketSize << QByteArray("\r") << 19 << false << reply
        << true << QByteArray("yH00100005CE\r");
    QTest::newRow("size, strings kept") << QByteArray(":V1234") << TEndCond::PacketSize
                                        << QByteArray("\r") << 19 << true << reply << true << reply;
    // One more than the 19 bytes supplied, so the packet stays open even though the end string has
    // arrived.
    QTest::newRow("size not reached")
        << QByteArray(":V1234") << TEndCond::PacketSize << QByteArray("\r") << 20 << false << reply
        << false << QByteArray();
    QTest::newRow("end string removed")
        << QByteArray(":V1234") << TEndCond::String << QByteArray("\r") << 0 << false << reply
        << true << QByteArray("yH00100005CE");
    QTest::newRow("end string kept")
        << QByteArray(":") << TEndCond::String << QByteArray("\r") << 0 << true
        << QByteArray("junk:Q1\r") << true << QByteArray(":Q1\r");
    // A complete packet can be empty, which is why completion has a column of its own.
    QTest::newRow("ends at start string") << QByteArray(":V1234") << TEndCond::None << QByteArray()
                                          << 0 << false << reply << true << QByteArray();
    QTest::newRow("other address ignored")
        << QByteArray(":V1234") << TEndCond::String << QByteArray("\r") << 0 << false
        << QByteArray(":V9999yH00100005CE\r") << false << QByteArray();
    // The carriage return in the noise comes before any start string and must not end a packet.
    QTest::newRow("noise before start")
        << QByteArray(":V1234") << TEndCond::String << QByteArray("\r") << 0 << false
        << "~~~\r" + reply << true << QByteArray("yH00100005CE");
}

void TestPacketScanner::packets() {
    QFETCH(QByteArray, start);
    QFETCH(TEndCond, endCond);
    QFETCH(QByteArray, end);
    QFETCH(int, size);
    QFETCH(bool, include);
    QFETCH(QByteArray, input);
    QFETCH(bool, complete);
    QFETCH(QByteArray, packet);
    TScannerConfig config{start, endCond, end, size, include, false, {}};
    TPacketScanner scanner(config);
    const std::optional<QByteArray> got = scanner.Feed(input);
    QCOMPARE(got.has_value(), complete);
    // An empty optional must not be dereferenced; when a packet was expected but is missing, the
    // QCOMPARE above has already returned.
    if (complete)
        QCOMPARE(*got, packet);
}

void TestPacketScanner::pieceByPiece() {
    TPacketScanner scanner({":?####", TEndCond::String, "\r", 0, false, false, {}});
    const QByteArray reply(":?####QV1234abc46\r");
    // Feeds 17 of the 18 bytes singly, and none of them may complete the packet; the final
    // carriage return is fed separately below.
    for (qsizetype i = 0; i + 1 < reply.size(); ++i)
        QVERIFY(!scanner.Feed(reply.mid(i, 1)));
    const std::optional<QByteArray> got = scanner.Feed("\r");
    QVERIFY(got);
    QCOMPARE(*got, QByteArray("QV1234abc46"));
}

void TestPacketScanner::rearmKeepsFollowingCharacters() {
    TPacketScanner scanner({":", TEndCond::String, "\r", 0, false, true, {}});
    const std::optional<QByteArray> first = scanner.Feed(":one\r:two\r");
    QVERIFY(first);
    QCOMPARE(*first, QByteArray("one"));
    // The first Feed took in both packets but returned one. An empty Feed adds nothing, so "two"
    // can only come from characters kept after the first end string.
    const std::optional<QByteArray> second = scanner.Feed({});
    QVERIFY(second);
    QCOMPARE(*second, QByteArray("two"));
}

void TestPacketScanner::refusedPacketsAreSkipped_data() {
    QTest::addColumn<TEndCond>("endCond");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("packet"); // empty: none delivered
    const QByteArray holdClear(":V1234yH00100005CE\r");
    QTest::newRow("end string, the next one delivered")
        << TEndCond::String << 0 << ":V1234YR00200001D6\r" + holdClear
        << QByteArray("yH00100005CE");
    QTest::newRow("only refused packets")
        << TEndCond::String << 0 << QByteArray(":V1234YR00200001D6\r:V1234Q\r") << QByteArray();
    // The refused packet is also 19 bytes long, so the cut falls exactly between the two replies.
    QTest::newRow("size, a refused one ending on the end string")
        << TEndCond::PacketSize << 19 << ":V1234YR00200001D6\r" + holdClear
        << QByteArray("yH00100005CE\r");
    // Cut at the size, the short packet takes in the start of the reply after it.
    QTest::newRow("size, a short refused one")
        << TEndCond::PacketSize << 19 << ":V1234yI12\r" + holdClear << QByteArray("yH00100005CE\r");
}

void TestPacketScanner::refusedPacketsAreSkipped() {
    QFETCH(TEndCond, endCond);
    QFETCH(int, size);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, packet);
    TScannerConfig config{":V1234", endCond, "\r", size, false, false, {}};
    // The filter sees the packet with its start string already removed, and the test is
    // case-sensitive: "YR", "Q" and "yI" are all refused.
    config.Accepts = [](const QByteArray& p) { return p.startsWith("yH"); };
    TPacketScanner scanner(config);
    const std::optional<QByteArray> got = scanner.Feed(input);
    QCOMPARE(got.value_or(QByteArray()), packet);
}

QTEST_GUILESS_MAIN(TestPacketScanner)
#include "test_packetscanner.moc"
