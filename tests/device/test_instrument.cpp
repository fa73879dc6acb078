/*
 * Checks how TZoOrbilite reads an instrument's flags, channel descriptions and display period, and
 * how it writes that period. A test sets the simulated instrument on one side and the box's own
 * copy on the other, makes the read or write, then compares the fields and the requests that went
 * out. ReadInstFlags comes before ReadChannelInfo, because the Alternate flags decide which blocks
 * the second one asks for; one test sets those flags by hand instead. Failure tests first fill the
 * channels with marker values, so that a field changed too early shows.
 */
#include "scopedtick.h"
#include "simorbilite.h"

#include <QTest>
#include <memory>

// Instrument flags, channel descriptions and the display update, through the simulated
// Orbilite to its instrument.
class TestInstrument : public QObject {
    Q_OBJECT
    const TScopedTick ShortTick;

private slots:
    // Qt Test calls this before every data row, so rows share no state. The TSimOrbilite
    // constructor clears the frames of opening the port, and Sent() starts out empty.
    void init() { Sim = std::make_unique<TSimOrbilite>(); }
    // Ends the old simulation before init builds the next. Otherwise the assignment there would
    // construct the new one, with its port provider installed, while the old one was still alive.
    void cleanup() { Sim.reset(); }

    void flags_data();
    void flags();
    void flagsUnansweredChangeNothing();
    void defaultChannels();
    void blockOrder_data();
    void blockOrder();
    void wrongBlockLengthChangesNothing_data();
    void wrongBlockLengthChangesNothing();
    void numberTexts_data();
    void numberTexts();
    void unitsCorrection_data();
    void unitsCorrection();
    void maskDecimals_data();
    void maskDecimals();
    void displayUpdate_data();
    void displayUpdate();
    void readDisplayUpdate_data();
    void readDisplayUpdate();

private:
    // Marks every channel with values no read can produce.
    void MarkChannels();
    // Stops at the flags if they cannot be read: the descriptions would otherwise be fetched
    // according to stale Alternate values.
    bool ReadAll() { return Sim->Box.ReadInstFlags() && Sim->Box.ReadChannelInfo(); }
    std::unique_ptr<TSimOrbilite> Sim;
};

// Leaves Alternate and Enabled alone, so it can be called between ReadInstFlags and
// ReadChannelInfo without changing which blocks are read.
void TestInstrument::MarkChannels() {
    for (int k = 1; k <= 8; ++k) {
        TChannel& channel = Sim->Box.Channel(k);
        channel.Name = channel.Units = channel.Format = "old";
        channel.ScaleFactor = channel.OffsetValue = 42.0f;
        channel.Decimals = 9;
    }
}

// Bit k - 1 stands for channel k: 0x05 is channels 1 and 3, 0x80 is channel 8. Alternate counts
// for channels 1 to 4 only, so 0xF0 reads back as 0x00, while Enabled uses all eight bits.
void TestInstrument::flags_data() {
    QTest::addColumn<int>("alternateBits"); // of the simulated channels 1 to 8
    QTest::addColumn<int>("enabledBits");
    QTest::addColumn<int>("alternate"); // expected, channels 1 to 8
    QTest::addColumn<int>("enabled");
    QTest::newRow("05 0F") << 0x05 << 0x0F << 0x05 << 0x0F;
    QTest::newRow("high alternate bits ignored") << 0xF0 << 0xFF << 0x00 << 0xFF;
    QTest::newRow("channel 8 only") << 0x0A << 0x80 << 0x0A << 0x80;
}

void TestInstrument::flags() {
    QFETCH(int, alternateBits);
    QFETCH(int, enabledBits);
    QFETCH(int, alternate);
    QFETCH(int, enabled);
    for (int k = 1; k <= 8; ++k) {
        Sim->SimChannel(k).Alternate = (alternateBits >> (k - 1)) & 1;
        Sim->SimChannel(k).Enabled = (enabledBits >> (k - 1)) & 1;
        // Starts the box's flag at the opposite value, so a read that skipped a channel is
        // noticed. In row "05 0F" channel 6 starts true and has to be cleared.
        Sim->Box.Channel(k).Alternate = !Sim->SimChannel(k).Alternate;
    }
    QVERIFY(Sim->Box.ReadInstFlags());
    // One request brings both sets of flags.
    QCOMPARE(Sim->Sent(), QStringList{"F"});
    for (int k = 1; k <= 8; ++k) {
        QCOMPARE(Sim->Box.Channel(k).Alternate, bool((alternate >> (k - 1)) & 1));
        QCOMPARE(Sim->Box.Channel(k).Enabled, bool((enabled >> (k - 1)) & 1));
    }
}

