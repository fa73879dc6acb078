/*
 * Drives the trigger band through its real widgets against a simulated box and checks three
 * places: what the band shows, what Box holds and which messages came up. Most tests use the whole
 * window, where a click on Read or Save runs the complete exchange before it returns, so checks
 * can follow directly. Moments inside an exchange are caught by callbacks registered before the
 * click. Tests of the band's own keys, painting and spoken names use the panel alone, without the
 * window. Each test builds its own fixture, so no setting carries over from one test or data row
 * to the next.
 */
#include "bandfixture.h"
#include "messages.h"
#include "panelfixture.h"
#include "programinfo.h"
#include "triggerband.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

// The trigger band: level edits and channel write through into Box; Read with its partial
// states; Save.
class TestTriggerBand : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data first, then runs the slot of the same name once for
    // each row it made.
    void levelEditsTakeOnlyNumberKeys_data();
    void levelEditsTakeOnlyNumberKeys();
    void levelsDecideSave_data();
    void levelsDecideSave();
    void channelChoiceRescalesTheLevels();
    void saveThenReadShowsTheSetting();
    void readStates_data();
    void readStates();
    void readShowsTheClearedBandBeforeItsRequests();
    void saveShowsTheSavedLevelsBeforeOpening();
    void saveNotConfirmed();
    void channelPanelShowsOnlyItsItems();
    void itemsAndUnitsAreNamedByWhatTheyShow();
    void tabEntersTheChannelsAtTheCheckedOne();
};

namespace {
// A box found and selected, with the simulator's instrument in the poll inputs, read once.
struct TTriggerFixture : TBandFixture {
    // The poll inputs must be filled before the click, since this Read asks the instrument they
    // name. The Read also enables the channel items, which Choose depends on.
    explicit TTriggerFixture(bool read = true) {
        SetPollInputs();
        if (read)
            FindControl<TBitBtn>(W(), "TrigReadBitBtn")->click();
    }
    // Takes the channel number, counted from 1, while buttons count from 0: Choose(2) clicks
    // Button(1). A click on a disabled button does nothing in Qt, so the items must have their
    // names from a Read first.
    void Choose(int channel) {
        FindControl<TRadioGroup>(W(), "ChannelRG")->Button(channel - 1)->click();
    }
    // setText goes past the key handling, so text that could not be typed can be set here too.
    // Amber changes first, so for a moment the new amber stands beside the old red; judge Save
    // only after both are set.
    void SetLevels(const QString& amber, const QString& red) {
        FindControl<QLineEdit>(W(), "WarningEdit")->setText(amber);
        FindControl<QLineEdit>(W(), "AlertEdit")->setText(red);
    }
    // Gives one string an item, such as "PM10" for a usable channel. A cleared item has no text
    // and is disabled, so it comes out as plain "(off)".
    QStringList Items() const {
        QStringList items;
        for (int i = 0; i < 4; ++i) {
            QRadioButton* item = FindControl<TRadioGroup>(*Form, "ChannelRG")->Button(i);
            items << item->text().trimmed() + (item->isEnabled() ? "" : "(off)");
        }
        return items;
    }
};
// The trigger band's panel alone, showing what a Read of the simulated box got, as the
// window's Read shows it: with the change handlers detached meanwhile.
struct TTriggerPanelAlone : TPanelFixture<TTriggerPanel> {
    explicit TTriggerPanelAlone(bool read = true) {
        if (!read)
            return;
        // The edits and the channel write through into Box. With their handlers attached, showing
        // the result piece by piece would write half-shown values back into it.
        Panel->EnableEdits(false);
        const TTriggerResult result = TriggerRead(Box);
        Panel->ShowChannelNames();
        Panel->ShowSetting(result);
        Panel->EnableEdits(true);
    }
    void Choose(int channel) { Control<TRadioGroup>("ChannelRG")->Button(channel - 1)->click(); }
};
} // namespace

