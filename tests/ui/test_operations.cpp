#include "answerwatch.h"
#include "bandfixture.h"
#include "messages.h"

#include <QApplication>
#include <QRadioButton>
#include <QSet>

// What holds for every Read and Save of the window: the box it works on is the one it started
// with, a failure names the port or every part left unsaved, the caption tells the step, and
// while it runs no key reaches a control where typing changes something.
class TestOperations : public QObject {
    Q_OBJECT
private slots:
    void editsMeanwhileNeitherRedirectNorGetLost();
    void aVanishedPortIsTheMessage_data();
    void aVanishedPortIsTheMessage();
    void aPartialSaveNamesEveryPart_data();
    void aPartialSaveNamesEveryPart();
    void longSavesTellTheirStep();
    void readsCountTheirRequests_data();
    void readsCountTheirRequests();
    void aHangUpEndsTheSaveAtOnce();
    void whileBusyTabReachesNothingTypable();
    void coveredControlsTakeNoFocus();
};

namespace {
const QString PortGone =
    QStringLiteral("Port not accessible. Make sure Orbilite is on and cable is plugged in.");

// A box found and selected, with the advanced band open and the poll inputs set.
struct TOperationsFixture : TBandFixture {
    TOperationsFixture() {
        OpenAdvanced();
        SetPollInputs();
    }
    void Click(const char* button) { FindControl<TBitBtn>(W(), button)->click(); }
    // After a trigger Read: the first channel, amber 10 and red 20.
    void SetTriggerSetting() {
        FindControl<TRadioGroup>(W(), "ChannelRG")->Button(0)->click();
        FindControl<QLineEdit>(W(), "WarningEdit")->setText(QStringLiteral("10"));
        FindControl<QLineEdit>(W(), "AlertEdit")->setText(QStringLiteral("20"));
    }
    bool ReachesTyping(const QWidget* widget) const {
        return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
               qobject_cast<const QRadioButton*>(widget) ||
               qobject_cast<const QAbstractItemView*>(widget);
    }
};
} // namespace

// The other bands' edits stay live while a Read waits: a serial typed meanwhile must not
// readdress the rest of the Read, and must still be what the band holds afterwards.
void TestOperations::editsMeanwhileNeitherRedirectNorGetLost() {
    TOperationsFixture f;
    TMainForm& w = f.W();
    f.OnceSent(3,
               [&] { FindControl<TMaskedEdit>(w, "SerialME")->setText(QStringLiteral("5678")); });
    f.Click("TrigReadBitBtn");
    QCOMPARE(f.Messages(), QStringList());
    QVERIFY(f.Sim->Received.size() > 3);
    for (const QByteArray& frame : f.Sim->Received)
        QVERIFY2(frame.startsWith("!V1234"), frame.constData());
    QCOMPARE(FindControl<TRadioGroup>(w, "ChannelRG")->Button(0)->text().trimmed(),
             QStringLiteral("PM10"));
    QCOMPARE(w.Box->Serial, QStringLiteral("5678"));
    QCOMPARE(FindControl<TMaskedEdit>(w, "SerialME")->text(), QStringLiteral("5678"));
}

// A port that goes away during an operation is a port failure, not a box that did not
// answer; a Save says the box may be partly written.
void TestOperations::aVanishedPortIsTheMessage_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("saving");
    QTest::newRow("advanced Read") << "AdvReadBitBtn" << false;
    QTest::newRow("trigger Read") << "TrigReadBitBtn" << false;
    QTest::newRow("trigger Save") << "TrigSaveBitBtn" << true;
}

void TestOperations::aVanishedPortIsTheMessage() {
    QFETCH(QString, button);
    QFETCH(bool, saving);
    TOperationsFixture f;
    if (saving) {
        f.Click("TrigReadBitBtn");
        f.SetTriggerSetting();
    }
    f.Sim->Responder.Faults().HangUpAfterFrames = 1;
    f.Click(qPrintable(button));
    QCOMPARE(f.Messages().size(), 1);
    const QString message = f.Messages().first();
    QVERIFY2(message.startsWith(PortGone), qPrintable(message));
    QCOMPARE(message.contains(QStringLiteral("may be partly written")), saving);
    QVERIFY(!f.W().Box->Port->IsOpen());
}

