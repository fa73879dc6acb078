/*
 * Drives the window's box menu from end to end: a case sets the answers of a scripted asker,
 * triggers a menu action by its object name, and then checks what was asked, which messages
 * appeared, and what the simulated box holds and received. An action has run to its end when the
 * trigger returns, so the checks follow it directly. For the same reason a cut lead or a second
 * choice must be arranged before the trigger, as a callback. The stored password and the settings
 * folder are shared by all cases and set up once, before the first.
 */
#include "advancedpassword.h"
#include "bandfixture.h"
#include "boxmenu.h"
#include "cli.h"
#include "paperworkasker.h"
#include "recordfile.h"
#include "sheetnotesdialog.h"
#include "simstatejson.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

// The chosen box's menu: a record as found, a comparison and a restore from a record, each
// against the simulated box, also when the box goes away part way.
class TestPaperwork : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot by its name once, ahead of the other cases; a slot ending in _data
    // fills the table for the case of the same name.
    void initTestCase();
    void menuOpensWithWhatBlocksIt_data();
    void menuOpensWithWhatBlocksIt();
    void menuWhileBusySaysWhy();
    void recordIsWhatBackupWrites();
    void recordKeepsTheOldFileWhenTheReadFails();
    void anotherOrbiliteOnThePortIsNamed();
    void compareListsWhatDiffersAndWhatWasNotRead();
    void restoreWritesTheDifferencesAndTheIdentityOnlyWhenTicked_data();
    void restoreWritesTheDifferencesAndTheIdentityOnlyWhenTicked();
    void restoreNamesTheWritesThatFailed();
    void sheetHoldsTheBoxAndTheDisplayUpdateSavedThisSession();
    void notesDialogTakesWhatThePageHoldsAndThePaper();

private:
    // A member rather than a local, so the settings folder lasts until the last case has run; it
    // is deleted with the test object.
    QTemporaryDir Home;
};

namespace {
// Answers the questions as a test says, and keeps what was asked.
class TScriptedAsker : public TPaperworkAsker {
public:
    QString SaveAnswer;
    QString OpenAnswer;
    // The bool is the identity tick, not consent: false still restores the settings and leaves the
    // identity alone. No value means that the question got no answer.
    std::optional<bool> RestoreAnswer;
    std::optional<TSheetNotes> NotesAnswer;
    // Grows by one with each save question, so an empty list shows that an operation stopped
    // before it asked for a file.
    QStringList Suggested;
    QList<TComparisonView> Comparisons;
    QList<TRestoreQuestion> Questions;

    QString SavePath(const QString&, const QString& suggested, const QString&) override {
        Suggested << suggested;
        return SaveAnswer;
    }
    QString OpenPath(const QString&, const QString&) override { return OpenAnswer; }
    void ShowComparison(const TComparisonView& view) override { Comparisons << view; }
    std::optional<bool> ConfirmRestore(const TRestoreQuestion& question) override {
        Questions << question;
        return RestoreAnswer;
    }
    std::optional<TSheetNotes> SheetNotes() override { return NotesAnswer; }
    // This question and the two below get a fixed refusal and leave no trace in the lists above.
    bool ConfirmIdentityChange(const QString&) override { return false; }
    std::optional<TNewPassword> NewPassword() override { return std::nullopt; }
    bool ConfirmSiteApply(const QString&, const TSiteApply&) override { return false; }
};

// A file that can't be opened gives the same empty array as an empty file; where the difference
// matters, check QFile::exists as well.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A record's text with the moment it was taken left out.
QByteArray WithoutTaken(QByteArray text) {
    // The match ends at the first closing quote, so the rest of the line stays: "taken": "abc",
    // becomes "taken": "", with its comma. A text without the key comes back as it was.
    static const QRegularExpression taken(QStringLiteral("\"taken\": \"[^\"]*\""));
    return QString::fromUtf8(text).replace(taken, QStringLiteral("\"taken\": \"\"")).toUtf8();
}

// The box V1234abc found and selected with the advanced band open; files in a folder of its own.
struct TPaperworkFixture : TBandFixture {
    TScriptedAsker Asker;
    QTemporaryDir Files;