// Each row types into an edit that is empty after the Read, so "text" is just what the key
// handling let through.
void TestTriggerBand::levelEditsTakeOnlyNumberKeys_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("digits and point") << "12.5"
                                      << "12.5";
    QTest::newRow("letter and minus") << "1a-2"
                                      << "12";
    QTest::newRow("a decimal comma is a point") << "1,2"
                                                << "1.2";
    // Both signs are let through although they make no number; the rows of levelsDecideSave show
    // that such a text gives no usable level.
    QTest::newRow("percent and apostrophe") << "5%'"
                                            << "5%'";
}

void TestTriggerBand::levelEditsTakeOnlyNumberKeys() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    TTriggerPanelAlone f;
    QWidget& w = f.Host;
    auto* warningEdit = f.Control<QLineEdit>("WarningEdit");
    w.activateWindow();
    // An edit takes the keyboard focus only in an active window, so the test waits for activation
    // before setting it.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    warningEdit->setFocus();
    QTest::keyClicks(warningEdit, typed);
    QCOMPARE(warningEdit->text(), text);
    // Backspace passes; the clipboard shortcuts do not.
    QGuiApplication::clipboard()->setText(QStringLiteral("77"));
    // "77" is all digits and would pass if typed, so an unchanged text shows that the paste itself
    // is stopped, not its characters filtered.
    QTest::keyClick(warningEdit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(warningEdit->text(), text);
    QTest::keyClick(warningEdit, Qt::Key_Backspace);
    // One character goes from the end: "12.5" becomes "12.".
    QCOMPARE(warningEdit->text(), text.chopped(1));
}

// Channels of the simulated instrument: 1 PM10 and 4 TSP with one decimal, 2 PM2.5 with two.
void TestTriggerBand::levelsDecideSave_data() {
    // Levels are whole numbers in the channel's smallest step: the value times 10 with one
    // decimal, times 100 with two. The largest is 65535, hence 6553.5 on channel 1 and 655.35 on
    // channel 2.
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("amber");
    QTest::addColumn<QString>("red");
    QTest::addColumn<int>("amberLevel");
    QTest::addColumn<int>("redLevel");
    QTest::addColumn<QString>("reason"); // in a disabled Save's tool tip; none when enabled
    const QString readFirst = "Read the trigger band first";
    QTest::newRow("largest one-decimal red") << 1 << "10"
                                             << "6553.5" << 100 << 65535 << "";
    // One step too many: 6553.6 times 10 is 65536. Box still takes the number unclipped, and the
    // disabled Save keeps it from being sent.
    QTest::newRow("one-decimal red too large")
        << 1 << "10"
        << "6553.6" << 100 << 65536 << "above the largest level PM10 takes: 6553.5 ug/m^3.";
    QTest::newRow("largest two-decimal red") << 2 << "0"
                                             << "655.35" << 0 << 65535 << "";
    QTest::newRow("two-decimal red too large")
        << 2 << "0"
        << "655.36" << 0 << 65536 << "above the largest level PM2.5 takes: 655.35 ug/m^3.";
    QTest::newRow("red below amber")
        << 1 << "20"
        << "10" << 200 << 100 << "The red level must be at least the amber level.";
    // A text that is no number counts as -1 before scaling, so Box gets -10 on a one-decimal
    // channel. Save then gives the same reason as for a band that was never read.
    QTest::newRow("empty amber") << 1 << ""
                                 << "10" << -10 << 100 << readFirst;
    QTest::newRow("percent makes no number") << 4 << "5%"
                                             << "10" << -10 << 100 << readFirst;
    // 0.05 times 10 is 0.5, which rounds up to 1, so Save stays enabled.
    QTest::newRow("amber rounds to a tenth") << 1 << "0.05"
                                             << "1" << 1 << 10 << "";
}

