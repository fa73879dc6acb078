#include "advancedpassword.h"
#include "boxrecord.h"
#include "capturedoutput.h"
#include "cli.h"
#include "linklog.h"
#include "memorylink.h"
#include "scopedtick.h"
#include "simstatejson.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString Password = QStringLiteral("open sesame");

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A simulated box on COM3 whose settings a test changes behind the tool's back.
struct TBench {
    TMemoryPortProvider Provider;
    TScopedPortProvider UseProvider{&Provider};
    TSimulatedBox& Sim = Provider.Add("COM3");

    int Run(const QStringList& args) {
        return RunCli(QStringList{"lanterno-cli", "--port", "COM3"} + args);
    }
    QJsonObject State() const { return SimStateToJson(Sim.State); }
    // Changes that touch one write of each kind; the identity too.
    void ChangeSettings() {
        Sim.State.Identity = "V4321xyz";
        Sim.State.PollRate = 30;
        Sim.State.ClearTime = 9;
        Sim.State.PollString = "!T004210178";
        Sim.State.Offsets[1] = 4999;
        Sim.State.Scripts[2] = "3i3M0096";
        Sim.State.Scripts[4] = "1N4M0001";
        Sim.State.Instrument.DisplayUpdate = 40;
    }
};

// The command and its data of a request frame ("A30N0M0000").
QByteArray RequestBody(const QByteArray& frame) {
    QByteArray body = frame.mid(6, frame.size() - 9);
    return body.startsWith('#') ? body.mid(1) : body;
}

// True when none of `frames` writes to the box.
bool NoWrites(const QList<QByteArray>& frames) {
    for (const QByteArray& frame : frames)
        if (QByteArrayList({"S", "Y", "C", "A"}).contains(RequestBody(frame).left(1)))
            return false;
    return true;
}
} // namespace

// backup, diff and restore run in process against a simulated Orbilite in memory.
class TestCliRecord : public QObject {
    Q_OBJECT
    const TScopedTick ShortTick;

private slots:
    void initTestCase();
    void init();
    void backupDiffRestore();
    void backupKeepsAnExistingFile();
    void backupWritesNothingWhenAReadFails();
    void backupKeepsAFileThatAppearedMeanwhile();
    void unpluggedBoxIsAPortError();
    void anotherOrbiliteIsLeftAlone_data();
    void anotherOrbiliteIsLeftAlone();
    void backupOnAFullDisk();
    void restoreKeepsTheBoxsIdentity();
    void textsFromFileAndBoxAreEscaped();
    void refusedBeforeThePortOpens_data();
    void refusedBeforeThePortOpens();
    void restoreStopsAtTheFirstUnconfirmedWrite();
    void freshBoxIsRecordedAsFound();
    void incompleteScriptsAreTold();
    void clearTimeThatDiffersIsTold();
    void recordWithoutDisplayUpdateLeavesThePeriod();

private:
    QString RecordPath() const { return Files->filePath("record.json"); }
    QTemporaryDir Home;
    std::unique_ptr<QTemporaryDir> Files;
};

void TestCliRecord::initTestCase() {
    QVERIFY(Home.isValid());
    qputenv("XDG_CONFIG_HOME", Home.path().toLocal8Bit());
    qputenv("LANTERNO_ADVANCED_PASSWORD", Password.toUtf8());
    QSettings settings(QStringLiteral("Lanterno"), QStringLiteral("Lanterno"));
    QVERIFY(TAdvancedPassword::Store(settings, Password, 1000));
}

void TestCliRecord::init() {
    Files = std::make_unique<QTemporaryDir>();
}

