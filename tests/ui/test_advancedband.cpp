#include "advancedpassword.h"
#include "bandfixture.h"
#include "messages.h"

#include <QApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

// The advanced band: its edits write through into Box and decide the buttons; Read and Save.
class TestAdvancedBand : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void editsDecideButtons_data();
    void editsDecideButtons();
    void numberEditsTakeDigitsOnly();
    void unreadableSecondsNameTheirEdit_data();
    void unreadableSecondsNameTheirEdit();
    void suffixTakesOnlyWhatAFrameCarries();
    void readShowsWhatTheBoxHolds();
    void clearTimeThatDiffersIsShownAndNamedBySave();
    void readFailures_data();
    void readFailures();
    void save_data();
    void save();
    void saveNeedsEveryValueShown_data();
    void saveNeedsEveryValueShown();
    void saveSendsOnlyWhatThisBoxGaveOrWasTyped_data();
    void saveSendsOnlyWhatThisBoxGaveOrWasTyped();
    void valuesNotFromThisBoxShowGrey_data();
    void valuesNotFromThisBoxShowGrey();

    void newSerialIsAskedFirst_data();
    void newSerialIsAskedFirst();
    void setPasswordWithoutOne_data();
    void setPasswordWithoutOne();

private:
    QTemporaryDir ConfigHome; // where a password set in the window goes
};

void TestAdvancedBand::initTestCase() {
    QVERIFY(ConfigHome.isValid());
    qputenv("XDG_CONFIG_HOME", ConfigHome.path().toLocal8Bit());
}

// Starting from a selected box with a valid poll string (all six buttons usable but the
// trigger Save), one edit changes: which buttons follow, and what Box holds.
void TestAdvancedBand::editsDecideButtons_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("buttons");
    QTest::newRow("lower-case prefix") << "SerialPrefixEdit"
                                       << "v"
                                       << "100000";
    QTest::newRow("two-digit serial") << "SerialME"
                                      << "12"
                                      << "100000";
    QTest::newRow("other serial") << "SerialME"
                                  << "0777"
                                  << "111110";
    QTest::newRow("two-character suffix") << "SerialSuffixEdit"
                                          << "ab"
                                          << "101110";
    QTest::newRow("blank poll rate") << "PollRateME"
                                     << "    "
                                     << "101110";
    QTest::newRow("poll rate 9999") << "PollRateME"
                                    << "9999"
                                    << "111110";
    QTest::newRow("display update 0") << "DisplayUpdateME"
                                      << "0"
                                      << "101110";
    QTest::newRow("display update 1") << "DisplayUpdateME"
                                      << "1"
                                      << "111110";
    QTest::newRow("display update 250") << "DisplayUpdateME"
                                        << "250"
                                        << "111110";
    QTest::newRow("display update 251") << "DisplayUpdateME"
                                        << "251"
                                        << "101110";
    QTest::newRow("display update 300") << "DisplayUpdateME"
                                        << "300"
                                        << "101110";
    QTest::newRow("sustain 5") << "SustainME"
                               << "5"
                               << "111110";
}

void TestAdvancedBand::editsDecideButtons() {
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, buttons);
    TBandFixture f;
    f.OpenAdvanced();
    FindControl<TBitBtn>(f.W(), "AdvReadBitBtn")->click();
    f.SetPollInputs();
    QCOMPARE(f.Buttons(), QStringLiteral("111110"));
    TZoOrbilite& box = *f.W().Box;
    f.Control<QLineEdit>(qPrintable(edit))->setText(text);
    QCOMPARE(f.Buttons(), buttons);
    if (edit == "PollRateME")
        QCOMPARE(box.PollRate, quint16(text.trimmed().isEmpty() ? 10 : 9999));
    if (edit == "SustainME")
        QVERIFY(box.HoldTime == 5 && box.ClearTime == 5);
    if (edit == "DisplayUpdateME")
        QCOMPARE(int(box.ConnectedInst.DisplayUpdate), text.toInt() > 255 ? 0 : text.toInt());
}