    TPaperworkFixture() {
        // The record, compare, restore and audit items are disabled while the advanced band is
        // closed, as menuOpensWithWhatBlocksIt checks.
        OpenAdvanced();
        // Cases fill in their answers after this call, so the window has to keep using this very
        // object and not a copy of it.
        W().SetPaperworkAsker(Asker);
    }
    QString File(const QString& name) const { return Files.filePath(name); }
    TBoxMenu* Menu() const { return Control<TBoxMenu>("BoxMenu"); }
    // Fires the action without opening the menu. The name must be that of an existing action,
    // since the pointer found is used at once.
    void Choose(const char* item) {
        Menu()->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    }
    // A record of the box as it is now, written by the window's menu.
    TBoxRecord Record(const QString& path) {
        Asker.SaveAnswer = path;
        Choose("RecordItem");
        const TRecordFileRead read = ReadRecordFile(path);
        // Forgets the frames and messages of the recording itself, so that a case's later checks
        // of Writes() and Messages() count from zero. Asker.Suggested is not cleared and keeps its
        // entry.
        Sim->Received.clear();
        Sink.Messages.clear();
        return read.Record.value_or(TBoxRecord{});
    }
    void Write(const QString& path, const TBoxRecord& record) {
        QFile file(path);
        // QVERIFY leaves the enclosing function with a plain return, so this helper has to be
        // void. On failure it ends Write, while the calling case is marked failed but goes on.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(RecordToFileText(record));
    }
    // The frames the box received that write (pairs, scripts, settings, identity).
    QStringList Writes() const {
        QStringList writes;
        for (const QByteArray& frame : Sim->Received) {
            // Drops 6 bytes in front and 3 behind: a frame of 20 bytes leaves the 11 from index 6
            // to 16. The first letter of what remains decides whether the frame counts as a write.
            const QByteArray body = frame.mid(6, frame.size() - 9);
            if (QByteArrayList({"S", "Y", "C", "A"}).contains(body.left(1)))
                writes << QString::fromLatin1(body);
        }
        return writes;
    }
};
} // namespace

void TestPaperwork::initTestCase() {
    QVERIFY(Home.isValid());
    // Has to come before the QSettings below is created: on Unix Qt takes the folder for user
    // settings from this variable, and the test would otherwise write into the user's own.
    qputenv("XDG_CONFIG_HOME", Home.path().toLocal8Bit());
    qputenv("LANTERNO_ADVANCED_PASSWORD", TWindowFixture::Password.toUtf8());
    QSettings settings(QStringLiteral("Lanterno"), QStringLiteral("Lanterno"));
    QVERIFY(TAdvancedPassword::Store(settings, TWindowFixture::Password, 1000));
}

void TestPaperwork::menuOpensWithWhatBlocksIt_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("advancedOpen");
    // An empty reason stands for "nothing blocks", so this one column also gives the expected
    // enabled state of the items.
    QTest::addColumn<QString>("reason");
    const QString closed = "Open Advanced Setup with its password first.";
    QTest::newRow("right click, advanced band closed") << "click" << false << closed;
    QTest::newRow("right click") << "click" << true << QString();
    QTest::newRow("Menu key") << "menu" << true << QString();
    QTest::newRow("Shift+F10") << "shift+f10" << true << QString();
}