// No Save is clicked: the edits alone must bring the levels into Box and settle the button's
// state.
void TestTriggerBand::levelsDecideSave() {
    QFETCH(int, channel);
    QFETCH(QString, amber);
    QFETCH(QString, red);
    QFETCH(int, amberLevel);
    QFETCH(int, redLevel);
    QFETCH(QString, reason);
    TTriggerFixture f;
    f.Choose(channel);
    f.SetLevels(amber, red);
    TZoOrbilite& box = *f.W().Box;
    QCOMPARE(box.AlarmChannel, quint8(channel));
    QCOMPARE(box.AmberLevel, amberLevel);
    QCOMPARE(box.RedLevel, redLevel);
    auto* save = FindControl<TBitBtn>(f.W(), "TrigSaveBitBtn");
    QCOMPARE(save->isEnabled(), reason.isEmpty());
    // A tool tip may be broken into lines; simplified() turns each run of white space into one
    // space, so the reason is found wherever the breaks fall.
    if (!reason.isEmpty())
        QVERIFY2(save->toolTip().simplified().contains(reason), qPrintable(save->toolTip()));
}

// The levels are typed before the channel is chosen, the reverse of levelsDecideSave. The text
// stays and the number follows the channel: 12.5 is 125 on channel 1 and 1250 on channel 2.
void TestTriggerBand::channelChoiceRescalesTheLevels() {
    TTriggerFixture f;
    TMainForm& w = f.W();
    f.SetLevels(QStringLiteral("12.5"), QStringLiteral("20"));
    f.Choose(1);
    QCOMPARE(w.Box->AmberLevel, 125);
    f.Choose(2);
    QCOMPARE(w.Box->AmberLevel, 1250);
    QCOMPARE(w.Box->RedLevel, 2000);
    QCOMPARE(FindControl<QLineEdit>(w, "WarningEdit")->text(), QStringLiteral("12.5"));
    QCOMPARE(FindControl<QLabel>(w, "UnitsLabel")->text().trimmed(), QStringLiteral("ug/m^3"));
    QVERIFY(FindControl<TBitBtn>(w, "TrigSaveBitBtn")->isEnabled());
}

void TestTriggerBand::saveThenReadShowsTheSetting() {
    TTriggerFixture f;
    TMainForm& w = f.W();
    QCOMPARE(f.Items(), (QStringList{"PM10", "PM2.5", "PM1", "TSP"}));
    f.Choose(2);
    f.SetLevels(QStringLiteral("15"), QStringLiteral("50"));
    FindControl<TBitBtn>(w, "TrigSaveBitBtn")->click();
    QCOMPARE(f.Messages(), QStringList());
    // No box for a success, but the caption tells it until the next operation.
    QVERIFY2(w.windowTitle().contains(" - Saved the trigger levels at "),
             qPrintable(w.windowTitle()));
    // The next operation takes the saved note off the caption, leaving the program's name and
    // version.
    FindControl<TBitBtn>(w, "TrigReadBitBtn")->click();
    QCOMPARE(w.windowTitle(), QStringLiteral("Lanterno ") + ProgramVersion());

    TTriggerFixture again; // a fresh window on a box that already holds the setting
    again.Sim->State = f.Sim->State;
    // The fixture's own Read ran before the state was copied in, so only this second Read can
    // bring the setting to the band.
    FindControl<TBitBtn>(again.W(), "TrigReadBitBtn")->click();
    TMainForm& v = again.W();
    QCOMPARE(again.Messages(), QStringList());
    // The group counts from 0, so channel 2 is index 1; its two decimals make 15 a level of 1500.
    QCOMPARE(FindControl<TRadioGroup>(v, "ChannelRG")->ItemIndex(), 1);
    QCOMPARE(FindControl<QLineEdit>(v, "WarningEdit")->text(), QStringLiteral("15"));
    QCOMPARE(FindControl<QLineEdit>(v, "AlertEdit")->text(), QStringLiteral("50"));
    QCOMPARE(FindControl<QLabel>(v, "UnitsLabel")->text().trimmed(), QStringLiteral("ug/m^3"));
    QCOMPARE(v.Box->AmberLevel, 1500);
    QVERIFY(FindControl<TBitBtn>(v, "TrigSaveBitBtn")->isEnabled());
}