// Typing goes into the masked edits as into the device's own: digits only, full width.
void TestAdvancedBand::numberEditsTakeDigitsOnly() {
    TBandFixture f;
    f.OpenAdvanced();
    TMainForm& w = f.W();
    auto* serialME = FindControl<TMaskedEdit>(w, "SerialME");
    auto* pollRateME = FindControl<TMaskedEdit>(w, "PollRateME");
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    serialME->setFocus();
    serialME->selectAll();
    QTest::keyClicks(serialME, "4x2");
    QCOMPARE(w.Box->Serial, QStringLiteral("42"));
    pollRateME->setFocus();
    pollRateME->selectAll();
    QTest::keyClicks(pollRateME, "-30");
    QCOMPARE(w.Box->PollRate, quint16(30));
    FindControl<TMaskedEdit>(w, "SustainME")
        ->setFocus(); // leaving the edit puts the blanks in front
    QCOMPARE(pollRateME->text(), QStringLiteral("  30"));
}

// A suffix goes into the identity frame as typed: a character the wire cannot carry as one
// byte, or one that starts or ends a frame, never reaches Box.
void TestAdvancedBand::suffixTakesOnlyWhatAFrameCarries() {
    TBandFixture f;
    f.OpenAdvanced();
    TMainForm& w = f.W();
    auto* serialSuffixEdit = FindControl<QLineEdit>(w, "SerialSuffixEdit");
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    serialSuffixEdit->setFocus();
    serialSuffixEdit->selectAll();
    QTest::keyClicks(serialSuffixEdit, "x!:");
    serialSuffixEdit->insert(QStringLiteral("\u20AC")); // as a paste does
    QTest::keyClicks(serialSuffixEdit, "yz");
    QCOMPARE(w.Box->Suffix, QStringLiteral("xyz"));
    QCOMPARE(serialSuffixEdit->text(), QStringLiteral("xyz"));
}

void TestAdvancedBand::readShowsWhatTheBoxHolds() {
    TBandFixture f;
    f.OpenAdvanced();
    TSimState& sim = f.Sim->State;
    sim.Identity = QStringLiteral("V0042xyz");
    sim.PollRate = 30;
    sim.HoldTime = 5;
    sim.ClearTime = 7;
    TMainForm& w = f.W();
    auto* serialME = FindControl<TMaskedEdit>(w, "SerialME");
    // The identity and the list entry show before the poll-rate read has its answer.
    QString shownDuringPollRateRead;
    f.OnceSent(2, [&] { shownDuringPollRateRead = serialME->text() + ' ' + f.Entry(); });
    FindControl<TBitBtn>(w, "AdvReadBitBtn")->click();
    QCOMPARE(f.Messages(), QStringList());
    QCOMPARE(FindControl<QLineEdit>(w, "SerialPrefixEdit")->text(), QStringLiteral("V"));
    QCOMPARE(serialME->text(), QStringLiteral("0042"));
    QCOMPARE(FindControl<QLineEdit>(w, "SerialSuffixEdit")->text(), QStringLiteral("xyz"));
    QCOMPARE(FindControl<TMaskedEdit>(w, "PollRateME")->text().trimmed(), QStringLiteral("30"));
    QCOMPARE(FindControl<TMaskedEdit>(w, "SustainME")->text().trimmed(), QStringLiteral("5"));
    QCOMPARE(w.Box->ClearTime, quint16(7)); // read, not shown
    QCOMPARE(f.Entry(), QStringLiteral("V0042 : COM 3"));
    QCOMPARE(f.ChosenPort(), QStringLiteral("COM3")); // a rewrite, not a selection
    QVERIFY(!w.Box->Port->IsOpen());
    QCOMPARE(f.Buttons(), QStringLiteral("111000"));
    QCOMPARE(shownDuringPollRateRead, QStringLiteral("0042 V0042 : COM 3"));
}