void TestPaperwork::menuOpensWithWhatBlocksIt() {
    QFETCH(QString, how);
    QFETCH(bool, advancedOpen);
    QFETCH(QString, reason);
    TBandFixture f;
    if (advancedOpen)
        f.OpenAdvanced();
    auto* list = f.Control<TPortsListBox>("PortsLB");
    list->setFocus();
    if (how == "click") {
        const QPoint at = list->visualItemRect(list->item(0)).center();
        // visualItemRect works in viewport coordinates, so the event goes to the viewport and not
        // to the list, with the same point mapped to the screen as its global position.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
    } else {
        QTest::keyClick(list, how == "menu" ? Qt::Key_Menu : Qt::Key_F10,
                        how == "menu" ? Qt::NoModifier : Qt::ShiftModifier);
    }
    TBoxMenu* menu = f.Control<TBoxMenu>("BoxMenu");
    // Reached with the menu still open, so opening it must not block until it is closed; a menu
    // run with exec() would hold up the event above.
    QVERIFY(menu->isVisible());
    QAction* shownReason = menu->findChild<QAction*>("BoxMenuReason");
    // A hidden reason entry counts as no reason, whatever text it still holds.
    QCOMPARE(shownReason->isVisible() ? shownReason->text() : QString(), reason);
    for (const char* name : {"RecordItem", "CompareItem", "RestoreItem", "AuditItem"}) {
        QAction* item = menu->findChild<QAction*>(name);
        QCOMPARE(item->isEnabled(), reason.isEmpty());
        if (!reason.isEmpty())
            QCOMPARE(item->toolTip(), reason);
    }
    QVERIFY(list->item(0)->toolTip().contains("Shift+F10"));
    menu->close();
}

// The list is disabled while a Read waits, but a menu opened before may still be chosen
// from: nothing starts, and the message says why.
void TestPaperwork::menuWhileBusySaysWhy() {
    TPaperworkFixture f;
    // An answer is ready although no question is expected: if the recording did start, it would
    // leave a file for the last check to find.
    f.Asker.SaveAnswer = f.File("meanwhile.json");
    // Registered before the click, because click() returns only when the Read has ended; the menu
    // choice thus runs nested inside the Read.
    f.OnceSent(1, [&] { f.Choose("RecordItem"); });
    FindControl<TBitBtn>(f.W(), "AdvReadBitBtn")->click();
    QCOMPARE(f.Messages(),
             QStringList("Wait until the running operation has ended. Nothing was recorded."));
    QCOMPARE(f.Asker.Suggested, QStringList());
    QVERIFY(!QFile::exists(f.File("meanwhile.json")));
}

// Byte for byte what lanterno-cli backup writes of the same box, but for the moment taken.
void TestPaperwork::recordIsWhatBackupWrites() {
    TPaperworkFixture f;
    QCOMPARE(RunCli({"lanterno-cli", "--port", "COM3", "backup", f.File("backup.json")}), 0);
    // Drops the frames of the command line's backup, so that the last check, that recording writes
    // nothing to the box, covers the window's part alone.
    f.Sim->Received.clear();
    f.Asker.SaveAnswer = f.File("window.json");
    f.Choose("RecordItem");
    QCOMPARE(f.Asker.Suggested,
             QStringList("V1234abc-" + QDate::currentDate().toString(Qt::ISODate) + ".json"));
    QCOMPARE(f.Messages(),
             QStringList("Recorded the Orbilite V1234abc in \"" + f.File("window.json") + "\"."));
    QCOMPARE(WithoutTaken(ReadAll(f.File("window.json"))),
             WithoutTaken(ReadAll(f.File("backup.json"))));
    QCOMPARE(f.Writes(), QStringList());
}

// Relies on the order of a recording: the box is read to the end first, and the file is asked for
// and written afterwards. A lead lost during the read therefore leaves the old file alone.
void TestPaperwork::recordKeepsTheOldFileWhenTheReadFails() {
    TPaperworkFixture f;
    const QString path = f.File("record.json");
    // Stands for the earlier record. The unnamed QFile creates it empty and closes it at the end
    // of the statement.
    QVERIFY(QFile(path).open(QIODevice::WriteOnly));
    f.Asker.SaveAnswer = path;
    f.OnceSent(12, [&] { f.Provider.HangUp("COM3"); });
    f.Choose("RecordItem");
    QCOMPARE(f.Asker.Suggested, QStringList()); // no file asked for
    QCOMPARE(f.Messages().size(), 1);
    QVERIFY2(f.Messages()[0].startsWith("Port not accessible") &&
                 f.Messages()[0].endsWith("Nothing was recorded."),
             qPrintable(f.Messages()[0]));
    QCOMPARE(ReadAll(path), QByteArray());
}

