/*
 * Runs the Read and Save functions of the advanced, instrument and trigger bands against a box
 * simulated in memory, with no real port involved. The fixture puts that box on COM3, makes its
 * provider the current one and fills a TZoOrbilite with a known identity and poll string. A test
 * then sets simulated state or a fault through Sim(), calls a band function on Box, and compares
 * the returned result, the fields of Box and what the simulated side now holds or has received.
 * Callbacks passed to a band function let a test look at the state midway, such as before the port
 * is opened.
 */
#include "advancedband.h"
#include "comport.h"
#include "instrumentband.h"
#include "memorylink.h"
#include "messages.h"
#include "scopedtick.h"
#include "tickwait.h"
#include "triggerband.h"
#include "writekinds.h"

#include <QTest>
#include <optional>

// Each band's Read and Save against a simulated Orbilite in memory.
class TestBands : public QObject {
    Q_OBJECT
    const TScopedTick ShortTick;

private slots:
    void init();
    void cleanup();

    void portErrors_data();
    void portErrors();

    void advancedRead();
    void advancedReadSteps_data();
    void advancedReadSteps();
    void advancedSave_data();
    void advancedSave();

    void instrumentRead_data();
    void instrumentRead();
    void instrumentChecksBeforeOpening_data();
    void instrumentChecksBeforeOpening();
    void instrumentSave_data();
    void instrumentSave();
    void instrumentSaveDisplayDefault_data();
    void instrumentSaveDisplayDefault();
    void instrumentSaveWithoutInstrument();
    void displayUpdateToSave_data();
    void displayUpdateToSave();

    void triggerReadFreshBox();
    void triggerReadShowsClearedBoxFirst();
    void triggerReadPortNotOpened();
    void triggerReadWithoutInstrument();
    void triggerSaveThenRead();
    void triggerReadWithForeignPairs();
    void triggerReadAfterCutOffSave();
    void triggerSaveRefusesBadLevels_data();
    void triggerSaveRefusesBadLevels();
    void triggerSaveShowsLevelsBeforeOpening();
    void noChannelKeepsLevels();

    void savesWriteTheirPlans_data();
    void savesWriteTheirPlans();

private:
    // Sim() is the far end of the line, while Box is the program's view of it; a check has to pick
    // the right one. It goes through the provider, so it is valid between init and cleanup.
    TSimulatedBox& Sim() { return *Provider->Box("COM3"); }
    std::unique_ptr<TMemoryPortProvider> Provider;
    std::optional<TScopedPortProvider> UseProvider;
    std::unique_ptr<TZoOrbilite> Box;
};

