#include "advancedband.h"
#include "comport.h"
#include "instrumentband.h"
#include "memorylink.h"
#include "messages.h"
#include "scopedtick.h"
#include "tickwait.h"
#include "triggerband.h"

#include <QTest>

// Each band's Read and Save against a simulated Orbilite in memory.
class TestBands : public QObject {
    Q_OBJECT
    const TScopedTick ShortTick{2};

private slots:
    void init();
    void cleanup();

    void portErrors_data();
    void portErrors();

    void advancedRead();
    void advancedReadFindsNoOrbilite();
    void advancedSave_data();
    void advancedSave();

    void instrumentRead_data();
    void instrumentRead();
    void instrumentChecksBeforeOpening_data();
    void instrumentChecksBeforeOpening();
    void instrumentSave();
    void instrumentSaveWithoutInstrument();

    void triggerReadFreshBox();
    void triggerReadWithoutInstrument();
    void triggerSaveThenRead();
    void triggerReadWithForeignPairs();
    void triggerSaveRefusesBadLevels_data();
    void triggerSaveRefusesBadLevels();

private:
    TSimulatedBox& Sim() { return *Provider->Box("COM3"); }
    std::unique_ptr<TMemoryPortProvider> Provider;
    std::unique_ptr<TZoOrbilite> Box;
};

void TestBands::init() {
    Provider = std::make_unique<TMemoryPortProvider>();
    Provider->Add("COM3");
    Box = std::make_unique<TZoOrbilite>();
    Box->Reset(false);
    Box->Port->SetPortName("COM3");
    Box->Serial = "1234";
    Box->Suffix = "abc";
    Box->PollRate = 10;
    Box->PollAux = 1;
    Box->ConnectedInst.DisplayUpdate = 15;
    Box->PollString = "!T004210170";
}

void TestBands::cleanup() {
    Box.reset();
    Provider.reset();
}

void TestBands::portErrors_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << int(TPortState::Missing)
                             << "Port not accessible. Make sure Orbilite is on and cable is "
                                "plugged in.";
    QTest::newRow("held") << int(TPortState::Held)
                          << "Port is already open. Make sure no other program is using it.";
}

void TestBands::portErrors() {
    QFETCH(int, state);
    QFETCH(QString, message);
    Sim().PortState = TPortState(state);
    const TAdvancedResult advanced = AdvancedRead(*Box);
    QCOMPARE(advanced.Message, message);
    QVERIFY(advanced.PortFailed && !advanced.Ok);
    QCOMPARE(InstrumentSave(*Box).Message, message);
    QCOMPARE(TriggerRead(*Box).Message, message);
    QVERIFY(!Box->Port->IsOpen());
}

void TestBands::advancedRead() {
    Box->Serial.clear();
    Sim().State.Identity = "V0042xyz";
    Sim().State.PollRate = 30;
    Sim().State.HoldTime = 5;
    Sim().State.ClearTime = 7;
    const TAdvancedResult result = AdvancedRead(*Box);
    QVERIFY(result.Ok);
    QCOMPARE(result.ListEntry, QStringLiteral("V0042 : COM 3"));
    QCOMPARE(Box->Serial, QStringLiteral("0042"));
    QCOMPARE(Box->Suffix, QStringLiteral("xyz"));
    QVERIFY(result.PollRateDone && result.SustainDone);
    QCOMPARE(Box->PollRate, quint16(30));
    QCOMPARE(Box->HoldTime, quint16(5));
    QVERIFY(!Box->Port->IsOpen());
}

void TestBands::advancedReadFindsNoOrbilite() {
    Sim().Responder.Faults().Silent = true;
    const TAdvancedResult result = AdvancedRead(*Box);
    QCOMPARE(result.Message, Msg::UnableToFind);
    QCOMPARE(Box->Serial, QStringLiteral("1234"));
    QVERIFY(!Box->Port->IsOpen());
}

