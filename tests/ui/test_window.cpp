#include "windowfixture.h"

#include <QtTest>

// Start-up, geometry and the password gate.
class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void startsAtDesignPlacesWithBandsCovered();
    void controlsCarryTheirDesignGeometry_data();
    void controlsCarryTheirDesignGeometry();
    void advancedBandOpensAndClosesBy115Pixels();
    void passwordGateFollowsEachKeystroke();
    void enterInPasswordBoxClicksAdvancedSetup();
    void unusablePasswordSettingDisablesAdvancedSetup();
    void everyControlHasAnAccessibleName();
};

void TestWindow::startsAtDesignPlacesWithBandsCovered() {
    TWindowFixture f;
    TMainForm& w = f.W();
    QCOMPARE(w.windowTitle(), QStringLiteral("Lanterno 1.1.2"));
    QCOMPARE(w.size(), QSize(476, 349));
    QCOMPARE(w.minimumSize(), w.maximumSize()); // not resizable
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.AdvancedPanel->isHidden());
    QCOMPARE(w.PollStringPanel->y(), 105);
    QCOMPARE(w.TriggerPanel->y(), 186);
    for (QWidget* cover :
         {static_cast<QWidget*>(w.AdvCoverPanel), static_cast<QWidget*>(w.PollCoverPanel),
          static_cast<QWidget*>(w.TriggerCoverPanel)})
        QVERIFY(cover->isVisible() || cover->parentWidget()->isHidden());
    QVERIFY(!w.AdvancedBitBtn->isEnabled());
    QVERIFY(w.HelpPanel->isHidden());
    QVERIFY(w.IndicPanel->isHidden());
    QVERIFY(f.ChosenPort().isEmpty());
    // Start-up defaults in Box match the edits' design texts.
    QCOMPARE(w.Box->Suffix, QStringLiteral("abc"));
    QCOMPARE(w.Box->PollRate, quint16(10));
    QCOMPARE(w.Box->PollAux, quint16(1));
    QCOMPARE(w.Box->ConnectedInst.DisplayUpdate, quint8(15));
    QCOMPARE(w.PollRateME->text(), QStringLiteral("  10"));
    QCOMPARE(w.SustainME->text(), QStringLiteral("   0"));
    // Covers lie above everything of their band; the advanced band's Close stays above its cover.
    const QObjectList& advanced = w.AdvancedPanel->children();
    QVERIFY(advanced.indexOf(w.AdvCloseBitBtn) > advanced.indexOf(w.AdvCoverPanel));
    const QObjectList& trigger = w.TriggerPanel->children();
    QCOMPARE(trigger.last(), static_cast<QObject*>(w.TriggerCoverPanel));
}

void TestWindow::controlsCarryTheirDesignGeometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("find button") << "FindBitBtn" << QRect(8, 10, 132, 33);
    QTest::newRow("ports list") << "PortsLB" << QRect(154, 10, 168, 86);
    QTest::newRow("password") << "AdvPassEdit" << QRect(339, 71, 128, 21);
    QTest::newRow("indicator") << "IndicPanel" << QRect(29, 52, 90, 22);
    QTest::newRow("serial") << "SerialME" << QRect(103, 9, 36, 20);
    QTest::newRow("sustain") << "SustainME" << QRect(110, 85, 35, 21);
    QTest::newRow("type list") << "InstTypeCB" << QRect(9, 28, 51, 21);
    QTest::newRow("storage") << "StorageRB" << QRect(249, 30, 134, 17);
    QTest::newRow("alert edit") << "AlertEdit" << QRect(288, 40, 54, 23);
    QTest::newRow("channel group") << "ChannelRG" << QRect(-2, -12, 242, 86);
    QTest::newRow("trigger save") << "TrigSaveBitBtn" << QRect(386, 126, 82, 29);
}

void TestWindow::controlsCarryTheirDesignGeometry() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    TWindowFixture f;
    QWidget* control = f.Form->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), place);
}

