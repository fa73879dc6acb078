#include "programinfo.h"
#include "windowfixture.h"

#include <QDesktopServices>
#include <QtTest>

// The floating help panel: text, size and place per help image, toggling, the link and the
// credits.
class TestHelpPanel : public QObject {
    Q_OBJECT
public slots:
    // Stands among the public slots because Qt Test runs private slots as tests. It has to be a
    // slot, since QDesktopServices calls it by its name.
    void OpenUrl(const QUrl& url) { Opened << url; }

private slots:
    void sameImageTwiceShowsThenHides();
    void otherImageReplacesTextAndPlace();
    void panelStandsByTheBandsWhereverTheyAre_data();
    void panelStandsByTheBandsWhereverTheyAre();
    void linkOpensAndKeepsPanelTextCloses();
    void creditsShowAnInformationBox();
    void findHelpImageTakesItsClicksFromTheCreditLine_data();
    void findHelpImageTakesItsClicksFromTheCreditLine();
    void f1TogglesTheHelpOfTheFocusedBand_data();
    void f1TogglesTheHelpOfTheFocusedBand();

private:
    // Filled while the link test has its handler set, and not emptied between tests, so the count
    // of one there relies on no other test opening a link.
    QList<QUrl> Opened;
};

void TestHelpPanel::sameImageTwiceShowsThenHides() {
    TWindowFixture f;
    TMainForm& w = f.W();
    auto* pollHelpImage = FindControl<TImage>(w, "PollHelpImage");
    auto* helpPanel = FindControl<THelpPanel>(w, "HelpPanel");
    auto* helpLabel = FindControl<TClickLabel>(w, "HelpLabel");
    QTest::mouseClick(pollHelpImage, Qt::LeftButton);
    QVERIFY(helpPanel->isVisible());
    QCOMPARE(helpPanel->ActiveHelpName(), QStringLiteral("PollHelpImage"));
    QVERIFY(FindControl<TClickLabel>(w, "HelpLinkLabel")->isHidden() &&
            FindControl<TUrlLabel>(w, "DownloadsOvcURL")->isHidden());
    // With the link line hidden the panel wraps its one text with 16 pixels to spare each way: a
    // label of 200 by 50 gives a panel of 216 by 66.
    QCOMPARE(helpPanel->width(), helpLabel->width() + 16);
    QCOMPARE(helpPanel->height(), helpLabel->height() + 16);
    QTest::mouseClick(pollHelpImage, Qt::LeftButton);
    QVERIFY(helpPanel->isHidden());
    QVERIFY(helpPanel->ActiveHelpName().isEmpty());
}