// The values are valid together, so a test that spoils one of them knows which check answers.
// Instrument T0042 in the poll string is the one the simulated Orbilite has on its line.
void TestBands::init() {
    Provider = std::make_unique<TMemoryPortProvider>();
    UseProvider.emplace(Provider.get());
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

// Undoes init in reverse: Box with its port goes first, then the scope that was given the
// provider's raw pointer, and the provider last, so that the pointer does not outlive its object.
void TestBands::cleanup() {
    Box.reset();
    UseProvider.reset();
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

// Box holds a valid identity, poll string and display update, so InstrumentSave passes its own
// checks and gets as far as the port. Identity stays NotReached rather than Failed because the
// port did not open for the request.
void TestBands::portErrors() {
    QFETCH(int, state);
    QFETCH(QString, message);
    Sim().PortState = TPortState(state);
    const TAdvancedResult advanced = AdvancedRead(*Box);
    QCOMPARE(advanced.Message, message);
    QVERIFY(advanced.PortFailed && !advanced.Ok && !advanced.PortOpened);
    QCOMPARE(advanced.Identity, TStep::NotReached);
    QCOMPARE(InstrumentSave(*Box, "15").Message, message);
    QCOMPARE(TriggerRead(*Box).Message, message);
    QVERIFY(!Box->Port->IsOpen());
}

void TestBands::advancedRead() {
    // The serial from init is removed so that 0042 can have come from the answer alone: V0042xyz
    // splits into the type V, the serial 0042 and the suffix xyz.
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
    QCOMPARE(result.PollRate, TStep::Done);
    QCOMPARE(result.Sustain, TStep::Done);
    QCOMPARE(Box->PollRate, quint16(30));
    QCOMPARE(Box->HoldTime, quint16(5));
    QVERIFY(!Box->Port->IsOpen());
}

// Each step tells whether it failed or was never reached; the identity's outcome is heard
// before the other reads run.
void TestBands::advancedReadSteps_data() {
    QTest::addColumn<QString>("identity");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("hangUpAfterIdentity");
    QTest::addColumn<int>("identityStep");
    QTest::addColumn<int>("otherSteps");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    const int notReached = int(TStep::NotReached);
    const int failed = int(TStep::Failed);
    const int done = int(TStep::Done);
    QTest::newRow("silent box") << "V0042xyz" << true << false << failed << notReached << ""
                                << Msg::UnableToFind;
    // Requests addressed to an identity that is not type V with four digits are refused.
    QTest::newRow("foreign identity")
        << "X12ABxyz" << false << false << done << failed << "unset : COM 3"
        << "";
    // A line that hangs up answers nothing more: the later reads fail, and the outcome is the
    // port's failure, not a read that merely came back empty.
    QTest::newRow("line gone after identity")
        << "V0042xyz" << false << true << done << failed << "V0042 : COM 3"
        << "Port not accessible. Make sure Orbilite is on and cable is plugged in.";
}

void TestBands::advancedReadSteps() {
    QFETCH(QString, identity);
    QFETCH(bool, silent);
    QFETCH(bool, hangUpAfterIdentity);
    QFETCH(int, identityStep);
    QFETCH(int, otherSteps);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    Sim().State.Identity = identity;
    Sim().Responder.Faults().Silent = silent;
    int heard = 0;
    // The callback runs between the identity request and the next reads, the one moment where
    // hanging up gives a known identity and failing reads. A QCOMPARE that fails in here leaves
    // the lambda, not the test function.
    const TAdvancedResult result = AdvancedRead(*Box, [&](const TAdvancedResult& sofar) {
        ++heard;
        QCOMPARE(int(sofar.Identity), identityStep);
        QCOMPARE(sofar.PollRate, TStep::NotReached);
        QCOMPARE(sofar.ListEntry, entry);
        if (hangUpAfterIdentity)
            Provider->HangUp("COM3");
    });
    QCOMPARE(heard, 1);
    QCOMPARE(int(result.Identity), identityStep);
    // PollRate and Sustain share one expectation, as each row has them fail or stay unreached
    // together. NotReached belongs to the silent box, whose missing identity ends the Read; Failed
    // belongs to a Read that went on.
    QCOMPARE(int(result.PollRate), otherSteps);
    QCOMPARE(int(result.Sustain), otherSteps);
    QCOMPARE(result.Message, message);
    if (silent)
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
    // With both writes refused, the hold and clear message is the one reported; the poll rate's
    // does not come through.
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
    QTest::addColumn<int>("read"); // what became of the display update: a TStep
    QTest::addColumn<QString>("message");
    const int done = int(TStep::Done);
    const int notReached = int(TStep::NotReached);
    // In !T004210170 the T picks type row 0, and the next four digits, 0042, are the instrument's
    // serial.
    QTest::newRow("KRA instant") << "!T004210170" << 0 << "0042" << int(TReadingSource::Instant)
                                 << done << "";
    // The Orbilite's instrument is T0042: O0042 gives no display update.
    QTest::newRow("KRB sample, no such instrument")
        << "!O004210178" << 1 << "0042" << int(TReadingSource::Sample) << int(TStep::Failed)
        << Msg::DisplayUpdateNotRead;
    // A lower-case o gives no type row, yet the serial is still taken. With no instrument to ask,
    // the Read is a success with its display update NotReached, unlike the row above, where the
    // update was asked for and failed.
    QTest::newRow("lower-case type: no instrument asked")
        << "!o004210178" << -1 << "0042" << int(TReadingSource::None) << notReached << "";
    QTest::newRow("empty") << "" << -1 << "" << int(TReadingSource::None) << notReached << "";
}

void TestBands::instrumentRead() {
    QFETCH(QString, stored);
    QFETCH(int, row);
    QFETCH(QString, serial);
    QFETCH(int, source);
    QFETCH(int, read);
    QFETCH(QString, message);
    Sim().State.PollString = stored;
    Sim().State.Instrument.DisplayUpdate = 40;
    // 0 on this side against 40 in the instrument tells the two outcomes apart: 40 was read, 0 was
    // left alone.
    Box->ConnectedInst.DisplayUpdate = 0;
    const TInstrumentResult result = InstrumentRead(*Box);
    QCOMPARE(result.Message, message);
    QCOMPARE(result.Ok, message.isEmpty());
    QCOMPARE(Box->PollString, stored);
    QCOMPARE(result.TypeRow, row);
    QCOMPARE(result.InstrumentSerial, serial);
    QCOMPARE(int(result.Source), source);
    QCOMPARE(int(result.DisplayUpdate), read);
    QCOMPARE(Box->ConnectedInst.DisplayUpdate, quint8(read == int(TStep::Done) ? 40 : 0));

    // The trigger commands want the poll string alone.
    Sim().Received.clear();
    // With Skip even the row for O0042 succeeds, as the read that failed there is left out. The
    // log was cleared just before, so the loop below sees the requests of this call alone.
    const TInstrumentResult skipped = InstrumentRead(*Box, TDisplayUpdateRead::Skip);
    QVERIFY(skipped.Ok);
    QCOMPARE(skipped.DisplayUpdate, TStep::NotReached);
    for (const QByteArray& request : Sim().Received)
        QVERIFY(!request.contains("#7"));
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

// Both rows fail a check, yet the display update has gone from 0 to 15 and is reported as
// defaulted: the default is applied before the identity and the poll string can stop the Save.
void TestBands::instrumentChecksBeforeOpening() {
    QFETCH(QString, serial);
    QFETCH(QString, poll);
    QFETCH(QString, message);
    Box->Serial = serial;
    Box->PollString = poll;
    Box->ConnectedInst.DisplayUpdate = 0;
    const TInstrumentResult result = InstrumentSave(*Box, "0");
    QCOMPARE(result.Message, message);
    QVERIFY(result.DisplayUpdateDefaulted);
    QCOMPARE(Box->ConnectedInst.DisplayUpdate, quint8(15));
    QCOMPARE(Provider->OpenCount(), 0);
}

// Without a display update to write (neither read nor typed) the instrument keeps its own,
// and nothing is sent to it.
void TestBands::instrumentSave_data() {
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<int>("cellAfter");
    QTest::addColumn<int>("step"); // the display update's TStep
    QTest::addColumn<int>("requests");
    QTest::newRow("typed or read") << std::optional<QString>("30") << 30 << int(TStep::Done) << 4;
    QTest::newRow("none") << std::optional<QString>() << 20 << int(TStep::NotReached) << 1;
}

void TestBands::instrumentSave() {
    QFETCH(std::optional<QString>, text);
    QFETCH(int, cellAfter);
    QFETCH(int, step);
    QFETCH(int, requests);
    Box->PollString = "!T004210178";
    // Box holds 30 and the instrument 20, so in the row without text the 20 left in place shows
    // that the held 30 was not sent.
    Box->ConnectedInst.DisplayUpdate = 30;
    Sim().State.Instrument.DisplayUpdate = 20;
    Sim().Received.clear();
    const TInstrumentResult result = InstrumentSave(*Box, text);
    QVERIFY2(result.Ok, qPrintable(result.Message));
    QVERIFY(result.Message.isEmpty());
    QVERIFY(!result.DisplayUpdateDefaulted);
    QCOMPARE(int(result.DisplayUpdate), step);
    QCOMPARE(Sim().State.PollString, QStringLiteral("!T004210178"));
    QCOMPARE(Sim().State.Instrument.DisplayUpdate, quint8(cellAfter));
    QCOMPARE(Sim().Received.size(), requests);
}

// A period nobody gave is not sent, wherever it stands among what the window or the terminal
// would otherwise show.
void TestBands::displayUpdateToSave_data() {
    QTest::addColumn<int>("origin");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<std::optional<QString>>("sent");
    using O = std::optional<QString>;
    QTest::newRow("start-up value") << int(TOrigin::Start) << "15" << O();
    QTest::newRow("read") << int(TOrigin::Read) << "20" << O("20");
    QTest::newRow("read, outside 1..250") << int(TOrigin::Read) << "0" << O();
    QTest::newRow("typed") << int(TOrigin::Typed) << "30" << O("30");
    // Typed text goes on unchanged, even three blanks: InstrumentSave is the one that turns it
    // into 15 and reports that it did.
    QTest::newRow("typed blank: defaulted by Save") << int(TOrigin::Typed) << "   " << O("   ");
}

void TestBands::displayUpdateToSave() {
    QFETCH(int, origin);
    QFETCH(QString, edit);
    QFETCH(std::optional<QString>, sent);
    QCOMPARE(DisplayUpdateToSave(TOrigin(origin), edit), sent);
}

// The display update goes back to 15 before any check when the held value is out of range
// or the typed text is no whole number.
void TestBands::instrumentSaveDisplayDefault_data() {
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("identity");
    QTest::addColumn<int>("sent");
    QTest::newRow("in range") << 30 << " 30" << true << 30;
    // 251 is one past the highest allowed period and still fits the quint8 it is cast to, so the
    // range check sees 251 itself.
    QTest::newRow("out of range") << 251 << "251" << true << 15;
    // The held 30 does not survive here: blank text alone is enough for the default, so Box goes
    // to 15 and 15 is sent.
    QTest::newRow("blank edit keeps a valid held value") << 30 << "   " << true << 15;
    QTest::newRow("blank edit, no Orbilite set") << 30 << "" << false << 0;
}

void TestBands::instrumentSaveDisplayDefault() {
    QFETCH(int, held);
    QFETCH(QString, typed);
    QFETCH(bool, identity);
    QFETCH(int, sent);
    Box->ConnectedInst.DisplayUpdate = quint8(held);
    if (!identity)
        Box->Serial.clear();
    bool heardBeforeOpening = false;
    // The callback has to come even in the row that is refused for its missing identity, which
    // lets a front end show the defaulted period there too.
    const TInstrumentResult result =
        InstrumentSave(*Box, typed, [&](const TInstrumentResult& sofar) {
            heardBeforeOpening = Provider->OpenCount() == 0 && !sofar.PortOpened;
        });
    QVERIFY(heardBeforeOpening);
    // Comparing with 30 works as the range test because the rows hold just 30 or 251; a row with
    // another valid number would need a different condition here.
    const bool defaulted = held != 30 || typed.trimmed().isEmpty();
    QCOMPARE(result.DisplayUpdateDefaulted, defaulted);
    QCOMPARE(Box->ConnectedInst.DisplayUpdate, quint8(defaulted ? 15 : held));
    QCOMPARE(result.Ok, identity);
    if (sent)
        QCOMPARE(Sim().State.Instrument.DisplayUpdate, quint8(sent));
}

void TestBands::instrumentSaveWithoutInstrument() {
    Box->PollString = "!T999910170"; // no such instrument on the Orbilite's line
    // The Save has two parts, and the first stands when the second fails: the new poll string is
    // in the Orbilite although no instrument confirmed the display update.
    const TInstrumentResult result = InstrumentSave(*Box, "15");
    QCOMPARE(result.Message, Msg::DisplayUpdateNotConfirmed);
    QCOMPARE(Sim().State.PollString, QStringLiteral("!T999910170"));
}

// A box without saved alarm settings gives channel names but no levels, so the Read ends
// successfully at ChannelsShown; -1 is the mark for no level.
void TestBands::triggerReadFreshBox() {
    const TTriggerResult result = TriggerRead(*Box);
    QVERIFY2(result.Ok, qPrintable(result.Message));
    QCOMPARE(result.Stage, TTriggerStage::ChannelsShown);
    QVERIFY(!Box->Channel(1).Name.trimmed().isEmpty());
    QCOMPARE(Box->AmberLevel, -1);
}

// The box's channels and setting are cleared once the port is open, and a front end hears of
// it before the first request, then again once the names are in.
void TestBands::triggerReadShowsClearedBoxFirst() {
    Box->AlarmChannel = 2;
    Box->AmberLevel = 100;
    Box->Channel(1).Name = "old";
    QList<TTriggerStage> stages;
    const TTriggerResult result = TriggerRead(*Box, [&](const TTriggerResult& sofar) {
        QVERIFY(sofar.PortOpened);
        stages << sofar.Stage;
        if (sofar.Stage == TTriggerStage::Nothing) {
            QCOMPARE(Sim().Received.size(), 0);
            QCOMPARE(Box->AlarmChannel, quint8(0));
            QCOMPARE(Box->AmberLevel, -1);
            QVERIFY(Box->Channel(1).Name.trimmed().isEmpty());
        } else {
            QVERIFY(!Box->Channel(1).Name.trimmed().isEmpty());
        }
    });
    QVERIFY(result.Ok);
    // The full list fixes both the order and the number of calls: two, with none for levels, as
    // this box has none saved.
    QCOMPARE(stages, (QList<TTriggerStage>{TTriggerStage::Nothing, TTriggerStage::ChannelsShown}));
}

// A port that cannot be opened leaves the box as it was: nothing is cleared.
void TestBands::triggerReadPortNotOpened() {
    Sim().PortState = TPortState::Held;
    Box->AlarmChannel = 2;
    Box->AmberLevel = 100;
    bool heard = false;
    const TTriggerResult result = TriggerRead(*Box, [&](const TTriggerResult&) { heard = true; });
    QVERIFY(result.PortFailed && !result.PortOpened && !heard);
    QCOMPARE(Box->AlarmChannel, quint8(2));
    QCOMPARE(Box->AmberLevel, 100);
}

void TestBands::triggerReadWithoutInstrument() {
    Sim().State.PollString = "!T999910170";
    Box->PollString = "!T999910170";
    const TTriggerResult result = TriggerRead(*Box);
    QCOMPARE(result.Message, Msg::NoInstrumentSettings);
    QCOMPARE(result.Stage, TTriggerStage::Nothing);
}

void TestBands::triggerSaveThenRead() {
    // The Read comes first because it fills in the channels and their scales, which turn the typed
    // levels into raw values.
    QVERIFY(TriggerRead(*Box).Ok);
    SetTriggerSetting(*Box, 2, "15", "50");
    const TTriggerResult saved = TriggerSave(*Box);
    QVERIFY2(saved.Ok, qPrintable(saved.Message));
    QCOMPARE(saved.AmberText, QStringLiteral("15"));

    // The second TZoOrbilite gets a port, serial and poll string but no levels, so 15 and 50 can
    // have come from the simulated box alone.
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
    QCOMPARE(read.Message, QString());
}

void TestBands::triggerReadWithForeignPairs() {
    QVERIFY(TriggerRead(*Box).Ok);
    SetTriggerSetting(*Box, 1, "10", "20");
    QVERIFY(TriggerSave(*Box).Ok);
    // One stored scale is changed by 1 after the Save, so the stored pairs no longer match what
    // the Save wrote. The channel is still recognised, while the levels come back as blank text
    // and -1 rather than as numbers.
    Sim().State.Scales[0] = quint16(Sim().State.Scales[0] + 1);
    const TTriggerResult read = TriggerRead(*Box);
    QVERIFY(read.Ok);
    QCOMPARE(read.Stage, TTriggerStage::ChannelChosen);
    QCOMPARE(read.Channel, 1);
    QVERIFY(read.AmberText.isEmpty());
    QCOMPARE(Box->RedLevel, -1);
}

// A fresh box whose lead is pulled after the Save's first script: the next Read shows the
// channel with blank levels, and says that the scripts are incomplete.
void TestBands::triggerReadAfterCutOffSave() {
    QVERIFY(TriggerRead(*Box).Ok);
    SetTriggerSetting(*Box, 2, "15", "50");
    Sim().Responder.Faults().HangUpAfterFrames = 4 + 1; // the pairs and script slot 1
    const TTriggerResult saved = TriggerSave(*Box);
    QVERIFY(!saved.Ok);
    // Script slot 1 arrived and starts with the channel number, 2, while slot 2 still holds the
    // text of a clear slot. This is the state the next Read has to recognise as a Save that was
    // cut off.
    QCOMPARE(Sim().State.Scripts[0].mid(0, 1), QString("2"));
    QCOMPARE(Sim().State.Scripts[1], QString("0N0M0000"));

    Sim().Responder.Faults().HangUpAfterFrames = 0;
    const TTriggerResult read = TriggerRead(*Box);
    // The Read counts as a success although it brings a message: Ok tells that the reading worked,
    // the message what it found.
    QVERIFY(read.Ok);
    QCOMPARE(read.Stage, TTriggerStage::ChannelChosen);
    QCOMPARE(read.Channel, 2);
    QVERIFY(read.AmberText.isEmpty());
    QVERIFY(!read.Quiet);
    QCOMPARE(read.Message,
             QString("The alarm scripts on this Orbilite are incomplete (slots 2-4 clear): the "
                     "lights will not switch as set; save the levels again."));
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
    // Disabled after the Read, which clears and refills the channels and so could undo an earlier
    // change.
    Box->Channel(4).Enabled = false;
    // The Read has already opened the port, so the count is compared with this value and not with
    // 0.
    const int opens = Provider->OpenCount();
    SetTriggerSetting(*Box, channel, amber, red);
    QCOMPARE(TriggerSave(*Box).Message, Msg::LevelsNotValid);
    QCOMPARE(Provider->OpenCount(), opens);
}

// Save lets a front end show the texts of the levels it saves before the port is opened.
void TestBands::triggerSaveShowsLevelsBeforeOpening() {
    QVERIFY(TriggerRead(*Box).Ok);
    SetTriggerSetting(*Box, 1, "0.05", "12.34"); // one decimal: raw 1 and 123
    const int opens = Provider->OpenCount();
    QStringList heard;
    const TTriggerResult saved = TriggerSave(*Box, [&](const TTriggerResult& sofar) {
        QCOMPARE(Provider->OpenCount(), opens);
        heard << sofar.AmberText << sofar.RedText;
    });
    QVERIFY2(saved.Ok, qPrintable(saved.Message));
    // The texts are those of the rounded raw values, not of what was typed: 0.05 is 0.5 tenths,
    // rounded to 1 and shown as 0.1, and 12.34 is 123.4 tenths, rounded to 123 and shown as 12.3.
    // Two entries also mean a single callback.
    QCOMPARE(heard, (QStringList{"0.1", "12.3"}));
}

void TestBands::noChannelKeepsLevels() {
    QVERIFY(TriggerRead(*Box).Ok);
    SetTriggerSetting(*Box, 2, "15", "50");
    const qint32 amber = Box->AmberLevel;
    // Choosing channel 0 drops the alarm channel but ignores the texts 1 and 2, so the level
    // worked out from 15 on channel 2 stays.
    SetTriggerSetting(*Box, 0, "1", "2");
    QCOMPARE(Box->AlarmChannel, quint8(0));
    QCOMPARE(Box->AmberLevel, amber);
    QCOMPARE(AlarmLevelFromText(*Box, "12.5"), 13); // no channel scale: whole units
}

// Main and the moc include need the class declaration only, so the two functions defined after
// them still belong to the run, as their slots are declared at the top.
QTEST_GUILESS_MAIN(TestBands)
#include "test_bands.moc"

// Each Save makes the writes of its band's plan, the list the caption, the tally and the
// terminal walk, and no other, in the plan's order.
void TestBands::savesWriteTheirPlans_data() {
    QTest::addColumn<QString>("band");
    QTest::addColumn<QList<TWriteStep>>("plan");
    QTest::newRow("advanced") << "advanced" << AdvancedSavePlan();
    QTest::newRow("instrument with display update") << "display" << InstrumentSavePlan(true);
    QTest::newRow("instrument without") << "instrument" << InstrumentSavePlan(false);
    QTest::newRow("trigger") << "trigger" << TriggerSavePlan();
}

void TestBands::savesWriteTheirPlans() {
    QFETCH(QString, band);
    QFETCH(QList<TWriteStep>, plan);
    // The trigger Save refuses to run without a valid channel and levels, so they are set first.
    // The Read runs before the connect, which makes the list below start with the Save.
    if (band == "trigger") {
        QVERIFY(TriggerRead(*Box).Ok);
        SetTriggerSetting(*Box, 2, "15", "50");
    }
    QList<TWriteStep> confirmed;
    // The lambda refers to the local list, so it counts on WriteEnded arriving during the Save
    // call below. Unconfirmed writes are left out and would show up as a gap against the plan.
    connect(Box.get(), &TZoOrbilite::WriteEnded, this,
            [&](TDeviceWrite write, int number, bool ok) {
                if (ok)
                    confirmed.append({write, number});
            });
    TBandResult result;
    if (band == "advanced")
        result = AdvancedSave(*Box);
    else if (band == "trigger")
        result = TriggerSave(*Box);
    else
        result =
            InstrumentSave(*Box, band == "display" ? std::optional<QString>("15") : std::nullopt);
    QVERIFY2(result.Ok, qPrintable(result.Message));
    QCOMPARE(WriteStepNames(confirmed), WriteStepNames(plan));
}