// The box holds hold 10 and clear 5: the band shows both, and a Save of the sustain value
// (retyped as it was) names the clear time it changes; then both agree and the note goes.
void TestAdvancedBand::clearTimeThatDiffersIsShownAndNamedBySave() {
    TBandFixture f;
    f.OpenAdvanced();
    f.Sim->State.HoldTime = 10;
    f.Sim->State.ClearTime = 5;
    TMainForm& w = f.W();
    auto* note = FindControl<QLabel>(w, "SustainClearLabel");
    auto* sustain = FindControl<TMaskedEdit>(w, "SustainME");
    const QRect sustainPlace = sustain->geometry();
    QVERIFY(note->isHidden());
    FindControl<TBitBtn>(w, "AdvReadBitBtn")->click();
    QCOMPARE(sustain->text().trimmed(), QStringLiteral("10"));
    QVERIFY(note->isVisibleTo(&w));
    QCOMPARE(note->text(), QStringLiteral("clear 5 sec"));
    QVERIFY(sustain->toolTip().contains("a hold time of 10 sec and a clear time of 5 sec"));
    QCOMPARE(sustain->geometry(), sustainPlace);
    QVERIFY(!note->geometry().intersects(FindControl<QLabel>(w, "SustainSecLabel")->geometry()));
    QVERIFY(!note->geometry().intersects(FindControl<QWidget>(w, "AdvCloseBitBtn")->geometry()));

    // Saved untouched, both times stay as read.
    FindControl<TBitBtn>(w, "AdvSaveBitBtn")->click();
    QCOMPARE(f.Messages(), QStringList{DisplayedMessage(Msg::AdvancedSaved)});
    QCOMPARE(f.Sim->State.ClearTime, quint16(5));
    QVERIFY(note->isVisibleTo(&w));

    sustain->clear();
    sustain->setText(QStringLiteral("10"));
    FindControl<TBitBtn>(w, "AdvSaveBitBtn")->click();
    QCOMPARE(f.Messages().mid(1),
             QStringList{DisplayedMessage(Msg::AdvancedSaved) +
                         "\r\n\r\nThe clear time was 5 sec and is now 10 sec: the sustain "
                         "value sets the hold and the clear time alike."});
    QCOMPARE(f.Sim->State.ClearTime, quint16(10));
    QVERIFY(note->isHidden());

    // Times that agree get no note, and their Save no word on the clear time.
    FindControl<TBitBtn>(w, "AdvSaveBitBtn")->click();
    QCOMPARE(f.Messages().last(), DisplayedMessage(Msg::AdvancedSaved));
}

// What each failure leaves on screen: a silent box resets the identity edits (and the box
// holds what they show) and blanks the values it did not read; an identity the Orbilite's
// requests cannot address clears the edits of the other reads; a port that cannot be opened
// changes nothing.
void TestAdvancedBand::readFailures_data() {
    QTest::addColumn<QString>("identity");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("edits"); // prefix|serial|suffix|poll rate|sustain
    QTest::addColumn<QString>("entry");
    const QString unchanged = QStringLiteral("V|1234|abc|  10|   0");
    QTest::newRow("silent box") << "V0042xyz" << 0 << Msg::UnableToFind << "V|    |abc|    |    "
                                << "V1234 : COM 3";
    QTest::newRow("corrupted replies")
        << "V0042xyz" << 1 << Msg::UnableToFind << "V|    |abc|    |    "
        << "V1234 : COM 3";
    // A serial with letters does not fit the digit mask: the edit shows blanks.
    QTest::newRow("foreign identity") << "X12ABxyz" << -1 << ""
                                      << "|    |xyz|    |    "
                                      << "unset : COM 3";
    QTest::newRow("port held") << "V0042xyz" << 2
                               << "Port is already open. Make sure no other program is using it."
                               << unchanged << "V1234 : COM 3";
    QTest::newRow("port gone") << "V0042xyz" << 3
                               << "Port not accessible. Make sure Orbilite is on and cable is "
                                  "plugged in."
                               << unchanged << "V1234 : COM 3";
}