void TestHelpPanel::otherImageReplacesTextAndPlace() {
    TWindowFixture f;
    TMainForm& w = f.W();
    auto* helpLabel = FindControl<TClickLabel>(w, "HelpLabel");
    auto* helpPanel = FindControl<THelpPanel>(w, "HelpPanel");
    auto* helpLinkLabel = FindControl<TClickLabel>(w, "HelpLinkLabel");
    auto* downloadsOvcURL = FindControl<TUrlLabel>(w, "DownloadsOvcURL");
    QTest::mouseClick(FindControl<TImage>(w, "TriggerHelpImage"), Qt::LeftButton);
    QVERIFY(helpLabel->text().startsWith(QStringLiteral("Click \"Read\" to get current")));
    // The panel stands above the trigger band and overlaps it by 6 pixels: with the band at 300
    // and a panel 100 high, it starts at 206 and ends at 306.
    QCOMPARE(helpPanel->y(), FindControl<TPanel>(w, "TriggerPanel")->y() - helpPanel->height() + 6);
    // The panel is still open here, so this click has to swap its content rather than hide it.
    QTest::mouseClick(FindControl<TImage>(w, "FindHelpImage"), Qt::LeftButton);
    QVERIFY(helpPanel->isVisible());
    QCOMPARE(helpPanel->ActiveHelpName(), QStringLiteral("FindHelpImage"));
    QVERIFY(helpLabel->text().startsWith(QStringLiteral("Connect the USB cable")));
    QVERIFY(helpLabel->text().contains('\n'));
    QVERIFY(helpLinkLabel->isVisible() && downloadsOvcURL->isVisible());
    QCOMPARE(helpPanel->y(), 101); // find band's bottom edge less 3
    // The width follows the link line, the link continuing the sentence.
    QCOMPARE(downloadsOvcURL->x(), helpLinkLabel->width() + 9);
    QCOMPARE(downloadsOvcURL->y(), helpLinkLabel->y());
    // With the link shown, the link's right edge plus 8 sets the width: a lead-in 150 wide puts
    // the link at 159, and a link 200 wide then gives a panel of 367.
    QCOMPARE(helpPanel->width(), downloadsOvcURL->x() + downloadsOvcURL->width() + 8);
    QCOMPARE(FindControl<TClickLabel>(w, "HelpAfterLabel")->y(),
             helpLinkLabel->y() + helpLinkLabel->height() + 14);
    // Centred on 476 pixels by integer division: a panel 367 wide stands at 54, with the odd pixel
    // left over on the right.
    QCOMPARE(helpPanel->x(), (476 - helpPanel->width()) / 2);
}

void TestHelpPanel::panelStandsByTheBandsWhereverTheyAre_data() {
    QTest::addColumn<bool>("advancedOpen");
    QTest::addColumn<int>("pollTop");
    // The column holds the panel's expected top, 182 here and 297 in the next row: opening the
    // advanced band moves the panel down by 115 pixels.
    QTest::newRow("advanced band hidden") << false << 105 + 80 - 3;
    QTest::newRow("advanced band open") << true << 220 + 80 - 3;
}

void TestHelpPanel::panelStandsByTheBandsWhereverTheyAre() {
    QFETCH(bool, advancedOpen);
    QFETCH(int, pollTop);
    TWindowFixture f;
    TMainForm& w = f.W();
    auto* helpPanel = FindControl<THelpPanel>(w, "HelpPanel");
    if (advancedOpen)
        emit FindControl<TFindPanel>(w, "FindPanel")->AdvancedRequested();
    QTest::mouseClick(FindControl<TImage>(w, "PollHelpImage"), Qt::LeftButton);
    QCOMPARE(helpPanel->y(), pollTop);
    QTest::mouseClick(FindControl<TImage>(w, "TriggerHelpImage"), Qt::LeftButton);
    // The 6 pixels of overlap again, now with the advanced band in both states. The trigger band's
    // place is read from the window, so the table needs no column for it.
    QCOMPARE(helpPanel->y() + helpPanel->height() - 6, FindControl<TPanel>(w, "TriggerPanel")->y());
}

void TestHelpPanel::linkOpensAndKeepsPanelTextCloses() {
    // Has to be set before the link is clicked, or the click would go to the desktop's browser. It
    // covers the https scheme alone.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "OpenUrl");
    TWindowFixture f;
    TMainForm& w = f.W();
    auto* downloadsOvcURL = FindControl<TUrlLabel>(w, "DownloadsOvcURL");
    auto* helpPanel = FindControl<THelpPanel>(w, "HelpPanel");
    QTest::mouseClick(FindControl<TImage>(w, "FindHelpImage"), Qt::LeftButton);
    QTest::mouseClick(downloadsOvcURL, Qt::LeftButton);
    QCOMPARE(Opened.size(), 1);
    // The label shows the address itself, so its text is also what has to be opened.
    QCOMPARE(Opened.first().toString(), downloadsOvcURL->text());
    QVERIFY(helpPanel->isVisible());
    QTest::mouseClick(FindControl<TClickLabel>(w, "HelpLinkLabel"), Qt::LeftButton);
    QVERIFY(helpPanel->isHidden());
    QVERIFY(helpPanel->ActiveHelpName().isEmpty());
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void TestHelpPanel::creditsShowAnInformationBox() {
    TWindowFixture f;
    QTest::mouseClick(FindControl<TUrlLabel>(f.W(), "CreditOvcURL"), Qt::LeftButton);
    QCOMPARE(f.Sink.Informations.size(), 1);
    const QString credits = f.Sink.Informations.first();
    QVERIFY(credits.startsWith(QStringLiteral("Information|Lanterno")));
    // Which version this is, and where to find the project and report a problem.
    QVERIFY2(credits.contains("Version " + ProgramVersion()) &&
                 credits.contains(ProgramHomepage()) && credits.contains(ProblemReportAddress()),
             qPrintable(credits));
}

namespace {
// A click where the user sees it: delivered to whatever lies on top at that point.
void ClickWindowAt(QWidget& window, QPoint at) {
    QWidget* target = window.childAt(at);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, at));
}
} // namespace

