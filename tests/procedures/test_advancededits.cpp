/*
 * Checks how texts typed into the advanced edits become fields of a box, and that the values a box
 * starts with match the texts the edits first show. Each test fills a new box through the Store
 * functions and reads its fields back. The identity functions store whatever is left after
 * trimming and cutting, while the number functions return whether they stored anything. The last
 * test joins both halves by storing the initial texts and comparing the result with the start
 * values.
 */
#include "ZoOrbilite.h"
#include "advancededits.h"
#include "predicates.h"
#include "startvalues.h"

#include <QTest>

// The advanced band's edits as values of the box, and the values a box starts with.
class TestAdvancedEdits : public QObject {
    Q_OBJECT
private slots:
    void identityTexts_data();
    void identityTexts();
    void numberTexts_data();
    void numberTexts();
    void sustainSetsHoldAndClear();
    void startValuesAreValidOnceIdentified();
    void editTexts();
};

void TestAdvancedEdits::identityTexts_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("suffix");
    // The type is 4 for the prefix "V" and 0 for a text that names no Orbilite; the serial and
    // suffix are stored in either case.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("storedSerial");
    QTest::addColumn<QString>("storedSuffix");
    QTest::newRow("as typed") << "V"
                              << "1234"
                              << "abc" << 4 << "1234"
                              << "abc";
    QTest::newRow("lower-case v is no Orbilite") << "v"
                                                 << "1234"
                                                 << "abc" << 0 << "1234"
                                                 << "abc";
    QTest::newRow("empty prefix") << ""
                                  << "1234"
                                  << "abc" << 0 << "1234"
                                  << "abc";
    // The edits pad short entries with blanks, on the left for the serial and on the right for the
    // suffix here, and neither kind may reach the box.
    QTest::newRow("two digits typed") << "V"
                                      << "  12"
                                      << "ab " << 4 << "12"
                                      << "ab";
    // The order matters: " 123456 " is trimmed to "123456" and then cut to "1234". Cutting to four
    // characters first would leave only "123".
    QTest::newRow("trimmed, then cut") << "V"
                                       << " 123456 "
                                       << " wxyz " << 4 << "1234"
                                       << "wxy";
    // Blanks alone store an empty text, which overwrites the field; a blank number, by contrast,
    // stores nothing.
    QTest::newRow("blank edits") << "V"
                                 << "    "
                                 << "   " << 4 << ""
                                 << "";
}

void TestAdvancedEdits::identityTexts() {
    QFETCH(QString, prefix);
    QFETCH(QString, serial);
    QFETCH(QString, suffix);
    QFETCH(int, type);
    QFETCH(QString, storedSerial);
    QFETCH(QString, storedSuffix);
    TZoOrbilite box;
    StoreTypeText(box, prefix);
    StoreSerialText(box, serial);
    StoreSuffixText(box, suffix);
    QCOMPARE(int(box.InstType), type);
    QCOMPARE(box.Serial, storedSerial);
    QCOMPARE(box.Suffix, storedSuffix);
}

// Each number edit's text, stored over a box whose fields hold 7: -1 in a column means the
// field keeps 7 because the text is no whole number.
void TestAdvancedEdits::numberTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pollRate");
    QTest::addColumn<int>("displayUpdate");
    QTest::addColumn<int>("sustain");
    QTest::newRow("right-aligned in the mask") << "  10" << 10 << 10 << 10;
    QTest::newRow("zero") << "   0" << 0 << 0 << 0;
    QTest::newRow("blank stores nothing") << "    " << -1 << -1 << -1;
    QTest::newRow("empty stores nothing") << "" << -1 << -1 << -1;
    QTest::newRow("letters store nothing") << "1a" << -1 << -1 << -1;
    QTest::newRow("display 250 is the last in range") << "250" << 250 << 250 << 250;
    // DisplayUpdate is a single byte, in which 300 would wrap to 44; it is stored as 0 instead,
    // while the 16-bit fields take 300 as it is.
    QTest::newRow("display above 255 is 0") << "300" << 300 << 0 << 300;
    // Storing does not enforce the display's range: 255 fits the byte and is kept.
    QTest::newRow("display 255 kept, out of range") << "255" << 255 << 255 << 255;
    // Cut to 16 bits, 65537 would become 1. The poll rate and sustain stop at 65535 instead, and
    // the display takes 0 like any value too large for its byte.
    QTest::newRow("beyond 16 bits never wraps") << "65537" << 65535 << 0 << 65535;
    // The text "-1" is a whole number and is stored, as 65535 or 0; it has nothing to do with the
    // -1 that marks an unchanged field in these columns.
    QTest::newRow("negative") << "-1" << 65535 << 0 << 65535;
}