void TestAdvancedBand::readFailures() {
    QFETCH(QString, identity);
    QFETCH(int, fault);
    QFETCH(QString, message);
    QFETCH(QString, edits);
    QFETCH(QString, entry);
    TBandFixture f;
    f.OpenAdvanced();
    f.Sim->State.Identity = identity;
    if (fault == 0)
        f.Sim->Responder.Faults().Silent = true;
    if (fault == 1)
        f.Sim->Responder.Faults().CorruptChecksum = true;
    if (fault == 2)
        f.Sim->PortState = TPortState::Held;
    if (fault == 3)
        f.Sim->PortState = TPortState::Missing;
    TMainForm& w = f.W();
    auto* serialME = FindControl<TMaskedEdit>(w, "SerialME");
    FindControl<TBitBtn>(w, "AdvReadBitBtn")->click();
    QCOMPARE(f.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
    const QStringList shown = {FindControl<QLineEdit>(w, "SerialPrefixEdit")->text(),
                               serialME->text(),
                               FindControl<QLineEdit>(w, "SerialSuffixEdit")->text(),
                               FindControl<TMaskedEdit>(w, "PollRateME")->text(),
                               FindControl<TMaskedEdit>(w, "SustainME")->text()};
    QCOMPARE(shown.join(u'|'), edits);
    QCOMPARE(f.Entry(), entry);
    const QString boxHolds = w.Box->Serial + '|' + w.Box->Suffix;
    QCOMPARE(boxHolds, fault >= 2   ? QStringLiteral("1234|abc")
                       : fault >= 0 ? QStringLiteral("|abc")
                                    : QStringLiteral("|xyz"));
    QVERIFY(!w.Box->Port->IsOpen());
    QVERIFY(FindControl<TBitBtn>(w, "FindBitBtn")->isEnabled() && serialME->isEnabled());
}

void TestAdvancedBand::save_data() {
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("entry");
    // The simulator holds hold 10 and clear 5.
    QTest::newRow("confirmed") << false << "xyz"
                               << DisplayedMessage(Msg::AdvancedSaved) +
                                      "\r\n\r\nThe clear time was 5 sec and is now 6 sec: the "
                                      "sustain value sets the hold and the clear time alike." +
                                      "\r\n\r\nThe Orbilite now answers as V0777."
                               << "V0777 : COM 3";
    QTest::newRow("not confirmed")
        << true << "xyz"
        << Msg::UnableToFind +
               "\r\n\r\nWritten: nothing.\r\nNot written: identity, poll rate, hold/clear time."
        << "V1234 : COM 3";
}

void TestAdvancedBand::save() {
    QFETCH(bool, silent);
    QFETCH(QString, suffix);
    QFETCH(QString, message);
    QFETCH(QString, entry);
    TBandFixture f;
    f.OpenAdvanced();
    TMainForm& w = f.W();
    FindControl<TBitBtn>(w, "AdvReadBitBtn")->click();
    FindControl<TMaskedEdit>(w, "SerialME")->setText(QStringLiteral("0777"));
    FindControl<QLineEdit>(w, "SerialSuffixEdit")->setText(suffix);
    FindControl<TMaskedEdit>(w, "PollRateME")->setText(QStringLiteral("25"));
    FindControl<TMaskedEdit>(w, "SustainME")->setText(QStringLiteral("6"));
    f.Sim->Responder.Faults().Silent = silent;
    FindControl<TBitBtn>(w, "AdvSaveBitBtn")->click();
    QCOMPARE(f.Messages(), QStringList{message});
    QCOMPARE(f.Entry(), entry);
    if (!silent) {
        const TSimState& sim = f.Sim->State;
        QCOMPARE(sim.Identity, QStringLiteral("V0777xyz"));
        QCOMPARE(sim.PollRate, quint16(25));
        QVERIFY(sim.HoldTime == 6 && sim.ClearTime == 6);
    }
    QVERIFY(!w.Box->Port->IsOpen());
}

// Save writes what the box holds, so a value the band does not show (a read that ended part
// way, an edit the user emptied) keeps Save disabled, whatever another band enables later,
// until it is read or typed again; then the typed value is what the Orbilite gets.
void TestAdvancedBand::saveNeedsEveryValueShown_data() {
    QTest::addColumn<int>("answeredFrames"); // 0: a full read, then the user empties the edit
    QTest::newRow("read ended before the hold/clear time") << 2;
    QTest::newRow("sustain emptied by the user") << 0;
}

void TestAdvancedBand::saveNeedsEveryValueShown() {
    QFETCH(int, answeredFrames);
    TBandFixture f;
    f.OpenAdvanced();
    f.Sim->State.HoldTime = f.Sim->State.ClearTime = 9;
    f.Sim->Responder.Faults().HangUpAfterFrames = answeredFrames;
    TMainForm& w = f.W();
    auto* sustain = FindControl<TMaskedEdit>(w, "SustainME");
    auto* save = FindControl<TBitBtn>(w, "AdvSaveBitBtn");
    FindControl<TBitBtn>(w, "AdvReadBitBtn")->click();
    f.Sim->Responder.Faults().HangUpAfterFrames = 0;
    if (answeredFrames == 0) {
        QCOMPARE(sustain->text(), QStringLiteral("   9"));
        sustain->setText(QString());
    }
    QCOMPARE(sustain->text().trimmed(), QString());
    QVERIFY(!save->isEnabled());
    f.SetPollInputs(); // another band's edits enable the buttons they govern
    QVERIFY(!save->isEnabled());

    sustain->setText(QStringLiteral("6"));
    QVERIFY(save->isEnabled());
    f.Sim->Received.clear();
    save->click();
    QCOMPARE(f.Sim->State.HoldTime, quint16(6));
}

// An edit whose text is no number of seconds is named in Save's tool tip.
void TestAdvancedBand::unreadableSecondsNameTheirEdit_data() {
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QString>("field");
    QTest::newRow("poll rate") << QByteArray("PollRateME") << QString("poll rate");
    QTest::newRow("sustain time") << QByteArray("SustainME") << QString("sustain time");
}

void TestAdvancedBand::unreadableSecondsNameTheirEdit() {
    QFETCH(QByteArray, edit);
    QFETCH(QString, field);
    TBandFixture f;
    f.OpenAdvanced();
    FindControl<TMaskedEdit>(f.W(), edit.constData())->setText(QString());
    auto* save = FindControl<TBitBtn>(f.W(), "AdvSaveBitBtn");
    QVERIFY(!save->isEnabled());
    const QString told = save->toolTip().replace(u'\n', u' ');
    QVERIFY2(told.contains(QStringLiteral("Type the %1 as a whole number of seconds.").arg(field)),
             qPrintable(told));
}

// Box V1234xyz, poll rate 25 with second value 3, hold 30 and clear 20. Until a Read gets them,
// the suffix, the poll rate's hidden second value and the sustain time on screen are start-up
// values (or, after a failed Read, unknown): Save stays disabled and says why, whatever else
// is typed, and nothing reaches the box. Only the second value can never be typed.
void TestAdvancedBand::saveSendsOnlyWhatThisBoxGaveOrWasTyped_data() {
    QTest::addColumn<QString>("before");      // what happened after the selection
    QTest::addColumn<QString>("stillUnread"); // named in Save's tool tip
    const QString secondValue = "the poll rate's second value has not been read from this "
                                "Orbilite (it cannot be typed)";
    QTest::newRow("fresh selection")
        << ""
        << "the suffix and sustain time have not been read from this Orbilite or typed, "
           "and " +
               secondValue;
    QTest::newRow("identity read failed")
        << "silent"
        << "the suffix and sustain time have not been read from this Orbilite or "
           "typed, and " +
               secondValue;
    QTest::newRow("read ended at the poll rate")
        << "hang up"
        << "the sustain time has not been read from this Orbilite or typed, and " + secondValue;
}

void TestAdvancedBand::saveSendsOnlyWhatThisBoxGaveOrWasTyped() {
    QFETCH(QString, before);
    QFETCH(QString, stillUnread);
    TBandFixture f;
    TSimState& sim = f.Sim->State;
    sim.Identity = QStringLiteral("V1234xyz");
    sim.PollRate = 25;
    sim.PollAux = 3;
    sim.HoldTime = 30;
    sim.ClearTime = 20;
    f.OpenAdvanced();
    TMainForm& w = f.W();
    auto* save = FindControl<TBitBtn>(w, "AdvSaveBitBtn");
    if (!before.isEmpty()) {
        f.Sim->Responder.Faults().Silent = before == "silent";
        f.Sim->Responder.Faults().HangUpAfterFrames = before == "hang up" ? 1 : 0;
        FindControl<TBitBtn>(w, "AdvReadBitBtn")->click();
        f.Sim->Responder.Faults() = {};
        QCOMPARE(FindControl<QLineEdit>(w, "SerialSuffixEdit")->text(), w.Box->Suffix);
    }
    if (before == "silent")
        FindControl<TMaskedEdit>(w, "SerialME")->setText(QStringLiteral("1234"));
    FindControl<TMaskedEdit>(w, "PollRateME")->setText(QStringLiteral("60"));
    QVERIFY(!save->isEnabled());
    const QString told = save->toolTip().replace(u'\n', u' ');
    QVERIFY2(told.contains(stillUnread), qPrintable(told));
    FindControl<TMaskedEdit>(w, "SustainME")->setText(QStringLiteral("30"));
    FindControl<QLineEdit>(w, "SerialSuffixEdit")->setText(QStringLiteral("xyz"));
    QVERIFY(!save->isEnabled()); // the second value is only ever read
    const QString toldAfterTyping = save->toolTip().replace(u'\n', u' ');
    QVERIFY2(toldAfterTyping.contains("(Read the band first: the poll rate's second value has not "
                                      "been read from this Orbilite (it cannot be typed).)"),
             qPrintable(toldAfterTyping));
    f.Sim->Received.clear();
    save->click();
    QCOMPARE(f.Sim->Received, QList<QByteArray>());
    QCOMPARE(sim.Identity, QStringLiteral("V1234xyz"));
    QVERIFY(sim.PollRate == 25 && sim.PollAux == 3 && sim.HoldTime == 30 && sim.ClearTime == 20);

    // Once read, Save sends the second value the box gave.
    FindControl<TBitBtn>(w, "AdvReadBitBtn")->click();
    FindControl<TMaskedEdit>(w, "PollRateME")->setText(QStringLiteral("60"));
    QVERIFY(save->isEnabled());
    save->click();
    QVERIFY(sim.PollRate == 60 && sim.PollAux == 3 && sim.HoldTime == 30 && sim.ClearTime == 20);
    QCOMPARE(sim.Identity, QStringLiteral("V1234xyz"));
}

// Which of the six edits show a value this Orbilite did not give and nobody typed, as "1" in
// tab order (prefix, serial, suffix, poll rate, display update, sustain).
void TestAdvancedBand::valuesNotFromThisBoxShowGrey_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("grey");
    QTest::newRow("fresh selection: only the listed serial is the box's") << ""
                                                                          << "001111";
    QTest::newRow("read") << "read"
                          << "000010";
    QTest::newRow("read ended after the identity") << "hang up"
                                                   << "000111";
    QTest::newRow("identity read failed") << "silent"
                                          << "111111";
    QTest::newRow("instrument read: the display update is the instrument's") << "instrument read"
                                                                             << "001101";
    QTest::newRow("typed") << "typed"
                           << "000000";
    QTest::newRow("read, then another port chosen") << "read, select"
                                                    << "001111";
}