void TestCliRecord::backupDiffRestore() {
    TBench bench;
    // The announcement that goes before every display update write is what the restore sent.
    bench.Sim.State.Instrument.LastCommandA = "650F";
    const QJsonObject before = bench.State();
    QCOMPARE(bench.Run({"backup", RecordPath()}), 0);

    const TRecordParse parse = ParseRecord(ReadAll(RecordPath()));
    QVERIFY2(parse.Record, qPrintable(parse.Error));
    const TBoxRecord& record = *parse.Record;
    QCOMPARE(record.Port, QString("COM3"));
    QCOMPARE(record.Serial + record.Suffix, bench.Sim.State.Identity.mid(1));
    QCOMPARE(record.PollString, bench.Sim.State.PollString);
    QCOMPARE(record.HoldTime, bench.Sim.State.HoldTime);
    QCOMPARE(record.Scripts, bench.Sim.State.Scripts);
    QCOMPARE(record.DisplayUpdate, std::optional<quint8>(bench.Sim.State.Instrument.DisplayUpdate));
    QCOMPARE(record.Channels[1].Name.trimmed(), QString("PM2.5"));
    QVERIFY(qAbs(QDateTime::currentDateTimeUtc().secsTo(record.Taken)) < 60);

    QCOMPARE(bench.Run({"diff", RecordPath()}), 0);
    bench.ChangeSettings();
    int status = -1;
    const QString diff = CapturedStdout([&] { status = bench.Run({"diff", RecordPath()}); });
    QCOMPARE(status, 1);
    for (const QString line :
         {"  serial                   record \"1234\"        box \"4321\"",
          "  poll string              record \"!T004210170\"  box \"!T004210178\"",
          // The scripts in words, their codes after them, and what the box's scripts lack.
          "  traffic lights           record no traffic-light setting\n"
          "                           box    incomplete: slots 1-2, 4, 6-8 clear\n"
          "                           (slot 3: record \"0N0M0000\", box \"3i3M0096\"; slot 5: "
          "record \"0N0M0000\", box \"1N4M0001\")\n"
          "The alarm scripts on this Orbilite are incomplete (slots 1-2, 4, 6-8 clear): the "
          "lights will not switch as set; save the levels again.",
          "  display update           record 15            box 40"})
        QVERIFY2(diff.contains(line + '\n'), qPrintable(diff));
    // The heading, seven fields, the scripts' three lines and the warning.
    QCOMPARE(diff.count('\n'), 12);
    QCOMPARE(bench.Run({"restore", "--yes", "--write-identity", RecordPath()}), 0);
    QCOMPARE(bench.State(), before);
    QCOMPARE(bench.Run({"diff", RecordPath()}), 0);
    // Nothing differs: nothing is written.
    bench.Sim.Received.clear();
    QCOMPARE(bench.Run({"restore", "--yes", RecordPath()}), 0);
    QVERIFY(NoWrites(bench.Sim.Received));
}

void TestCliRecord::backupKeepsAnExistingFile() {
    TBench bench;
    QVERIFY(WriteAll(RecordPath(), "as found\n"));
    QCOMPARE(bench.Run({"backup", RecordPath()}), 2);
    QCOMPARE(ReadAll(RecordPath()), QByteArray("as found\n"));
    QCOMPARE(bench.Provider.OpenCount(), 0);
    QCOMPARE(bench.Run({"backup", "--force", RecordPath()}), 0);
    QVERIFY(ParseRecord(ReadAll(RecordPath())).Record);
}

