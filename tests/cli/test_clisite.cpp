/*
 * Runs the command line's audit, backup and apply through RunCli and checks exit statuses, JSON
 * output and the files left behind. A test builds a TSite, changes the simulated State of a box
 * between runs and looks at what the next run reports. An audit over an empty records folder
 * returns 1 and leaves a first record of each box, which later steps compare with or use as a
 * template. initTestCase has to come first, because it moves settings and data into a temporary
 * directory.
 */
#include "advancedpassword.h"
#include "capturedoutput.h"
#include "cli.h"
#include "memorylink.h"
#include "recordsfolderfortest.h"
#include "scopedtick.h"
#include "simlights.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {
const QString Password = QStringLiteral("open sesame");

// Two simulated boxes on COM1 and COM2, and a records folder.
struct TSite {
    // Members are initialised in the order written: Provider must exist before UseProvider takes
    // its address and before Add runs for First and Second.
    TMemoryPortProvider Provider;
    TScopedPortProvider UseProvider{&Provider};
    TSimulatedBox& First = Add("COM1", "V0001abc");
    TSimulatedBox& Second = Add("COM2", "V0002abc");
    QTemporaryDir Records;

    // Runs for First and Second while the TSite is still being constructed, so it may use Provider
    // but not Records, which is declared later.
    TSimulatedBox& Add(const QString& port, const QString& identity) {
        TSimulatedBox& box = Provider.Add(port);
        box.State.Identity = identity;
        SetLights(box.State);
        return box;
    }
    int Run(const QStringList& args) { return RunCli(QStringList{"lanterno-cli"} + args); }
    int Audit(const QStringList& more = {}) {
        return Run(QStringList{"audit", "--records", Records.path()} + more);
    }
    // Returns the parsed output, so the exit status goes out through the optional pointer. Output
    // that is no JSON object yields an empty object, and the test then fails on the number of
    // boxes.
    QJsonObject Json(const QStringList& args, int* status = nullptr) {
        int exit = -1;
        const QString out = CapturedStdout([&] { exit = Run(QStringList{"--json"} + args); });
        if (status)
            *status = exit;
        return QJsonDocument::fromJson(out.toUtf8()).object();
    }
    // Finds the record of COM2's box by the identity that starts its file name; the wildcard
    // covers the rest, which the program chooses. Empty if the folder holds none.
    QString AnyRecord() const {
        const QStringList files = QDir(Records.path()).entryList({"V0002abc*.json"});
        return files.isEmpty() ? QString() : QDir(Records.path()).filePath(files.first());
    }
};
} // namespace

// audit and apply in process, against simulated boxes in memory.
class TestCliSite : public QObject {
    Q_OBJECT
    const TScopedTick ShortTick;

private slots:
    void initTestCase();
    void auditExitStatus_data();
    void auditExitStatus();
    void auditJsonTellsLevelsInUnits();
    void backupWithoutFileGoesToTheRecords();
    void applyWritesTheBoxesThatDiffer();
    void applyRefusesBeforeReading_data();
    void applyRefusesBeforeReading();

private:
    // One directory for the whole run, unlike TSite's Records. The environment set in initTestCase
    // points into it, so it has to outlive the tests.
    QTemporaryDir Home;
};