// With no answer the read gives up after five attempts and returns false. Flags that were set stay
// set, and one that was clear stays clear.
void TestInstrument::flagsUnansweredChangeNothing() {
    Sim->Box.PollString = "!T009910170"; // the Orbilite polls another instrument
    Sim->Box.Channel(1).Alternate = true;
    Sim->Box.Channel(2).Enabled = true;
    QVERIFY(!Sim->Box.ReadInstFlags());
    QCOMPARE(Sim->Sent().size(), 5);
    QVERIFY(Sim->Box.Channel(1).Alternate);
    QVERIFY(Sim->Box.Channel(2).Enabled);
    QVERIFY(!Sim->Box.Channel(1).Enabled);
}

// Texts keep the blanks that fill their fields, 16 characters for a name and 8 for units. Channel
// 3 is alternate and so shows mg/m^3 with factor 0.001, where channel 4 shows ug/m^3.
void TestInstrument::defaultChannels() {
    QVERIFY(ReadAll());
    const TZoOrbilite& box = Sim->Box;
    QCOMPARE(box.Channel(1).Name, QString("PM10").leftJustified(16));
    QCOMPARE(box.Channel(1).Decimals, quint8(1));
    QCOMPARE(box.Channel(2).Decimals, quint8(2));
    QCOMPARE(box.Channel(2).OffsetValue, 12.5f);
    QVERIFY(box.Channel(3).Alternate);
    QCOMPARE(box.Channel(3).Units, QString("mg/m^3  "));
    QCOMPARE(box.Channel(3).ScaleFactor, 0.001f);
    QCOMPARE(box.Channel(4).Units, QString("ug/m^3  "));
    QCOMPARE(box.Channel(5).Units, QString("Celsius "));
    for (int k = 1; k <= 8; ++k)
        QCOMPARE(box.Channel(k).Enabled, k <= 4);
}

// Blocks 02C0, 0300 and 04C0 come first and 0200 last. Between them 0240 and 0480 are read if one
// of channels 1 to 4 is alternate, 01C0 and 0440 if one of them is not. Mixed flags such as 0x5
// need both pairs, eight blocks instead of six.
void TestInstrument::blockOrder_data() {
    QTest::addColumn<int>("alternate"); // bits of channels 1 to 4
    QTest::addColumn<QStringList>("blocks");
    QTest::newRow("none alternate")
        << 0x0 << QStringList{"02C0", "0300", "04C0", "01C0", "0440", "0200"};
    QTest::newRow("all alternate")
        << 0xF << QStringList{"02C0", "0300", "04C0", "0240", "0480", "0200"};
    QTest::newRow("mixed") << 0x5 << QStringList{"02C0", "0300", "04C0", "0240",
                                                 "0480", "01C0", "0440", "0200"};
}

