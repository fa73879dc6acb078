#include "ZoOrbilite.h"
#include "porterrors.h"
#include "windowfixture.h"

#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

// Find lists every port with what answered on it; selecting an entry chooses its port, puts
// the listed serial and every band's defaults in place and uncovers the bands.
class TestFindSelect : public QObject {
    Q_OBJECT
private slots:
    void noPortsLeavesEverythingCovered();
    void listsEachKindOfEntry();
    void entriesSayWhyNoOrbiliteIsListed();
    void selectingChoosesPortSerialAndDefaults_data();
    void selectingChoosesPortSerialAndDefaults();
    void arrowKeysSelectAsAClickDoes();
    void portNameIsKeptWithItsEntry();
    void theChosenEntryStaysChosen();
    void longEntriesThatDifferStayApart();
    void findUnchoosesThePortFirst();
    void closingDuringFindClosesAfterIt();
    void unreadablePortListIsReported();
};

namespace {
TSimFaults SilentBox() {
    TSimFaults faults;
    faults.Silent = true;
    return faults;
}

QStringList Entries(const TMainForm& w) {
    QStringList texts;
    for (int row = 0; row < FindControl<TPortsListBox>(w, "PortsLB")->count(); ++row)
        texts << FindControl<TPortsListBox>(w, "PortsLB")->item(row)->text();
    return texts;
}

// COM3 an Orbilite, COM4 silent, COM5 something that is not an Orbilite, COM7 held.
void AddMixedPorts(TMemoryPortProvider& ports) {
    // COM3 is not added here: it comes from a fixture built without the argument false. Tests that
    // use this function therefore get four ports, in the order COM3, COM4, COM5, COM7.
    ports.Add(QStringLiteral("COM4"), SilentBox());
    ports.Add(QStringLiteral("COM5")).State.Identity = QStringLiteral("T0042abc");
    ports.Add(QStringLiteral("COM7")).PortState = TPortState::Held;
}

bool Covered(const TMainForm& w) {
    // True only with all three covers in place. isHidden looks at each panel's own state, so the
    // result does not depend on the window being on screen.
    return !FindControl<TPanel>(w, "AdvCoverPanel")->isHidden() &&
           !FindControl<TPanel>(w, "PollCoverPanel")->isHidden() &&
           !FindControl<TPanel>(w, "TriggerCoverPanel")->isHidden();
}
} // namespace

void TestFindSelect::noPortsLeavesEverythingCovered() {
    TWindowFixture f(false);
    f.Find();
    QCOMPARE(FindControl<TPortsListBox>(f.W(), "PortsLB")->count(), 0);
    QVERIFY(Covered(f.W()));
    QVERIFY(f.ChosenPort().isEmpty());
    QVERIFY(FindControl<TBitBtn>(f.W(), "FindBitBtn")->isEnabled() &&
            FindControl<QLineEdit>(f.W(), "AdvPassEdit")->isEnabled());
    QVERIFY(FindControl<TPanel>(f.W(), "IndicPanel")->isHidden());
    QVERIFY(f.Sink.Messages.isEmpty());
}

void TestFindSelect::listsEachKindOfEntry() {
    TWindowFixture f;
    AddMixedPorts(f.Provider);
    f.Find();
    // The text before the colon is the identity or a status; a port where nothing answered has
    // neither. The list writes "COM 3" with a space, while ChosenPort gives "COM3".
    QCOMPARE(Entries(f.W()),
             QStringList({"V1234 : COM 3", "COM 4", "unset : COM 5", "busy : COM 7"}));
    QCOMPARE(FindControl<TPortsListBox>(f.W(), "PortsLB")->currentRow(), -1);
    QVERIFY(Covered(f.W()));
    // Only an active window gives its widgets the keyboard focus, so an inactive window passes
    // this check without it.
    QVERIFY(FindControl<TBitBtn>(f.W(), "FindBitBtn")->hasFocus() || !f.W().isActiveWindow());
}