// A slot that does not answer: no file, not even a partial one; an old file stays as it was.
void TestCliRecord::backupWritesNothingWhenAReadFails() {
    TBench bench;
    const TScopedLinkObserver observer(
        [&](TLinkEvent event, const QString&, const QByteArray& bytes) {
            if (event == TLinkEvent::Sent && RequestBody(bytes).startsWith("a8"))
                bench.Sim.Responder.Faults().Silent = true;
        });
    const int status = bench.Run({"backup", RecordPath()});
    bench.Sim.Responder.Faults().Silent = false;
    QCOMPARE(status, 1);
    QCOMPARE(QDir(Files->path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    QVERIFY(WriteAll(RecordPath(), "as found\n"));
    bench.Sim.Responder.Faults().Silent = false;
    const int forced = bench.Run({"backup", "--force", RecordPath()});
    QCOMPARE(forced, 1);
    QCOMPARE(ReadAll(RecordPath()), QByteArray("as found\n"));
    QCOMPARE(QDir(Files->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"record.json"});
}

// Another run wrote FILE while this one read the box: without --force it is kept as it is,
// and this run says it recorded nothing.
void TestCliRecord::backupKeepsAFileThatAppearedMeanwhile() {
    TBench bench;
    const TScopedLinkObserver observer(
        [&](TLinkEvent event, const QString&, const QByteArray& bytes) {
            if (event == TLinkEvent::Sent && RequestBody(bytes).startsWith("a8"))
                WriteAll(RecordPath(), "the other box\n");
        });
    int status = -1;
    const QString out = CapturedStdout([&] { status = bench.Run({"backup", RecordPath()}); });
    QCOMPARE(status, 1);
    QVERIFY2(!out.contains("Recorded"), qPrintable(out));
    QCOMPARE(ReadAll(RecordPath()), QByteArray("the other box\n"));
    QCOMPARE(QDir(Files->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"record.json"});
}

// A box unplugged while it is read: the port's error, not a failed read of the box.
void TestCliRecord::unpluggedBoxIsAPortError() {
    TBench bench;
    const TScopedLinkObserver observer(
        [&](TLinkEvent event, const QString&, const QByteArray& bytes) {
            if (event == TLinkEvent::Sent && RequestBody(bytes).startsWith("a8"))
                QTimer::singleShot(0, [&] { bench.Provider.HangUp("COM3"); });
        });
    int status = -1;
    const QString errors = CapturedOutput(STDERR_FILENO, [&] {
        status = bench.Run({"backup", RecordPath()});
    });
    QCOMPARE(status, 3);
    QVERIFY2(errors.startsWith("Port not accessible."), qPrintable(errors));
    QVERIFY(!QFile::exists(RecordPath()));
}

void TestCliRecord::anotherOrbiliteIsLeftAlone_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("status");
    QTest::newRow("backup") << "backup" << 1;
    QTest::newRow("diff") << "diff" << 2; // 1 means "they differ"
    QTest::newRow("restore") << "restore" << 1;
}

// --serial names another Orbilite than the one on the port: it is named as it answered, and
// neither the file nor the box is touched.
void TestCliRecord::anotherOrbiliteIsLeftAlone() {
    QFETCH(QString, command);
    QFETCH(int, status);
    TBench bench;
    if (command != "backup") {
        QCOMPARE(bench.Run({"backup", RecordPath()}), 0);
        bench.Sim.State.PollRate = 30;
    }
    const QByteArray before = ReadAll(RecordPath());
    bench.Sim.Received.clear();
    QStringList args{command, "--serial", "5678"};
    if (command == "restore")
        args << "--yes";
    int ran = -1;
    const QString errors =
        CapturedOutput(STDERR_FILENO, [&] { ran = bench.Run(args << RecordPath()); });
    QCOMPARE(ran, status);
    QCOMPARE(errors, "The Orbilite on this port is V1234, not V5678.\n");
    QVERIFY(NoWrites(bench.Sim.Received));
    QCOMPARE(bench.Sim.Received.size(), 1); // the identity query alone
    QCOMPARE(ReadAll(RecordPath()), before);
}

// A disk that takes only part of the record (here a file size limit, as a full disk would):
// the old record stays as it was, no new file is left behind, and the command fails.
void TestCliRecord::backupOnAFullDisk() {
    TBench bench;
    QVERIFY(WriteAll(RecordPath(), "as found\n"));
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    full.rlim_cur = 100;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
    int status = -1;
    const QString out = CapturedStdout([&] {
        status = bench.Run({"backup", "--force", RecordPath()});
    });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    QCOMPARE(status, 1);
    QVERIFY2(!out.contains("Recorded"), qPrintable(out));
    QCOMPARE(ReadAll(RecordPath()), QByteArray("as found\n"));
    QCOMPARE(QDir(Files->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"record.json"});
}

// A record from another box gives this one everything but the identity, unless asked to:
// two boxes must not answer to one address by mistake.
void TestCliRecord::restoreKeepsTheBoxsIdentity() {
    TBench bench;
    QCOMPARE(bench.Run({"backup", RecordPath()}), 0);
    const TSimState recorded = bench.Sim.State;
    bench.ChangeSettings();
    int status = -1;
    const QString out = CapturedStdout([&] {
        status = bench.Run({"restore", "--yes", RecordPath()});
    });
    QCOMPARE(status, 0);
    QCOMPARE(bench.Sim.State.Identity, QString("V4321xyz"));
    QCOMPARE(bench.Sim.State.PollRate, recorded.PollRate);
    QCOMPARE(bench.Sim.State.Scripts, recorded.Scripts);
    QVERIFY2(out.contains("The Orbilite is V4321xyz, the record's is V1234abc: the identity is "
                          "not written (give --write-identity to write it).\n"),
             qPrintable(out));
    QVERIFY2(!out.contains("identity."), qPrintable(out)); // not among the writes

    const QString only = CapturedStdout([&] {
        status = bench.Run({"restore", "--yes", RecordPath()});
    });
    QCOMPARE(status, 0);
    QVERIFY2(only.endsWith("Written: nothing.\n"), qPrintable(only));
    QCOMPARE(bench.Run({"restore", "--yes", "--write-identity", RecordPath()}), 0);
    QCOMPARE(bench.Sim.State.Identity, recorded.Identity);
}

// Terminal control sequences in a record's port or a box's identity reach the terminal as
// escaped text, not as commands.
void TestCliRecord::textsFromFileAndBoxAreEscaped() {
    TBench bench;
    QCOMPARE(bench.Run({"backup", RecordPath()}), 0);
    QJsonObject json = QJsonDocument::fromJson(ReadAll(RecordPath())).object();
    json["port"] = "\x1b[2J\x1b[HOK";
    QVERIFY(WriteAll(RecordPath(), QJsonDocument(json).toJson()));
    bench.Sim.State.Identity = QString::fromLatin1("V1234\x1b"
                                                   "c\x9b");
    int status = -1;
    const QString out = CapturedStdout([&] { status = bench.Run({"diff", RecordPath()}); });
    QCOMPARE(status, 1);
    QVERIFY2(!out.contains(QChar(0x1b)) && !out.contains(QChar(0x9b)), qPrintable(out));
    QVERIFY2(out.contains(R"(on "\x1b[2J\x1b[HOK") and the Orbilite "V1234\x1bc\x9b":)"),
             qPrintable(out));
}

void TestCliRecord::refusedBeforeThePortOpens_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("file"); // written to the record's path; empty: none
    const QByteArray good = RecordToFileText([] {
        TBoxRecord record;
        record.Taken = QDateTime::currentDateTimeUtc();
        record.Serial = "1234";
        record.Suffix = "abc";
        record.Scripts.fill("0N0M0000");
        record.PollString = "!T004210170";
        return record;
    }());
    QJsonObject newer = QJsonDocument::fromJson(good).object();
    newer["version"] = RecordVersion + 1;
    const QByteArray newerFile = QJsonDocument(newer).toJson();
    QTest::newRow("diff, no file") << QStringList{"diff"} << QByteArray();
    QTest::newRow("diff, not JSON") << QStringList{"diff"} << QByteArray("{\"format\":");
    QTest::newRow("diff, newer version") << QStringList{"diff"} << newerFile;
    QTest::newRow("restore, newer version") << QStringList{"restore", "--yes"} << newerFile;
    QTest::newRow("restore, sim state")
        << QStringList{"restore", "--yes"} << QJsonDocument(TBench().State()).toJson();
    QTest::newRow("restore without a terminal") << QStringList{"restore"} << good;
    QTest::newRow("restore needs FILE") << QStringList{"restore", "--yes"} << QByteArray("-");
    // Only regular files of a record's size are read or written; a FIFO must not block.
    const QList<QStringList> commands{{"backup", "--force"}, {"diff"}, {"restore", "--yes"}};
    for (const QStringList& args : commands)
        for (const char* what : {"<fifo>", "<folder>"})
            QTest::newRow(qPrintable(args.first() + ", " + what)) << args << QByteArray(what);
    QTest::newRow("restore, over a mebibyte")
        << QStringList{"restore", "--yes"} << good + QByteArray(1 << 20, ' ');
    // What can be told of the place before the box is read: no box read, nothing left there.
    QTest::newRow("backup, a link to nothing") << QStringList{"backup"} << QByteArray("<dangling>");
    QTest::newRow("backup, no such folder") << QStringList{"backup"} << QByteArray("<no folder>");
    QTest::newRow("backup, a name too long")
        << QStringList{"backup", "--force"} << QByteArray("<long name>");
    QTest::newRow("diff, a link loop") << QStringList{"diff"} << QByteArray("<loop>");
    QTest::newRow("sheet, a link to nothing")
        << QStringList{"sheet", "--out"} << QByteArray("<dangling>");
}

void TestCliRecord::refusedBeforeThePortOpens() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, file);
    if (file == "<fifo>")
        QCOMPARE(::mkfifo(QFile::encodeName(RecordPath()).constData(), 0600), 0);
    else if (file == "<folder>")
        QVERIFY(QDir(Files->path()).mkdir("record.json"));
    else if (file == "<dangling>")
        QVERIFY(QFile::link(Files->filePath("gone.json"), RecordPath()));
    else if (file == "<loop>")
        QVERIFY(QFile::link(RecordPath(), Files->filePath("loop.json")) &&
                QFile::link(Files->filePath("loop.json"), RecordPath()));
    else if (!file.isEmpty() && file != "-" && !file.startsWith('<'))
        QVERIFY(WriteAll(RecordPath(), file));
    const QString path = file == "<no folder>"   ? Files->filePath("none/record.json")
                         : file == "<long name>" ? Files->filePath(QString(250, u'x'))
                                                 : RecordPath();
    const QMap<QByteArray, QString> told{
        {"<dangling>", QString("'%1' is a symbolic link to '%2', which leads to no file (No such "
                               "file or directory); give --force to replace it.")
                           .arg(RecordPath(), Files->filePath("gone.json"))},
        {"<no folder>", QString("Cannot write '%1': the folder '%2' does not exist.")
                            .arg(path, Files->filePath("none"))},
        {"<long name>", "': the file name is too long."}, // the name itself is cut short
        {"<loop>", QString("Cannot read '%1': Too many levels of symbolic links.").arg(path)}};
    TBench bench;
    int status = -1;
    const QString errors = CapturedOutput(
        STDERR_FILENO, [&] { status = bench.Run(file == "-" ? args : args + QStringList{path}); });
    QCOMPARE(status, 2);
    QCOMPARE(bench.Provider.OpenCount(), 0);
    if (told.contains(file))
        QVERIFY2(errors.contains(told[file]), qPrintable(errors));
    QCOMPARE(QDir(Files->path()).entryList({"*.part"}, QDir::Files | QDir::Hidden), {});
    if (file == "<dangling>")
        QVERIFY(QFileInfo(RecordPath()).isSymLink() && !QFileInfo::exists(RecordPath()));
    if (file == "<fifo>" || file == "<folder>") // still there, as it was
        QVERIFY(!QFileInfo(RecordPath()).isFile() && QFileInfo::exists(RecordPath()));
}

