/*
 * Checks a live main window from the outside: each test builds a TWindowFixture, acts on its
 * window and reads the widgets, found by object name. Device operations are lambdas given to
 * RunDeviceHandler, which runs them before it returns, so checks inside a lambda see the busy
 * state and checks after the call see the restored one. Messages are collected in the fixture's
 * Sink and compared there. Each data row gets a fixture of its own, so no window state passes from
 * one row or test to the next.
 */
#include "ZoOrbilite.h"
#include "messages.h"
#include "operationbox.h"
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
    void closingWhileBusyWaitsForTheEnd_data();
    void closingWhileBusyWaitsForTheEnd();
    void focusWaitsWhereTypingChangesNothing();
};

namespace {
// The order is fixed: Read before Save, for the advanced, poll and trigger bands in turn. Expected
// lists are compared position by position, so a change here has to be made in them too.
QList<bool> ReadSaveStates(const TMainForm& w) {
    return {FindControl<TBitBtn>(w, "AdvReadBitBtn")->isEnabled(),
            FindControl<TBitBtn>(w, "AdvSaveBitBtn")->isEnabled(),
            FindControl<TBitBtn>(w, "PollReadBitBtn")->isEnabled(),
            FindControl<TBitBtn>(w, "PollSaveBitBtn")->isEnabled(),
            FindControl<TBitBtn>(w, "TrigReadBitBtn")->isEnabled(),
            FindControl<TBitBtn>(w, "TrigSaveBitBtn")->isEnabled()};
}

// The advanced band shows the serial, as after a selection: Save writes only what it shows.
void ShowSerial(const TMainForm& w, const QString& serial) {
    FindControl<TMaskedEdit>(w, "SerialME")->setText(serial);
}

// A box state in which every predicate holds.
void FillValidBox(TZoOrbilite& box) {
    // The alarm channel is 1, so channel 1 is the one enabled and named, and the amber level lies
    // below the red one (10 < 20).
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

    // Nothing was read from a box here, so the advanced Save stays disabled whatever the
    // values (test_advancedband covers it with values read and typed).
    using L = QList<bool>;
    QTest::newRow("all valid, disabled")
        << false << "1234"
        << "!T004210170" << quint8(15) << L{false, false, false, false, false, false};
    QTest::newRow("all valid") << true << "1234"
                               << "!T004210170" << quint8(15)
                               << L{true, false, true, true, true, true};
    // An empty serial takes away the poll and trigger buttons, Read as well as Save. Only the
    // advanced Read stays, as it does in each row with the flag set.
    QTest::newRow("no identity") << true << ""
                                 << "!T004210170" << quint8(15)
                                 << L{true, false, false, false, false, false};
    QTest::newRow("letter in serial")
        << true << "12a4"
        << "!T004210170" << quint8(15) << L{true, false, false, false, false, false};
    QTest::newRow("display update 0")
        << true << "1234"
        << "!T004210170" << quint8(0) << L{true, false, true, true, true, true};
    // Only the letter after the exclamation mark differs from the valid string. The poll Read
    // stays usable, while the poll Save and both trigger buttons go.
    QTest::newRow("poll string type V")
        << true << "1234"
        << "!V004210170" << quint8(15) << L{true, false, true, false, false, false};
}

void TestControlStates::readSaveButtonsFollowBox() {
    QFETCH(bool, enabled);
    QFETCH(QString, serial);
    QFETCH(QString, pollString);
    QFETCH(quint8, displayUpdate);
    QFETCH(QList<bool>, states);
    TWindowFixture f;
    TMainForm& w = f.W();
    ShowSerial(w, serial);
    FillValidBox(*w.Box);
    // These assignments come after FillValidBox, which sets the serial and the poll string itself
    // and would overwrite the row's values. EnableReadSave follows them, so that it works on the
    // row's values.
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
    // The flags name the bands whose edits are out of use during the operation. The relation is
    // not symmetric: a trigger operation also takes the poll band, while a poll operation leaves
    // the trigger band alone.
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
    ShowSerial(w, QStringLiteral("1234"));
    FillValidBox(*w.Box);
    const bool ran = w.RunDeviceHandler(
        TMainForm::TBand(band), FindControl<TBitBtn>(w, "PollReadBitBtn"), {},
        [&](TOperationBox&) -> TMainForm::TOutcome {
            const QList<bool> none{false, false, false, false, false, false};
            // On failure QCOMPARE and QVERIFY leave the enclosing function with a plain return,
            // which would not compile in a lambda that returns a TOutcome. Each group of checks
            // therefore sits in a void lambda called at once. A failure ends only that inner
            // lambda: the operation goes on to its normal return, and QtTest has recorded the
            // failure.
            [&] { QCOMPARE(ReadSaveStates(w), none); }();
            [&] {
                QVERIFY(!findBitBtn->isEnabled());
                QVERIFY(!FindControl<TPortsListBox>(w, "PortsLB")->isEnabled());
                QVERIFY(!indicPanel->isHidden());
                QCOMPARE(advancedPanel->EditHandlersAttached(), !advancedOff);
                QCOMPARE(serialME->isEnabled(), !advancedOff);
                // The display update edit belongs to both groups; it keeps its handler.
                QVERIFY(advancedPanel->DisplayUpdateHandlerAttached());
                // Each row sets advancedOff or pollOff, so the edit is disabled in all three
                // although its handler stays attached. In the trigger row, !false && !true gives
                // false.
                QCOMPARE(FindControl<TMaskedEdit>(w, "DisplayUpdateME")->isEnabled(),
                         !advancedOff && !pollOff);
                QCOMPARE(pollStringPanel->EditHandlersAttached(), !pollOff);
                QCOMPARE(triggerPanel->EditHandlersAttached(), !triggerOff);
                QCOMPARE(channelPanel->isEnabled(), !triggerOff);
            }();
            // The second member is false for a failure and true for a success, as
            // closingWhileBusyWaitsForTheEnd uses it. A doubled ampersand is how Qt label text
            // writes a literal one, so the sink is expected to hold a single &.
            return {QStringLiteral("Done && dusted."), false};
        });
    QVERIFY(ran);
    // The same list as in the "all valid" row: the buttons come back according to the values, not
    // simply all enabled, so the advanced Save stays off.
    QCOMPARE(ReadSaveStates(w), QList<bool>({true, false, true, true, true, true}));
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
    w.RunDeviceHandler(
        TMainForm::TBand::Poll, FindControl<TBitBtn>(w, "PollReadBitBtn"), {},
        [&](TOperationBox&) -> TMainForm::TOutcome {
            // A change handler of another band asks for the buttons while this one waits.
            w.EnableReadSave(true);
            [&] {
                QVERIFY(!trigReadBitBtn->isEnabled() &&
                        !FindControl<TBitBtn>(w, "AdvReadBitBtn")->isEnabled());
            }();
            [&] {
                // A second operation is refused, not queued: the call returns false, and
                // secondRan, checked after the outer operation has ended, shows that it was not
                // run later either.
                QVERIFY(!w.RunDeviceHandler(TMainForm::TBand::Trigger, trigReadBitBtn, {},
                                            [&](TOperationBox&) -> TMainForm::TOutcome {
                                                secondRan = true;
                                                return {};
                                            }));
            }();
            // A Find that ran to its end here would have hidden the indicator and enabled
            // FindBitBtn again, so the checks below show that the request was ignored.
            emit FindControl<TFindPanel>(w, "FindPanel")->FindRequested();
            [&] {
                QVERIFY(FindControl<TBusyIndicator>(w, "IndicPanel")->isVisible() &&
                        !FindControl<TBitBtn>(w, "FindBitBtn")->isEnabled());
            }();
            return {};
        });
    QVERIFY(!secondRan);
    QVERIFY(f.Sink.Messages.isEmpty());
    QVERIFY(trigReadBitBtn->isEnabled());
}

void TestControlStates::portErrorBecomesTheMessage() {
    TWindowFixture f;
    TMainForm& w = f.W();
    // The exception leaves the operation but not RunDeviceHandler, which turns it into a fixed
    // text without the exception's own "held". The Find button shows that the window is restored
    // on this path as well.
    w.RunDeviceHandler(
        TMainForm::TBand::Advanced, FindControl<TBitBtn>(w, "AdvReadBitBtn"), {},
        [](TOperationBox&) -> TMainForm::TOutcome { throw EAlreadyOpen(QStringLiteral("held")); });
    QCOMPARE(f.Sink.Messages,
             QStringList{
                 QStringLiteral("Port is already open. Make sure no other program is using it.")});
    QVERIFY(FindControl<TBitBtn>(w, "FindBitBtn")->isEnabled());
}

void TestControlStates::reportMessageShowsWhatTheBoxShows_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    // An empty text gives no message at all, not a blank one.
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("text") << "Error getting alarm scripts."
                          << QStringList{"Error getting alarm scripts."};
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
    // EnableFind(false) shows the indicator and EnableFind(true) hides it; Step counts only while
    // it is shown. The steps are called by hand, so the test need not wait for the timer. Each one
    // moves the slider by 15, so three give 45.
    w.EnableFind(false);
    for (int i = 0; i < 3; ++i)
        indicator->Step();
    QCOMPARE(offset(), 45);
    QCOMPARE(indicator->StepCount(), 3);
    w.EnableFind(true);
    // Hidden again: this step is not counted, and hiding has not reset the count.
    indicator->Step();
    QCOMPARE(indicator->StepCount(), 3);
    w.EnableFind(false);
    QList<int> sweep;
    for (int i = 0; i < 10; ++i) {
        indicator->Step();
        sweep << offset();
    }
    // The sweep goes on from 45 instead of starting over at 0. It turns at 75 and at 0, so a full
    // round takes 2 * 75 / 15 = 10 steps, and the tenth brings the slider back to 45.
    QCOMPARE(sweep, QList<int>({60, 75, 60, 45, 30, 15, 0, 15, 30, 45}));
    QCOMPARE(indicTimer->interval(), 100);
    QVERIFY(indicTimer->isActive());
}

