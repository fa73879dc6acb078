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
    void requestFormIsStrict_data();
    void requestFormIsStrict();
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

// A real box may ignore a request that is not in the exact form, so the simulated one does: a
// client that began to send such a request fails the tests instead of passing by luck. Each
// refused form stands beside its proper twin, which is answered.
void TestSimResponder::requestFormIsStrict_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("answered");
    const auto box = [](const QString& address, const QString& cmd, const QString& args = {}) {
        return BuildBoxRequest(address, cmd, args).Frame;
    };
    QTest::newRow("checksum in upper case") << QByteArray("!V1234yHE1\r") << true;
    QTest::newRow("checksum in lower case") << QByteArray("!V1234yHe1\r") << false;
    QTest::newRow("Q, lower-case checksum") << QByteArray("!?####Q1c\r") << false;
    QTest::newRow("Q at the wildcard") << box("?####", "Q") << true;
    QTest::newRow("Q at its own address") << box("V1234", "Q") << true;
    QTest::newRow("Q with an argument") << box("?####", "Q", "V") << false;
    QTest::newRow("yH with arguments") << box("V1234", "yH", "00100005") << false;
    QTest::newRow("yR with arguments") << box("V1234", "yR", "0010") << false;
    QTest::newRow("yI with arguments") << box("V1234", "yI", "!T004210170") << false;
    QTest::newRow("S at the wildcard") << box("?####", "S", "V1234xyz") << true;
    QTest::newRow("S at its own address") << box("V1234", "S", "V1234xyz") << false;
}

void TestSimResponder::requestFormIsStrict() {
    QFETCH(QByteArray, request);
    QFETCH(bool, answered);
    TSimState state;
    TSimResponder responder(state);
    QCOMPARE(responder.Feed(request).size(), answered ? 1 : 0);
    if (!answered)
        QCOMPARE(state.Identity, QString("V1234abc"));
}

QTEST_GUILESS_MAIN(TestSimResponder)
#include "test_simresponder.moc"