// Where each Read stops, and what it leaves on the band.
void TestTriggerBand::readStates_data() {
    // "chosen" is the group's index from 0, or -1 for none, and "levels" is amber and red joined
    // by a bar. A lone bar means both edits are empty.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("items");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("levels");
    const QString names = QStringLiteral("PM10|PM2.5|PM1|TSP");
    const QString blank = QStringLiteral("(off)|(off)|(off)|(off)");
    QTest::newRow("all read") << ""
                              << "" << names << 1 << "15|50";
    QTest::newRow("instrument not answering")
        << "instrument" << Msg::NoInstrumentSettings << blank << -1 << "|";
    QTest::newRow("silent box") << "silent" << Msg::NoInstrumentSettings << blank << -1 << "|";
    // The names come in a step of their own before the pairs and scripts, so they stay when the
    // later answers fail, but no channel is checked.
    QTest::newRow("pairs or scripts unconfirmed") << "late"
                                                  << "" << names << -1 << "|";
    // The channel is still recognised, but levels cannot be told from pairs that do not fit it, so
    // the edits stay empty.
    QTest::newRow("pairs made for other channels") << "pairs"
                                                   << "" << names << 1 << "|";
    // The port cannot be opened, and the band keeps what it showed before the click.
    QTest::newRow("port held") << "held"
                               << "Port is already open. Make sure no other program is using it."
                               << names << 1 << "15|50";
}

void TestTriggerBand::readStates() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(QString, items);
    QFETCH(int, chosen);
    QFETCH(QString, levels);
    TTriggerFixture f;
    TMainForm& w = f.W();
    auto* trigSaveBitBtn = FindControl<TBitBtn>(w, "TrigSaveBitBtn");
    auto* channelRG = FindControl<TRadioGroup>(w, "ChannelRG");
    auto* warningEdit = FindControl<QLineEdit>(w, "WarningEdit");
    // This Save gives the box a known setting, channel 2 with 15 and 50. The rows that expect 1
    // and "15|50" get them from here, whether read back or left standing.
    f.Choose(2);
    f.SetLevels(QStringLiteral("15"), QStringLiteral("50"));
    trigSaveBitBtn->click();
    QCOMPARE(f.Messages(), QStringList());
    TSimulatedBox& sim = *f.Sim;
    // The poll inputs keep the address the fixture entered, so no instrument answers to it any
    // longer.
    if (fault == "instrument")
        sim.State.Instrument.Address = QStringLiteral("T9999");
    if (fault == "silent")
        sim.Responder.Faults().Silent = true;
    // One step off in a single pair is enough for the pairs no longer to match the channel.
    if (fault == "pairs")
        sim.State.Scales[1] = quint16(sim.State.Scales[1] + 1);
    if (fault == "held")
        sim.PortState = TPortState::Held;
    const auto named = [&] { return !channelRG->Button(0)->text().trimmed().isEmpty(); };
    // Two conditions in a row are needed: the names already show before the click, so waiting for
    // them alone would be met at once, before the band is cleared.
    if (fault == "late") // the box falls silent once the cleared band has its names again
        f.When([&] { return !named(); },
               [&] { f.When(named, [&] { sim.Responder.Faults().Silent = true; }); });
    FindControl<TBitBtn>(w, "TrigReadBitBtn")->click();
    QCOMPARE(f.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(f.Items().join(u'|'), items);
    QCOMPARE(channelRG->ItemIndex(), chosen);
    QCOMPARE(warningEdit->text() + '|' + FindControl<QLineEdit>(w, "AlertEdit")->text(), levels);
    // However the Read ends, the controls it disabled must be usable again and the port closed.
    QVERIFY(warningEdit->isEnabled() && FindControl<TPanel>(w, "ChannelPanel")->isEnabled() &&
            FindControl<TBitBtn>(w, "FindBitBtn")->isEnabled());
    QVERIFY(!w.Box->Port->IsOpen());
    // In these rows both edits are empty, so there is nothing to save. The two rows left out keep
    // their levels.
    if (fault != "held" && fault != "")
        QVERIFY(!trigSaveBitBtn->isEnabled());
}

