/*
 * Checks the frame rules in both directions: requests built for a box or passed on through it, and
 * replies checked and taken apart. A request starts with "!", a reply with ":"; then come a
 * five-character address, the command, its text, two hex checksum digits and a carriage return.
 * The checksum is a sum modulo 256, but over different parts: a request is summed from its address
 * on, a reply from the character after the first command letter. The _data methods supply the rows
 * for the test of the same name.
 */
#include "frames.h"
#include "orbiliterules.h"

#include <QTest>

class TestFrames : public QObject {
    Q_OBJECT
private slots:
    void checksum_data();
    void checksum();
    void hexToBytes_data();
    void hexToBytes();
    void typeLetterAndFourDigits();
    void requestFrames();
    void validate_data();
    void validate();
    void rejectedReplyLeavesData();
    void replyFrameRoundTrip();
    void frameText_data();
    void frameText();
};

void TestFrames::checksum_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sum");
    // 63 + 4 * 35 + 81 = 284, which is 28 modulo 256, or 1C.
    QTest::newRow("wildcard identity query") << "?####Q"
                                             << "1C";
    QTest::newRow("empty") << ""
                           << "00";
    QTest::newRow("sum of 256 wraps") << QString(QChar(0x80)) + QChar(0x80) << "00";
    QTest::newRow("leading zero") << QString(QChar(0x0F)) << "0F";
    QTest::newRow("hold/clear read") << "V1234yH"
                                     << "E1";
}

void TestFrames::checksum() {
    QFETCH(QString, text);
    QFETCH(QString, sum);
    QCOMPARE(StrChecksum(text), sum);
}

void TestFrames::hexToBytes_data() {
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("upper") << QByteArray("01A4") << QByteArray("\x01\xA4", 2);
    QTest::newRow("lower") << QByteArray("01a4") << QByteArray("\x01\xA4", 2);
    // A missing digit or one bad pair empties the whole result, which then looks the same as that
    // of empty input.
    QTest::newRow("odd length") << QByteArray("01A") << QByteArray();
    QTest::newRow("non-hex pair") << QByteArray("01G4") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestFrames::hexToBytes() {
    QFETCH(QByteArray, hex);
    QFETCH(QByteArray, bytes);
    QCOMPARE(HexToBytes(hex), bytes);
}

void TestFrames::typeLetterAndFourDigits() {
    // Type numbers 1 and 4 are the ends of the range; 0 and 5, just outside it, give an empty
    // text.
    QCOMPARE(TypeLetter(0), QString());
    QCOMPARE(TypeLetter(1), QStringLiteral("T"));
    QCOMPARE(TypeLetter(4), QStringLiteral("V"));
    QCOMPARE(TypeLetter(5), QString());
    QVERIFY(IsFourDigits("0000"));
    QVERIFY(!IsFourDigits("123"));
    QVERIFY(!IsFourDigits("12345"));
    QVERIFY(!IsFourDigits("12a4"));
    QVERIFY(!IsFourDigits("12 4"));
}

void TestFrames::requestFrames() {
    const TRequestFrame query = BuildBoxRequest(WildcardAddress, "Q", "");
    QCOMPARE(query.Frame, QByteArray("!?####Q1C\r"));
    QCOMPARE(query.ExpectedStart, QByteArray(":?####"));
    const TRequestFrame hold = BuildBoxRequest("V1234", "yH", "");
    QCOMPARE(hold.Frame, QByteArray("!V1234yHE1\r"));
    // 1 for ":", 5 address, 2 command, 0 echo, 8 data, 2 checksum and 1 carriage return make 19. A
    // data length of 0 gives 0, not 11.
    QCOMPARE(ReplyPacketSize(2, 0, 8), 19);
    QCOMPARE(ReplyPacketSize(2, 0, 0), 0);
    // The frame goes to V1234 with "#" before the command. T0042 is not in it, only in the
    // expected start, because the answer comes under that address.
    const TRequestFrame pass = BuildPassThroughRequest("V1234", "T0042", "a", "02C0");
    QCOMPARE(pass.Frame, "!V1234#a02C0" + StrChecksum("V1234#a02C0").toLatin1() + "\r");
    QCOMPARE(pass.ExpectedStart, QByteArray(":T0042"));
    QCOMPARE(ReplyPacketSize(1, 4, 64), 78);
}

void TestFrames::validate_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("cmdLen");
    QTest::addColumn<int>("echoLen");
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("identity") << QByteArray("QV1234abc46") << 1 << 0 << ""
                              << "Q" << true << QByteArray("V1234abc");
    // The y is left out of the sum: H and the eight digits give 72 + 390 = 462, which is 206
    // modulo 256, or CE.
    QTest::newRow("hold/clear") << QByteArray("yH00100005CE") << 2 << 0 << ""
                                << "yH" << true << QByteArray("00100005");
    QTest::newRow("lower-case checksum") << QByteArray("yH00100005ce") << 2 << 0 << ""
                                         << "yH" << true << QByteArray("00100005");
    QTest::newRow("bad checksum") << QByteArray("yH00100005CF") << 2 << 0 << ""
                                  << "yH" << false << QByteArray();
    // Non-hex checksum digits read as 0: passes only when the summed part sums to 0.
    QTest::newRow("non-hex checksum, sum not 0") << QByteArray("QV1234abcZZ") << 1 << 0 << ""
                                                 << "Q" << false << QByteArray();
    // Nothing lies between Q and the checksum, so the sum is 0 and ZZ, read as 0, matches it.
    QTest::newRow("non-hex checksum, sum 0") << QByteArray("QZZ") << 1 << 0 << ""
                                             << "Q" << true << QByteArray();
    // ValidateReply is given only the command's length, so a reply to another command passes;
    // telling them apart is left to whoever reads Command.
    QTest::newRow("wrong command still sets Command") << QByteArray("yR00100005D8") << 2 << 0 << ""
                                                      << "yR" << true << QByteArray("00100005");
    QTest::newRow("too short") << QByteArray("Q4") << 1 << 0 << ""
                               << "Q" << false << QByteArray();
    QTest::newRow("echo matches") << "a02C0" + QByteArray("xy") + StrChecksum("02C0xy").toLatin1()
                                  << 1 << 4 << "02C0"
                                  << "a" << true << QByteArray("xy");
    // The checksum is right here; the reply fails because its echo 0300 is not the 02C0 in args.
    QTest::newRow("echo differs") << "a0300" + QByteArray("xy") + StrChecksum("0300xy").toLatin1()
                                  << 1 << 4 << "02C0"
                                  << "a" << false << QByteArray();
}