void TestInstrument::blockOrder() {
    QFETCH(int, alternate);
    QFETCH(QStringList, blocks);
    // Standard and alternate descriptions that tell apart where each field came from.
    for (int k = 1; k <= 8; ++k) {
        TSimChannel& channel = Sim->SimChannel(k);
        channel.Alternate = (alternate >> (k - 1)) & 1;
        channel.Name = QString("Channel %1").arg(k);
        channel.Format = "#0.0";
        channel.Units = QString("std%1").arg(k);
        channel.ScaleFactor = QString::number(k);
        channel.AltFormat = "#0.00";
        channel.AltUnits = QString("alt%1").arg(k);
        channel.AltScaleFactor = QString::number(k * 10);
        channel.OffsetValue = QString("-%1.25").arg(k);
    }
    QVERIFY(Sim->Box.ReadInstFlags());
    // Drops the flags request, so that the comparison below sees the block requests alone.
    Sim->Sim.Received.clear();
    QVERIFY(Sim->Box.ReadChannelInfo());

    QStringList expected;
    for (const QString& block : blocks)
        expected << "a" + block;
    QCOMPARE(Sim->Sent(), expected);
    for (int k = 1; k <= 8; ++k) {
        const TChannel& channel = Sim->Box.Channel(k);
        const bool fromAlternate = k <= 4 && ((alternate >> (k - 1)) & 1);
        // Channels 5 to 8 have no alternate choice of their own: they take the standard scales if
        // block 0440 was read, else those from 0480. Channel 6 gets 6 with flags 0x5, but 60 with
        // 0xF, where 0440 is never requested.
        const bool scaleFromAlternate = k <= 4 ? fromAlternate : alternate == 0xF;
        QCOMPARE(channel.Name, QString("Channel %1").arg(k).leftJustified(16));
        QCOMPARE(channel.Units, QString(fromAlternate ? "alt%1" : "std%1").arg(k).leftJustified(8));
        // Follows from the mask that was taken: "#0.00" gives 2 decimals, "#0.0" gives 1.
        QCOMPARE(channel.Decimals, quint8(fromAlternate ? 2 : 1));
        QCOMPARE(channel.ScaleFactor, float(scaleFromAlternate ? k * 10 : k));
        QCOMPARE(channel.OffsetValue, -(k + 0.25f));
    }
}

// The flags are chosen so that the bad block is really requested: 0480 needs an alternate channel
// among 1 to 4, here channel 2 with 0x2.
void TestInstrument::wrongBlockLengthChangesNothing_data() {
    QTest::addColumn<int>("alternate");
    QTest::addColumn<QString>("badBlock");
    QTest::newRow("offsets") << 0x0 << "04C0";
    QTest::newRow("names of channels 5 to 8") << 0x0 << "0300";
    QTest::newRow("alternate scales") << 0x2 << "0480";
    QTest::newRow("last block") << 0xF << "0200";
}

// No channel is touched until all blocks have arrived in the right length. The row "last block"
// shows it best: five good blocks came before the bad one, and still nothing is stored.
void TestInstrument::wrongBlockLengthChangesNothing() {
    QFETCH(int, alternate);
    QFETCH(QString, badBlock);
    // One over-long field makes the whole block one character too long.
    const QString overLong(9, '1');
    // The field made too long has to lie in the block under test: nine characters where eight fit,
    // or a name of 17 where 16 fit.
    if (badBlock == "04C0")
        Sim->SimChannel(1).OffsetValue = overLong;
    else if (badBlock == "0300")
        Sim->SimChannel(5).Name = QString(17, 'N');
    else if (badBlock == "0480")
        Sim->SimChannel(2).AltScaleFactor = overLong;
    else
        Sim->SimChannel(8).Units = overLong;
    MarkChannels();
    // Sets the flags directly instead of reading them.
    for (int k = 1; k <= 4; ++k)
        Sim->Box.Channel(k).Alternate = (alternate >> (k - 1)) & 1;

    QVERIFY(!Sim->Box.ReadChannelInfo());
    // The bad block is tried five times, and then the read ends without asking for the blocks
    // after it.
    QCOMPARE(Sim->Sent().last(), "a" + badBlock);
    QCOMPARE(Sim->Sent().count("a" + badBlock), 5);
    for (int k = 1; k <= 8; ++k) {
        const TChannel& channel = Sim->Box.Channel(k);
        QCOMPARE(channel.Name, QString("old"));
        QCOMPARE(channel.Units, QString("old"));
        QCOMPARE(channel.Format, QString("old"));
        QCOMPARE(channel.ScaleFactor, 42.0f);
        QCOMPARE(channel.OffsetValue, 42.0f);
        QCOMPARE(channel.Decimals, quint8(9));
    }
}

