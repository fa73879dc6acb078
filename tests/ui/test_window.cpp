/*
 * Opens the main window over a simulated port and checks it from outside, by widget name: places,
 * bands, password gate, accessible names and heading weight. Each test builds its own
 * TWindowFixture, so none relies on what another left behind. A slot ending in _data fills the
 * table that Qt Test runs its namesake over, once per row, and QFETCH reads the row by column
 * name. The two gate tests share AddPasswordForms and FixturePassword, so a coded and a hashed
 * password must pass the same steps. Expected pixels are plain numbers, so a change of the
 * window's design has to be repeated here.
 */
#include "layout.h"
#include "windowfixture.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// How many pixels of the label's picture are dark: the ink its text leaves.
int DarkPixels(QWidget* label) {
    // grab() renders the widget itself, not the screen, so it also works on a label that was never
    // shown.
    const QImage picture = label->grab().toImage();
    int dark = 0;
    // A pixel counts as one when its grey is below 128, so pale edges of smoothed letters are left
    // out. The limit is absolute: two labels compare fairly only in the same colours.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 128;
    return dark;
}
} // namespace

// Start-up, geometry and the password gate.
class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void startsAtDesignPlacesWithBandsCovered();
    void controlsCarryTheirDesignGeometry_data();
    void controlsCarryTheirDesignGeometry();
    void advancedBandOpensAndClosesBy115Pixels();
    void passwordGateFollowsEachKeystroke_data();
    void passwordGateFollowsEachKeystroke();
    void enterInPasswordBoxClicksAdvancedSetup_data();
    void enterInPasswordBoxClicksAdvancedSetup();
    void unusablePasswordSettingDisablesAdvancedSetup();
    void everyControlHasAnAccessibleName();
    void headingsShowHeavierThanRegularText_data();
    void headingsShowHeavierThanRegularText();
};

void TestWindow::startsAtDesignPlacesWithBandsCovered() {
    TWindowFixture f;
    TMainForm& w = f.W();
    auto* advancedPanel = FindControl<TPanel>(w, "AdvancedPanel");
    auto* triggerPanel = FindControl<TPanel>(w, "TriggerPanel");
    auto* advCoverPanel = FindControl<TPanel>(w, "AdvCoverPanel");
    auto* triggerCoverPanel = FindControl<TPanel>(w, "TriggerCoverPanel");
    QCOMPARE(w.windowTitle(), QStringLiteral("Lanterno 1.1.2"));
    // The window carries the project's icon itself, for shells that read the window's own.
    QCOMPARE(w.windowIcon().availableSizes().size(), 8);
    // The height with the advanced band closed; opening the band adds 115 and gives 464.
    QCOMPARE(w.size(), QSize(476, 349));
    QCOMPARE(w.minimumSize(), w.maximumSize()); // not resizable
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(advancedPanel->isHidden());
    QCOMPARE(FindControl<TPanel>(w, "PollStringPanel")->y(), 105);
    QCOMPARE(triggerPanel->y(), 186);
    // isVisible() is false for a child of a hidden panel, even if the child itself was never
    // hidden. The advanced cover lies in the closed band, so for it the parent's isHidden() has to
    // count instead.
    for (QWidget* cover : {static_cast<QWidget*>(advCoverPanel),
                           static_cast<QWidget*>(FindControl<TPanel>(w, "PollCoverPanel")),
                           static_cast<QWidget*>(triggerCoverPanel)})
        QVERIFY(cover->isVisible() || cover->parentWidget()->isHidden());
    QVERIFY(!FindControl<TBitBtn>(w, "AdvancedBitBtn")->isEnabled());
    QVERIFY(FindControl<THelpPanel>(w, "HelpPanel")->isHidden());
    QVERIFY(FindControl<TBusyIndicator>(w, "IndicPanel")->isHidden());
    // The simulated port exists already, but no port is chosen until an entry of the list is
    // selected.
    QVERIFY(f.ChosenPort().isEmpty());
    // Start-up defaults in Box match the edits' design texts.
    QCOMPARE(w.Box->Suffix, QStringLiteral("abc"));
    QCOMPARE(w.Box->PollRate, quint16(10));
    QCOMPARE(w.Box->PollAux, quint16(1));
    QCOMPARE(w.Box->ConnectedInst.DisplayUpdate, quint8(15));
    // The masked edit's text keeps its blanks: 10 stands right-aligned in four places, as two
    // blanks and two digits.
    QCOMPARE(FindControl<TMaskedEdit>(w, "PollRateME")->text(), QStringLiteral("  10"));
    QCOMPARE(FindControl<TMaskedEdit>(w, "SustainME")->text(), QStringLiteral("   0"));
    // Covers lie above everything of their band; the advanced band's Close stays above its cover.
    const QObjectList& advanced = advancedPanel->children();
    // Qt draws siblings in the order of children(), later ones on top, so a higher index means
    // lying above.
    QVERIFY(advanced.indexOf(FindControl<TBitBtn>(w, "AdvCloseBitBtn")) >
            advanced.indexOf(advCoverPanel));
    const QObjectList& trigger = triggerPanel->children();
    QCOMPARE(trigger.last(), static_cast<QObject*>(triggerCoverPanel));
}

void TestWindow::controlsCarryTheirDesignGeometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Each row gives the object name, then x, y, width and height relative to the control's
    // parent, not to the window.
    QTest::newRow("find button") << "FindBitBtn" << QRect(8, 10, 132, 33);
    QTest::newRow("ports list") << "PortsLB" << QRect(154, 10, 168, 86);
    QTest::newRow("password") << "AdvPassEdit" << QRect(339, 71, 128, 21);
    QTest::newRow("indicator") << "IndicPanel" << QRect(29, 52, 90, 22);
    QTest::newRow("serial") << "SerialME" << QRect(103, 9, 36, 20);
    QTest::newRow("sustain") << "SustainME" << QRect(110, 85, 35, 21);
    QTest::newRow("type list") << "InstTypeCB" << QRect(9, 28, 51, 21);
    QTest::newRow("storage") << "StorageRB" << QRect(249, 30, 134, 17);
    QTest::newRow("alert edit") << "AlertEdit" << QRect(288, 40, 54, 23);
    // The group starts left of and above its parent's corner, so the parent clips that edge: at
    // most 240 by 74 pixels can show.
    QTest::newRow("channel group") << "ChannelRG" << QRect(-2, -12, 242, 86);
    QTest::newRow("trigger save") << "TrigSaveBitBtn" << QRect(386, 126, 82, 29);
}

void TestWindow::controlsCarryTheirDesignGeometry() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    TWindowFixture f;
    // Looked up as a plain QWidget, so one test serves controls of different classes. A misspelt
    // name gives null and stops at the check below, before it is used.
    QWidget* control = f.Form->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), place);
}

void TestWindow::advancedBandOpensAndClosesBy115Pixels() {
    TWindowFixture f;
    TMainForm& w = f.W();
    auto* advancedBitBtn = FindControl<TBitBtn>(w, "AdvancedBitBtn");
    auto* advancedPanel = FindControl<TPanel>(w, "AdvancedPanel");
    auto* pollStringPanel = FindControl<TPanel>(w, "PollStringPanel");
    auto* triggerPanel = FindControl<TPanel>(w, "TriggerPanel");
    // No wait is needed before the click: the fixture's coded password is checked at once. click()
    // does nothing on a disabled button, so a gate still shut would show in the height below.
    FindControl<QLineEdit>(w, "AdvPassEdit")->setText(TWindowFixture::Password);
    advancedBitBtn->click();
    QCOMPARE(w.height(), 464);
    QVERIFY(advancedPanel->isVisible());
    // The band takes y 105 to 218 and leaves one pixel free. The panels below move by 115: 105
    // becomes 220 and 186 becomes 301.
    QCOMPARE(advancedPanel->geometry(), QRect(0, 105, 476, 114));
    QCOMPARE(pollStringPanel->y(), 220);
    QCOMPARE(triggerPanel->y(), 301);
    QVERIFY(!advancedBitBtn->isEnabled()); // in use, whatever the box holds

    // Close works under the cover (no port chosen) and the gate opens again at once.
    QVERIFY(FindControl<TPanel>(w, "AdvCoverPanel")->isVisible());
    QTest::mouseClick(FindControl<TBitBtn>(w, "AdvCloseBitBtn"), Qt::LeftButton);
    QCOMPARE(w.height(), 349);
    QVERIFY(advancedPanel->isHidden());
    QCOMPARE(pollStringPanel->y(), 105);
    QCOMPARE(triggerPanel->y(), 186);
    QVERIFY(advancedBitBtn->isEnabled());
}