// The writes go in order; the first that the Orbilite leaves unanswered ends the restore,
// and the ones before it stay written.
void TestCliRecord::restoreStopsAtTheFirstUnconfirmedWrite() {
    TBench bench;
    const TSimState recorded = bench.Sim.State;
    QCOMPARE(bench.Run({"backup", RecordPath()}), 0);
    bench.Sim.State.Offsets[1] = 4999;
    bench.Sim.State.Scripts[2] = "3i3M0096";
    bench.Sim.State.Scripts[4] = "1N4M0001";
    bench.Sim.State.Identity = "V4321xyz";
    // The reply to the slot 3 write is on its way when the box falls silent.
    const TScopedLinkObserver observer(
        [&](TLinkEvent event, const QString&, const QByteArray& bytes) {
            if (event == TLinkEvent::Sent && RequestBody(bytes).startsWith("A3"))
                bench.Sim.Responder.Faults().Silent = true;
        });
    int status = -1;
    const QString out = CapturedStdout([&] {
        status = bench.Run({"restore", "--yes", "--write-identity", RecordPath()});
    });
    QCOMPARE(status, 1);
    QVERIFY2(out.endsWith("Written: scale/offset pair 2, script slot 3.\n"
                          "Not written: script slot 5, identity.\n"),
             qPrintable(out));
    QCOMPARE(bench.Sim.State.Offsets[1], recorded.Offsets[1]);
    QCOMPARE(bench.Sim.State.Scripts[2], recorded.Scripts[2]);
    QCOMPARE(bench.Sim.State.Identity, QString("V4321xyz"));
}

