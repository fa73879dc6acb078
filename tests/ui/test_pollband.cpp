#include "bandfixture.h"
#include "messages.h"
#include "panelfixture.h"

// The instrument band: the poll string follows its inputs; Read and Save; the busy rule.
class TestPollBand : public QObject {
    Q_OBJECT
private slots:
    void inputsBuildThePollString_data();
    void inputsBuildThePollString();
    void readShowsThePartsOfWhatTheBoxSent_data();
    void readShowsThePartsOfWhatTheBoxSent();
    void save_data();
    void save();
    void displayUpdateWrittenOnlyWhenReadOrTyped();
    void editOfAnotherBandDuringAWaitEnablesNothing();
    void readingsCaptionsStayClearOfTheNextButton();
};

namespace {
// The columns the button paints (indicator and caption), in its parent's coordinates.
QList<int> PaintedColumns(QWidget* button) {
    const QImage picture = button->grab().toImage();
    const QRgb background = picture.pixel(picture.width() - 1, 0);
    QList<int> columns;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixel(x, y) != background) {
                columns << button->x() + x;
                break;
            }
    return columns;
}
} // namespace

void TestPollBand::inputsBuildThePollString_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("source"); // 0 none, 1 instant, 2 sample
    QTest::addColumn<QString>("pollString");
    QTest::addColumn<bool>("saveEnabled");
    QTest::newRow("KRA instant") << 0 << "0042" << 1 << "!T004210170" << true;
    QTest::newRow("HV5 sample") << 2 << "9876" << 2 << "!D987610178" << true;
    QTest::newRow("no type") << -1 << "0042" << 1 << "! 004210170" << false;
    QTest::newRow("no source") << 1 << "0042" << 0 << "!O00421017 " << false;
    QTest::newRow("two digits") << 0 << "12" << 1 << "!T12  10170" << false;
}

void TestPollBand::inputsBuildThePollString() {
    QFETCH(int, row);
    QFETCH(QString, serial);
    QFETCH(int, source);
    QFETCH(QString, pollString);
    QFETCH(bool, saveEnabled);
    TBandFixture f;
    TMainForm& w = f.W();
    FindControl<TMaskedEdit>(w, "InstSerialME")->setText(serial);
    if (source == 1)
        FindControl<QRadioButton>(w, "DisplayRB")->click();
    if (source == 2)
        FindControl<QRadioButton>(w, "StorageRB")->click();
    f.ChooseType(row);
    QCOMPARE(w.Box->PollString, pollString);
    QCOMPARE(FindControl<TBitBtn>(w, "PollSaveBitBtn")->isEnabled(), saveEnabled);
    QCOMPARE(FindControl<TBitBtn>(w, "TrigReadBitBtn")->isEnabled(), saveEnabled);
}

void TestPollBand::readShowsThePartsOfWhatTheBoxSent_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("source"); // which radio button is checked: D, S or none
    QTest::addColumn<QString>("message");
    // The Orbilite's instrument is T0042: O0042 gives no display update.
    QTest::newRow("KRB sample") << "!O004210178" << 1 << "0042"
                                << "S" << Msg::DisplayUpdateNotRead;
    QTest::newRow("lower-case type") << "!o004210178" << -1 << "0042"
                                     << ""
                                     << "";
    QTest::newRow("not usable") << "" << -1 << ""
                                << ""
                                << "";
}

void TestPollBand::readShowsThePartsOfWhatTheBoxSent() {
    QFETCH(QString, stored);
    QFETCH(int, row);
    QFETCH(QString, serial);
    QFETCH(QString, source);
    QFETCH(QString, message);
    TBandFixture f;
    TMainForm& w = f.W();
    f.SetPollInputs(); // something to replace
    f.Sim->State.PollString = stored;
    FindControl<TBitBtn>(w, "PollReadBitBtn")->click();
    QCOMPARE(f.Messages(),
             message.isEmpty() ? QStringList() : QStringList{DisplayedMessage(message)});
    QCOMPARE(FindControl<QComboBox>(w, "InstTypeCB")->currentIndex(), row);
    QCOMPARE(FindControl<TMaskedEdit>(w, "InstSerialME")->text().trimmed(), serial);
    QCOMPARE(FindControl<QRadioButton>(w, "DisplayRB")->isChecked(), source == "D");
    QCOMPARE(FindControl<QRadioButton>(w, "StorageRB")->isChecked(), source == "S");
    QCOMPARE(w.Box->PollString, stored); // exactly what the box sent, not rebuilt
}