// The variables are set before QSettings is constructed: on Linux it derives its file from
// XDG_CONFIG_HOME, and in the other order the password could land in the user's own settings.
void TestCliSite::initTestCase() {
    QVERIFY(Home.isValid());
    qputenv("XDG_CONFIG_HOME", Home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", Home.filePath("data").toLocal8Bit());
    qputenv("LANTERNO_ADVANCED_PASSWORD", Password.toUtf8());
    QSettings settings(QStringLiteral("Lanterno"), QStringLiteral("Lanterno"));
    QVERIFY(TAdvancedPassword::Store(settings, Password, 1000));
}

namespace {
enum class TSiteCase {
    AllMatch,
    Differs,
    NoRecord,
    Unreadable,
    AllHeld,
    OutGiven,
    OutTaken,
    NoFolder
};
} // namespace

// The statuses fall into four groups: 0 when the boxes match, 1 when a box differs, has no record
// or cannot be read, 2 when the arguments are refused, 3 when no port opens.
void TestCliSite::auditExitStatus_data() {
    QTest::addColumn<int>("scene");
    QTest::addColumn<int>("status");
    QTest::newRow("every box matches") << int(TSiteCase::AllMatch) << 0;
    QTest::newRow("a box differs") << int(TSiteCase::Differs) << 1;
    QTest::newRow("a box has no record") << int(TSiteCase::NoRecord) << 1;
    QTest::newRow("a box cannot be read") << int(TSiteCase::Unreadable) << 1;
    QTest::newRow("no port opens") << int(TSiteCase::AllHeld) << 3;
    QTest::newRow("--out: every box matches, the report written") << int(TSiteCase::OutGiven) << 0;
    QTest::newRow("--out taken, no --force") << int(TSiteCase::OutTaken) << 2;
    QTest::newRow("--records no folder") << int(TSiteCase::NoFolder) << 2;
}

// Starts from two boxes that match their fresh records, then brings in the one condition of the
// row. NoRecord skips the first audit, so its three boxes are all without a record.
void TestCliSite::auditExitStatus() {
    QFETCH(int, scene);
    QFETCH(int, status);
    TSite site;
    const auto is = [scene](TSiteCase c) { return TSiteCase(scene) == c; };
    if (!is(TSiteCase::NoRecord))
        QCOMPARE(site.Audit(), 1); // no records yet: each box gets its first
    if (is(TSiteCase::Differs))
        site.Second.State.PollRate = 30;
    if (is(TSiteCase::NoRecord))
        site.Add("COM3", "V0003abc");
    // COM2 drops the line after three frames, part way through its reading, while COM1 still
    // matches.
    if (is(TSiteCase::Unreadable))
        site.Second.Responder.Faults().HangUpAfterFrames = 3;
    if (is(TSiteCase::AllHeld))
        site.First.PortState = site.Second.PortState = TPortState::Held;
    QStringList more;
    const QString report = site.Records.filePath("site.pdf");
    // Leaves an empty file at the report's path; the temporary QFile closes it again at once.
    if (is(TSiteCase::OutTaken))
        QVERIFY(QFile(report).open(QIODevice::WriteOnly));
    if (is(TSiteCase::OutGiven) || is(TSiteCase::OutTaken))
        more = QStringList{"--out", report, "--site", "Quarry gate"};
    if (is(TSiteCase::NoFolder))
        QCOMPARE(site.Run({"audit", "--records", site.Records.filePath("none")}), status);
    else
        QCOMPARE(site.Audit(more), status);
    // A written report starts with the PDF signature. A refused one must leave the existing file
    // as it was, which here means zero bytes to read.
    if (!more.isEmpty()) {
        QFile written(report);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.read(4), is(TSiteCase::OutGiven) ? QByteArray("%PDF") : QByteArray());
    }
}

void TestCliSite::auditJsonTellsLevelsInUnits() {
    TSite site;
    QCOMPARE(site.Audit(), 1);
    // The level goes in as the hex text "0BB8" and has to come out below as "amber 30 ug/m^3".
    SetLights(site.Second.State, "0BB8");
    int status = -1;
    const QJsonObject json = site.Json({"audit", "--records", site.Records.path()}, &status);
    QCOMPARE(status, 1);
    const QJsonArray boxes = json["boxes"].toArray();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0]["status"].toString(), "matches");
    const QJsonObject differs = boxes[1].toObject();
    QCOMPARE(differs["identity"].toString(), "V0002abc");
    QCOMPARE(differs["port"].toString(), "COM2");
    QCOMPARE(differs["status"].toString(), "differs");
    QVERIFY(differs["record"].toString().startsWith(site.Records.path()));
    // Holds only if the key is present with a JSON null; a missing key would be undefined, for
    // which isNull is false.
    QVERIFY(differs["message"].isNull());
    const QJsonArray rows = differs["differences"].toArray();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0]["field"].toString(), "traffic lights");
    QVERIFY2(rows[0]["box"].toString().contains("amber 30 ug/m^3"),
             qPrintable(rows[0]["box"].toString()));
    QVERIFY(!rows[0]["detail"].toString().isEmpty());
}