// A box holding values no command writes (a fresh box's empty poll string, a script in
// lower-case hex) is recorded as found and compared; a restore that would write such a value
// refuses it by name before any write, and judges only the values it would write.
void TestCliRecord::freshBoxIsRecordedAsFound() {
    TBench bench;
    bench.Sim.State.PollString.clear();
    bench.Sim.State.Scripts[2] = "0N0M00a0";
    QCOMPARE(bench.Run({"backup", RecordPath()}), 0);
    const TRecordParse parse = ParseRecord(ReadAll(RecordPath()));
    QVERIFY2(parse.Record, qPrintable(parse.Error));
    QCOMPARE(parse.Record->PollString, QString());
    QCOMPARE(parse.Record->Scripts, bench.Sim.State.Scripts);
    QCOMPARE(bench.Run({"diff", RecordPath()}), 0);

    // The box has since been set up; the record holds the fresh values.
    const TSimState setUp = [&] {
        bench.Sim.State.PollString = "!T004210170";
        bench.Sim.State.Scripts[2] = "0N0M0000";
        bench.Sim.State.PollRate = 30;
        return bench.Sim.State;
    }();
    int status = -1;
    const QString diff = CapturedStdout([&] { status = bench.Run({"diff", RecordPath()}); });
    QCOMPARE(status, 1);
    QVERIFY2(
        diff.contains("  poll string              record \"\"            box \"!T004210170\"\n"),
        qPrintable(diff));
    QVERIFY2(diff.contains("  traffic lights           record no traffic-light setting\n"
                           "                           box    no traffic-light setting\n"
                           "                           (slot 3: record \"0N0M00a0\", box "
                           "\"0N0M0000\")\n"),
             qPrintable(diff));

    const auto refusal = [&] {
        bench.Sim.Received.clear();
        return CapturedOutput(STDERR_FILENO, [&] {
            status = bench.Run({"restore", "--yes", "--write-identity", RecordPath()});
        });
    };
    QString error = refusal();
    QCOMPARE(status, 2);
    QVERIFY2(error.contains("The record's poll string \"\" cannot be written"), qPrintable(error));
    QVERIFY(NoWrites(bench.Sim.Received));
    QCOMPARE(bench.State(), SimStateToJson(setUp));

    bench.Sim.State.PollString.clear(); // the same again: not written, so not judged
    error = refusal();
    QCOMPARE(status, 2);
    QVERIFY2(error.contains("The record's script slot 3, \"0N0M00a0\", cannot be written"),
             qPrintable(error));
    QVERIFY(NoWrites(bench.Sim.Received));

    bench.Sim.State.Scripts[2] = "0N0M00a0";
    QCOMPARE(bench.Run({"restore", "--yes", RecordPath()}), 0);
    QCOMPARE(bench.Run({"diff", RecordPath()}), 0);
}

