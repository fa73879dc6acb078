#include "advancedpassword.h"
#include "bandfixture.h"
#include "boxmenu.h"
#include "recordsfolderfortest.h"
#include "simlights.h"
#include "siteaudit.h"
#include "siteauditdialog.h"
#include "statuslight.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>

// The audit of every listed Orbilite from the ports list's menu: its table, the site report
// and the apply of a record to every box, while the ports are read on threads of their own
// and the window waits without being held.
class TestSiteAudit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void auditTellsEveryBoxWhileTheWindowWaits();
    void siteReportIsSaved();
    void applyWritesOnlyAfterOneConfirmation_data();
    void applyWritesOnlyAfterOneConfirmation();
    void unpluggedBoxDoesNotStopTheOthers();
    void closingWaitsForTheRun();

private:
    QTemporaryDir Home;
};

namespace {
// Answers the audit's questions as a test says, and keeps what was asked.
class TSiteAsker : public TWindowAsker {
public:
    QString SaveAnswer;
    QString OpenAnswer;
    bool ApplyAnswer = false;
    QList<TSiteApply> Plans;
    bool BusyWhenAsked = false;
    std::function<bool()> Busy;
    std::function<void()> OnConfirm; // what happens meanwhile, the ports held

    QString SavePath(const QString&, const QString&, const QString&) override { return SaveAnswer; }
    QString OpenPath(const QString&, const QString&) override { return OpenAnswer; }
    std::optional<TSheetNotes> SheetNotes() override {
        return TSheetNotes{"Quarry gate", "A. Tech", {}, TSheetPaper::A4};
    }
    bool ConfirmSiteApply(const QString&, const TSiteApply& plan) override {
        Plans << plan;
        BusyWhenAsked = Busy();
        if (OnConfirm)
            OnConfirm();
        return ApplyAnswer;
    }
};

bool Writes(const TSimulatedBox& box) {
    return std::any_of(box.Received.cbegin(), box.Received.cend(), [](const QByteArray& f) {
        return QByteArrayList({"S", "Y", "C", "A"}).contains(f.mid(6, 1));
    });
}

// Three boxes and a held port: V1234abc on COM3 (the window's chosen one), V0002abc on COM4,
// V0006abc on COM6, and COM5 held by another program. Every box was audited once, so each has
// a record; then COM4's amber level was lowered, COM6's poll rate raised and its record taken
// away.
struct TSiteFixture : TBandFixture {
    TSiteAsker Asker;
    TSimulatedBox* Second = nullptr;
    TSimulatedBox* Third = nullptr;

    TSiteFixture() {
        SetLights(Sim->State);
        Second = &Provider.Add("COM4");
        Second->State.Identity = "V0002abc";
        SetLights(Second->State);
        Provider.Add("COM5").PortState = TPortState::Held;
        Third = &Provider.Add("COM6");
        Third->State.Identity = "V0006abc";
        SetLights(Third->State);
        Asker.Busy = [this] { return W().IsBusy(); };
        W().SetPaperworkAsker(Asker);
        OpenAdvanced();
        Audit();
        CloseDialog();
        SetLights(Second->State, "0BB8"); // amber 30 ug/m^3
        Third->State.PollRate = 30;
        for (const QString& file : RecordFiles())
            if (file.startsWith("V0006abc"))
                QVERIFY(QDir(DefaultRecordsFolder()).remove(file));
        for (TSimulatedBox* box : {Sim, Second, Third})
            box->Received.clear();
        Sink.Messages.clear();
    }
    static QStringList RecordFiles() {
        return QDir(DefaultRecordsFolder()).entryList({"*.json"}, QDir::Files, QDir::Name);
    }
    TSiteAuditDialog* Dialog() const { return Control<TSiteAuditDialog>("SiteAuditDialog"); }
    template <typename T> T* InDialog(const char* name) const {
        return Dialog()->findChild<T*>(QString::fromLatin1(name));
    }
    void StartAudit() { Control<TBoxMenu>("BoxMenu")->findChild<QAction*>("AuditItem")->trigger(); }
    void WaitUntilIdle() { QTRY_VERIFY_WITH_TIMEOUT(!W().IsBusy(), 20000); }
    void Audit() {
        StartAudit();
        WaitUntilIdle();
    }
    void CloseDialog() {
        InDialog<QPushButton>("SiteCloseButton")->click();
        QTRY_VERIFY(!Dialog());
    }
    // The rows of a table as "cell|cell|...", in order.
    QStringList Rows(const char* table) const {
        auto* t = InDialog<QTableWidget>(table);
        QStringList rows;
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < t->columnCount(); ++c)
                cells << t->item(r, c)->text();
            rows << cells.join(u'|');
        }
        return rows;
    }
};
} // namespace