void TestBands::advancedSave_data() {
    QTest::addColumn<int>("pollAux");
    QTest::addColumn<int>("clearTime");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("message");
    QTest::newRow("all confirmed") << 1 << 0 << "abc" << false << Msg::AdvancedSaved;
    QTest::newRow("invalid values") << 1 << 0 << "ab" << false << Msg::ValuesNotSet;
    QTest::newRow("identity unconfirmed") << 1 << 0 << "abc" << true << Msg::UnableToFind;
    // Values the box refuses to send stand in for writes the Orbilite did not confirm.
    QTest::newRow("poll rate refused") << 10000 << 0 << "abc" << false << Msg::PollRateNotSaved;
    QTest::newRow("hold/clear refused") << 1 << 10000 << "abc" << false << Msg::HoldClearNotSaved;
    QTest::newRow("both refused") << 10000 << 10000 << "abc" << false << Msg::HoldClearNotSaved;
}

void TestBands::advancedSave() {
    QFETCH(int, pollAux);
    QFETCH(int, clearTime);
    QFETCH(QString, suffix);
    QFETCH(bool, silent);
    QFETCH(QString, message);
    Box->Serial = "0777";
    Box->Suffix = suffix;
    Box->PollAux = quint16(pollAux);
    Box->HoldTime = 30;
    Box->ClearTime = quint16(clearTime);
    Sim().Responder.Faults().Silent = silent;
    const TAdvancedResult result = AdvancedSave(*Box);
    QCOMPARE(result.Message, message);
    QCOMPARE(result.Ok, message == Msg::AdvancedSaved);
    if (message == Msg::ValuesNotSet)
        QCOMPARE(Provider->OpenCount(), 0);
    if (message == Msg::AdvancedSaved) {
        QCOMPARE(Sim().State.Identity, QStringLiteral("V0777abc"));
        QCOMPARE(result.ListEntry, QStringLiteral("V0777 : COM 3"));
        QCOMPARE(Sim().State.HoldTime, quint16(30));
    }
    QVERIFY(!Box->Port->IsOpen());
}

void TestBands::instrumentRead_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("source");
    QTest::newRow("KRA instant") << "!T004210170" << 0 << "0042" << int(TReadingSource::Instant);
    QTest::newRow("KRB sample") << "!O004210178" << 1 << "0042" << int(TReadingSource::Sample);
    QTest::newRow("lower-case type") << "!o004210178" << -1 << "0042" << int(TReadingSource::None);
    QTest::newRow("empty") << "" << -1 << "" << int(TReadingSource::None);
}

void TestBands::instrumentRead() {
    QFETCH(QString, stored);
    QFETCH(int, row);
    QFETCH(QString, serial);
    QFETCH(int, source);
    Sim().State.PollString = stored;
    const TInstrumentResult result = InstrumentRead(*Box);
    QVERIFY2(result.Ok, qPrintable(result.Message));
    QCOMPARE(Box->PollString, stored);
    QCOMPARE(result.TypeRow, row);
    QCOMPARE(result.InstrumentSerial, serial);
    QCOMPARE(int(result.Source), source);
}

void TestBands::instrumentChecksBeforeOpening_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("poll");
    QTest::addColumn<QString>("message");
    QTest::newRow("no identity") << ""
                                 << "!T004210170" << Msg::NoOrbilite;
    QTest::newRow("poll string not valid") << "1234"
                                           << "!V004210170" << Msg::PollNotValid;
}

void TestBands::instrumentChecksBeforeOpening() {
    QFETCH(QString, serial);
    QFETCH(QString, poll);
    QFETCH(QString, message);
    Box->Serial = serial;
    Box->PollString = poll;
    Box->ConnectedInst.DisplayUpdate = 0;
    const TInstrumentResult result = InstrumentSave(*Box);
    QCOMPARE(result.Message, message);
    QVERIFY(result.DisplayUpdateDefaulted);
    QCOMPARE(Box->ConnectedInst.DisplayUpdate, quint8(15));
    QCOMPARE(Provider->OpenCount(), 0);
}

