/*
 * Sets rules for serial numbers, poll strings, integers and digit pairs side by side where they
 * accept nearly the same texts, and fixes where they part. A row gives one text with the verdicts
 * expected for it, and the test method named like the _data method runs the rules on that text.
 * For serial numbers the looser rule rests on number conversion, which lets a leading blank or
 * plus sign through, while the stricter one wants digits only.
 */
#include "codecs.h"
#include "orbiliterules.h"

#include <QTest>

// The rules that look alike but differ, side by side, and the number codecs.
class TestOrbiliteRules : public QObject {
    Q_OBJECT
private slots:
    void serials_data();
    void serials();
    void pollStrings_data();
    void pollStrings();
    void strictIntegers_data();
    void strictIntegers();
    void pairs_data();
    void pairs();
    void displayUpdateRange();
};

void TestOrbiliteRules::serials_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fourDigits");
    QTest::addColumn<bool>("serialNumber");
    QTest::newRow("four zeros") << "0000" << true << true;
    // IsSerialNumber wants four characters that convert to a value not below 0, so " 123" passes
    // as 123; IsFourDigits wants a digit in each place.
    QTest::newRow("leading blank converts") << " 123" << false << true;
    QTest::newRow("plus sign converts") << "+123" << false << true;
    QTest::newRow("minus sign is below 0") << "-123" << false << false;
    QTest::newRow("trailing blank") << "123 " << false << false;
    QTest::newRow("letter") << "12a4" << false << false;
    QTest::newRow("three digits") << "123" << false << false;
    QTest::newRow("five digits") << "12345" << false << false;
}

void TestOrbiliteRules::serials() {
    QFETCH(QString, text);
    QFETCH(bool, fourDigits);
    QFETCH(bool, serialNumber);
    QCOMPARE(IsFourDigits(text), fourDigits);
    QCOMPARE(IsSerialNumber(text), serialNumber);
    // A box identity follows the looser serial rule, so "V 123" counts as one, but a small v does
    // not.
    QCOMPARE(IsBoxIdentityText("V" + text), serialNumber);
    QVERIFY(!IsBoxIdentityText("v" + text));
}

void TestOrbiliteRules::pollStrings_data() {
    QTest::addColumn<QString>("poll");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("usable");
    QTest::newRow("instant") << "!T004210170" << true << true;
    QTest::newRow("sample, HV5") << "!D999910178" << true << true;
    // Usable needs "!", an instrument type letter, a serial number and at least one more
    // character. The capital letter, the length of 11 and the ending matter only for valid.
    QTest::newRow("small type letter") << "!t004210170" << false << true;
    QTest::newRow("only the address") << "!T0042" << false << false;
    QTest::newRow("address and one more") << "!T00421" << false << true;
    QTest::newRow("1018") << "!T004210180" << false << true;
    QTest::newRow("reading 1") << "!T004210171" << false << true;
    QTest::newRow("twelve characters") << "!T0042101700" << false << true;
    QTest::newRow("type V") << "!V004210170" << false << false;
    QTest::newRow("serial with a letter") << "!T00a210170" << false << false;
    // This text is 11 characters long, so the missing "!" refuses it and not the length.
    QTest::newRow("no bang") << "T0042101700" << false << false;
}

void TestOrbiliteRules::pollStrings() {
    QFETCH(QString, poll);
    QFETCH(bool, valid);
    QFETCH(bool, usable);
    QCOMPARE(IsPollStringValid(poll), valid);
    QCOMPARE(IsPollStringUsable(poll), usable);
}

void TestOrbiliteRules::strictIntegers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "42" << true << 42;
    QTest::newRow("leading blanks and sign") << "  -7" << true << -7;
    QTest::newRow("largest int") << "2147483647" << true << 2147483647;
    // The LL suffix makes 2147483648 a 64-bit value, which can be negated before it is narrowed to
    // int.
    QTest::newRow("smallest int") << "-2147483648" << true << int(-2147483648LL);
    QTest::newRow("beyond int") << "2147483648" << false << 0;
    QTest::newRow("trailing blank") << "42 " << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("hex") << "0x10" << false << 0;
}

void TestOrbiliteRules::strictIntegers() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    int converted = 0;
    QCOMPARE(StrToIntStrict(text, converted), ok);
    // Refused rows expect 0, the value that converted starts with.
    QCOMPARE(converted, value);
}

void TestOrbiliteRules::pairs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("zero-padded") << "00100005" << true << 10 << 5;
    QTest::newRow("wire maximum") << "99999999" << true << 9999 << 9999;
    // The text is cut after four characters: "-001" gives -1 and "0005" gives 5.
    QTest::newRow("negative group converts") << "-0010005" << true << -1 << 5;
    // "0005" would convert, but both results stay 0 because "00a0" does not.
    QTest::newRow("letter") << "00a00005" << false << 0 << 0;
    QTest::newRow("seven characters") << "0010005" << false << 0 << 0;
    QTest::newRow("nine characters") << "001000050" << false << 0 << 0;
}

void TestOrbiliteRules::pairs() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, first);
    QFETCH(int, second);
    int a = 0;
    int b = 0;
    QCOMPARE(ParseFourDigitPair(text, a, b), ok);
    QCOMPARE(a, first);
    QCOMPARE(b, second);
    // The way back is tried only for a first group not below 0; "-0010005" tests the conversion
    // alone.
    if (ok && first >= 0)
        QCOMPARE(FourDigitPair(a, b), text);
}

void TestOrbiliteRules::displayUpdateRange() {
    QVERIFY(!IsDisplayUpdateInRange(0));
    // Both ends, 1 and 250, belong to the range.
    QVERIFY(IsDisplayUpdateInRange(1));
    QVERIFY(IsDisplayUpdateInRange(250));
    QVERIFY(!IsDisplayUpdateInRange(251));
    QCOMPARE(HexByte(10), QStringLiteral("0A"));
    QCOMPARE(HexByte(255), QStringLiteral("FF"));
}

QTEST_GUILESS_MAIN(TestOrbiliteRules)
#include "test_orbiliterules.moc"