void TestAdvancedBand::valuesNotFromThisBoxShowGrey() {
    QFETCH(QString, before);
    QFETCH(QString, grey);
    TBandFixture f;
    f.OpenAdvanced();
    TMainForm& w = f.W();
    const QList<QLineEdit*> edits{
        f.Control<QLineEdit>("SerialPrefixEdit"), f.Control<QLineEdit>("SerialME"),
        f.Control<QLineEdit>("SerialSuffixEdit"), f.Control<QLineEdit>("PollRateME"),
        f.Control<QLineEdit>("DisplayUpdateME"),  f.Control<QLineEdit>("SustainME")};
    const auto places = [&] {
        QList<QRect> rects;
        for (QLineEdit* edit : edits)
            rects << edit->geometry();
        return rects;
    };
    const QList<QRect> placed = places();
    f.Sim->Responder.Faults().Silent = before == "silent";
    f.Sim->Responder.Faults().HangUpAfterFrames = before == "hang up" ? 1 : 0;
    if (before.startsWith("read") || before == "silent" || before == "hang up")
        FindControl<TBitBtn>(w, "AdvReadBitBtn")->click();
    if (before == "instrument read")
        FindControl<TBitBtn>(w, "PollReadBitBtn")->click();
    if (before == "typed") {
        const QStringList texts{"V", "1234", "xyz", "20", "30", "5"};
        for (int i = 0; i < edits.size(); ++i)
            edits[i]->setText(texts[i]);
    }
    if (before.endsWith("select"))
        f.FindAndSelect();
    const QColor plain = QApplication::palette(edits[0]).color(QPalette::Text);
    QString shown;
    for (QLineEdit* edit : edits) {
        const bool isGrey = edit->palette().color(QPalette::Active, QPalette::Text) != plain;
        QCOMPARE(isGrey, edit->accessibleDescription().endsWith("(not read from this Orbilite)"));
        shown += isGrey ? u'1' : u'0';
    }
    QCOMPARE(shown, grey);
    QCOMPARE(places(), placed);
}