namespace {
const QString Defaulted = QStringLiteral(
    "The display update was not 1 to 250 seconds: 15 seconds was sent in its place.");
} // namespace

// Save: the display update default comes first, whatever stops the save afterwards, and the
// message says so once the Save has reached the box.
void TestPollBand::save_data() {
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("serial"); // of the Orbilite
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<int>("fault"); // 0 none, 1 silent box, 2 port held
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("displayAfter");
    QTest::newRow("confirmed") << "30"
                               << "1234"
                               << "0042" << 0 << ""
                               << " 30";
    QTest::newRow("blank display update") << "   "
                                          << "1234"
                                          << "0042" << 0 << Defaulted << " 15";
    QTest::newRow("display update 251, no Orbilite") << "251"
                                                     << "12"
                                                     << "0042" << 0 << Msg::NoOrbilite << " 15";
    QTest::newRow("instrument not answering")
        << "30"
        << "1234"
        << "9999" << 0
        << Msg::DisplayUpdateNotConfirmed +
               "\r\n\r\nWritten: poll string.\r\nNot written: instrument display update."
        << " 30";
    QTest::newRow("box silent") << "30"
                                << "1234"
                                << "0042" << 1
                                << Msg::PollNotSaved +
                                       "\r\n\r\nWritten: nothing.\r\nNot written: poll string, "
                                       "instrument display update."
                                << " 30";
    QTest::newRow("port held") << "30"
                               << "1234"
                               << "0042" << 2
                               << "Port is already open. Make sure no other program is using it."
                               << " 30";
}

void TestPollBand::save() {
    QFETCH(QString, display);
    QFETCH(QString, serial);
    QFETCH(QString, instrument);
    QFETCH(int, fault);
    QFETCH(QString, message);
    QFETCH(QString, displayAfter);
    TBandFixture f;
    f.OpenAdvanced();
    TMainForm& w = f.W();
    auto* displayUpdateME = FindControl<TMaskedEdit>(w, "DisplayUpdateME");
    f.SetPollInputs();
    FindControl<TMaskedEdit>(w, "InstSerialME")->setText(instrument);
    displayUpdateME->setText(display);
    FindControl<TMaskedEdit>(w, "SerialME")->setText(serial);
    f.Sim->Responder.Faults().Silent = fault == 1;
    if (fault == 2)
        f.Sim->PortState = TPortState::Held;
    // The save runs even with its button disabled by a blank edit or a wrong serial.
    auto* save = FindControl<TBitBtn>(w, "PollSaveBitBtn");
    emit FindControl<TInstrumentPanel>(w, "PollStringPanel")->SaveRequested(save);
    QCOMPARE(f.Messages(),
             message.isEmpty() ? QStringList() : QStringList{DisplayedMessage(message)});
    QCOMPARE(displayUpdateME->text(), displayAfter);
    QCOMPARE(int(w.Box->ConnectedInst.DisplayUpdate), displayAfter.trimmed().toInt());
    if (message.isEmpty() || message.startsWith(Msg::DisplayUpdateNotConfirmed))
        QCOMPARE(f.Sim->State.PollString, w.Box->PollString);
    if (message.isEmpty())
        QCOMPARE(int(f.Sim->State.Instrument.DisplayUpdate), displayAfter.trimmed().toInt());
    QVERIFY(!w.Box->Port->IsOpen());
}