void TestSiteAudit::initTestCase() {
    QVERIFY(Home.isValid());
    qputenv("XDG_CONFIG_HOME", Home.filePath("config").toLocal8Bit());
    qputenv("LANTERNO_ADVANCED_PASSWORD", TWindowFixture::Password.toUtf8());
    QSettings settings(QStringLiteral("Lanterno"), QStringLiteral("Lanterno"));
    QVERIFY(TAdvancedPassword::Store(settings, TWindowFixture::Password, 1000));
}

// Each test starts with an empty records folder.
void TestSiteAudit::init() {
    QVERIFY(StartWithEmptyRecordsFolder(Home.filePath("data")));
}

// The menu returns while the ports are read: the window is busy, with every Read, Save and
// Find disabled, and the dialog's buttons wait. Then one row a box in the ports' order, the
// status in its light's colour, what differs in its units.
void TestSiteAudit::auditTellsEveryBoxWhileTheWindowWaits() {
    TSiteFixture f;
    const QString idle = f.Buttons();
    f.StartAudit();
    QVERIFY(f.W().IsBusy());
    QCOMPARE(f.Buttons(), QString("000000"));
    QVERIFY(!f.Control<QWidget>("FindBitBtn")->isEnabled());
    QVERIFY(f.Dialog()->isVisible());
    for (const char* button : {"SiteReportButton", "SiteApplyButton", "SiteCloseButton"})
        QVERIFY(!f.InDialog<QPushButton>(button)->isEnabled());
    f.Dialog()->reject(); // Esc waits too
    QVERIFY(f.Dialog()->isVisible());
    f.WaitUntilIdle();

    const QStringList rows = f.Rows("SiteAuditTable");
    QCOMPARE(rows.size(), 4);
    QVERIFY2(rows[0].startsWith("V1234abc|COM3|matches||"), qPrintable(rows[0]));
    QVERIFY2(rows[1].startsWith("V0002abc|COM4|differs|traffic lights: "), qPrintable(rows[1]));
    QVERIFY2(rows[1].contains("amber 40 ug/m^3, red 50 ug/m^3") &&
                 rows[1].contains("amber 30 ug/m^3, red 50 ug/m^3"),
             qPrintable(rows[1]));
    QVERIFY2(rows[2].startsWith("|COM5|unreadable||") && rows[2].contains("another program"),
             qPrintable(rows[2]));
    QVERIFY2(rows[3].startsWith("V0006abc|COM6|no record|"), qPrintable(rows[3]));
    auto* table = f.InDialog<QTableWidget>("SiteAuditTable");
    const TSiteStatus statuses[4] = {TSiteStatus::Matches, TSiteStatus::Differs,
                                     TSiteStatus::Unreadable, TSiteStatus::NoRecord};
    for (int r = 0; r < 4; ++r)
        QCOMPARE(table->item(r, 2)->background().color(), PaleLight(SiteStatusLight(statuses[r])));
    QCOMPARE(f.InDialog<QLabel>("SiteProgress")->text(),
             QString("1 of 4 listed Orbilites match their records."));
    QCOMPARE(f.Buttons(), idle);
    QVERIFY(f.Control<QWidget>("FindBitBtn")->isEnabled());
    for (TSimulatedBox* box : {f.Sim, f.Second, f.Third})
        QVERIFY(!Writes(*box));
    QCOMPARE(f.Messages(), QStringList());
}

void TestSiteAudit::siteReportIsSaved() {
    TSiteFixture f;
    f.Audit();
    const QString path = QDir(DefaultRecordsFolder()).filePath("../site.pdf");
    f.Asker.SaveAnswer = path;
    f.InDialog<QPushButton>("SiteReportButton")->click();
    QCOMPARE(f.Messages(), QStringList("Saved the site report in \"" + path + "\"."));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly) && file.read(4) == "%PDF");
}

void TestSiteAudit::applyWritesOnlyAfterOneConfirmation_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

