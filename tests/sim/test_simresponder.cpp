#include "ZoPortComms.h"
#include "responder.h"

#include <QTest>

// How the simulated Orbilite takes requests out of whatever arrives on its line.
class TestSimResponder : public QObject {
    Q_OBJECT
private slots:
    void frameFoundAfterJunk_data();
    void frameFoundAfterJunk();
    void lineWithoutEndStaysBounded();
};

namespace {
const QByteArray Query = BuildBoxRequest("V1234", "yR", {}).Frame;
const QByteArray Answer = BuildReplyFrame("V1234", "yR00100001");
} // namespace

void TestSimResponder::frameFoundAfterJunk_data() {
    QTest::addColumn<QByteArray>("junk");
    QTest::newRow("none") << QByteArray();
    QTest::newRow("noise") << QByteArray("x9#?");
    QTest::newRow("a line of bangs before") << QByteArray(200'000, '!') + '\r';
}

void TestSimResponder::frameFoundAfterJunk() {
    QFETCH(QByteArray, junk);
    TSimState state;
    TSimResponder responder(state);
    QCOMPARE(responder.Feed(junk + Query), QList<QByteArray>{Answer});
}

// 20 MB without a CR must not stay resident, and the line still answers the next request.
void TestSimResponder::lineWithoutEndStaysBounded() {
    TSimState state;
    TSimResponder responder(state);
    const QByteArray chunk(1 << 16, 'x');
    for (int i = 0; i < 320; ++i)
        QVERIFY(responder.Feed(chunk).isEmpty());
    QCOMPARE_LE(responder.PendingBytes(), 4096);
    QCOMPARE(responder.Feed(Query), QList<QByteArray>{Answer});
    QCOMPARE(responder.PendingBytes(), 0);
}

QTEST_GUILESS_MAIN(TestSimResponder)
#include "test_simresponder.moc"