// A Save that gives the box another serial changes its address: asked first (never for the
// serial it has), and a no sends nothing.
void TestAdvancedBand::newSerialIsAskedFirst_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QString>("identity"); // the box's afterwards
    const QString question =
        "Change the Orbilite's identity from V1234 to V4321? It then answers only to V4321.";
    QTest::newRow("new serial, yes") << "4321" << true << QStringList{question} << "V4321abc";
    QTest::newRow("new serial, no") << "4321" << false << QStringList{question} << "V1234abc";
    QTest::newRow("same serial: nothing asked") << "1234" << false << QStringList{} << "V1234abc";
}

void TestAdvancedBand::newSerialIsAskedFirst() {
    QFETCH(QString, serial);
    QFETCH(bool, answer);
    QFETCH(QStringList, questions);
    QFETCH(QString, identity);
    TBandFixture f;
    f.OpenAdvanced();
    TMainForm& w = f.W();
    FindControl<TBitBtn>(w, "AdvReadBitBtn")->click();
    FindControl<TMaskedEdit>(w, "SerialME")->setText(serial);
    f.Asker.IdentityAnswer = answer;
    f.Sim->Received.clear();
    FindControl<TBitBtn>(w, "AdvSaveBitBtn")->click();
    QCOMPARE(f.Asker.IdentityQuestions, questions);
    QCOMPARE(f.Sim->State.Identity, identity);
    const bool declined = !questions.isEmpty() && !answer;
    QCOMPARE(f.Sim->Received.isEmpty(), declined);
    QCOMPARE(f.Messages().isEmpty(), declined);
    if (!declined)
        QCOMPARE(f.Messages().constLast().endsWith("The Orbilite now answers as V4321."), answer);
}