// Closing during an operation: the window says that it will close, closes when the
// operation has ended, and shows a failure first, so that a Save that did not reach the box
// is not hidden; a success needs no box.
void TestControlStates::closingWhileBusyWaitsForTheEnd_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("shown");
    QTest::newRow("failure") << Msg::PollNotSaved << true;
    QTest::newRow("success") << Msg::AdvancedSaved << false;
}

void TestControlStates::closingWhileBusyWaitsForTheEnd() {
    QFETCH(QString, message);
    QFETCH(bool, shown);
    TWindowFixture f;
    TMainForm& w = f.W();
    const QString caption = w.windowTitle();
    QString captionWhileWaiting;
    w.RunDeviceHandler(TMainForm::TBand::Poll, FindControl<TBitBtn>(w, "PollSaveBitBtn"), {},
                       [&](TOperationBox&) -> TMainForm::TOutcome {
                           w.close();
                           [&] { QVERIFY(w.isVisible()); }();
                           captionWhileWaiting = w.windowTitle();
                           return {message, !shown};
                       });
    QVERIFY2(captionWhileWaiting.startsWith(caption) &&
                 captionWhileWaiting.contains(QStringLiteral("closes when")),
             qPrintable(captionWhileWaiting));
    // The window may close only after RunDeviceHandler has returned; QTRY_VERIFY processes events
    // and repeats the check until it holds or its time runs out.
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(f.Sink.Messages, shown ? QStringList{DisplayedMessage(message)} : QStringList());
    QVERIFY(!w.Box->Port->IsOpen());
}