// An entry without an Orbilite says why in its tool tip: the port could not be opened (with
// what to do about it), or nothing answered, or what answered was damaged.
void TestFindSelect::entriesSayWhyNoOrbiliteIsListed() {
    TWindowFixture f;
    AddMixedPorts(f.Provider);
    f.Provider.Add(QStringLiteral("COM8")).DeniesAccess = true;
    TSimFaults corrupt;
    corrupt.CorruptChecksum = true;
    f.Provider.Add(QStringLiteral("COM9"), corrupt);
    f.Find();
    auto* list = FindControl<TPortsListBox>(f.W(), "PortsLB");
    QCOMPARE(list->count(), 6);
    QCOMPARE(list->item(4)->text(), QString("busy : COM 8"));
    QVERIFY2(list->item(4)->toolTip().contains("dialout"), qPrintable(list->item(4)->toolTip()));
    QVERIFY2(list->item(3)->toolTip().startsWith("COM 7: "), qPrintable(list->item(3)->toolTip()));
    QCOMPARE(list->item(1)->text(), QString("COM 4"));
    QCOMPARE(list->item(1)->toolTip(), QString("no answer"));
    QCOMPARE(list->item(5)->text(), QString("COM 9"));
    QCOMPARE(list->item(5)->toolTip(), QString("answered with damaged frames"));
    // What the mouse shows over the entry.
    f.W().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.W()));
    const QPoint at = list->visualItemRect(list->item(1)).center();
    QHelpEvent hover(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &hover);
    QTRY_COMPARE(QToolTip::text(), QString("no answer"));
}

void TestFindSelect::selectingChoosesPortSerialAndDefaults_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("serialText");
    // The row numbers follow the order of the entries in listsEachKindOfEntry. Only the Orbilite
    // gives a serial; for the others the masked edit returns four blanks.
    QTest::newRow("orbilite") << 0 << "COM3"
                              << "1234";
    QTest::newRow("nothing answered") << 1 << "COM4"
                                      << "    ";
    QTest::newRow("unset") << 2 << "COM5"
                           << "    ";
    QTest::newRow("busy") << 3 << "COM7"
                          << "    ";
}

void TestFindSelect::selectingChoosesPortSerialAndDefaults() {
    QFETCH(int, row);
    QFETCH(QString, port);
    QFETCH(QString, serialText);
    TWindowFixture f;
    AddMixedPorts(f.Provider);
    TMainForm& w = f.W();
    auto* pollRateME = FindControl<TMaskedEdit>(w, "PollRateME");
    auto* instTypeCB = FindControl<QComboBox>(w, "InstTypeCB");
    auto* displayRB = FindControl<QRadioButton>(w, "DisplayRB");
    auto* warningEdit = FindControl<QLineEdit>(w, "WarningEdit");
    auto* unitsLabel = FindControl<QLabel>(w, "UnitsLabel");
    auto* channelRG = FindControl<TRadioGroup>(w, "ChannelRG");
    f.Find();
    // Leave non-default values behind, as earlier work would.
    pollRateME->setText(QStringLiteral("99"));
    instTypeCB->setCurrentIndex(1);
    displayRB->setChecked(true);
    warningEdit->setText(QStringLiteral("12"));
    unitsLabel->setText(QStringLiteral("mg/m3"));
    // Button 2 is enabled before it is chosen, so the selection below has two things to undo: the
    // item index, back to -1, and the enabled state.
    channelRG->Button(2)->setEnabled(true);
    channelRG->SetItemIndex(2);

    f.Select(row);
    QCOMPARE(f.ChosenPort(), port);
    QVERIFY(!FindControl<TPanel>(w, "AdvCoverPanel")->isVisible() &&
            FindControl<TPanel>(w, "PollCoverPanel")->isHidden() &&
            FindControl<TPanel>(w, "TriggerCoverPanel")->isHidden());
    QCOMPARE(FindControl<TMaskedEdit>(w, "SerialME")->text(), serialText);
    QCOMPARE(pollRateME->text(), QStringLiteral("  10"));
    QCOMPARE(instTypeCB->currentIndex(), -1);
    QVERIFY(!displayRB->isChecked() && !FindControl<QRadioButton>(w, "StorageRB")->isChecked());
    QVERIFY(warningEdit->text().isEmpty());
    QVERIFY(unitsLabel->text().isEmpty());
    QCOMPARE(channelRG->ItemIndex(), -1);
    QVERIFY(!channelRG->Button(2)->isEnabled());
    QVERIFY(!w.Box->Port->IsOpen()); // choosing opens nothing
}