// The chosen box's record to every box: the plan is asked once while the ports are held, then
// the box that differs is written (keeping its identity), the one like it is left alone and
// the held port is skipped; cancelled, nothing is written.
void TestSiteAudit::applyWritesOnlyAfterOneConfirmation() {
    QFETCH(bool, confirmed);
    TSiteFixture f;
    f.Audit();
    const QStringList records = f.RecordFiles().filter("V1234abc");
    QVERIFY(!records.isEmpty());
    f.Asker.OpenAnswer = QDir(DefaultRecordsFolder()).filePath(records.last());
    f.Asker.ApplyAnswer = confirmed;
    const std::array<QString, 16> before = f.Second->State.Scripts;
    f.InDialog<QPushButton>("SiteApplyButton")->click();
    QVERIFY(f.W().IsBusy());
    f.WaitUntilIdle();

    QCOMPARE(f.Asker.Plans.size(), 1);
    QVERIFY(f.Asker.BusyWhenAsked);
    QCOMPARE(f.Asker.Plans[0].Boxes.size(), 4);
    QVERIFY(f.Asker.Plans[0].Boxes[0].Same);
    QVERIFY(!f.Asker.Plans[0].Boxes[1].Differences.isEmpty());
    const QStringList rows = f.Rows("SiteApplyTable");
    const QString heading = f.InDialog<QLabel>("SiteApplyHeading")->text();
    QVERIFY(!f.Dialog()->findChild<QTableWidget*>("SiteApplyTable")->isHidden());
    QCOMPARE(f.Second->State.Identity, QString("V0002abc"));
    QVERIFY(!Writes(*f.Sim));
    if (!confirmed) {
        QCOMPARE(heading, QString("Nothing was written."));
        QCOMPARE(f.Second->State.Scripts, before);
        QVERIFY(!Writes(*f.Second) && !Writes(*f.Third));
        return;
    }
    QVERIFY2(heading.endsWith(": 2 written, 1 skipped, 1 nothing to do."), qPrintable(heading));
    QCOMPARE(rows.size(), 4);
    QVERIFY2(rows[0].startsWith("V1234abc|COM3|nothing to do|"), qPrintable(rows[0]));
    QVERIFY2(rows[1].startsWith("V0002abc|COM4|written|Written: script slots 2–3"),
             qPrintable(rows[1]));
    QVERIFY2(rows[2].contains("|COM5|skipped|"), qPrintable(rows[2]));
    QVERIFY2(rows[3].startsWith("V0006abc|COM6|written|Written: poll rate"), qPrintable(rows[3]));
    QCOMPARE(f.Second->State.Scripts, f.Sim->State.Scripts);
    QCOMPARE(f.Third->State.PollRate, f.Sim->State.PollRate);
}

// COM4 unplugged between the plan and its writes: it is told as not written, why, and the
// other box that differs is written all the same.
void TestSiteAudit::unpluggedBoxDoesNotStopTheOthers() {
    TSiteFixture f;
    f.Audit();
    f.Asker.OpenAnswer =
        QDir(DefaultRecordsFolder()).filePath(f.RecordFiles().filter("V1234abc").last());
    f.Asker.ApplyAnswer = true;
    f.Asker.OnConfirm = [&f] {
        f.Second->PortState = TPortState::Missing;
        f.Provider.HangUp("COM4");
    };
    f.InDialog<QPushButton>("SiteApplyButton")->click();
    f.WaitUntilIdle();
    const QStringList rows = f.Rows("SiteApplyTable");
    QCOMPARE(rows.size(), 4);
    QVERIFY2(rows[1].startsWith("V0002abc|COM4|not written|") && !rows[1].endsWith("|"),
             qPrintable(rows[1]));
    QVERIFY2(rows[3].startsWith("V0006abc|COM6|written|"), qPrintable(rows[3]));
    QCOMPARE(f.Third->State.PollRate, f.Sim->State.PollRate);
    QVERIFY(f.InDialog<QPushButton>("SiteCloseButton")->isEnabled());
}

// A close asked for while the ports are read waits until the run has ended.
void TestSiteAudit::closingWaitsForTheRun() {
    TSiteFixture f;
    f.StartAudit();
    f.W().close();
    QVERIFY(f.W().isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!f.W().isVisible(), 20000);
    QVERIFY(!f.W().IsBusy());
}

QTEST_MAIN(TestSiteAudit)
#include "test_siteaudit.moc"