// What a trigger Save cut off after its first script leaves on a fresh box: trigger-read and
// diff both say the scripts are incomplete, and diff tells both sides in words.
void TestCliRecord::incompleteScriptsAreTold() {
    TBench bench;
    bench.Sim.State.Scripts[0] = "2N1M1388";
    bench.Sim.State.Scripts[1] = "2N2M0FA0";
    bench.Sim.State.Scripts[2] = "2I3M0FA0";
    bench.Sim.State.Scripts[3] = "2I2A1388";
    QCOMPARE(bench.Run({"backup", RecordPath()}), 0);
    for (int s = 2; s <= 4; ++s)
        bench.Sim.State.Scripts[size_t(s - 1)] = "0N0M0000";
    const QString warning = QStringLiteral("The alarm scripts on this Orbilite are incomplete "
                                           "(slots %1 clear): the lights will not switch as set; "
                                           "save the levels again.\n");

    int status = -1;
    const QString read = CapturedStdout([&] { status = bench.Run({"trigger-read"}); });
    QCOMPARE(status, 0);
    QVERIFY2(read.contains("Amber: (not set)\nRed:   (not set)\n" + warning.arg("2-4")),
             qPrintable(read));
    const QString json = CapturedStdout([&] { bench.Run({"--json", "trigger-read"}); });
    QCOMPARE(QJsonDocument::fromJson(json.toUtf8())["message"].toString() + '\n',
             warning.arg("2-4"));

    const QString diff = CapturedStdout([&] { status = bench.Run({"diff", RecordPath()}); });
    QCOMPARE(status, 1);
    QVERIFY2(diff.contains("  traffic lights           record channel 2 (PM2.5, ug/m^3): amber "
                           "40 ug/m^3, red 50 ug/m^3\n"
                           "                           box    incomplete, on channel 2 (PM2.5, "
                           "ug/m^3): slots 2-8 clear\n"),
             qPrintable(diff));
    QVERIFY2(diff.endsWith(warning.arg("2-8")), qPrintable(diff));
    const QJsonObject diffJson =
        QJsonDocument::fromJson(CapturedStdout([&] {
                                    bench.Run({"--json", "diff", RecordPath()});
                                }).toUtf8())
            .object();
    QCOMPARE(diffJson["warning"].toString() + '\n', warning.arg("2-8"));
    QCOMPARE(diffJson["trafficLights"]["box"].toString(),
             QString("incomplete, on channel 2 (PM2.5, ug/m^3): slots 2-8 clear"));
}