void TestFindSelect::arrowKeysSelectAsAClickDoes() {
    TWindowFixture f;
    AddMixedPorts(f.Provider);
    TMainForm& w = f.W();
    auto* portsLB = FindControl<TPortsListBox>(w, "PortsLB");
    auto* serialME = FindControl<TMaskedEdit>(w, "SerialME");
    f.Find();
    f.Select(0);
    QCOMPARE(f.ChosenPort(), QStringLiteral("COM3"));
    // Down moves from row 0 to row 1, the silent COM4, so the serial has to be blanked along with
    // the change of port; Up has to bring both back.
    QTest::keyClick(portsLB, Qt::Key_Down);
    QCOMPARE(portsLB->currentRow(), 1);
    QCOMPARE(f.ChosenPort(), QStringLiteral("COM4"));
    QCOMPARE(serialME->text(), QStringLiteral("    "));
    QTest::keyClick(portsLB, Qt::Key_Up);
    QCOMPARE(f.ChosenPort(), QStringLiteral("COM3"));
    QCOMPARE(serialME->text(), QStringLiteral("1234"));
}

void TestFindSelect::portNameIsKeptWithItsEntry() {
    TWindowFixture f(false);
    // The path itself contains " : " and "COM 9". Reading the port back out of the entry text from
    // the last separator on would give "COM 9", so the full name has to be kept apart from the
    // text.
    const QString path = QStringLiteral("/tmp/odd : COM 9");
    f.Provider.Add(path);
    f.FindAndSelect();
    QCOMPARE(Entries(f.W()), QStringList{"V1234 : " + path});
    QCOMPARE(f.ChosenPort(), path);
    QCOMPARE(FindControl<TMaskedEdit>(f.W(), "SerialME")->text(), QStringLiteral("1234"));
}

