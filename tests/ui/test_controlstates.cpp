#include "ZoOrbilite.h"
#include "porterrors.h"
#include "windowfixture.h"

#include <QtTest>

// Which Read and Save buttons may be used, the device-handler bracket with the window-wide
// busy rule, the messages and the busy indicator.
class TestControlStates : public QObject {
    Q_OBJECT
private slots:
    void readSaveButtonsFollowBox_data();
    void readSaveButtonsFollowBox();
    void deviceHandlerDisablesDetachesAndRestores_data();
    void deviceHandlerDisablesDetachesAndRestores();
    void nothingStartsOrReenablesWhileBusy();
    void portErrorBecomesTheMessage();
    void reportMessageShowsWhatTheBoxShows_data();
    void reportMessageShowsWhatTheBoxShows();
    void indicatorSweepsAndKeepsItsStep();
    void closingWhileBusyWaitsForTheEnd();
};

namespace {
QList<bool> ReadSaveStates(const TMainForm& w) {
    return {FindControl<TBitBtn>(w, "AdvReadBitBtn")->isEnabled(),
            FindControl<TBitBtn>(w, "AdvSaveBitBtn")->isEnabled(),
            FindControl<TBitBtn>(w, "PollReadBitBtn")->isEnabled(),
            FindControl<TBitBtn>(w, "PollSaveBitBtn")->isEnabled(),
            FindControl<TBitBtn>(w, "TrigReadBitBtn")->isEnabled(),
            FindControl<TBitBtn>(w, "TrigSaveBitBtn")->isEnabled()};
}

// A box state in which every predicate holds.
void FillValidBox(TZoOrbilite& box) {
    box.Serial = QStringLiteral("1234");
    box.PollString = QStringLiteral("!T004210170");
    box.AlarmChannel = 1;
    box.Channel(1).Enabled = true;
    box.Channel(1).Name = QStringLiteral("PM10");
    box.AmberLevel = 10;
    box.RedLevel = 20;
}
} // namespace

void TestControlStates::readSaveButtonsFollowBox_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("pollString");
    QTest::addColumn<quint8>("displayUpdate");
    QTest::addColumn<QList<bool>>("states"); // advR advS pollR pollS trigR trigS

    using L = QList<bool>;
    QTest::newRow("all valid, disabled")
        << false << "1234"
        << "!T004210170" << quint8(15) << L{false, false, false, false, false, false};
    QTest::newRow("all valid") << true << "1234"
                               << "!T004210170" << quint8(15)
                               << L{true, true, true, true, true, true};
    QTest::newRow("no identity") << true << ""
                                 << "!T004210170" << quint8(15)
                                 << L{true, false, false, false, false, false};
    QTest::newRow("letter in serial")
        << true << "12a4"
        << "!T004210170" << quint8(15) << L{true, false, false, false, false, false};
    QTest::newRow("display update 0")
        << true << "1234"
        << "!T004210170" << quint8(0) << L{true, false, true, true, true, true};
    QTest::newRow("poll string type V")
        << true << "1234"
        << "!V004210170" << quint8(15) << L{true, true, true, false, false, false};
}

void TestControlStates::readSaveButtonsFollowBox() {
    QFETCH(bool, enabled);
    QFETCH(QString, serial);
    QFETCH(QString, pollString);
    QFETCH(quint8, displayUpdate);
    QFETCH(QList<bool>, states);
    TWindowFixture f;
    TMainForm& w = f.W();
    FillValidBox(*w.Box);
    w.Box->Serial = serial;
    w.Box->PollString = pollString;
    w.Box->ConnectedInst.DisplayUpdate = displayUpdate;
    w.EnableReadSave(enabled);
    QCOMPARE(ReadSaveStates(w), states);
}

