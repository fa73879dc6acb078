#include "ZoOrbilite.h"
#include "porterrors.h"
#include "windowfixture.h"

#include <QTimer>
#include <QtTest>

// Find lists every port with what answered on it; selecting an entry chooses its port, puts
// the listed serial and every band's defaults in place and uncovers the bands.
class TestFindSelect : public QObject {
    Q_OBJECT
private slots:
    void noPortsLeavesEverythingCovered();
    void listsEachKindOfEntry();
    void selectingChoosesPortSerialAndDefaults_data();
    void selectingChoosesPortSerialAndDefaults();
    void arrowKeysSelectAsAClickDoes();
    void portNameIsKeptWithItsEntry();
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
    for (int row = 0; row < w.PortsLB->count(); ++row)
        texts << w.PortsLB->item(row)->text();
    return texts;
}

// COM3 an Orbilite, COM4 silent, COM5 something that is not an Orbilite, COM7 held.
void AddMixedPorts(TMemoryPortProvider& ports) {
    ports.Add(QStringLiteral("COM4"), SilentBox());
    ports.Add(QStringLiteral("COM5")).State.Identity = QStringLiteral("T0042abc");
    ports.Add(QStringLiteral("COM7")).PortState = TPortState::Held;
}

bool Covered(const TMainForm& w) {
    return !w.AdvCoverPanel->isHidden() && !w.PollCoverPanel->isHidden() &&
           !w.TriggerCoverPanel->isHidden();
}
} // namespace

void TestFindSelect::noPortsLeavesEverythingCovered() {
    TWindowFixture f(false);
    f.Find();
    QCOMPARE(f.W().PortsLB->count(), 0);
    QVERIFY(Covered(f.W()));
    QVERIFY(f.ChosenPort().isEmpty());
    QVERIFY(f.W().FindBitBtn->isEnabled() && f.W().AdvPassEdit->isEnabled());
    QVERIFY(f.W().IndicPanel->isHidden());
    QVERIFY(f.Sink.Messages.isEmpty());
}

void TestFindSelect::listsEachKindOfEntry() {
    TWindowFixture f;
    AddMixedPorts(f.Provider);
    f.Find();
    QCOMPARE(Entries(f.W()),
             QStringList({"V1234 : COM 3", "COM 4", "unset : COM 5", "busy : COM 7"}));
    QCOMPARE(f.W().PortsLB->currentRow(), -1);
    QVERIFY(Covered(f.W()));
    QVERIFY(f.W().FindBitBtn->hasFocus() || !f.W().isActiveWindow());
}

void TestFindSelect::selectingChoosesPortSerialAndDefaults_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("serialText");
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
    f.Find();
    // Leave non-default values behind, as earlier work would.
    w.PollRateME->setText(QStringLiteral("99"));
    w.InstTypeCB->setCurrentIndex(1);
    w.DisplayRB->setChecked(true);
    w.WarningEdit->setText(QStringLiteral("12"));
    w.UnitsLabel->setText(QStringLiteral("mg/m3"));
    w.ChannelRG->Button(2)->setEnabled(true);
    w.ChannelRG->SetItemIndex(2);

    f.Select(row);
    QCOMPARE(f.ChosenPort(), port);
    QVERIFY(!w.AdvCoverPanel->isVisible() && w.PollCoverPanel->isHidden() &&
            w.TriggerCoverPanel->isHidden());
    QCOMPARE(w.SerialME->text(), serialText);
    QCOMPARE(w.PollRateME->text(), QStringLiteral("  10"));
    QCOMPARE(w.InstTypeCB->currentIndex(), -1);
    QVERIFY(!w.DisplayRB->isChecked() && !w.StorageRB->isChecked());
    QVERIFY(w.WarningEdit->text().isEmpty());
    QVERIFY(w.UnitsLabel->text().isEmpty());
    QCOMPARE(w.ChannelRG->ItemIndex(), -1);
    QVERIFY(!w.ChannelRG->Button(2)->isEnabled());
    QVERIFY(!w.Box->Port->IsOpen()); // choosing opens nothing
}

void TestFindSelect::arrowKeysSelectAsAClickDoes() {
    TWindowFixture f;
    AddMixedPorts(f.Provider);
    TMainForm& w = f.W();
    f.Find();
    f.Select(0);
    QCOMPARE(f.ChosenPort(), QStringLiteral("COM3"));
    QTest::keyClick(w.PortsLB, Qt::Key_Down);
    QCOMPARE(w.PortsLB->currentRow(), 1);
    QCOMPARE(f.ChosenPort(), QStringLiteral("COM4"));
    QCOMPARE(w.SerialME->text(), QStringLiteral("    "));
    QTest::keyClick(w.PortsLB, Qt::Key_Up);
    QCOMPARE(f.ChosenPort(), QStringLiteral("COM3"));
    QCOMPARE(w.SerialME->text(), QStringLiteral("1234"));
}

void TestFindSelect::portNameIsKeptWithItsEntry() {
    TWindowFixture f(false);
    const QString path = QStringLiteral("/tmp/odd : COM 9");
    f.Provider.Add(path);
    f.FindAndSelect();
    QCOMPARE(Entries(f.W()), QStringList{"V1234 : " + path});
    QCOMPARE(f.ChosenPort(), path);
    QCOMPARE(f.W().SerialME->text(), QStringLiteral("1234"));
}

void TestFindSelect::findUnchoosesThePortFirst() {
    TWindowFixture f;
    TMainForm& w = f.W();
    f.FindAndSelect();
    QVERIFY(!Covered(w));
    bool coveredDuringFind = false;
    QTimer::singleShot(0, &w, [&] { coveredDuringFind = Covered(w) && f.ChosenPort().isEmpty(); });
    f.Find();
    QVERIFY(coveredDuringFind);
    QVERIFY(Covered(w));
    QCOMPARE(w.PortsLB->currentRow(), -1);
    QVERIFY(f.ChosenPort().isEmpty());
}

void TestFindSelect::closingDuringFindClosesAfterIt() {
    TWindowFixture f(false);
    f.Provider.Add(QStringLiteral("COM4"), SilentBox());
    TMainForm& w = f.W();
    bool stillOpenDuringFind = false;
    QTimer::singleShot(0, &w, [&] {
        w.close();
        stillOpenDuringFind = w.isVisible() && w.IsBusy();
    });
    f.Find();
    QVERIFY(stillOpenDuringFind);
    QCOMPARE(w.PortsLB->count(), 1); // the Find ran to its end
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(!w.Box->Port->IsOpen());
}

void TestFindSelect::unreadablePortListIsReported() {
    struct TUnreadablePorts : TPortProvider {
        TScopedPortProvider Installed{this};
        std::unique_ptr<TPortBackend> CreateBackend() override { return nullptr; }
        TPortState Probe(const QString&) override { return TPortState::Missing; }
        QList<TPortInfo> SystemPorts() override { throw EConvertError("bad port number"); }
    };
    TWindowFixture f;
    TUnreadablePorts ports;
    f.Find();
    QCOMPARE(f.Sink.Messages,
             QStringList{"Error accessing port\r\nEConvertError\r\nbad port number"});
    QVERIFY(f.W().FindBitBtn->isEnabled() && f.W().PortsLB->isEnabled());
    QVERIFY(f.W().IndicPanel->isHidden());
    QVERIFY(!f.W().IsBusy());
}

QTEST_MAIN(TestFindSelect)
#include "test_findselect.moc"