void TestAdvancedEdits::numberTexts() {
    QFETCH(QString, text);
    QFETCH(int, pollRate);
    QFETCH(int, displayUpdate);
    QFETCH(int, sustain);
    TZoOrbilite box;
    // No row stores a 7, so finding 7 afterwards proves that the field was left alone.
    box.PollRate = box.HoldTime = box.ClearTime = 7;
    box.ConnectedInst.DisplayUpdate = 7;
    // The return value has to match the field: true exactly when the row expects a stored number,
    // including 0.
    QCOMPARE(StorePollRateText(box, text), pollRate >= 0);
    QCOMPARE(StoreDisplayUpdateText(box, text), displayUpdate >= 0);
    QCOMPARE(StoreSustainText(box, text), sustain >= 0);
    QCOMPARE(int(box.PollRate), pollRate >= 0 ? pollRate : 7);
    QCOMPARE(int(box.ConnectedInst.DisplayUpdate), displayUpdate >= 0 ? displayUpdate : 7);
    QCOMPARE(int(box.HoldTime), sustain >= 0 ? sustain : 7);
}

void TestAdvancedEdits::sustainSetsHoldAndClear() {
    TZoOrbilite box;
    // HoldTime already equals the value typed, and only ClearTime differs. ClearTime must be
    // written even when the hold time does not change.
    box.HoldTime = 5;
    box.ClearTime = 7;
    QVERIFY(StoreSustainText(box, QStringLiteral(" 5")));
    QCOMPARE(box.HoldTime, quint16(5));
    QCOMPARE(box.ClearTime, quint16(5));
}

void TestAdvancedEdits::startValuesAreValidOnceIdentified() {
    TZoOrbilite box;
    box.Reset(false);
    ApplyStartValues(box);
    QCOMPARE(box.Suffix, QStringLiteral("abc"));
    QCOMPARE(box.PollRate, quint16(10));
    QCOMPARE(box.PollAux, quint16(1));
    QCOMPARE(box.ConnectedInst.DisplayUpdate, quint8(15));
    QCOMPARE(box.HoldTime, quint16(0));
    QCOMPARE(box.ClearTime, quint16(0));
    // The start values leave the type and the serial open, so the box is not valid until both are
    // filled in below, with no other field touched.
    QVERIFY(!AdvancedValuesValid(box));
    box.InstType = TypeOrbilite;
    box.Serial = QStringLiteral("0042");
    QVERIFY(AdvancedValuesValid(box));
}

// The texts the edits show must store back the values the box starts with.
void TestAdvancedEdits::editTexts() {
    // These texts are padded to the width of the edit masks, and those for a selection are not.
    // Both must give the same numbers, because the Store functions ignore the blanks.
    QCOMPARE(AdvancedDesignTexts(),
             (TAdvancedEditTexts{"V", "    ", "abc", "  10", " 15", "   0"}));
    QCOMPARE(AdvancedSelectionTexts(QStringLiteral("0042")),
             (TAdvancedEditTexts{"V", "0042", "abc", "10", "15", "0"}));
    // A reset empties the serial but brings back the prefix and the suffix of the start.
    QCOMPARE(IdentityResetTexts(), (TIdentityEditTexts{"V", "", "abc"}));
    QCOMPARE(PrefixTextOf(TypeOrbilite), QStringLiteral("V"));
    // A type other than Orbilite has no prefix text, so it cannot be mistaken for a "V" box.
    QCOMPARE(PrefixTextOf(TypeT), QString());

    // The serial is left out of this round trip, so the empty one passed for the selection makes
    // no difference.
    for (const TAdvancedEditTexts& texts : {AdvancedDesignTexts(), AdvancedSelectionTexts({})}) {
        TZoOrbilite stored;
        StoreTypeText(stored, texts.Prefix);
        StoreSuffixText(stored, texts.Suffix);
        QVERIFY(StorePollRateText(stored, texts.PollRate));
        QVERIFY(StoreDisplayUpdateText(stored, texts.DisplayUpdate));
        QVERIFY(StoreSustainText(stored, texts.Sustain));
        TZoOrbilite started;
        ApplyStartValues(started);
        // The type is compared with the constant and not with the started box, since the start
        // values do not identify the instrument.
        QCOMPARE(stored.InstType, quint8(TypeOrbilite));
        QCOMPARE(stored.Suffix, started.Suffix);
        QCOMPARE(stored.PollRate, started.PollRate);
        QCOMPARE(stored.ConnectedInst.DisplayUpdate, started.ConnectedInst.DisplayUpdate);
        QCOMPARE(stored.HoldTime, started.HoldTime);
        QCOMPARE(stored.ClearTime, started.ClearTime);
    }
}

QTEST_GUILESS_MAIN(TestAdvancedEdits)
#include "test_advancededits.moc"