void TestBands::instrumentSave() {
    Box->PollString = "!T004210178";
    Box->ConnectedInst.DisplayUpdate = 30;
    const TInstrumentResult result = InstrumentSave(*Box);
    QVERIFY2(result.Ok, qPrintable(result.Message));
    QVERIFY(result.Message.isEmpty());
    QCOMPARE(Sim().State.PollString, QStringLiteral("!T004210178"));
    QCOMPARE(Sim().State.Instrument.DisplayUpdate, quint8(30));
}

void TestBands::instrumentSaveWithoutInstrument() {
    Box->PollString = "!T999910170"; // no such instrument on the Orbilite's line
    const TInstrumentResult result = InstrumentSave(*Box);
    QCOMPARE(result.Message, Msg::DisplayUpdateNotConfirmed);
    QCOMPARE(Sim().State.PollString, QStringLiteral("!T999910170"));
}

void TestBands::triggerReadFreshBox() {
    const TTriggerResult result = TriggerRead(*Box);
    QVERIFY2(result.Ok, qPrintable(result.Message));
    QCOMPARE(result.Stage, TTriggerStage::ChannelsShown);
    QVERIFY(!Box->Channel(1).Name.trimmed().isEmpty());
    QCOMPARE(Box->AmberLevel, -1);
}

void TestBands::triggerReadWithoutInstrument() {
    Sim().State.PollString = "!T999910170";
    Box->PollString = "!T999910170";
    const TTriggerResult result = TriggerRead(*Box);
    QCOMPARE(result.Message, Msg::NoInstrumentSettings);
    QCOMPARE(result.Stage, TTriggerStage::Nothing);
}

void TestBands::triggerSaveThenRead() {
    QVERIFY(TriggerRead(*Box).Ok);
    SetTriggerSetting(*Box, 2, "15", "50");
    const TTriggerResult saved = TriggerSave(*Box);
    QVERIFY2(saved.Ok, qPrintable(saved.Message));
    QCOMPARE(saved.AmberText, QStringLiteral("15"));

    TZoOrbilite fresh;
    fresh.Port->SetPortName("COM3");
    fresh.Serial = "1234";
    fresh.PollString = Box->PollString;
    const TTriggerResult read = TriggerRead(fresh);
    QVERIFY2(read.Ok, qPrintable(read.Message));
    QCOMPARE(read.Stage, TTriggerStage::LevelsShown);
    QCOMPARE(read.Channel, 2);
    QCOMPARE(read.AmberText, QStringLiteral("15"));
    QCOMPARE(read.RedText, QStringLiteral("50"));
}

void TestBands::triggerReadWithForeignPairs() {
    QVERIFY(TriggerRead(*Box).Ok);
    SetTriggerSetting(*Box, 1, "10", "20");
    QVERIFY(TriggerSave(*Box).Ok);
    Sim().State.Scales[0] = quint16(Sim().State.Scales[0] + 1);
    const TTriggerResult read = TriggerRead(*Box);
    QVERIFY(read.Ok);
    QCOMPARE(read.Stage, TTriggerStage::ChannelChosen);
    QCOMPARE(read.Channel, 1);
    QVERIFY(read.AmberText.isEmpty());
    QCOMPARE(Box->RedLevel, -1);
}

void TestBands::triggerSaveRefusesBadLevels_data() {
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("amber");
    QTest::addColumn<QString>("red");
    QTest::newRow("red below amber") << 1 << "20"
                                     << "10";
    QTest::newRow("empty amber") << 1 << ""
                                 << "10";
    QTest::newRow("disabled channel") << 4 << "1"
                                      << "2";
    QTest::newRow("no channel") << 0 << "1"
                                << "2";
}

void TestBands::triggerSaveRefusesBadLevels() {
    QFETCH(int, channel);
    QFETCH(QString, amber);
    QFETCH(QString, red);
    QVERIFY(TriggerRead(*Box).Ok);
    Box->Channel(4).Enabled = false;
    const int opens = Provider->OpenCount();
    SetTriggerSetting(*Box, channel, amber, red);
    QCOMPARE(TriggerSave(*Box).Message, Msg::LevelsNotValid);
    QCOMPARE(Provider->OpenCount(), opens);
}

QTEST_GUILESS_MAIN(TestBands)
#include "test_bands.moc"