// The simulator holds hold 10 and clear 5: advanced-read shows both, and a save of the sustain
// time names the clear time it changes.
void TestCliRecord::clearTimeThatDiffersIsTold() {
    TBench bench;
    const QString read = CapturedStdout([&] { bench.Run({"advanced-read"}); });
    QVERIFY2(read.endsWith("Sustain:   hold 10 s, clear 5 s\n"), qPrintable(read));
    int status = -1;
    const QString saved = CapturedStdout([&] {
        status = bench.Run({"advanced-save", "--sustain", "10"});
    });
    QCOMPARE(status, 0);
    QVERIFY2(saved.endsWith("\n\nThe clear time was 5 sec and is now 10 sec: the sustain value "
                            "sets the hold and the clear time alike.\n"),
             qPrintable(saved));
    QCOMPARE(bench.Sim.State.ClearTime, quint16(10));
    const QString again = CapturedStdout([&] {
        status = bench.Run({"advanced-save", "--sustain", "10"});
    });
    QVERIFY2(!again.contains("clear time"), qPrintable(again));
}

// An older record, or one whose instrument did not answer, holds no display update: diff does
// not mention the period and restore does not send it.
void TestCliRecord::recordWithoutDisplayUpdateLeavesThePeriod() {
    TBench bench;
    QCOMPARE(bench.Run({"backup", RecordPath()}), 0);
    QJsonObject json = QJsonDocument::fromJson(ReadAll(RecordPath())).object();
    QVERIFY(json.contains("displayUpdate"));
    json.remove("displayUpdate");
    QVERIFY(WriteAll(RecordPath(), QJsonDocument(json).toJson()));
    bench.Sim.State.Instrument.DisplayUpdate = 40;
    bench.Sim.State.PollRate = 30;
    QCOMPARE(bench.Run({"diff", RecordPath()}), 1);
    bench.Sim.Received.clear();
    QCOMPARE(bench.Run({"restore", "--yes", RecordPath()}), 0);
    QCOMPARE(bench.Sim.State.PollRate, quint16(10));
    QCOMPARE(int(bench.Sim.State.Instrument.DisplayUpdate), 40);
    for (const QByteArray& frame : bench.Sim.Received)
        QVERIFY2(!frame.contains("#A") && !frame.contains("#8"), frame.constData());
    QCOMPARE(bench.Run({"diff", RecordPath()}), 0);
}

QTEST_GUILESS_MAIN(TestCliRecord)
#include "test_clirecord.moc"