// The lead was moved to another box since the list was made: named as the terminal names it,
// and nothing is read or asked for.
void TestPaperwork::anotherOrbiliteOnThePortIsNamed() {
    TPaperworkFixture f;
    // Changes the simulated box alone; the window's list still shows V1234. The message leaves out
    // the suffix, so V4321xyz is named as V4321.
    f.Sim->State.Identity = "V4321xyz";
    f.Sim->Received.clear();
    f.Asker.SaveAnswer = f.File("record.json");
    f.Choose("RecordItem");
    QCOMPARE(f.Messages(), QStringList("The Orbilite on this port is V4321, not V1234. Find the "
                                       "Orbilites again. Nothing was recorded."));
    QCOMPARE(f.Asker.Suggested, QStringList());
    QCOMPARE(f.Sim->Received.size(), 1); // the identity query alone
    QVERIFY(!QFile::exists(f.File("record.json")));
}

void TestPaperwork::compareListsWhatDiffersAndWhatWasNotRead() {
    TPaperworkFixture f;
    const QString path = f.File("record.json");
    const TBoxRecord record = f.Record(path);
    f.Asker.OpenAnswer = path;

    // An unchanged box still gets its comparison shown, with an empty list of differences.
    f.Choose("CompareItem");
    QCOMPARE(f.Asker.Comparisons.size(), 1);
    QCOMPARE(f.Asker.Comparisons[0].Differences, QList<TRecordDifference>());

    f.Sim->State.PollRate = 30;
    // Scripts counts from 0 and the slots from 1, so index 2 is reported as "script slot 3".
    f.Sim->State.Scripts[2] = "3i3M0096";
    const quint16 shownPollRate = f.W().Box->PollRate;
    f.Choose("CompareItem");
    QCOMPARE(f.W().Box->PollRate, shownPollRate); // what the bands send stays what they show
    using W = TDeviceWrite;
    QCOMPARE(
        f.Asker.Comparisons[1].Differences,
        (QList<TRecordDifference>{
            {"poll rate", "10", "30", {W::PollRate}},
            {"script slot 3", QuotedText(record.Scripts[2]), "\"3i3M0096\"", {W::Script, 3}}}));
    // Shown in words, the codes behind them; slot 3 alone makes no set.
    const TDifferenceRow& lights = f.Asker.Comparisons[1].Rows.at(1);
    QCOMPARE(lights.Field, QString("traffic lights"));
    QCOMPARE(lights.BoxValue, TrafficLightWords(f.Sim->State.Scripts, record.Channels));
    QVERIFY2(lights.Detail.startsWith("slot 3: record"), qPrintable(lights.Detail));
    QVERIFY2(f.Asker.Comparisons[1].ScriptsWarning.startsWith(
                 "The alarm scripts on this Orbilite are incomplete"),
             qPrintable(f.Asker.Comparisons[1].ScriptsWarning));
    QVERIFY(f.Asker.Comparisons[1].Heading.contains(" UTC"));

    // Gone while the pairs are read: nothing from there on is shown as equal.
    f.Sim->Received.clear();
    f.OnceSent(6, [&] { f.Provider.HangUp("COM3"); });
    f.Choose("CompareItem");
    const TComparisonView& cut = f.Asker.Comparisons[2];
    QVERIFY2(cut.Problem.startsWith("Port not accessible"), qPrintable(cut.Problem));
    // The poll rate was read before the lead went, so it stays a real difference, with both
    // values, at the head of the list.
    QCOMPARE(cut.Differences.first().Field, QString("poll rate"));
    int unread = 0;
    for (const TRecordDifference& d : cut.Differences)
        unread += d.Unread;
    QVERIFY(unread >= 16 + 2); // every script slot and at least one pair
    // An entry that was not read keeps the record's value and the write it would need, has no box
    // value, and carries the Unread flag.
    QCOMPARE(cut.Differences.last(),
             (TRecordDifference{
                 "script slot 16", QuotedText(record.Scripts[15]), {}, {W::Script, 16}, true}));
    // Even the cut read gives no message: its problem is told in the comparison view.
    QCOMPARE(f.Messages(), QStringList());
}