// The box stops confirming after some writes: the message keeps the band's own text first and
// names what was saved and what was not.
void TestOperations::aPartialSaveNamesEveryPart_data() {
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("save");
    QTest::addColumn<int>("confirmed"); // frames answered before the box falls silent
    QTest::addColumn<QString>("message");
    QTest::newRow("advanced, hold/clear not confirmed")
        << "AdvReadBitBtn"
        << "AdvSaveBitBtn" << 2
        << "Couldn't save hold/clear time.\n\nWritten: identity, poll rate.\nNot written: "
           "hold/clear "
           "time.";
    QTest::newRow("trigger, pairs 3 and 4 not confirmed")
        << "TrigReadBitBtn"
        << "TrigSaveBitBtn" << 2
        << "Couldn't set scales and offsets.\n\nWritten: scale/offset pairs 1–2.\nNot written: "
           "scale/offset pairs 3–4, script slots 1–8.";
}

void TestOperations::aPartialSaveNamesEveryPart() {
    QFETCH(QString, read);
    QFETCH(QString, save);
    QFETCH(int, confirmed);
    QFETCH(QString, message);
    TOperationsFixture f;
    f.Click(qPrintable(read));
    if (save == "TrigSaveBitBtn")
        f.SetTriggerSetting();
    QVERIFY(FindControl<TBitBtn>(f.W(), qPrintable(save))->isEnabled());
    f.Sim->Received.clear();
    f.OnceSent(confirmed, [&] { f.Sim->Responder.Faults().Silent = true; });
    f.Click(qPrintable(save));
    QCOMPARE(f.Messages(), QStringList{QString(message).replace(u'\n', QStringLiteral("\r\n"))});
}

// A silent box makes a trigger Save long (each pair is tried, then the Save stops): the
// caption names the write under way throughout, and goes back to the program's name at the
// end.
void TestOperations::longSavesTellTheirStep() {
    TOperationsFixture f;
    TMainForm& w = f.W();
    const QString caption = w.windowTitle();
    f.Click("TrigReadBitBtn");
    f.SetTriggerSetting();
    f.Sim->Responder.Faults().Silent = true;
    QSet<QString> captions;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { captions.insert(w.windowTitle()); });
    watch.start(1);
    f.Click("TrigSaveBitBtn");
    watch.stop();
    const QString seen = QStringList(captions.values()).join(u'|');
    QVERIFY2(captions.contains(caption + QStringLiteral(" - Saving scale/offset pair 1, 1 of 12")),
             qPrintable(seen));
    // After the first unanswered attempts the caption says so, until the operation ends.
    QVERIFY2(captions.contains(caption + " - Saving scale/offset pair 4, 4 of 12 - " +
                               NoAnswerYetText()),
             qPrintable(seen));
    QCOMPARE(w.windowTitle(), caption);
}

// A Read counts its requests in the caption, each as it comes up; a box that does not answer
// gets the hint after its first attempts, and one that answers again loses it.
void TestOperations::readsCountTheirRequests_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("before"); // the count the first request shows
    QTest::addColumn<int>("total");
    QTest::newRow("advanced") << "AdvReadBitBtn"
                              << "Reading Orbilite settings" << 3 << 3;
    // The instrument's flags tell how many description blocks follow: the simulated one mixes
    // standard and alternate descriptions, which takes two blocks more.
    QTest::newRow("trigger") << "TrigReadBitBtn"
                             << "Reading trigger levels" << 15 << 17;
}