void TestWindow::advancedBandOpensAndClosesBy115Pixels() {
    TWindowFixture f;
    TMainForm& w = f.W();
    w.AdvPassEdit->setText(TWindowFixture::Password);
    w.AdvancedBitBtn->click();
    QCOMPARE(w.height(), 464);
    QVERIFY(w.AdvancedPanel->isVisible());
    QCOMPARE(w.AdvancedPanel->geometry(), QRect(0, 105, 476, 114));
    QCOMPARE(w.PollStringPanel->y(), 220);
    QCOMPARE(w.TriggerPanel->y(), 301);
    QVERIFY(!w.AdvancedBitBtn->isEnabled()); // in use, whatever the box holds

    // Close works under the cover (no port chosen) and the gate opens again at once.
    QVERIFY(w.AdvCoverPanel->isVisible());
    QTest::mouseClick(w.AdvCloseBitBtn, Qt::LeftButton);
    QCOMPARE(w.height(), 349);
    QVERIFY(w.AdvancedPanel->isHidden());
    QCOMPARE(w.PollStringPanel->y(), 105);
    QCOMPARE(w.TriggerPanel->y(), 186);
    QVERIFY(w.AdvancedBitBtn->isEnabled());
}

void TestWindow::passwordGateFollowsEachKeystroke() {
    TWindowFixture f;
    TMainForm& w = f.W();
    w.AdvPassEdit->setFocus();
    const QString password = TWindowFixture::Password;
    for (int i = 0; i < password.size(); ++i) {
        QVERIFY2(!w.AdvancedBitBtn->isEnabled(), qPrintable(QString::number(i)));
        QTest::keyClick(w.AdvPassEdit, password.at(i).toLatin1());
    }
    QVERIFY(w.AdvancedBitBtn->isEnabled());
    QTest::keyClick(w.AdvPassEdit, 'x');
    QVERIFY(!w.AdvancedBitBtn->isEnabled());
    QTest::keyClick(w.AdvPassEdit, Qt::Key_Backspace);
    QVERIFY(w.AdvancedBitBtn->isEnabled());
    QCOMPARE(w.AdvPassEdit->echoMode(), QLineEdit::Password);
    QCOMPARE(w.AdvPassEdit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                               w.AdvPassEdit),
             int('*'));
    // Case matters.
    w.AdvPassEdit->setText(password.toUpper());
    QVERIFY(!w.AdvancedBitBtn->isEnabled());
}

void TestWindow::enterInPasswordBoxClicksAdvancedSetup() {
    TWindowFixture f;
    TMainForm& w = f.W();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.AdvPassEdit->setFocus();
    QVERIFY(w.AdvancedBitBtn->isDefault());
    QTest::keyClick(w.AdvPassEdit, Qt::Key_Return); // wrong password: nothing
    QVERIFY(w.AdvancedPanel->isHidden());
    QTest::keyClicks(w.AdvPassEdit, TWindowFixture::Password);
    QTest::keyClick(w.AdvPassEdit, Qt::Key_Return);
    QVERIFY(w.AdvancedPanel->isVisible());
    QCOMPARE(w.height(), 464);
}

void TestWindow::unusablePasswordSettingDisablesAdvancedSetup() {
    TWindowFixture f(true, TAdvancedPassword::FromCode(QStringLiteral("12a4")));
    TMainForm& w = f.W();
    QVERIFY(w.AdvancedBitBtn->isHidden());
    QVERIFY(w.AdvPassEdit->isHidden());
    QCOMPARE(w.AdvPassLabel->text(), QStringLiteral("Advanced setup disabled"));
    QCOMPARE(w.height(), 349);
    QVERIFY(w.FindBitBtn->isEnabled());
}

void TestWindow::everyControlHasAnAccessibleName() {
    TWindowFixture f;
    const QList<QWidget*> controls = f.Form->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        const bool interactive =
            qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
            qobject_cast<QComboBox*>(control) || qobject_cast<QListWidget*>(control);
        if (interactive && !control->objectName().startsWith(QLatin1String("qt_")))
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }
    QCOMPARE(f.Form->SustainME->accessibleDescription(),
             QStringLiteral("Alarm condition must hold this long before changes (default "
                            "(immediate) = 0)"));
    QCOMPARE(f.Form->SustainME->toolTip(), f.Form->SustainME->accessibleDescription());
}

QTEST_MAIN(TestWindow)
#include "test_window.moc"
