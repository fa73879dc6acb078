/*
 * Clicks the help images of the main window and checks what the floating panel says, where it
 * stands and what closes it. Each test builds a window of its own through the fixture, finds the
 * controls by object name, and reads the panel's state straight after a click, without waiting.
 * Places are mostly checked against neighbouring controls, so that the tests follow the layout.
 * The link test also takes over the opening of https links for its duration.
 */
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
    // The box arrives as an entry in the fixture's sink, so the test can read it without anyone
    // closing a window.
    QCOMPARE(f.Sink.Informations.size(), 1);
    QVERIFY(f.Sink.Informations.first().startsWith(QStringLiteral("Information|Lanterno")));
}

// The test class is declared in a .cpp file, so the moc output has to be included after it for the
// slots to be found.
QTEST_MAIN(TestHelpPanel)
#include "test_helppanel.moc"