// The display update edit, hidden with the advanced band, holds a start-up value until an
// instrument Read fills it: Save leaves the instrument's period alone until then, and writes
// back what was read, or what was typed since.
void TestPollBand::displayUpdateWrittenOnlyWhenReadOrTyped() {
    TBandFixture f;
    TMainForm& w = f.W();
    auto* displayUpdateME = FindControl<TMaskedEdit>(w, "DisplayUpdateME");
    auto* save = FindControl<TBitBtn>(w, "PollSaveBitBtn");
    f.Sim->State.Instrument.DisplayUpdate = 40;
    f.SetPollInputs();
    save->click();
    QCOMPARE(f.Messages(), QStringList());
    QCOMPARE(f.Sim->State.PollString, QStringLiteral("!T004210170"));
    QCOMPARE(int(f.Sim->State.Instrument.DisplayUpdate), 40);
    for (const QByteArray& request : f.Sim->Received)
        QVERIFY2(!request.contains("#A") && !request.contains("#8"), request.constData());

    FindControl<TBitBtn>(w, "PollReadBitBtn")->click();
    QCOMPARE(f.Messages(), QStringList());
    QCOMPARE(displayUpdateME->text().trimmed(), QStringLiteral("40"));
    f.Sim->State.Instrument.DisplayUpdate = 20; // changed on the instrument since
    save->click();
    QCOMPARE(int(f.Sim->State.Instrument.DisplayUpdate), 40);

    f.OpenAdvanced();
    displayUpdateME->setText(QStringLiteral("60"));
    save->click();
    QCOMPARE(f.Messages(), QStringList());
    QCOMPARE(int(f.Sim->State.Instrument.DisplayUpdate), 60);
}

// While a Save waits for the box, the advanced band's edits stay live, and their change
// handlers, like the display update default, leave every Read/Save button disabled until
// the Save has ended.
void TestPollBand::editOfAnotherBandDuringAWaitEnablesNothing() {
    TBandFixture f;
    f.OpenAdvanced();
    TMainForm& w = f.W();
    auto* displayUpdateME = FindControl<TMaskedEdit>(w, "DisplayUpdateME");
    auto* serialSuffixEdit = FindControl<QLineEdit>(w, "SerialSuffixEdit");
    f.SetPollInputs();
    displayUpdateME->setText(QStringLiteral("0"));
    QStringList during;
    f.OnceSent(1, [&] {
        during << f.Buttons();
        serialSuffixEdit->setText(QStringLiteral("xyz"));
        FindControl<TMaskedEdit>(w, "SerialME")->setText(QStringLiteral("1234"));
        during << f.Buttons() << QString::number(w.IsBusy());
        QVERIFY(serialSuffixEdit->isEnabled() && !displayUpdateME->isEnabled());
        // refused while the Save runs
        emit FindControl<TAdvancedPanel>(w, "AdvancedPanel")
            ->ReadRequested(FindControl<TBitBtn>(w, "AdvReadBitBtn"));
    });
    FindControl<TBitBtn>(w, "PollSaveBitBtn")->click();
    QCOMPARE(during, (QStringList{"000000", "000000", "1"}));
    QCOMPARE(f.Messages(), QStringList{Defaulted});
    // The advanced Save waits for the values nobody read or typed (poll rate, sustain time).
    QCOMPARE(f.Buttons(), QStringLiteral("101110"));
    QCOMPARE(w.Box->Suffix, QStringLiteral("xyz"));
}

// "Instant (from display)" ends further from the next button's indicator than each caption
// stands from its own, so every caption reads as belonging to its own button.
void TestPollBand::readingsCaptionsStayClearOfTheNextButton() {
    TPanelFixture<TInstrumentPanel> f;
    const QList<int> instant = PaintedColumns(f.Control<QRadioButton>("DisplayRB"));
    const QList<int> sample = PaintedColumns(f.Control<QRadioButton>("StorageRB"));
    QVERIFY(!instant.isEmpty() && !sample.isEmpty());
    int indicatorEnd = 0;
    while (sample[indicatorEnd + 1] == sample[indicatorEnd] + 1)
        ++indicatorEnd;
    const int ownGap = sample[indicatorEnd + 1] - sample[indicatorEnd] - 1;
    const int nextGap = sample.first() - instant.last() - 1;
    QVERIFY2(nextGap >= ownGap, qPrintable(QStringLiteral("%1 < %2").arg(nextGap).arg(ownGap)));
}

QTEST_MAIN(TestPollBand)
#include "test_pollband.moc"
