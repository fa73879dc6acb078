/*
 * Feeds request frames to a TSimResponder and compares its reply frames with the expected bytes.
 * The _data slots fill tables, and QtTest runs the slot of the matching name once per row, so a
 * row starts with its own TSimState and responder. One table covers reads, writes and requests for
 * other addresses. The other holds writes with bad arguments, which must get no reply and must
 * leave the state as it was.
 */
#include "ZoPortComms.h"
#include "responder.h"

#include <QTest>

// The simulated Orbilite's side of the settings commands, byte for byte on the wire.
class TestSimSettings : public QObject {
    Q_OBJECT
private slots:
    void exchanges_data();
    void exchanges();
    void malformedWritesGetNoAnswer_data();
    void malformedWritesGetNoAnswer();
};

namespace {
QByteArray Request(const QString& address, const QString& cmd, const QString& args = {}) {
    return BuildBoxRequest(address, cmd, args).Frame;
}
} // namespace

void TestSimSettings::exchanges_data() {
    QTest::addColumn<QString>("pollString");
    QTest::addColumn<QList<QByteArray>>("requests");
    QTest::addColumn<QByteArray>("lastReply"); // empty: no answer
    using L = QList<QByteArray>;
    const QString poll = "!T004210170";
    // Both frames are literals, so this row does not lean on the frame builders. In the reply,
    // 0010 is the default hold time 10 and 0005 the default clear time 5.
    QTest::newRow("hold and clear")
        << poll << L{"!V1234yHE1\r"} << QByteArray(":V1234yH00100005CE\r");
    QTest::newRow("poll rate") << poll << L{Request("V1234", "yR")}
                               << BuildReplyFrame("V1234", "yR00100001");
    QTest::newRow("poll string") << poll << L{Request("V1234", "yI")}
                                 << BuildReplyFrame("V1234", "yI!T004210170");
    // The reply frame carries no text after yI. That is still an answer, unlike an empty
    // lastReply.
    QTest::newRow("empty poll string")
        << "" << L{Request("V1234", "yI")} << QByteArray(":V1234yI49\r");
    // Both requests reach the same responder, so the read shows what the write stored.
    QTest::newRow("hold and clear written, read back")
        << poll << L{Request("V1234", "YH", "00300060"), Request("V1234", "yH")}
        << BuildReplyFrame("V1234", "yH00300060");
    QTest::newRow("write answers with what it stored")
        << poll << L{Request("V1234", "YR", "99990000")} << BuildReplyFrame("V1234", "YR99990000");
    QTest::newRow("poll string written, read back")
        << poll << L{Request("V1234", "YI", "!D9999101780123"), Request("V1234", "yI")}
        << BuildReplyFrame("V1234", "yI!D9999101780123");
    QTest::newRow("empty poll string written")
        << poll << L{Request("V1234", "YI")} << BuildReplyFrame("V1234", "YI");
    QTest::newRow("not at the wildcard") << poll << L{Request("?####", "yH")} << QByteArray();
    QTest::newRow("not at another serial") << poll << L{Request("V1235", "yR")} << QByteArray();
}

void TestSimSettings::exchanges() {
    QFETCH(QString, pollString);
    QFETCH(QList<QByteArray>, requests);
    QFETCH(QByteArray, lastReply);
    TSimState state;
    state.PollString = pollString;
    TSimResponder responder(state);
    QList<QByteArray> replies;
    // Each pass overwrites replies, so the comparison sees the answer to the last request alone.
    for (const QByteArray& request : requests)
        replies = responder.Feed(request);
    QCOMPARE(replies, lastReply.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{lastReply});
}

void TestSimSettings::malformedWritesGetNoAnswer_data() {
    QTest::addColumn<QString>("cmd");
    QTest::addColumn<QString>("args");
    // YH takes two four-digit numbers, as in 00300060; seven and nine digits sit on either side of
    // that length.
    QTest::newRow("YH, 7 digits") << "YH"
                                  << "0030006";
    QTest::newRow("YH, 9 digits") << "YH"
                                  << "003000600";
    // This row and the next two keep eight characters, so the length is right and one character is
    // wrong. Qt's own number parsing would accept the sign and the leading blank.
    QTest::newRow("YH, a letter") << "YH"
                                  << "0030006A";
    QTest::newRow("YH, a sign") << "YH"
                                << "+0300060";
    QTest::newRow("YH, a blank") << "YH"
                                 << "0030 060";
    QTest::newRow("YR, nothing") << "YR"
                                 << "";
    QTest::newRow("YI, 17 characters") << "YI"
                                       << "!T004210170123456";
}

void TestSimSettings::malformedWritesGetNoAnswer() {
    QFETCH(QString, cmd);
    QFETCH(QString, args);
    TSimState state;
    TSimResponder responder(state);
    QVERIFY(responder.Feed(Request("V1234", cmd, args)).isEmpty());
    // Storing the first half before checking the second would show here: 0030006A would leave
    // HoldTime at 30 instead of 10.
    QCOMPARE(state.HoldTime, 10);
    QCOMPARE(state.ClearTime, 5);
    QCOMPARE(state.PollRate, 10);
    QCOMPARE(state.PollAux, 1);
    QCOMPARE(state.PollString, QString("!T004210170"));
}

QTEST_GUILESS_MAIN(TestSimSettings)
#include "test_simsettings.moc"