void TestPaperwork::restoreWritesTheDifferencesAndTheIdentityOnlyWhenTicked_data() {
    QTest::addColumn<bool>("tick");
    QTest::newRow("identity left") << false;
    QTest::newRow("identity ticked") << true;
}

void TestPaperwork::restoreWritesTheDifferencesAndTheIdentityOnlyWhenTicked() {
    QFETCH(bool, tick);
    TPaperworkFixture f;
    const QString path = f.File("record.json");
    TBoxRecord record = f.Record(path);
    // Makes the file's identity V5678abc while the box stays V1234abc, so the identity differs in
    // both rows and the tick alone decides.
    record.Serial = "5678";
    f.Write(path, record);
    f.Sim->State.PollRate = 30;
    f.Sim->State.Scripts[2] = "3i3M0096";
    // A copy from before the restore. HoldTime is equal in record and box, and the check against
    // this copy shows that it was left alone.
    const TSimState changed = f.Sim->State;
    f.Asker.OpenAnswer = path;
    f.Asker.RestoreAnswer = tick;

    f.Choose("RestoreItem");
    QCOMPARE(f.Asker.Questions.size(), 1);
    const TRestoreQuestion& question = f.Asker.Questions[0];
    using W = TDeviceWrite;
    // The identity is not among the steps; the question carries it separately, because it needs
    // its own tick.
    QCOMPARE(question.Steps, (QList<TWriteStep>{{W::PollRate}, {W::Script, 3}}));
    QVERIFY(question.IdentityDiffers);
    QCOMPARE(question.RecordIdentity, QString("V5678abc"));

    QCOMPARE(f.Sim->State.PollRate, record.PollRate);
    QCOMPARE(f.Sim->State.Scripts[2], record.Scripts[2]);
    QCOMPARE(f.Sim->State.HoldTime, changed.HoldTime);
    QCOMPARE(f.Sim->State.Identity, QString(tick ? "V5678abc" : "V1234abc"));
    // Poll rate and slot 3 make two writes, and a ticked identity adds the third. The list entry
    // below follows the identity the box then has.
    QCOMPARE(f.Writes().size(), tick ? 3 : 2);
    QCOMPARE(f.Entry(), QString(tick ? "V5678 : COM 3" : "V1234 : COM 3"));
    QCOMPARE(f.Messages().size(), 1);
    QVERIFY2(f.Messages()[0].startsWith("Restored from"), qPrintable(f.Messages()[0]));
}

void TestPaperwork::restoreNamesTheWritesThatFailed() {
    TPaperworkFixture f;
    const QString path = f.File("record.json");
    f.Record(path);
    f.Sim->State.PollRate = 30;
    f.Sim->State.Scripts[2] = "3i3M0096";
    // A third difference, so that after the cut two writes remain to be named: slot 3 and, from
    // index 4, slot 5.
    f.Sim->State.Scripts[4] = "1N4M0001";
    f.Asker.OpenAnswer = path;
    f.Asker.RestoreAnswer = false;
    // The comparison's read, then the restore's identity check and first write are answered.
    f.When([&] { return !f.Asker.Questions.isEmpty() && f.Writes().size() == 1; },
           [&] { f.Provider.HangUp("COM3"); });
    f.Choose("RestoreItem");
    QCOMPARE(f.Messages().size(), 1);
    const QString message = f.Messages()[0];
    QVERIFY2(message.startsWith("Port not accessible"), qPrintable(message));
    QVERIFY2(message.contains("Written: poll rate.") &&
                 message.contains("Not written: script slot 3, script slot 5."),
             qPrintable(message));
}