// backup without FILE writes to the folder that audit reads by default.
void TestCliSite::backupWithoutFileGoesToTheRecords() {
    // The file count at the end relies on this: the default folder is shared by the whole run, not
    // made afresh like Records.
    QVERIFY(StartWithEmptyRecordsFolder(Home.filePath("data")));
    TSite site;
    QCOMPARE(site.Run({"--port", "COM1", "backup"}), 0);
    QCOMPARE(site.Run({"--port", "COM1", "backup"}), 0); // a second file beside the first
    const QJsonObject json = site.Json({"audit"});
    const QJsonArray boxes = json["boxes"].toArray();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0]["status"].toString(), "matches");
    QCOMPARE(boxes[1]["status"].toString(), "no record");
    const QString folder = json["folder"].toString();
    QCOMPARE(folder, DefaultRecordsFolder());
#ifndef Q_OS_WIN
    QVERIFY2(folder.startsWith(Home.path()), qPrintable(folder)); // the user's data location
#endif
    // The third file comes from the audit above, which saves a box as found even when it matches
    // its record.
    QCOMPARE(QDir(folder).entryList({"V0001abc*.json"}).size(), 3); // two backups, one as found
}

// The first box differs from the template and is written; the second holds it already.
void TestCliSite::applyWritesTheBoxesThatDiffer() {
    TSite site;
    QCOMPARE(site.Audit(), 1);
    // Taken before COM1 is changed. The two boxes start with the same settings, so COM2's record
    // also describes COM1 as it was first recorded.
    const QString templ = site.AnyRecord(); // COM2's as-found record
    site.First.State.PollRate = 30;
    SetLights(site.First.State, "0BB8");
    int status = -1;
    const QJsonObject json = site.Json({"apply", "--yes", templ}, &status);
    QCOMPARE(status, 0);
    const QJsonArray boxes = json["boxes"].toArray();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0]["status"].toString(), "written");
    QCOMPARE(boxes[0]["written"].toArray().size(), 3);
    QCOMPARE(boxes[1]["status"].toString(), "nothing to do");
    QCOMPARE(site.First.State.PollRate, 10);
    QCOMPARE(site.First.State.Scripts, site.Second.State.Scripts);
    // Settings are copied from the template but not the identity, which stays COM1's own.
    QCOMPARE(site.First.State.Identity, "V0001abc");
    QCOMPARE(site.Audit(), 0); // COM1 holds its first record again
}

void TestCliSite::applyRefusesBeforeReading_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no record") << QStringList{"apply", "--yes", "/nonexistent.json"};
    // The tests' standard input is no terminal to ask on.
    QTest::newRow("no --yes without a terminal") << QStringList{"apply", "TEMPLATE"};
}

// A refusal has to come before any traffic: status 2, and the number of frames COM1 has received
// stays where the audit left it.
void TestCliSite::applyRefusesBeforeReading() {
    QFETCH(QStringList, args);
    TSite site;
    QCOMPARE(site.Audit(), 1);
    // The record's name is known only after the audit, so the data row carries a placeholder.
    // Arguments without it pass unchanged.
    args.replaceInStrings("TEMPLATE", site.AnyRecord());
    const int before = int(site.First.Received.size());
    QCOMPARE(site.Run(args), 2);
    QCOMPARE(int(site.First.Received.size()), before);
}

QTEST_MAIN(TestCliSite)
#include "test_clisite.moc"