void TestControlStates::deviceHandlerDisablesDetachesAndRestores_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<bool>("advancedOff");
    QTest::addColumn<bool>("pollOff");
    QTest::addColumn<bool>("triggerOff");
    QTest::newRow("advanced") << int(TMainForm::TBand::Advanced) << true << false << false;
    QTest::newRow("instrument") << int(TMainForm::TBand::Poll) << false << true << false;
    QTest::newRow("trigger") << int(TMainForm::TBand::Trigger) << false << true << true;
}

void TestControlStates::deviceHandlerDisablesDetachesAndRestores() {
    QFETCH(int, band);
    QFETCH(bool, advancedOff);
    QFETCH(bool, pollOff);
    QFETCH(bool, triggerOff);
    TWindowFixture f;
    TMainForm& w = f.W();
    auto* findBitBtn = FindControl<TBitBtn>(w, "FindBitBtn");
    auto* indicPanel = FindControl<TBusyIndicator>(w, "IndicPanel");
    auto* advancedPanel = FindControl<TAdvancedPanel>(w, "AdvancedPanel");
    auto* serialME = FindControl<TMaskedEdit>(w, "SerialME");
    auto* pollStringPanel = FindControl<TInstrumentPanel>(w, "PollStringPanel");
    auto* triggerPanel = FindControl<TTriggerPanel>(w, "TriggerPanel");
    auto* channelPanel = FindControl<TPanel>(w, "ChannelPanel");
    FillValidBox(*w.Box);
    const bool ran =
        w.RunDeviceHandler(TMainForm::TBand(band), FindControl<TBitBtn>(w, "PollReadBitBtn"), [&] {
            const QList<bool> none{false, false, false, false, false, false};
            [&] { QCOMPARE(ReadSaveStates(w), none); }();
            [&] {
                QVERIFY(!findBitBtn->isEnabled());
                QVERIFY(!FindControl<TPortsListBox>(w, "PortsLB")->isEnabled());
                QVERIFY(!indicPanel->isHidden());
                QCOMPARE(advancedPanel->EditHandlersAttached(), !advancedOff);
                QCOMPARE(serialME->isEnabled(), !advancedOff);
                // The display update edit belongs to both groups; it keeps its handler.
                QVERIFY(advancedPanel->DisplayUpdateHandlerAttached());
                QCOMPARE(FindControl<TMaskedEdit>(w, "DisplayUpdateME")->isEnabled(),
                         !advancedOff && !pollOff);
                QCOMPARE(pollStringPanel->EditHandlersAttached(), !pollOff);
                QCOMPARE(triggerPanel->EditHandlersAttached(), !triggerOff);
                QCOMPARE(channelPanel->isEnabled(), !triggerOff);
            }();
            return QStringLiteral("Done && dusted.");
        });
    QVERIFY(ran);
    QCOMPARE(ReadSaveStates(w), QList<bool>({true, true, true, true, true, true}));
    QVERIFY(findBitBtn->isEnabled());
    QVERIFY(indicPanel->isHidden());
    QVERIFY(advancedPanel->EditHandlersAttached() && pollStringPanel->EditHandlersAttached() &&
            triggerPanel->EditHandlersAttached());
    QVERIFY(serialME->isEnabled() && FindControl<QComboBox>(w, "InstTypeCB")->isEnabled() &&
            channelPanel->isEnabled());
    QCOMPARE(f.Sink.Messages, QStringList{QStringLiteral("Done & dusted.")});
    QVERIFY(!w.IsBusy());
}