namespace {
// The fixture's password, coded as older installations keep it or as a salted hash, whose
// check runs away from the window's thread and answers later.
void AddPasswordForms() {
    QTest::addColumn<bool>("hashed");
    QTest::newRow("coded") << false;
    QTest::newRow("hashed") << true;
}

TAdvancedPassword FixturePassword(bool hashed) {
    if (!hashed)
        return TAdvancedPassword::FromCode(QStringLiteral("0001020304"));
    // Declared before the settings, so it is destroyed after them and the ini file is closed
    // before its directory goes. The returned password has to work without the file.
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("lanterno.ini")), QSettings::IniFormat);
    TAdvancedPassword::Store(settings, TWindowFixture::Password, 1000);
    return TAdvancedPassword::FromSettings(settings);
}
} // namespace

void TestWindow::passwordGateFollowsEachKeystroke_data() {
    AddPasswordForms();
}

void TestWindow::passwordGateFollowsEachKeystroke() {
    QFETCH(bool, hashed);
    // The first argument keeps the simulated box; it is spelled out only to reach the password
    // behind it.
    TWindowFixture f(true, FixturePassword(hashed));
    TMainForm& w = f.W();
    auto* advPassEdit = FindControl<QLineEdit>(w, "AdvPassEdit");
    auto* advancedBitBtn = FindControl<TBitBtn>(w, "AdvancedBitBtn");
    advPassEdit->setFocus();
    const QString password = TWindowFixture::Password;
    // The gate is checked before each key: the first pass sees an empty box, the last one "defg".
    // The full password is looked at only after the loop.
    for (int i = 0; i < password.size(); ++i) {
        QTest::qWait(5); // lets a check that runs meanwhile answer
        QVERIFY2(!advancedBitBtn->isEnabled(), qPrintable(QString::number(i)));
        QTest::keyClick(advPassEdit, password.at(i).toLatin1());
    }
    // Polls, because the answer for a hashed password comes later from outside the window's
    // thread.
    QTRY_VERIFY(advancedBitBtn->isEnabled());
    QTest::keyClick(advPassEdit, 'x');
    QVERIFY(!advancedBitBtn->isEnabled()); // at once: the text is no longer the right one
    QTest::keyClick(advPassEdit, Qt::Key_Backspace);
    QTRY_VERIFY(advancedBitBtn->isEnabled());
    QCOMPARE(advPassEdit->echoMode(), QLineEdit::Password);
    // Asked of the edit's own style with the edit passed along, since a style may answer
    // differently for each widget.
    QCOMPARE(advPassEdit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                             advPassEdit),
             int('*'));
    // Case matters.
    advPassEdit->setText(password.toUpper());
    QVERIFY(!advancedBitBtn->isEnabled());
    // A late answer must not open the gate either. The check above may run before a hashed
    // password's answer is there, so the button is looked at again after a pause.
    QTest::qWait(50);
    QVERIFY(!advancedBitBtn->isEnabled());
}

void TestWindow::enterInPasswordBoxClicksAdvancedSetup_data() {
    AddPasswordForms();
}

