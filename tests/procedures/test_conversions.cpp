/*
 * Checks the number, poll string and rule helpers on tables of inputs and expected results. Qt
 * Test pairs each slot with the slot of the same name ending in _data, which fills the table, and
 * runs the test once for each row. A column's name and type must match the QFETCH that reads it.
 * The rule tests build a new TZoOrbilite for each row, so no row depends on another, and they hold
 * the rule and its WhyNot explanation to the same answer.
 */
#include "ZoOrbilite.h"
#include "enablingrules.h"
#include "levels.h"
#include "messages.h"
#include "pollstring.h"
#include "predicates.h"

#include <QTest>

// The pure checks and conversions the bands rely on.
class TestConversions : public QObject {
    Q_OBJECT
private slots:
    void textToLevel_data();
    void textToLevel();
    void levelToText_data();
    void levelToText();
    void redBelowAmber_data();
    void redBelowAmber();
    void pollStrings_data();
    void pollStrings();
    void boxIdentity_data();
    void boxIdentity();
    void advancedValues_data();
    void advancedValues();
    void displayedMessage();
};

// The level is the typed number times ten to the power of decimals. Text that is no number counts
// as -1 before scaling, so it gives -1, -10 or -100 on 0, 1 or 2 decimals.
void TestConversions::textToLevel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("level");
    QTest::newRow("one decimal") << "12.5" << 1 << 125;
    QTest::newRow("whole on two decimals") << "7" << 2 << 700;
    // 0.05 on one decimal is 0.5 of a level, which goes up to 1.
    QTest::newRow("rounds half away from zero") << "0.05" << 1 << 1;
    QTest::newRow("largest one-decimal red") << "6553.5" << 1 << 65535;
    QTest::newRow("empty is -10^d") << "" << 2 << -100;
    QTest::newRow("percent is no number") << "5%" << 0 << -1;
    QTest::newRow("comma is no number") << "1,5" << 1 << -10;
    // A result too large for int stops at the largest int instead of wrapping round to a level
    // that looks usable.
    QTest::newRow("beyond 32 bits stays invalid") << "99999999999" << 0 << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int; the literal would have a
    // wider type and no longer match the int column.
    QTest::newRow("below 32 bits stays invalid") << "-99999999999" << 0 << -2147483647 - 1;
    // Minus ten to the power of 40 is far below the int range, so the result stops at the smallest
    // int and stays negative.
    QTest::newRow("empty on many decimals stays invalid") << "" << 40 << -2147483647 - 1;
    // As a double, 1.005 is slightly less than 1.005, so multiplying by 100 and rounding could
    // give 100. Getting 101 needs arithmetic on the decimal digits.
    QTest::newRow("exact half up, two decimals") << "1.005" << 2 << 101;
    QTest::newRow("exact half up, 0.285") << "0.285" << 2 << 29;
    QTest::newRow("half away from zero, negative") << "-0.25" << 1 << -3;
    QTest::newRow("below half rounds down") << "0.2849999" << 2 << 28;
    // More digits than a 64-bit integer could hold are still a number, and must not turn into the
    // invalid level.
    QTest::newRow("tiny fraction rounds to zero") << "0.00000000000000000000000000001" << 2 << 0;
    QTest::newRow("thousands separator is no number") << "1,000" << 0 << -1;
    QTest::newRow("exponent is no number") << "1e3" << 0 << -1;
    // A point needs a digit on at least one side: the next two rows accept .5 and 5. as numbers.
    QTest::newRow("lone point is no number") << "." << 1 << -10;
    QTest::newRow("leading point") << ".5" << 1 << 5;
    QTest::newRow("trailing point") << "5." << 1 << 50;
    QTest::newRow("blanks around") << " 2.5 " << 1 << 25;
}

void TestConversions::textToLevel() {
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(int, level);
    QCOMPARE(TextToLevel(text, decimals), level);
}

// Exact on the typed digits, whatever the channel's decimals will be.
void TestConversions::redBelowAmber_data() {
    QTest::addColumn<QString>("amber");
    QTest::addColumn<QString>("red");
    QTest::addColumn<bool>("below");
    QTest::newRow("a hundredth below") << "10"
                                       << "9.99" << true;
    QTest::newRow("equal with more decimals") << "10"
                                              << "10.00" << false;
    // On one decimal both values would round to level 15 and look equal, so the comparison must
    // not go through rounded levels.
    QTest::newRow("a difference past any rounding") << "1.5"
                                                    << "1.4999" << true;
    // Comparing character by character would put 10 before 2; the length of the whole part has to
    // count first.
    QTest::newRow("more digits is more, not less") << "2"
                                                   << "10" << false;
    QTest::newRow("leading zeros") << "0.5"
                                   << "00.6" << false;
    QTest::newRow("leading point") << "0.6"
                                   << ".5" << true;
    QTest::newRow("largest against a smaller") << "65535"
                                               << "9999" << true;
    // False here does not mean that the pair is acceptable, only that this check makes no claim
    // about it.
    QTest::newRow("no number is left to other checks") << "5"
                                                       << "" << false;
    // -6 is less than 5, yet the answer is false, so a caller can't rely on this check to catch
    // negative values.
    QTest::newRow("a negative is left to other checks") << "5"
                                                        << "-6" << false;
}

void TestConversions::redBelowAmber() {
    QFETCH(QString, amber);
    QFETCH(QString, red);
    QFETCH(bool, below);
    QCOMPARE(RedBelowAmber(amber, red), below);
}