// A number may have a sign, one point and blanks around it. Exponents, commas and inner blanks are
// refused, as are texts without a digit. The value column is not looked at in rows that do not
// convert.
void TestInstrument::numberTexts_data() {
    QTest::addColumn<bool>("inScale"); // the text is channel 2's scale factor, else its offset
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<float>("value");
    QTest::newRow("signed, blanks around") << false << " -12.5  " << true << -12.5f;
    QTest::newRow("plus sign") << true << "+0.01" << true << 0.01f;
    QTest::newRow("no leading digit") << true << ".5" << true << 0.5f;
    QTest::newRow("whole number") << false << "12" << true << 12.0f;
    QTest::newRow("blanks only") << false << "" << false << 0.0f;
    QTest::newRow("letters") << false << "abc" << false << 0.0f;
    QTest::newRow("comma as decimal mark") << true << "0,1" << false << 0.0f;
    QTest::newRow("exponent") << true << "1e3" << false << 0.0f;
    QTest::newRow("two points") << false << "1.2.3" << false << 0.0f;
    QTest::newRow("blank inside") << true << "1 2" << false << 0.0f;
    QTest::newRow("sign alone") << false << "-" << false << 0.0f;
    QTest::newRow("point alone") << true << "." << false << 0.0f;
}

void TestInstrument::numberTexts() {
    QFETCH(bool, inScale);
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(float, value);
    (inScale ? Sim->SimChannel(2).ScaleFactor : Sim->SimChannel(2).OffsetValue) = text;
    // Channel 2 is not alternate in the simulated instrument, so its standard ScaleFactor is the
    // one that gets converted.
    QVERIFY(Sim->Box.ReadInstFlags());
    MarkChannels();
    QCOMPARE(Sim->Box.ReadChannelInfo(), converts);

    const TChannel& channel = Sim->Box.Channel(2);
    // A text that converts needs only its value checked; the comparisons after this block describe
    // a read that failed.
    if (converts) {
        QCOMPARE(inScale ? channel.ScaleFactor : channel.OffsetValue, value);
        return;
    }
    // Channel 1 is complete, channel 2 holds what came before the failing step.
    QCOMPARE(Sim->Box.Channel(1).Decimals, quint8(1));
    // The blocks arrived whole here, so channels are filled one by one until a text fails to
    // convert. Within a channel the name and offset come before the mask, then the scale, then the
    // decimals. A bad offset therefore leaves the mask "old", while a bad scale finds the mask and
    // offset 12.5 already stored.
    QCOMPARE(channel.Name, QString("PM2.5").leftJustified(16));
    QCOMPARE(channel.Format, inScale ? QString("#0.00   ") : QString("old"));
    QCOMPARE(channel.OffsetValue, inScale ? 12.5f : 42.0f);
    QCOMPARE(channel.ScaleFactor, 42.0f);
    QCOMPARE(channel.Decimals, quint8(9));
    QCOMPARE(Sim->Box.Channel(3).Name, QString("old"));
}

// The correction is exact: it depends on upper and lower case and on the word standing at the
// start of the field. The replacement has the same length, so the width of eight is kept.
void TestInstrument::unitsCorrection_data() {
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("read");
    QTest::newRow("misspelt") << "Celcius "
                              << "Celsius ";
    QTest::newRow("small c") << "celcius "
                             << "celcius ";
    QTest::newRow("leading blank") << " Celcius"
                                   << " Celcius";
}

void TestInstrument::unitsCorrection() {
    QFETCH(QString, units);
    QFETCH(QString, read);
    Sim->SimChannel(1).Units = units;
    QVERIFY(ReadAll());
    QCOMPARE(Sim->Box.Channel(1).Units, read);
}

// Counts the zeros after the point once trailing blanks and control characters are cut off. A mask
// of another form gives 0, even "#,##0.0", so 0 can mean either no decimals or a mask that was not
// understood.
void TestInstrument::maskDecimals_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("decimals");
    QTest::newRow("two, trailing blanks") << "#0.00   " << 2;
    QTest::newRow("one") << "#0.0" << 1;
    QTest::newRow("none") << "0" << 0;
    QTest::newRow("trailing control character") << "#0.000\t" << 3;
    QTest::newRow("thousands comma") << "#,##0.0" << 0;
    QTest::newRow("leading blank") << " #0.00" << 0;
    QTest::newRow("letter") << "#0.0x" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestInstrument::maskDecimals() {
    QFETCH(QString, mask);
    QFETCH(int, decimals);
    QCOMPARE(int(MaskDecimals(mask)), decimals);
}