void TestOperations::readsCountTheirRequests() {
    QFETCH(QString, button);
    QFETCH(QString, step);
    QFETCH(int, before);
    QFETCH(int, total);
    TOperationsFixture f;
    TMainForm& w = f.W();
    const QString caption = w.windowTitle();
    QSet<QString> captions;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { captions.insert(w.windowTitle()); });
    watch.start(0);
    f.Click(qPrintable(button));
    for (int k = 1; k <= total; ++k)
        QVERIFY2(captions.contains(QStringLiteral("%1 - %2 (%3 of %4)")
                                       .arg(caption, step)
                                       .arg(k)
                                       .arg(k == 1 ? before : total)),
                 qPrintable(QStringList(captions.values()).join(u'|')));
    QVERIFY(!QStringList(captions.values()).join(u'|').contains(NoAnswerYetText()));

    // Silent for the first attempts of the second request, then answering again.
    captions.clear();
    f.Sim->Received.clear();
    f.OnceSent(1, [&] { f.Sim->Responder.Faults().Silent = true; });
    f.OnceSent(4, [&] { f.Sim->Responder.Faults().Silent = false; });
    f.Click(qPrintable(button));
    watch.stop();
    const QString second = QStringLiteral("%1 - %2 (2 of %3)").arg(caption, step).arg(total);
    QVERIFY(captions.contains(second + " - " + NoAnswerYetText()));
    QVERIFY(captions.contains(QStringLiteral("%1 - %2 (3 of %3)").arg(caption, step).arg(total)));
    QVERIFY(!captions.contains(
        QStringLiteral("%1 - %2 (3 of %3) - ").arg(caption, step).arg(total) + NoAnswerYetText()));
    QCOMPARE(f.Messages(), QStringList());
}

// A line that hangs up midway ends a Save at once: the caption steps no further than the write
// under way, and the message tells the port's failure, what was saved and what was not.
void TestOperations::aHangUpEndsTheSaveAtOnce() {
    TOperationsFixture f;
    TMainForm& w = f.W();
    f.Click("TrigReadBitBtn");
    f.SetTriggerSetting();
    f.Sim->Responder.Faults().HangUpAfterFrames = 6; // four pairs, two slots
    QSet<QString> captions;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { captions.insert(w.windowTitle()); });
    watch.start(0);
    f.Click("TrigSaveBitBtn");
    watch.stop();
    const QString seen = QStringList(captions.values()).join(u'|');
    QVERIFY2(seen.contains("Saving script slot 2, 6 of 12"), qPrintable(seen));
    for (int slot = 4; slot <= 8; ++slot)
        QVERIFY2(!seen.contains(QStringLiteral("Saving script slot %1,").arg(slot)),
                 qPrintable(seen));
    QCOMPARE(f.Messages().size(), 1);
    const QString message = f.Messages().constFirst();
    QVERIFY2(message.startsWith(PortGone), qPrintable(message));
    QVERIFY2(message.contains("Written: scale/offset pairs 1–4, script slots 1–2.\r\nNot written: "
                              "script slots 3–8."),
             qPrintable(message));
}

// Tab while a Read waits: the focus may only visit buttons, never an edit (the password's
// included), a list or a choice where the next key would change a value.
void TestOperations::whileBusyTabReachesNothingTypable() {
    TOperationsFixture f;
    TMainForm& w = f.W();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    f.Sim->Responder.Faults().DelayMs = 20;
    QStringList reached;
    f.OnceSent(1, [&] {
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w,
                            Qt::Key_Tab);
            if (QWidget* focus = QApplication::focusWidget(); focus && f.ReachesTyping(focus))
                reached << focus->objectName();
        }
    });
    f.Click("PollReadBitBtn");
    QCOMPARE(reached, QStringList());
}

// With no port chosen the covers lie over the lower bands: Tab never reaches what lies under
// them, so Space cannot open the type list or click a covered button.
void TestOperations::coveredControlsTakeNoFocus() {
    TWindowFixture f;
    TMainForm& w = f.W();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    f.Find();
    QVERIFY(f.ChosenPort().isEmpty());
    QStringList covered;
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w,
                        Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        for (const char* band : {"PollStringPanel", "TriggerPanel"})
            if (focus && FindControl<QWidget>(w, band)->isAncestorOf(focus))
                covered << focus->objectName();
    }
    QCOMPARE(covered, QStringList());
    // A chosen port lifts the covers, and the bands' controls take the focus again.
    f.Select(0);
    QVERIFY(FindControl<QComboBox>(w, "InstTypeCB")->focusPolicy() != Qt::NoFocus);
}

QTEST_MAIN(TestOperations)
#include "test_operations.moc"