// A Read clicked with the mouse disables its button: the focus must not pass to the next
// control still enabled, an edit of another band, where a key typed during the wait would
// change its text.
void TestControlStates::focusWaitsWhereTypingChangesNothing() {
    TWindowFixture f;
    TMainForm& w = f.W();
    w.activateWindow();
    // QApplication::focusWidget gives null while no window of the program is active, so both focus
    // checks depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    f.FindAndSelect();
    auto* read = FindControl<TBitBtn>(w, "PollReadBitBtn");
    QVERIFY(read->isEnabled());
    read->setFocus();
    QWidget* focusDuringRead = nullptr;
    w.RunDeviceHandler(TMainForm::TBand::Poll, read, {},
                       [&](TOperationBox&) -> TMainForm::TOutcome {
                           focusDuringRead = QApplication::focusWidget();
                           return {};
                       });
    // Null is ruled out first, since the next line reads objectName through the pointer. The focus
    // has to rest on some widget that is not a line edit, and return to the button afterwards.
    QVERIFY(focusDuringRead);
    QVERIFY2(!qobject_cast<QLineEdit*>(focusDuringRead), qPrintable(focusDuringRead->objectName()));
    QCOMPARE(QApplication::focusWidget(), read);
}

QTEST_MAIN(TestControlStates)
#include "test_controlstates.moc"