// The period travels as two hex digits: 15 is 0F, 250 is FA. After the A command the cell at 01A4
// is read, and it is written back with 8 only if its first byte differs. In "801A40F07" the 0F is
// the new period and the 07 the second byte just read. Periods outside 1 to 250 are refused
// without a frame.
void TestInstrument::displayUpdate_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("cellFirst");
    QTest::addColumn<QString>("pollString");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("cellAfter");
    const QString polled = "!T004210170";
    QTest::newRow("already set") << 15 << 15 << polled << QStringList{"A650F", "701A4"} << true
                                 << 15;
    QTest::newRow("rewritten, second byte kept")
        << 15 << 20 << polled << QStringList{"A650F", "701A4", "801A40F07"} << true << 15;
    QTest::newRow("largest") << 250 << 1 << polled << QStringList{"A65FA", "701A4", "801A4FA07"}
                             << true << 250;
    QTest::newRow("zero refused") << 0 << 20 << polled << QStringList{} << false << 20;
    QTest::newRow("251 refused") << 251 << 20 << polled << QStringList{} << false << 20;
    // Unlike the reads, the first command is not repeated when unanswered, and the cell is then
    // left alone.
    QTest::newRow("no answer: one attempt")
        << 15 << 20 << "!T009910170" << QStringList{"A650F"} << false << 20;
}

void TestInstrument::displayUpdate() {
    QFETCH(int, period);
    QFETCH(int, cellFirst);
    QFETCH(QString, pollString);
    QFETCH(QStringList, sent);
    QFETCH(bool, ok);
    QFETCH(int, cellAfter);
    // The write takes its period from ConnectedInst, not from an argument.
    Sim->Box.ConnectedInst.DisplayUpdate = quint8(period);
    Sim->Box.PollString = pollString;
    Sim->Sim.State.Instrument.DisplayUpdate = quint8(cellFirst);
    QCOMPARE(Sim->Box.WriteDisplayUpdate(), ok);
    QCOMPARE(Sim->Sent(), sent);
    QCOMPARE(int(Sim->Sim.State.Instrument.DisplayUpdate), cellAfter);
    // The cell is written as a whole, so its second byte survives only because it was read first.
    QCOMPARE(Sim->Sim.State.Instrument.DisplayCellSecond, quint8(7));
}

// The read asks for the cell alone, retrying while nothing arrives, and takes any first byte:
// a period outside 1..250 is shown as the instrument holds it.
void TestInstrument::readDisplayUpdate_data() {
    QTest::addColumn<int>("cellFirst");
    QTest::addColumn<QString>("pollString");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("held"); // the box's DisplayUpdate afterwards
    QTest::addColumn<int>("requests");
    QTest::newRow("20 read") << 20 << "!T004210170" << true << 20 << 1;
    QTest::newRow("zero read as it is") << 0 << "!T004210170" << true << 0 << 1;
    QTest::newRow("no answer: repeated, nothing changed")
        << 20 << "!T009910170" << false << 99 << 5;
}

void TestInstrument::readDisplayUpdate() {
    QFETCH(int, cellFirst);
    QFETCH(QString, pollString);
    QFETCH(bool, ok);
    QFETCH(int, held);
    QFETCH(int, requests);
    // A marker that differs from the periods in the table: if it is still there, the read stored
    // nothing.
    Sim->Box.ConnectedInst.DisplayUpdate = 99;
    Sim->Box.PollString = pollString;
    Sim->Sim.State.Instrument.DisplayUpdate = quint8(cellFirst);
    QCOMPARE(Sim->Box.ReadDisplayUpdate(), ok);
    QCOMPARE(int(Sim->Box.ConnectedInst.DisplayUpdate), held);
    QCOMPARE(Sim->Sim.Received.size(), requests);
    // Passed through the Orbilite V1234: "#", command 7, the cell's address, the checksum.
    QCOMPARE(Sim->Sim.Received.first(), QByteArray("!V1234#701A450\r"));
    // Reading must not write to the cell.
    QCOMPARE(Sim->Sim.State.Instrument.DisplayCellSecond, quint8(7));
}

QTEST_GUILESS_MAIN(TestInstrument)
#include "test_instrument.moc"