// Ctrl+click and Ctrl+Space would deselect the chosen entry in a plain list, and a click below
// the entries would leave none: the bands would be wiped with no port chosen.
void TestFindSelect::theChosenEntryStaysChosen() {
    TWindowFixture f;
    AddMixedPorts(f.Provider);
    TMainForm& w = f.W();
    auto* portsLB = FindControl<TPortsListBox>(w, "PortsLB");
    f.FindAndSelect();
    const QRect entry = portsLB->visualItemRect(portsLB->item(0));
    QTest::mouseClick(portsLB->viewport(), Qt::LeftButton, Qt::ControlModifier, entry.center());
    QCOMPARE(f.ChosenPort(), QStringLiteral("COM3"));
    QTest::keyClick(portsLB, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(f.ChosenPort(), QStringLiteral("COM3"));
    // Two pixels above the lower edge of the viewport, below the entries, so that the click hits
    // no item.
    QTest::mouseClick(portsLB->viewport(), Qt::LeftButton, {},
                      QPoint(entry.center().x(), portsLB->viewport()->height() - 2));
    QCOMPARE(f.ChosenPort(), QStringLiteral("COM3"));
    QCOMPARE(FindControl<TMaskedEdit>(w, "SerialME")->text(), QStringLiteral("1234"));
    f.Select(1); // another entry is still chosen as usual
    QCOMPARE(f.ChosenPort(), QStringLiteral("COM4"));
}

// Two ports of one serial-device server differ only at the end of their long names: cut to the
// list's width, their entries must still read differently.
void TestFindSelect::longEntriesThatDifferStayApart() {
    TWindowFixture f(false);
    const QString server = QStringLiteral("tcp://serial-server.site-office.example.org:");
    f.Provider.Add(server + "4001");
    f.Provider.Add(server + "4002");
    f.Find();
    auto* portsLB = FindControl<TPortsListBox>(f.W(), "PortsLB");
    QCOMPARE(portsLB->count(), 2);
    // The layout is forced first because the image is cut along the item rectangles. Pixels are
    // compared, not texts: the texts differ anyway, 4001 against 4002, while the drawn entries
    // could be shortened to the same look.
    portsLB->doItemsLayout();
    const QImage list = portsLB->viewport()->grab().toImage();
    const QImage first = list.copy(portsLB->visualItemRect(portsLB->item(0)));
    const QImage second = list.copy(portsLB->visualItemRect(portsLB->item(1)));
    QVERIFY2(first != second, qPrintable(portsLB->item(0)->text()));
}

void TestFindSelect::findUnchoosesThePortFirst() {
    TWindowFixture f;
    TMainForm& w = f.W();
    f.FindAndSelect();
    QVERIFY(!Covered(w));
    bool coveredDuringFind = false;
    // A zero timer fires at the next event processing, which comes during the Find. If it did not
    // fire by then, the flag would stay false and the test would fail.
    QTimer::singleShot(0, &w, [&] { coveredDuringFind = Covered(w) && f.ChosenPort().isEmpty(); });
    f.Find();
    QVERIFY(coveredDuringFind);
    QVERIFY(Covered(w));
    QCOMPARE(FindControl<TPortsListBox>(w, "PortsLB")->currentRow(), -1);
    QVERIFY(f.ChosenPort().isEmpty());
}

void TestFindSelect::closingDuringFindClosesAfterIt() {
    TWindowFixture f(false);
    f.Provider.Add(QStringLiteral("COM4"), SilentBox());
    TMainForm& w = f.W();
    bool stillOpenDuringFind = false;
    // close() is called in the middle of the Find. Right after it the window must still be visible
    // and busy, and the port must still get its entry.
    QTimer::singleShot(0, &w, [&] {
        w.close();
        stillOpenDuringFind = w.isVisible() && w.IsBusy();
    });
    f.Find();
    QVERIFY(stillOpenDuringFind);
    QCOMPARE(FindControl<TPortsListBox>(w, "PortsLB")->count(), 1); // the Find ran to its end
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(!w.Box->Port->IsOpen());
}

void TestFindSelect::unreadablePortListIsReported() {
    struct TUnreadablePorts : TPortProvider {
        std::unique_ptr<TPortBackend> CreateBackend(TRemoteHeadStart*) override { return nullptr; }
        TPortState Probe(const QString&) override { return TPortState::Missing; }
        QList<TPortInfo> SystemPorts() override { throw EConvertError("bad port number"); }
    };
    TWindowFixture f;
    TUnreadablePorts ports;
    // Locals are destroyed in reverse order: first this object, then the provider it points to,
    // then the window. The provider therefore has to be declared before it.
    TScopedPortProvider use(&ports);
    f.Find();
    // The message has three lines: a heading, the exception's class name and its text. The
    // exception does not leave Find, and the controls are usable again afterwards.
    QCOMPARE(f.Sink.Messages,
             QStringList{"Error accessing port\r\nEConvertError\r\nbad port number"});
    QVERIFY(FindControl<TBitBtn>(f.W(), "FindBitBtn")->isEnabled() &&
            FindControl<TPortsListBox>(f.W(), "PortsLB")->isEnabled());
    QVERIFY(FindControl<TPanel>(f.W(), "IndicPanel")->isHidden());
    QVERIFY(!f.W().IsBusy());
}

QTEST_MAIN(TestFindSelect)
#include "test_findselect.moc"
