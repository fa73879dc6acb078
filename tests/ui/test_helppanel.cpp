#include "windowfixture.h"

#include <QDesktopServices>
#include <QtTest>

// The floating help panel: text, size and place per help image, toggling, the link and the
// credits.
class TestHelpPanel : public QObject {
    Q_OBJECT
public slots:
    void OpenUrl(const QUrl& url) { Opened << url; }

private slots:
    void sameImageTwiceShowsThenHides();
    void otherImageReplacesTextAndPlace();
    void panelStandsByTheBandsWhereverTheyAre_data();
    void panelStandsByTheBandsWhereverTheyAre();
    void linkOpensAndKeepsPanelTextCloses();
    void creditsShowAnInformationBox();

private:
    QList<QUrl> Opened;
};

void TestHelpPanel::sameImageTwiceShowsThenHides() {
    TWindowFixture f;
    TMainForm& w = f.W();
    QTest::mouseClick(w.PollHelpImage, Qt::LeftButton);
    QVERIFY(w.HelpPanel->isVisible());
    QCOMPARE(w.ActiveHelpName, QStringLiteral("PollHelpImage"));
    QVERIFY(w.HelpLinkLabel->isHidden() && w.DownloadsOvcURL->isHidden());
    QCOMPARE(w.HelpPanel->width(), w.HelpLabel->width() + 16);
    QCOMPARE(w.HelpPanel->height(), w.HelpLabel->height() + 16);
    QTest::mouseClick(w.PollHelpImage, Qt::LeftButton);
    QVERIFY(w.HelpPanel->isHidden());
    QVERIFY(w.ActiveHelpName.isEmpty());
}

void TestHelpPanel::otherImageReplacesTextAndPlace() {
    TWindowFixture f;
    TMainForm& w = f.W();
    QTest::mouseClick(w.TriggerHelpImage, Qt::LeftButton);
    QVERIFY(w.HelpLabel->text().startsWith(QStringLiteral("Click \"Read\" to get current")));
    QCOMPARE(w.HelpPanel->y(), w.TriggerPanel->y() - w.HelpPanel->height() + 6);
    QTest::mouseClick(w.FindHelpImage, Qt::LeftButton);
    QVERIFY(w.HelpPanel->isVisible());
    QCOMPARE(w.ActiveHelpName, QStringLiteral("FindHelpImage"));
    QVERIFY(w.HelpLabel->text().startsWith(QStringLiteral("Connect the USB cable")));
    QVERIFY(w.HelpLabel->text().contains('\n'));
    QVERIFY(w.HelpLinkLabel->isVisible() && w.DownloadsOvcURL->isVisible());
    QCOMPARE(w.HelpPanel->y(), 101); // find band's bottom edge less 3
    // The width follows the link line, the link continuing the sentence.
    QCOMPARE(w.DownloadsOvcURL->x(), w.HelpLinkLabel->width() + 9);
    QCOMPARE(w.DownloadsOvcURL->y(), w.HelpLinkLabel->y());
    QCOMPARE(w.HelpPanel->width(), w.DownloadsOvcURL->x() + w.DownloadsOvcURL->width() + 8);
    QCOMPARE(w.HelpAfterLabel->y(), w.HelpLinkLabel->y() + w.HelpLinkLabel->height() + 14);
    QCOMPARE(w.HelpPanel->x(), (476 - w.HelpPanel->width()) / 2);
}

void TestHelpPanel::panelStandsByTheBandsWhereverTheyAre_data() {
    QTest::addColumn<bool>("advancedOpen");
    QTest::addColumn<int>("pollTop");
    QTest::newRow("advanced band hidden") << false << 105 + 80 - 3;
    QTest::newRow("advanced band open") << true << 220 + 80 - 3;
}

void TestHelpPanel::panelStandsByTheBandsWhereverTheyAre() {
    QFETCH(bool, advancedOpen);
    QFETCH(int, pollTop);
    TWindowFixture f;
    TMainForm& w = f.W();
    if (advancedOpen)
        w.AdvBitBtnClick();
    QTest::mouseClick(w.PollHelpImage, Qt::LeftButton);
    QCOMPARE(w.HelpPanel->y(), pollTop);
    QTest::mouseClick(w.TriggerHelpImage, Qt::LeftButton);
    QCOMPARE(w.HelpPanel->y() + w.HelpPanel->height() - 6, w.TriggerPanel->y());
}

void TestHelpPanel::linkOpensAndKeepsPanelTextCloses() {
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "OpenUrl");
    TWindowFixture f;
    TMainForm& w = f.W();
    QTest::mouseClick(w.FindHelpImage, Qt::LeftButton);
    QTest::mouseClick(w.DownloadsOvcURL, Qt::LeftButton);
    QCOMPARE(Opened.size(), 1);
    QCOMPARE(Opened.first().toString(), w.DownloadsOvcURL->text());
    QVERIFY(w.HelpPanel->isVisible());
    QTest::mouseClick(w.HelpLinkLabel, Qt::LeftButton);
    QVERIFY(w.HelpPanel->isHidden());
    QVERIFY(w.ActiveHelpName.isEmpty());
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void TestHelpPanel::creditsShowAnInformationBox() {
    TWindowFixture f;
    QTest::mouseClick(f.W().CreditOvcURL, Qt::LeftButton);
    QCOMPARE(f.Sink.Informations.size(), 1);
    QVERIFY(f.Sink.Informations.first().startsWith(QStringLiteral("Information|Lanterno")));
}

QTEST_MAIN(TestHelpPanel)
#include "test_helppanel.moc"