void TestTriggerBand::readShowsTheClearedBandBeforeItsRequests() {
    TTriggerFixture f;
    TMainForm& w = f.W();
    f.Choose(1);
    f.SetLevels(QStringLiteral("1"), QStringLiteral("2"));
    f.Sim->Received.clear();
    QString atFirstRequest;
    // The click returns only when the Read is over and the band filled again, so the cleared band
    // has to be noted from inside the Read.
    f.OnceSent(1, [&] {
        atFirstRequest = f.Items().join(u'|') + ' ' +
                         QString::number(FindControl<TRadioGroup>(w, "ChannelRG")->ItemIndex()) +
                         ' ' + FindControl<QLineEdit>(w, "WarningEdit")->text() +
                         FindControl<QLineEdit>(w, "AlertEdit")->text() +
                         FindControl<QLabel>(w, "UnitsLabel")->text();
    });
    FindControl<TBitBtn>(w, "TrigReadBitBtn")->click();
    // After the -1 and its space come both edits and the units label, all of them empty.
    QCOMPARE(atFirstRequest, QStringLiteral("(off)|(off)|(off)|(off) -1 "));
}

// The edits show exactly what is saved, before the port is opened.
void TestTriggerBand::saveShowsTheSavedLevelsBeforeOpening() {
    TTriggerFixture f;
    TMainForm& w = f.W();
    f.Choose(1);
    f.SetLevels(QStringLiteral("0.05"), QStringLiteral("12.34"));
    QString beforeOpening;
    // Runs while Save is waiting and notes the edits together with the port's state, where 0
    // stands for closed.
    f.DuringNextWait([&] {
        beforeOpening = FindControl<QLineEdit>(w, "WarningEdit")->text() + '|' +
                        FindControl<QLineEdit>(w, "AlertEdit")->text() + '|' +
                        QString::number(w.Box->Port->IsOpen());
    });
    FindControl<TBitBtn>(w, "TrigSaveBitBtn")->click();
    // With one decimal, 0.05 rounds up to 0.1 and 12.34 down to 12.3. Box holds the same values as
    // 1 and 123.
    QCOMPARE(beforeOpening, QStringLiteral("0.1|12.3|0"));
    QCOMPARE(f.Messages(), QStringList());
    QCOMPARE(w.Box->AmberLevel, 1);
    QCOMPARE(w.Box->RedLevel, 123);
}

void TestTriggerBand::saveNotConfirmed() {
    TTriggerFixture f;
    TMainForm& w = f.W();
    auto* trigSaveBitBtn = FindControl<TBitBtn>(w, "TrigSaveBitBtn");
    f.Choose(1);
    f.SetLevels(QStringLiteral("10"), QStringLiteral("20"));
    // Silenced only after the fixture's Read; a box silent from the start would leave no names,
    // and Save would stay disabled.
    f.Sim->Responder.Faults().Silent = true;
    trigSaveBitBtn->click();
    QCOMPARE(f.Messages(), QStringList{Msg::ScalesNotSet +
                                       "\r\n\r\nWritten: nothing.\r\nNot written: scale/offset "
                                       "pairs 1–4, script slots 1–8."});
    // A Save that fails leaves the levels in place, so it can be tried again without a new Read.
    QVERIFY(trigSaveBitBtn->isEnabled());
}

// The group's own frame and caption stay hidden: around the items the panel is the band's white.
void TestTriggerBand::channelPanelShowsOnlyItsItems() {
    TTriggerPanelAlone f(false);
    auto* channelPanel = f.Control<TPanel>("ChannelPanel");
    auto* channelRG = f.Control<TRadioGroup>("ChannelRG");
    QRegion items;
    // A button's geometry is relative to the group, while the picture below is of the panel, so
    // each rectangle is moved by the group's position.
    for (int i = 0; i < channelRG->Count(); ++i)
        items += channelRG->Button(i)->geometry().translated(channelRG->pos());
    const QImage picture = channelPanel->grab().toImage();
    const QRgb band = f.Control<TPanel>("TriggerPanel")->palette().color(QPalette::Window).rgb();
    QList<QPoint> marked;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (!items.contains(QPoint(x, y)) && picture.pixel(x, y) != band)
                marked << QPoint(x, y);
    // value(0) gives the point 0,0 for an empty list, where first() would assert; the text may be
    // built even when the check passes.
    QVERIFY2(marked.isEmpty(), qPrintable(QStringLiteral("%1 pixels, first at %2,%3")
                                              .arg(marked.size())
                                              .arg(marked.value(0).x())
                                              .arg(marked.value(0).y())));
}