// Enter straight after the last key opens the band, also when the check answers later.
void TestWindow::enterInPasswordBoxClicksAdvancedSetup() {
    QFETCH(bool, hashed);
    TWindowFixture f(true, FixturePassword(hashed));
    TMainForm& w = f.W();
    auto* advPassEdit = FindControl<QLineEdit>(w, "AdvPassEdit");
    auto* advancedPanel = FindControl<TPanel>(w, "AdvancedPanel");
    // Keyboard focus needs an active window, so the test waits for that before it sets the focus.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    advPassEdit->setFocus();
    QVERIFY(FindControl<TBitBtn>(w, "AdvancedBitBtn")->isDefault());
    QTest::keyClick(advPassEdit,
                    Qt::Key_Return); // wrong password: nothing
    QVERIFY(advancedPanel->isHidden());
    QTest::keyClicks(advPassEdit, TWindowFixture::Password);
    // Sent without a pause: with a hashed password the button may still be disabled here, and the
    // window has to act on this Enter once the answer arrives.
    QTest::keyClick(advPassEdit, Qt::Key_Return);
    QTRY_VERIFY(advancedPanel->isVisible());
    QCOMPARE(w.height(), 464);
}

// Without a usable password the button and the box are hidden, not just disabled, and the label
// says so. The rest of the window must go on working, hence the look at the find button.
void TestWindow::unusablePasswordSettingDisablesAdvancedSetup() {
    TWindowFixture f(true, TAdvancedPassword::FromCode(QStringLiteral("12a4")));
    TMainForm& w = f.W();
    QVERIFY(FindControl<TBitBtn>(w, "AdvancedBitBtn")->isHidden());
    QVERIFY(FindControl<QLineEdit>(w, "AdvPassEdit")->isHidden());
    QCOMPARE(FindControl<QLabel>(w, "AdvPassLabel")->text(),
             QStringLiteral("Advanced setup disabled"));
    QCOMPARE(w.height(), 349);
    QVERIFY(FindControl<TBitBtn>(w, "FindBitBtn")->isEnabled());
}

void TestWindow::everyControlHasAnAccessibleName() {
    TWindowFixture f;
    // The search goes through all levels and includes controls in hidden bands.
    const QList<QWidget*> controls = f.Form->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        const bool interactive =
            qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
            qobject_cast<QComboBox*>(control) || qobject_cast<QListWidget*>(control);
        // Names starting with qt_ belong to helper widgets that Qt creates inside its own
        // controls.
        if (interactive && !control->objectName().startsWith(QLatin1String("qt_")))
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }
    // The description is the hint, with a word on a value not read from this Orbilite.
    QCOMPARE(FindControl<TMaskedEdit>(*f.Form, "SustainME")->toolTip(),
             QStringLiteral("Alarm condition must hold this long before changes (default "
                            "(immediate) = 0)"));
    // Nothing has been read from a box in this test, so the note must follow the hint.
    QCOMPARE(FindControl<TMaskedEdit>(*f.Form, "SustainME")->accessibleDescription(),
             FindControl<TMaskedEdit>(*f.Form, "SustainME")->toolTip() +
                 " (not read from this Orbilite)");
}

void TestWindow::headingsShowHeavierThanRegularText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("instrument") << "InstLabel" << QPoint(9, 9);
    QTest::newRow("readings") << "ReadingsLabel" << QPoint(118, 9);
    QTest::newRow("channel") << "ChannelLabel" << QPoint(10, 73);
}

// With the fonts the window installs, a bold heading leaves clearly more ink than the same
// text in the regular face, from its own place.
void TestWindow::headingsShowHeavierThanRegularText() {
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    TWindowFixture f;
    auto* heading = f.Form->findChild<QLabel*>(name);
    QVERIFY(heading);
    QCOMPARE(heading->pos(), place);
    // Made after the fixture, as the window installs the fonts that WindowFont() relies on.
    QLabel regular(heading->text());
    regular.setFont(Layout::WindowFont());
    // The same colours on both labels, because DarkPixels compares with a fixed grey.
    regular.setPalette(heading->palette());
    regular.adjustSize();
    const int bold = DarkPixels(heading);
    const int plain = DarkPixels(&regular);
    // At least 1.4 times the ink, in whole numbers: with 100 dark pixels in the regular text, 140
    // pass and 139 fail. The message gives both counts.
    QVERIFY2(bold * 10 >= plain * 14, qPrintable(QStringLiteral("%1 / %2").arg(bold).arg(plain)));
}

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestWindow)
#include "test_window.moc"