// The credit line's area (9..137, 83..93) lies under part of the find band's "?" (123..138,
// 80..95): the "?" shows its help wherever it is clicked, and the credit line reacts only
// on its text.
void TestHelpPanel::findHelpImageTakesItsClicksFromTheCreditLine_data() {
    QTest::addColumn<QPoint>("at"); // in the window
    QTest::addColumn<bool>("help");
    QTest::addColumn<bool>("credits");
    QTest::newRow("middle of the question mark") << QPoint(131, 87) << true << false;
    QTest::newRow("its left edge") << QPoint(124, 88) << true << false;
    QTest::newRow("credit line beside its text") << QPoint(110, 87) << false << false;
    QTest::newRow("credit text") << QPoint(30, 87) << false << true;
}

void TestHelpPanel::findHelpImageTakesItsClicksFromTheCreditLine() {
    QFETCH(QPoint, at);
    QFETCH(bool, help);
    QFETCH(bool, credits);
    TWindowFixture f;
    TMainForm& w = f.W();
    ClickWindowAt(w, at);
    QCOMPARE(FindControl<THelpPanel>(w, "HelpPanel")->isVisible(), help);
    QCOMPARE(f.Sink.Informations.size(), credits ? 1 : 0);
}

void TestHelpPanel::f1TogglesTheHelpOfTheFocusedBand_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("helpImage");
    QTest::newRow("find band") << "PortsLB"
                               << "FindHelpImage";
    QTest::newRow("instrument band") << "InstSerialME"
                                     << "PollHelpImage";
    QTest::newRow("trigger band") << "AlertEdit"
                                  << "TriggerHelpImage";
}

// The help images take no keyboard focus; F1 stands in for a click on the focused band's.
void TestHelpPanel::f1TogglesTheHelpOfTheFocusedBand() {
    QFETCH(QString, focused);
    QFETCH(QString, helpImage);
    TWindowFixture f;
    TMainForm& w = f.W();
    auto* helpPanel = FindControl<THelpPanel>(w, "HelpPanel");
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* control = w.findChild<QWidget*>(focused);
    control->setFocus();
    QVERIFY(control->hasFocus());
    QTest::keyClick(control, Qt::Key_F1);
    QVERIFY(helpPanel->isVisible());
    QCOMPARE(helpPanel->ActiveHelpName(), helpImage);
    QTest::keyClick(control, Qt::Key_F1);
    QVERIFY(helpPanel->isHidden());
    // Esc closes it too, and leaves the focus where it was.
    QTest::keyClick(control, Qt::Key_F1);
    QVERIFY(helpPanel->isVisible());
    QTest::keyClick(control, Qt::Key_Escape);
    QVERIFY(helpPanel->isHidden());
    QVERIFY(control->hasFocus());
}

// The test class is declared in a .cpp file, so the moc output has to be included after it for the
// slots to be found.
QTEST_MAIN(TestHelpPanel)
#include "test_helppanel.moc"