// The sheet's text as poppler reads it back.
void TestPaperwork::sheetHoldsTheBoxAndTheDisplayUpdateSavedThisSession() {
    TPaperworkFixture f;
    f.SetPollInputs();
    FindControl<TBitBtn>(f.W(), "PollSaveBitBtn")->click();
    QCOMPARE(f.Messages(), QStringList());
    // Taken after the Save, whose own writes are expected; the last check compares with this list
    // to show that the sheet added none.
    const QStringList saved = f.Writes();
    f.Asker.NotesAnswer = TSheetNotes{"Quarry gate", "A. Tech", {}};
    f.Asker.SaveAnswer = f.File("sheet.pdf");
    f.Choose("SheetItem");
    QCOMPARE(f.Asker.Suggested,
             QStringList("V1234abc-" + QDate::currentDate().toString(Qt::ISODate) + ".pdf"));
    QCOMPARE(f.Messages(), QStringList("Saved the as-left sheet of the Orbilite V1234abc in \"" +
                                       f.File("sheet.pdf") + "\"."));
    QProcess text;
    // Needs pdftotext on the search path; the final "-" sends the text to standard output. If the
    // program can't start, waitForFinished returns false and the case fails.
    text.start("pdftotext", {"-layout", f.File("sheet.pdf"), "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString sheet = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& expected :
         QStringList{"V1234abc", "Quarry gate", "A. Tech", "15 s", "\"!T004210170\""})
        QVERIFY2(sheet.contains(expected), qPrintable(expected + " not in:\n" + sheet));
    QCOMPARE(f.Writes(), saved); // nothing written for the sheet
}

// A site of 150 characters is taken whole, and the limit is said in the field; A4 or Letter.
void TestPaperwork::notesDialogTakesWhatThePageHoldsAndThePaper() {
    // Never shown or executed: the fields are filled directly, and Notes() reads them as they
    // stand.
    TSheetNotesDialog dialog(nullptr);
    auto* site = dialog.findChild<QLineEdit*>("SheetSiteEdit");
    // The phrase has 24 characters, so seven of them make 168, enough to be cut at the limit. At
    // 150 the text ends with "Quarry", six whole phrases and six letters, and the "xyz" typed
    // after it must be refused.
    const QString typed = QString("Quarry gate north fence ").repeated(7).left(SheetSiteLength);
    QTest::keyClicks(site, typed + "xyz");
    QCOMPARE(site->text(), typed);
    QVERIFY2(site->placeholderText().contains("up to 150 characters"),
             qPrintable(site->placeholderText()));
    QCOMPARE(dialog.findChild<QLineEdit*>("SheetNoteEdit")->maxLength(), SheetNoteLength);
    auto* paper = dialog.findChild<QComboBox*>("SheetPaperBox");
    QCOMPARE(dialog.Notes().Paper, DefaultSheetPaper()); // as the locale measures
    // Chosen by its text, so the order of the papers in the box may change without touching this
    // test.
    paper->setCurrentIndex(paper->findText("A4"));
    QCOMPARE(dialog.Notes().Paper, TSheetPaper::A4);
    paper->setCurrentIndex(paper->findText("Letter"));
    QCOMPARE(dialog.Notes().Paper, TSheetPaper::Letter);
    QCOMPARE(dialog.Notes().Site, typed.trimmed());
}

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// moc code, because the Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_MAIN(TestPaperwork)
#include "test_paperwork.moc"