// Without a password setting the window offers "Set password...": the password is asked twice
// and stored as set-password stores it, after which Advanced Setup opens with it. No text
// typed there reaches a message or the log.
void TestAdvancedBand::setPasswordWithoutOne_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("messageHas");
    QTest::addColumn<bool>("stored");
    QTest::newRow("twice the same") << "n3w-s3cret"
                                    << "n3w-s3cret"
                                    << "Advanced setup password stored in " << true;
    QTest::newRow("differing") << "n3w-s3cret"
                               << "n3w-s3cre"
                               << "The two passwords differ; nothing was changed." << false;
    QTest::newRow("empty") << ""
                           << ""
                           << "The password is empty; nothing was changed." << false;
}

void TestAdvancedBand::setPasswordWithoutOne() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, messageHas);
    QFETCH(bool, stored);
#ifdef Q_OS_WIN
    QSKIP("The window stores the password in the user's registry, which no test may change.");
#endif
    {
        QSettings settings(QStringLiteral("Lanterno"), QStringLiteral("Lanterno"));
        QVERIFY(settings.fileName().startsWith(ConfigHome.path()));
        QFile::remove(settings.fileName());
    }
    QStringList logged;
    static QStringList* log = nullptr;
    log = &logged;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { log->append(text); });
    QLoggingCategory::setFilterRules(QStringLiteral("lanterno.*=true"));
    // A failed check returns at once: the handler goes before the log it fills.
    auto restore = qScopeGuard([previous] {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    });
    {
        TWindowFixture f(true, TAdvancedPassword());
        TMainForm& w = f.W();
        auto* setPassword = FindControl<TBitBtn>(w, "SetPasswordBitBtn");
        auto* advanced = FindControl<TBitBtn>(w, "AdvancedBitBtn");
        QVERIFY(setPassword->isVisible() && !advanced->isVisible());
        f.Asker.PasswordAnswer = TNewPassword{first, second};
        setPassword->click();
        QCOMPARE(f.Asker.PasswordQuestions, 1);
        QCOMPARE(f.Sink.Messages.size(), 1);
        QVERIFY2(f.Sink.Messages[0].contains(messageHas), qPrintable(f.Sink.Messages[0]));
        QSettings settings(QStringLiteral("Lanterno"), QStringLiteral("Lanterno"));
        const TAdvancedPassword held = TAdvancedPassword::FromSettings(settings);
        QCOMPARE(held.Usable(), stored);
        QCOMPARE(setPassword->isVisible(), !stored);
        QCOMPARE(advanced->isVisible(), stored);
        if (stored) {
            QVERIFY(held.Matches(first));
            FindControl<QLineEdit>(w, "AdvPassEdit")->setText(first);
            QTRY_VERIFY(advanced->isEnabled());
            advanced->click();
            QVERIFY(FindControl<TAdvancedPanel>(w, "AdvancedPanel")->isVisible());
        }
        QVERIFY(first.isEmpty() || !f.Sink.Messages[0].contains(first));
    }
    restore.dismiss();
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    for (const QString& line : logged)
        QVERIFY2(first.isEmpty() || !line.contains(first), qPrintable(line));
}

QTEST_MAIN(TestAdvancedBand)
#include "test_advancedband.moc"