void TestFrames::validate() {
    QFETCH(QByteArray, payload);
    QFETCH(int, cmdLen);
    QFETCH(int, echoLen);
    QFETCH(QString, args);
    QFETCH(QString, command);
    QFETCH(bool, valid);
    QFETCH(QByteArray, data);
    TReplyResult reply;
    ValidateReply(payload, cmdLen, echoLen, args, reply);
    QCOMPARE(reply.Command, command);
    QCOMPARE(reply.ReplyValid, valid);
    QCOMPARE(reply.Data, data);
}

void TestFrames::rejectedReplyLeavesData() {
    TReplyResult reply;
    reply.Data = "kept";
    // A refused reply still sets Command but leaves the old Data in place, so ReplyValid has to be
    // looked at before Data is used.
    ValidateReply("yH00100005CF", 2, 0, "", reply);
    QCOMPARE(reply.Data, QByteArray("kept"));
    ValidateReply({}, 2, 0, "", reply); // no packet: nothing set
    QCOMPARE(reply.Command, QStringLiteral("yH"));
}

void TestFrames::replyFrameRoundTrip() {
    // The address is not summed, so V1234abc gives 582 modulo 256, or 46 in hex, under any
    // address.
    QCOMPARE(BuildReplyFrame(WildcardAddress, "QV1234abc"), QByteArray(":?####QV1234abc46\r"));
    QCOMPARE(BuildReplyFrame("V1234", "yH00100005"), QByteArray(":V1234yH00100005CE\r"));
}

void TestFrames::frameText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sendable");
    QTest::newRow("letters and digits") << "abc" << true;
    // The blank and "~" are the two ends of printable ASCII. The refused texts hold a character
    // outside it, or "!" or ":", which begin frames.
    QTest::newRow("blank and punctuation") << " #~" << true;
    QTest::newRow("euro signs") << "\u20ac\u20ac\u20ac" << false;
    QTest::newRow("Latin-1 letter") << "ab\u00e9" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("carriage return") << "ab\r" << false;
    QTest::newRow("frame start") << "a!b" << false;
    QTest::newRow("reply start") << "a:b" << false;
    QTest::newRow("delete") << "ab\x7f" << false;
}

void TestFrames::frameText() {
    QFETCH(QString, text);
    QFETCH(bool, sendable);
    QCOMPARE(IsFrameText(text), sendable);
}

QTEST_GUILESS_MAIN(TestFrames)
#include "test_frames.moc"