void TestControlStates::nothingStartsOrReenablesWhileBusy() {
    TWindowFixture f;
    TMainForm& w = f.W();
    auto* trigReadBitBtn = FindControl<TBitBtn>(w, "TrigReadBitBtn");
    FillValidBox(*w.Box);
    bool secondRan = false;
    w.RunDeviceHandler(TMainForm::TBand::Poll, FindControl<TBitBtn>(w, "PollReadBitBtn"), [&] {
        // A change handler of another band asks for the buttons while this one waits.
        w.EnableReadSave(true);
        [&] {
            QVERIFY(!trigReadBitBtn->isEnabled() &&
                    !FindControl<TBitBtn>(w, "AdvReadBitBtn")->isEnabled());
        }();
        [&] {
            QVERIFY(!w.RunDeviceHandler(TMainForm::TBand::Trigger, trigReadBitBtn, [&] {
                secondRan = true;
                return QString();
            }));
        }();
        emit FindControl<TFindPanel>(w, "FindPanel")->FindRequested();
        [&] {
            QVERIFY(FindControl<TBusyIndicator>(w, "IndicPanel")->isVisible() &&
                    !FindControl<TBitBtn>(w, "FindBitBtn")->isEnabled());
        }();
        return QString();
    });
    QVERIFY(!secondRan);
    QVERIFY(f.Sink.Messages.isEmpty());
    QVERIFY(trigReadBitBtn->isEnabled());
}

void TestControlStates::portErrorBecomesTheMessage() {
    TWindowFixture f;
    TMainForm& w = f.W();
    w.RunDeviceHandler(TMainForm::TBand::Advanced, FindControl<TBitBtn>(w, "AdvReadBitBtn"),
                       []() -> QString { throw EAlreadyOpen(QStringLiteral("held")); });
    QCOMPARE(f.Sink.Messages,
             QStringList{
                 QStringLiteral("Port is already open. Make sure no other program is using it.")});
    QVERIFY(FindControl<TBitBtn>(w, "FindBitBtn")->isEnabled());
}

void TestControlStates::reportMessageShowsWhatTheBoxShows_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("scripts not read") << "Error getting alarm scripts." << QStringList();
    QTest::newRow("scales not read") << "Error getting scales and offsets." << QStringList();
    QTest::newRow("no full stop") << "Error getting alarm scripts"
                                  << QStringList{"Error getting alarm scripts"};
    QTest::newRow("ampersand") << "off && on" << QStringList{"off & on"};
}

void TestControlStates::reportMessageShowsWhatTheBoxShows() {
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    TWindowFixture f;
    f.W().ReportMessage(text);
    QCOMPARE(f.Sink.Messages, shown);
}

void TestControlStates::indicatorSweepsAndKeepsItsStep() {
    TWindowFixture f;
    TMainForm& w = f.W();
    auto* indicTimer = FindControl<QTimer>(w, "IndicTimer");
    const auto offset = [&] {
        return FindControl<TShape>(w, "IndicSliderShape")->x() -
               FindControl<TShape>(w, "IndicBaseShape")->x();
    };
    auto* indicator = FindControl<TBusyIndicator>(w, "IndicPanel");
    indicator->Step(); // hidden: nothing moves
    QCOMPARE(indicator->StepCount(), 0);
    w.EnableFind(false);
    for (int i = 0; i < 3; ++i)
        indicator->Step();
    QCOMPARE(offset(), 45);
    QCOMPARE(indicator->StepCount(), 3);
    w.EnableFind(true);
    indicator->Step();
    QCOMPARE(indicator->StepCount(), 3);
    w.EnableFind(false);
    QList<int> sweep;
    for (int i = 0; i < 10; ++i) {
        indicator->Step();
        sweep << offset();
    }
    QCOMPARE(sweep, QList<int>({60, 75, 60, 45, 30, 15, 0, 15, 30, 45}));
    QCOMPARE(indicTimer->interval(), 100);
    QVERIFY(indicTimer->isActive());
}

void TestControlStates::closingWhileBusyWaitsForTheEnd() {
    TWindowFixture f;
    TMainForm& w = f.W();
    w.RunDeviceHandler(TMainForm::TBand::Poll, FindControl<TBitBtn>(w, "PollReadBitBtn"), [&] {
        w.close();
        [&] { QVERIFY(w.isVisible()); }();
        return QStringLiteral("Couldn't get instrument polling details.");
    });
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(f.Sink.Messages.isEmpty()); // no box holds the closing window up
    QVERIFY(!w.Box->Port->IsOpen());
}

QTEST_MAIN(TestControlStates)
#include "test_controlstates.moc"