void TestConversions::levelToText_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("two decimals") << 1234 << 2 << "12.34";
    QTest::newRow("no trailing zeros") << 1200 << 2 << "12";
    QTest::newRow("below one") << 5 << 1 << "0.5";
    QTest::newRow("no decimals") << 65535 << 0 << "65535";
    // Default floating-point formatting would print 1e-05, which TextToLevel would not read back,
    // since it refuses exponents.
    QTest::newRow("five decimals, no exponent") << 1 << 5 << "0.00001";
    QTest::newRow("unset on two decimals") << -1 << 2 << "-0.01";
    QTest::newRow("largest 32-bit on three decimals") << 2147483647 << 3 << "2147483.647";
    // The magnitude of this value does not fit an int, so dropping the sign by negating it as an
    // int would overflow.
    QTest::newRow("smallest 32-bit") << -2147483647 - 1 << 0 << "-2147483648";
}

void TestConversions::levelToText() {
    QFETCH(int, level);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(LevelToText(level, decimals), text);
}

// The expected strings are an exclamation mark, a type letter (T, O or D for rows 0, 1 and 2),
// four serial characters, 1017, and 0 for Instant or 8 for Sample.
void TestConversions::pollStrings_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("poll");
    QTest::addColumn<bool>("valid");
    QTest::newRow("KRA instant") << 0 << "0042" << int(TReadingSource::Instant) << "!T004210170"
                                 << true;
    QTest::newRow("HV5 sample") << 2 << "1234" << int(TReadingSource::Sample) << "!D123410178"
                                << true;
    // A missing type or source leaves a blank in its place, so the string keeps its eleven
    // characters and the other parts their positions, but it isn't valid.
    QTest::newRow("no type") << -1 << "0042" << int(TReadingSource::Instant) << "! 004210170"
                             << false;
    QTest::newRow("no source") << 1 << "0042" << int(TReadingSource::None) << "!O00421017 "
                               << false;
    QTest::newRow("two digits typed")
        << 1 << "12  " << int(TReadingSource::Sample) << "!O12  10178" << false;
}

void TestConversions::pollStrings() {
    QFETCH(int, row);
    QFETCH(QString, serial);
    QFETCH(int, source);
    QFETCH(QString, poll);
    QFETCH(bool, valid);
    // The table carries the source as an int, so it is cast back to the enum here.
    const QString built = BuildPollString(row, serial, TReadingSource(source));
    QCOMPARE(built, poll);
    TZoOrbilite box;
    box.PollString = built;
    QCOMPARE(PollStringValid(box), valid);
    // The reason a button shows is given exactly when the rule fails.
    QCOMPARE(WhyNot({TRule::PollString}, box).isEmpty(), valid);
}

void TestConversions::boxIdentity_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("valid");
    // Zero is a serial like any other, not a sign that none was set.
    QTest::newRow("zeros") << 4 << "0000" << true;
    QTest::newRow("three digits") << 4 << "123" << false;
    QTest::newRow("letter") << 4 << "12a4" << false;
    // Four characters that also parse as an integer, so checking the length and converting to a
    // number would not be enough: each character must be a digit.
    QTest::newRow("minus") << 4 << "-123" << false;
    QTest::newRow("not type V") << 1 << "1234" << false;
}

void TestConversions::boxIdentity() {
    QFETCH(int, type);
    QFETCH(QString, serial);
    QFETCH(bool, valid);
    TZoOrbilite box;
    box.InstType = quint8(type);
    box.Serial = serial;
    QCOMPARE(HasBoxIdentity(box), valid);
    // The reason a button shows is given exactly when the rule fails.
    QCOMPARE(WhyNot({TRule::Identity}, box).isEmpty(), valid);
}

// The rows pin the limits from both sides: display update 1 to 250, poll rate up to 9999, and a
// suffix that two characters don't fill.
void TestConversions::advancedValues_data() {
    QTest::addColumn<int>("display");
    QTest::addColumn<int>("pollRate");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("valid");
    QTest::newRow("lowest display update") << 1 << 10 << "abc" << true;
    QTest::newRow("highest display update") << 250 << 9999 << "abc" << true;
    QTest::newRow("display update 0") << 0 << 10 << "abc" << false;
    QTest::newRow("display update 251") << 251 << 10 << "abc" << false;
    QTest::newRow("poll rate 10000") << 15 << 10000 << "abc" << false;
    QTest::newRow("two-character suffix") << 15 << 10 << "ab" << false;
}

void TestConversions::advancedValues() {
    QFETCH(int, display);
    QFETCH(int, pollRate);
    QFETCH(QString, suffix);
    QFETCH(bool, valid);
    TZoOrbilite box;
    // The serial is the same in each row, so the result turns on the three columns alone.
    box.Serial = "1234";
    box.Suffix = suffix;
    box.PollRate = quint16(pollRate);
    // The cast keeps only the low eight bits: 251 still fits, but a row with 256 would arrive as 0
    // and test another case.
    box.ConnectedInst.DisplayUpdate = quint8(display);
    QCOMPARE(AdvancedValuesValid(box), valid);
    // The reason a button shows is given exactly when the rule fails.
    QCOMPARE(WhyNot({TRule::AdvancedValues}, box).isEmpty(), valid);
}

void TestConversions::displayedMessage() {
    // A doubled ampersand stands for one literal ampersand in button and label texts, so it must
    // be reduced before the message is shown as plain text.
    QCOMPARE(DisplayedMessage("off && on."), QStringLiteral("off & on."));
}

QTEST_GUILESS_MAIN(TestConversions)
#include "test_conversions.moc"