// A screen reader hears the channel names the items show and the units the label shows.
void TestTriggerBand::itemsAndUnitsAreNamedByWhatTheyShow() {
    TTriggerPanelAlone f;
    // Asks Qt's accessibility interface for the name, the same text a screen reader is given,
    // instead of reading the widget's own text.
    const auto spoken = [](QWidget* control) {
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).trimmed();
    };
    f.Choose(2);
    QStringList names;
    for (int i = 0; i < 4; ++i)
        names << spoken(f.Control<TRadioGroup>("ChannelRG")->Button(i));
    QCOMPARE(names.join(u'|'), QStringLiteral("PM10|PM2.5|PM1|TSP"));
    QCOMPARE(spoken(f.Control<QLabel>("UnitsLabel")), QStringLiteral("ug/m^3"));
}

// The channel items are one tab stop: Tab and Shift+Tab enter at the checked channel (one a Read
// checked, while the band was busy), the arrow keys move between items, and the next Tab leaves.
void TestTriggerBand::tabEntersTheChannelsAtTheCheckedOne() {
    TTriggerFixture f;
    f.Choose(3);
    f.SetLevels(QStringLiteral("15"), QStringLiteral("50"));
    FindControl<TBitBtn>(f.W(), "TrigSaveBitBtn")->click();
    TTriggerFixture again; // a fresh window reads the setting: nothing was clicked in its group
    again.Sim->State = f.Sim->State;
    TMainForm& w = again.W();
    FindControl<TBitBtn>(w, "TrigReadBitBtn")->click();
    auto* channelRG = FindControl<TRadioGroup>(w, "ChannelRG");
    QCOMPARE(channelRG->ItemIndex(), 2);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Sends the key to whatever has the focus and returns where the focus went, so each check
    // below starts where the one before it ended.
    const auto tab = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        return QApplication::focusWidget();
    };
    auto* alertEdit = FindControl<QLineEdit>(w, "AlertEdit");
    auto* trigReadBitBtn = FindControl<TBitBtn>(w, "TrigReadBitBtn");
    alertEdit->setFocus();
    QCOMPARE(tab(Qt::Key_Tab), channelRG->Button(2));
    QCOMPARE(tab(Qt::Key_Tab), trigReadBitBtn);
    QCOMPARE(tab(Qt::Key_Backtab), channelRG->Button(2));
    QCOMPARE(tab(Qt::Key_Backtab), alertEdit);
    // An item chosen with the arrow keys is where Tab enters next time.
    QCOMPARE(tab(Qt::Key_Tab), channelRG->Button(2));
    // The arrow key moves the check along with the focus, from index 2 to 3, which is why the
    // later Shift+Tab enters at the last item.
    QCOMPARE(tab(Qt::Key_Down), channelRG->Button(3));
    QCOMPARE(channelRG->ItemIndex(), 3);
    QCOMPARE(tab(Qt::Key_Tab), trigReadBitBtn);
    QCOMPARE(tab(Qt::Key_Backtab), channelRG->Button(3));
    // With nothing checked, Tab enters at the first item.
    channelRG->SetItemIndex(-1);
    // The focus was left on the last channel item, so it has to go back in front of the group
    // before Tab can enter it again.
    alertEdit->setFocus();
    QCOMPARE(tab(Qt::Key_Tab), channelRG->Button(0));
    QCOMPARE(tab(Qt::Key_Tab), trigReadBitBtn);
}

// Supplies main() with a QApplication, which widgets need. The .moc include must follow because
// the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestTriggerBand)
#include "test_triggerband.moc"
