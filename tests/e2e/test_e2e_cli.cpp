/*
 * Runs the command-line program as a child process and checks its exit status, standard output and
 * standard error, as plain text or as JSON. Before each test row init() makes a new home folder
 * and a simulator object; a test then stores a password if it needs one, starts the simulator and
 * passes its link path to Run(). Runs within one row share the home and the simulated box, so a
 * later read can prove what an earlier save did or did not change. The expected statuses are 0 for
 * success, 1 when the box's part failed, 2 for usage or log errors, 3 for port errors and 5 for
 * refusals in advanced setup.
 */
#include "programrun.h"
#include "simprocess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// lanterno-cli as a user runs it, against the simulator program on a pseudo-terminal. Every
// run gets a private home, so the settings (the advanced-setup password) are the test's own.
class TestE2eCli : public QObject {
    Q_OBJECT
private slots:
    void init();
    // Qt Test calls this after a failed row too, so the simulator object does not last into the
    // next row.
    void cleanup() { Sim.reset(); }
    void usageErrorsLeaveThePort_data();
    void usageErrorsLeaveThePort();
    void portErrors_data();
    void portErrors();
    void deniedPortSaysWhy();
    void findListsTheOrbilite();
    void instrumentReadAndSave();
    void triggerSaveThenRead();
    void advancedPassword_data();
    void advancedPassword();
    void advancedSaveChangesIdentity();
    void serialAddressesOneOrbilite();
    void silentOrbilite();
    void unreadValuesStopTheSave();
    void logWritesTimedFrames();
    void logThatCannotBeWritten();
    void verbosityAndLogOnStdout_data();
    void verbosityAndLogOnStdout();

private:
    // Adds JSON parsing to the plain result; the output is parsed when Json() is called, so text
    // runs need no valid JSON.
    struct TRun : TProgramRun {
        QJsonValue Json() const;
    };
    // Runs lanterno-cli with these arguments, this standard input and, when not empty, the
    // advanced-setup password in its environment.
    TRun Run(const QStringList& args, const QByteArray& input = {},
             const QString& password = {}) const;
    // The settings file inside the private home. advancedPassword() writes it by hand, so this
    // path must be the one the program reads.
    QString SettingsPath() const { return Home->filePath("Lanterno/Lanterno.conf"); }
    bool SetPassword(const QString& password) const;
    bool StartSim(const QStringList& options = {});

    // Lives for one row and is shared by its runs: a password stored by SetPassword() is still
    // there for the next Run().
    std::unique_ptr<QTemporaryDir> Home;
    std::unique_ptr<TSimProcess> Sim;
};

namespace {
const QString MissingPort = QStringLiteral("/nonexistent/port");
const QString PasswordVariable = QStringLiteral("LANTERNO_ADVANCED_PASSWORD");

// Builds one entry of the "channels" array. QJsonObject compares by key, so the order of the keys
// here does not matter.
QJsonObject Channel(int number, const QString& name, const QString& units, int decimals) {
    return {{"number", number},
            {"name", name},
            {"units", units},
            {"enabled", true},
            {"decimals", decimals}};
}

// The simulator's default instrument as trigger-read shows it.
const QJsonArray DefaultChannels{Channel(1, "PM10", "ug/m^3", 1), Channel(2, "PM2.5", "ug/m^3", 2),
                                 Channel(3, "PM1", "mg/m^3", 3), Channel(4, "TSP", "ug/m^3", 1)};
} // namespace

// Output that is not JSON gives a null document and so an empty object, which fails the comparison
// with the expected object instead of crashing.
QJsonValue TestE2eCli::TRun::Json() const {
    const QJsonDocument doc = QJsonDocument::fromJson(Out.toUtf8());
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// Qt Test calls this before each test function and each data row. Replacing Home deletes the
// previous temporary folder, and with it the stored password.
void TestE2eCli::init() {
    Home = std::make_unique<QTemporaryDir>();
    Sim = std::make_unique<TSimProcess>();
}

TestE2eCli::TRun TestE2eCli::Run(const QStringList& args, const QByteArray& input,
                                 const QString& password) const {
    QProcessEnvironment env = IsolatedEnvironment(Home->path());
    // Taken out first, so that a password in the tester's own environment cannot reach the
    // program; the "none given" row depends on this.
    env.remove(PasswordVariable);
    if (!password.isEmpty())
        env.insert(PasswordVariable, password);
    // The braces fill the TProgramRun base of TRun with the result.
    return {RunProgram(LANTERNO_CLI, args, env, input)};
}

// Stores the password for later runs in the same home by sending it as two equal lines on standard
// input. Tests call it before the advanced command that needs it.
bool TestE2eCli::SetPassword(const QString& password) const {
    const QByteArray line = password.toUtf8() + '\n';
    return Run({"set-password"}, line + line).Status == 0;
}

// Prints the simulator's own error before returning false, since QVERIFY(StartSim()) alone would
// not tell why it failed.
bool TestE2eCli::StartSim(const QStringList& options) {
    if (Sim->Start(options))
        return true;
    qWarning("%s", qPrintable(Sim->ErrorText()));
    return false;
}

// Every one of these is refused before the port is opened: the port does not exist, so
// touching it would end with a port error (3) instead.
void TestE2eCli::usageErrorsLeaveThePort_data() {
    // Apart from the one mistake it is named for, a row's arguments are meant to be acceptable, so
    // the expected message can come from that mistake alone. The command stands before the options
    // in some rows and after them in others.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    const QStringList port{"--port", MissingPort};
    const QStringList trigger = QStringList{"trigger-save", "--serial", "1234"} + port;
    const QStringList instrument = QStringList{"instrument-save", "--serial", "1234"} + port;
    QTest::newRow("unknown option")
        << QStringList{"instrument-read", "--bogus"} + port << "Unknown option 'bogus'.";
    QTest::newRow("unknown command") << QStringList{"frob"} + port << "Unknown command 'frob'.";
    QTest::newRow("device command without --port")
        << QStringList{"instrument-read", "--serial", "1234"}
        << "instrument-read needs --port NAME.";
    QTest::newRow("serial with a letter") << port + QStringList{"--serial", "12a4", "trigger-read"}
                                          << "--serial must be four digits, not '12a4'.";
    QTest::newRow("channel 5") << trigger +
                                      QStringList{"--channel", "5", "--amber", "1", "--red", "2"}
                               << "--channel must be a whole number from 1 to 4, not '5'.";
    QTest::newRow("amber not a number")
        << trigger + QStringList{"--channel", "2", "--amber", "abc", "--red", "2"}
        << "--amber must be a number from 0 to 65535 in the channel's display units (digits and at "
           "most one '.'), not 'abc'.";
    // What goes into a frame must go on the wire as given, one byte per character.
    const QStringList save = QStringList{"advanced-save", "--serial", "1234"} + port;
    // The message is looked for with contains(), so this part is enough and the offending value
    // need not be repeated for each row.
    const QString frameText = "--suffix takes printable ASCII characters other than '!' and ':'";
    // The euro sign is outside ASCII and takes three bytes in UTF-8, so these three characters
    // could not go out as three bytes.
    QTest::newRow("suffix of euro signs")
        << save + QStringList{"--suffix", "\u20ac\u20ac\u20ac"} << frameText;
    QTest::newRow("suffix with a tab") << save + QStringList{"--suffix", "a\tb"} << frameText;
    // A carriage return ends a frame, so one inside the suffix would cut the frame short.
    QTest::newRow("suffix with a CR") << save + QStringList{"--suffix", "ab\r"} << frameText;
    // Frames begin with '!', so this suffix would look like the start of a second frame.
    QTest::newRow("suffix starting a frame") << save + QStringList{"--suffix", "a!b"} << frameText;
    QTest::newRow("unknown instrument type")
        << instrument +
               QStringList{"--type", "XYZ", "--instrument-serial", "0042", "--source", "instant"}
        << "--type must be KRA, KRB or HV5, not 'XYZ'.";
}

void TestE2eCli::usageErrorsLeaveThePort() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const TRun run = Run(args);
    QCOMPARE(run.Status, 2);
    QCOMPARE(run.Out, QString());
    QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
    // One line break means one line of error: a usage text printed after the message would fail
    // here.
    QCOMPARE(run.Err.count('\n'), 1);
}

void TestE2eCli::portErrors_data() {
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("missing"); // the port name when not held
    QTest::addColumn<QString>("message");
    const QString notAccessible =
        "Port not accessible. Make sure Orbilite is on and cable is plugged in.";
    // The port and the system's reason follow, the name cut where it is long.
    QTest::newRow("missing") << false << MissingPort
                             << notAccessible + "\n" + MissingPort + ": No such file or directory.";
    // The name is 5 + 5000 = 5005 characters long. The message shows its first 100, "/tmp/" and 95
    // of the x's, followed by the full length.
    QTest::newRow("name too long for a lock file")
        << false << "/tmp/" + QString(5000, u'x')
        << notAccessible + "\n/tmp/" + QString(95, u'x') +
               "...(5005 characters in all): File name too long.";
    // The test program itself holds the port, so its own process number and name are expected.
    // Linux keeps 15 characters of a process name, hence left(15).
    QTest::newRow("held by another program")
        << true << QString()
        << QString("Port is already open. Make sure no other program is using it.\nIt is held by "
                   "process %1 (%2).")
               .arg(QCoreApplication::applicationPid())
               .arg(QCoreApplication::applicationName().left(15));
}

void TestE2eCli::portErrors() {
    QFETCH(bool, held);
    QFETCH(QString, missing);
    QFETCH(QString, message);
    // Declared outside the block below, so that the port stays open until the run has been
    // checked.
    QSerialPort holder;
    if (held) {
        QVERIFY(StartSim());
        // Opened by the device path while the program is given the link path, so the program must
        // notice the holder although the two names differ.
        holder.setPortName(Sim->DevicePath());
        QVERIFY2(holder.open(QIODevice::ReadWrite), qPrintable(holder.errorString()));
    }
    const QString port = held ? Sim->LinkPath() : missing;
    const TRun run = Run({"--port", port, "instrument-read", "--serial", "1234"});
    QCOMPARE(run.Status, 3);
    QCOMPARE(run.Err, message + '\n');
    QCOMPARE(run.Out, QString());
}

// A port the system refuses to open for this user: the message says so and what to do. Needs
// root, to run the program as another user against the simulator's device.
void TestE2eCli::deniedPortSaysWhy() {
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    // Changing to another user takes root, and findExecutable() returns an empty string when
    // setpriv is not installed; either way the test is skipped, not failed.
    if (::geteuid() != 0 || setpriv.isEmpty())
        QSKIP("needs root and setpriv to run as a user the port refuses");
    QVERIFY(StartSim());
    const QByteArray device = QFile::encodeName(Sim->DevicePath());
    // Mode 0600 leaves access to the owner alone, so user 65534 is turned away. A failed chmod
    // must stop the test, as the run might then open the port.
    QCOMPARE(::chmod(device.constData(), 0600), 0);
    QProcess process;
    // Started directly instead of through Run(), because setpriv has to switch the user and then
    // start the program; this run therefore has no private home.
    process.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", LANTERNO_CLI,
                            "--port", Sim->LinkPath(), "instrument-read", "--serial", "1234"});
    // setpriv exits with 126 or 127 when it cannot execute the program, for instance in a folder
    // closed to user 65534. That says nothing about the port, so it is a skip. The program's own
    // statuses go on to the checks below.
    if (!process.waitForStarted() || !process.waitForFinished(60000) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() == 127 ||
        process.exitCode() == 126)
        QSKIP("the program cannot be run as user 65534 from this build folder");
    QCOMPARE(process.exitCode(), 3);
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()),
             "Port not accessible. Make sure Orbilite is on and cable is plugged in.\n"
             "The system denied access to the port (permission denied). On Linux, add your "
             "user to the dialout group.\n");
}

void TestE2eCli::findListsTheOrbilite() {
    QVERIFY(StartSim());
    // Without --no-system-ports the serial ports of the machine running the test would join the
    // list, and the exact comparisons below would depend on it.
    const QStringList find{"find", "--no-system-ports", "--add-port", Sim->LinkPath()};
    const QString entry = "V1234 : " + Sim->LinkPath();
    const TRun text = Run(find);
    QCOMPARE(text.Status, 0);
    QCOMPARE(text.Out, entry + '\n');

    const TRun json = Run(find + QStringList{"--json"});
    QCOMPARE(json.Status, 0);
    // Both "refusal" and "answer" are null for a port where an Orbilite was found; the text is the
    // same line the plain output prints.
    const QJsonArray ports{QJsonObject{{"port", Sim->LinkPath()},
                                       {"available", true},
                                       {"identity", "V1234"},
                                       {"text", entry},
                                       {"refusal", QJsonValue::Null},
                                       {"answer", QJsonValue::Null}}};
    const QJsonObject expected{{"ports", ports},
                               {"message", QJsonValue::Null},
                               {"exitStatus", 0},
                               {"error", QJsonValue::Null}};
    QCOMPARE(json.Json(), QJsonValue(expected));

    // Damaged frames are told on stderr always; silence only when no Orbilite answered.
    TSimProcess damaged;
    // These two simulators are local to the test and run beside Sim, so three ports can be
    // searched in one run.
    TSimProcess silent;
    QVERIFY2(damaged.Start({"--corrupt-checksum"}), qPrintable(damaged.ErrorText()));
    QVERIFY2(silent.Start({"--silent"}), qPrintable(silent.ErrorText()));
    const QStringList others{"--add-port", damaged.LinkPath(), "--add-port", silent.LinkPath()};
    const QString damagedNote = damaged.LinkPath() + ": answered with damaged frames\n";
    const QString silentNote = silent.LinkPath() + ": no answer\n";
    // With one Orbilite found the status is 0 and the silent port is listed without a note, while
    // the damaged one is still reported.
    const TRun withBox = Run(find + others);
    QCOMPARE(withBox.Status, 0);
    QCOMPARE(withBox.Out, entry + '\n' + damaged.LinkPath() + '\n' + silent.LinkPath() + '\n');
    QCOMPARE(withBox.Err, damagedNote);
    // Now no port gives an identity: the status is 1, both notes appear, and the closing line
    // counts the 2 ports.
    const TRun without = Run(QStringList{"find", "--no-system-ports"} + others);
    QCOMPARE(without.Status, 1);
    QCOMPARE(without.Err, damagedNote + silentNote + "No Orbilite answered on 2 ports.\n");
    // The entries follow the order of the --add-port options, so index 0 is the damaged port and
    // index 1 the silent one.
    const QJsonArray listed =
        Run(QStringList{"find", "--no-system-ports", "--json"} + others).Json()["ports"].toArray();
    QCOMPARE(listed[0]["answer"].toString(), "answered with damaged frames");
    QCOMPARE(listed[1]["answer"].toString(), "no answer");
}

// The simulated instrument answers only at T0042: a poll string for a KRB (O0042) is saved,
// but the instrument's display update then goes unanswered.
void TestE2eCli::instrumentReadAndSave() {
    QVERIFY(StartSim());
    const QStringList port{"--port", Sim->LinkPath()};
    const QStringList read = QStringList{"instrument-read", "--json"} + port;
    // The state before any save. The test changes the box and changes it back, so this object is
    // compared at the start and again at the end.
    const QJsonObject original{{"pollString", "!T004210170"},
                               {"type", "KRA"},
                               {"instrumentSerial", "0042"},
                               {"source", "instant"},
                               {"displayUpdate", 15},
                               {"message", QJsonValue::Null},
                               {"exitStatus", 0},
                               {"error", QJsonValue::Null}};

    const TRun text = Run(QStringList{"instrument-read"} + port);
    QCOMPARE(text.Status, 0);
    QCOMPARE(text.Out, "Poll string:       !T004210170\nInstrument type:   KRA\n"
                       "Instrument serial: 0042\nReadings:          instant\n"
                       "Display update:    15 s\n");
    QCOMPARE(Run(read).Json(), QJsonValue(original));

    const QStringList save = QStringList{"instrument-save", "--instrument-serial", "0042"} + port;
    // The status is 1 although the poll string was stored, since one of the two parts of the save
    // failed; the read below proves that the first part took effect.
    const TRun krb =
        Run(save + QStringList{"--type", "KRB", "--source", "sample", "--display-update", "20"});
    QCOMPARE(krb.Status, 1);
    QVERIFY2(krb.Err.startsWith("Polling details saved.\n(But no response"), qPrintable(krb.Err));
    // A copy, so that the original stays unchanged for the last comparison; the fields not set
    // below are expected to be as before.
    QJsonObject changed = original;
    changed["pollString"] = "!O004210178";
    changed["type"] = "KRB";
    changed["source"] = "sample";
    // O0042 does not answer: its display update is not read.
    changed["displayUpdate"] = QJsonValue::Null;
    changed["message"] = "Polling details read.\n(But no response when reading the instrument "
                         "display update speed.\nCheck that the right instrument is connected "
                         "and turned on.)";
    changed["exitStatus"] = 1;
    changed["error"] = "failed";
    QCOMPARE(Run(read + QStringList{"--serial", "1234"}).Json(), QJsonValue(changed));

    // No --display-update is given. The 20 of the KRB save never reached the instrument at T0042,
    // so the read after this one shows 15 again.
    const TRun kra = Run(save + QStringList{"--type", "KRA", "--source", "instant"});
    QCOMPARE(kra.Status, 0);
    QCOMPARE(kra.Err, QString());
    QCOMPARE(Run(read).Json(), QJsonValue(original));
}

// Channel 2 has two decimals and a fractional offset.
void TestE2eCli::triggerSaveThenRead() {
    QVERIFY(StartSim());
    const QStringList port{"--port", Sim->LinkPath()};
    // The limits are given in display units, so reading back exactly 15 and 50 shows that the
    // conversion for the decimals and the offset is undone without a rounding error.
    const TRun save =
        Run(QStringList{"trigger-save", "--channel", "2", "--amber", "15", "--red", "50"} + port);
    QCOMPARE(save.Status, 0);
    QCOMPARE(save.Err, QString());

    const TRun json = Run(QStringList{"trigger-read", "--json"} + port);
    QCOMPARE(json.Status, 0);
    // The limits come back as strings, "15" and not "15.00", though the channel has two decimals.
    const QJsonObject expected{{"channels", DefaultChannels},
                               {"channel", 2},
                               {"amber", "15"},
                               {"red", "50"},
                               {"message", QJsonValue::Null},
                               {"exitStatus", 0},
                               {"error", QJsonValue::Null}};
    QCOMPARE(json.Json(), QJsonValue(expected));

    const TRun text = Run(QStringList{"trigger-read"} + port);
    QCOMPARE(text.Status, 0);
    // The star marks the channel the trigger is set to, here the one just saved.
    QVERIFY2(text.Out.contains("* 2 PM2.5 "), qPrintable(text.Out));
    QVERIFY2(text.Out.endsWith("Amber: 15 ug/m^3\nRed:   50 ug/m^3\n"), qPrintable(text.Out));
}

void TestE2eCli::advancedPassword_data() {
    QTest::addColumn<QString>("legacyCode"); // written into the settings file as it is
    QTest::addColumn<QString>("stored");     // set with set-password
    QTest::addColumn<QString>("typed");      // in the environment; empty: not given
    QTest::addColumn<QString>("refusal");    // empty: the Orbilite is read
    const QString wrong = QStringLiteral("Wrong advanced setup password.");
    // A typed password does not help when none is set: the message must say that setup is
    // disabled, not that the password is wrong.
    QTest::newRow("no password setting")
        << ""
        << ""
        << "pw"
        << "Advanced setup disabled\nNo advanced setup password is set; set one with "
           "'lanterno-cli set-password'.";
    QTest::newRow("legacy code") << "1219"
                                 << ""
                                 << "pw"
                                 << "";
    // Differs from the accepted password in the case of one letter, so the comparison must heed
    // case.
    QTest::newRow("legacy code, wrong password") << "1219"
                                                 << ""
                                                 << "pW" << wrong;
    QTest::newRow("stored password") << ""
                                     << "s3cret"
                                     << "s3cret"
                                     << "";
    // The stored password without its last letter: a matching beginning must not be enough.
    QTest::newRow("stored password, wrong password") << ""
                                                     << "s3cret"
                                                     << "s3cre" << wrong;
    QTest::newRow("stored password, none given")
        << ""
        << "s3cret"
        << ""
        << "No advanced setup password was given. Type it on a terminal, or give it in the "
           "environment variable LANTERNO_ADVANCED_PASSWORD.";
}

void TestE2eCli::advancedPassword() {
    QFETCH(QString, legacyCode);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    if (!legacyCode.isEmpty()) {
        // QFile does not create folders, so the one for the settings file is made first.
        QVERIFY(QDir(Home->path()).mkpath("Lanterno"));
        QFile conf(SettingsPath());
        QVERIFY(conf.open(QIODevice::WriteOnly));
        // The file is flushed and closed when conf goes out of scope at the end of this block,
        // before the program is started.
        conf.write("[General]\nAdvancedPasswordCode=" + legacyCode.toLatin1() + "\n");
    }
    if (!stored.isEmpty())
        QVERIFY(SetPassword(stored));
    QVERIFY(StartSim());
    const QStringList port{"--port", Sim->LinkPath()};

    const TRun read = Run(QStringList{"advanced-read", "--json"} + port, {}, typed);
    // A refusal must give status 5 and the same text for a read and for a save. The simulator is
    // running, so a port error cannot take its place.
    if (!refusal.isEmpty()) {
        QCOMPARE(read.Status, 5);
        QCOMPARE(read.Err, refusal + '\n');
        // A new serial without --yes would also end with 5, so the exact text below is what shows
        // that the password is checked first.
        const TRun save =
            Run(QStringList{"advanced-save", "--new-serial", "0042"} + port, {}, typed);
        QCOMPARE(save.Status, 5);
        QCOMPARE(save.Err, refusal + '\n');
        return;
    }
    QCOMPARE(read.Status, 0);
    // The simulator's starting values. The sustain of 10 and the clear time of 5 differ, so both
    // are given.
    const QJsonObject expected{
        {"identity", QJsonObject{{"type", "V"}, {"serial", "1234"}, {"suffix", "abc"}}},
        {"pollRate", 10},
        {"sustain", 10},
        {"clearTime", 5},
        {"message", QJsonValue::Null},
        {"exitStatus", 0},
        {"error", QJsonValue::Null}};
    QCOMPARE(read.Json(), QJsonValue(expected));
}

void TestE2eCli::advancedSaveChangesIdentity() {
    QVERIFY(SetPassword("s3cret"));
    QVERIFY(StartSim());
    const QStringList port{"--port", Sim->LinkPath()};
    // The clear time of the simulated box is already 5, so a sustain of 5 changes the hold time
    // from 10 and leaves the clear time as it is.
    const QStringList args{
        "advanced-save", "--serial",    "1234", "--new-serial", "0042", "--suffix",
        "xyz",           "--poll-rate", "30",   "--sustain",    "5"};
    // Without a terminal to ask on, a new serial needs --yes: refused before any traffic.
    const TRun unasked = Run(args + port, {}, "s3cret");
    QCOMPARE(unasked.Status, 5);
    QVERIFY2(unasked.Err.contains("give --yes"), qPrintable(unasked.Err));
    // The same arguments with --yes now go through, although they still address the box by its old
    // serial, 1234.
    const TRun save = Run(args + QStringList{"--yes"} + port, {}, "s3cret");
    QCOMPARE(save.Status, 0);
    QVERIFY2(save.Out.startsWith("The Orbilite now answers as V0042.\nOrbilite settings saved."),
             qPrintable(save.Out));
    QVERIFY2(!save.Out.contains("clear time"), qPrintable(save.Out)); // 5 as it was

    const TRun read = Run(QStringList{"advanced-read"} + port, {}, "s3cret");
    QCOMPARE(read.Status, 0);
    // Hold and clear time are now both 5, so one figure is printed; when they differ the line
    // reads "hold 10 s, clear 5 s".
    QCOMPARE(read.Out, "Identity:  V0042xyz\nPoll rate: 30 s\nSustain:   5 s\n");
    // A new search and a read addressed to 0042 confirm that the box itself answers under the new
    // serial, not merely that the save said so.
    const TRun find = Run({"find", "--no-system-ports", "--add-port", Sim->LinkPath()});
    QCOMPARE(find.Out, "V0042 : " + Sim->LinkPath() + '\n');
    QCOMPARE(Run(QStringList{"instrument-read", "--serial", "0042"} + port).Status, 0);
}

// --serial is the Orbilite to address: another box on the port is reported and left alone.
void TestE2eCli::serialAddressesOneOrbilite() {
    QVERIFY(SetPassword("s3cret"));
    QVERIFY(StartSim());
    const QStringList port{"--port", Sim->LinkPath(), "--serial", "5678"};
    const QString other = "The Orbilite on this port is V1234, not V5678.\n";
    const TRun read = Run(QStringList{"advanced-read"} + port, {}, "s3cret");
    QCOMPARE(read.Status, 1);
    QCOMPARE(read.Err, other);
    QCOMPARE(read.Out, QString());
    const TRun save = Run(QStringList{"advanced-save", "--poll-rate", "30"} + port, {}, "s3cret");
    QCOMPARE(save.Status, 1);
    QCOMPARE(save.Err, other);

    // Read without --serial, so that whichever box is there answers. The poll rate is still 10 and
    // not 30: the refused save wrote nothing.
    const TRun check = Run({"advanced-read", "--port", Sim->LinkPath()}, {}, "s3cret");
    // The simulator's clear time differs from its hold time.
    QCOMPARE(check.Out, "Identity:  V1234abc\nPoll rate: 10 s\nSustain:   hold 10 s, clear 5 s\n");
}

void TestE2eCli::silentOrbilite() {
    QVERIFY(StartSim({"--silent"}));
    const TRun run = Run({"--port", Sim->LinkPath(), "instrument-read", "--serial", "1234"});
    QCOMPARE(run.Status, 1);
    // The hint comes after the first unanswered attempts, as the window's caption gives it.
    QCOMPARE(run.Err, "No answer yet - check power and cable\n"
                      "Couldn't get instrument polling details.\n");
    // With --json the hint is left out and standard error has the failure message alone.
    const TRun json =
        Run({"--port", Sim->LinkPath(), "instrument-read", "--serial", "1234", "--json"});
    QCOMPARE(json.Err, "Couldn't get instrument polling details.\n");
}

// A box whose hold time is out of range answers the hold/clear read with a reply that does not
// fit: the values not given cannot keep what the box holds, so nothing is written.
void TestE2eCli::unreadValuesStopTheSave() {
    QVERIFY(SetPassword("s3cret"));
    // Written and closed before StartSim(), so that the simulator finds the whole file when it
    // starts.
    QFile state(Sim->StateFile());
    QVERIFY(state.open(QIODevice::WriteOnly));
    state.write(R"({"HoldTime": 12000})");
    state.close();
    QVERIFY(StartSim());
    const QStringList port{"--port", Sim->LinkPath()};
    const QString unread = "Couldn't read the hold/clear time.";

    const TRun read = Run(QStringList{"advanced-read"} + port, {}, "s3cret");
    QCOMPARE(read.Status, 1);
    // A reply that does not fit is no answer to the request: the hint comes before the message.
    QCOMPARE(read.Err, "No answer yet - check power and cable\n" + unread + '\n');
    // One failed value does not hide the others: the report is still printed, with this line
    // marked as not read.
    QVERIFY2(read.Out.contains("Sustain:   (not read)"), qPrintable(read.Out));

    // Only the poll rate is given, so the save needs the box's hold and clear time to keep them,
    // and that read fails.
    const TRun save = Run(QStringList{"advanced-save", "--poll-rate", "30"} + port, {}, "s3cret");
    QCOMPARE(save.Status, 1);
    QCOMPARE(save.Err,
             "No answer yet - check power and cable\n" + unread + " Nothing was saved.\n");
    // Still 10, so the poll rate was not written before the save gave up.
    QVERIFY(Run(QStringList{"advanced-read"} + port, {}, "s3cret").Out.contains("Poll rate: 10 s"));

    // With --sustain given there is no old value to keep, so the save succeeds. Hold and clear
    // time both become 7, which is why the read after it prints a single figure.
    const TRun given = Run(
        QStringList{"advanced-save", "--poll-rate", "30", "--sustain", "7"} + port, {}, "s3cret");
    QCOMPARE(given.Status, 0);
    const TRun after = Run(QStringList{"advanced-read"} + port, {}, "s3cret");
    QCOMPARE(after.Status, 0);
    QCOMPARE(after.Out, "Identity:  V1234abc\nPoll rate: 30 s\nSustain:   7 s\n");
}

void TestE2eCli::logWritesTimedFrames() {
    QVERIFY(StartSim());
    const QString log = Home->filePath("link.log");
    const TRun run =
        Run({"--port", Sim->LinkPath(), "--serial", "1234", "--log", log, "instrument-read"});
    QCOMPARE(run.Status, 0);
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // A line is the time to the millisecond, the port, an arrow for the direction and one frame
    // without blanks. The port name is escaped because a path may hold characters that have a
    // meaning in a pattern.
    const QRegularExpression frame(
        QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d %1 (->|<-) \\S+$")
            .arg(QRegularExpression::escape(Sim->LinkPath())));
    QVERIFY(!lines.isEmpty());
    for (const QString& line : lines)
        QVERIFY2(frame.match(line).hasMatch(), qPrintable(line));
    // Four backslashes in the source match one in the log: the carriage return is written as a
    // backslash and an r, so a frame stays on one line.
    const QRegularExpression request(QStringLiteral(" -> !V1234yI[0-9A-F]{2}\\\\r$"));
    QVERIFY2(request.match(lines.first()).hasMatch(), qPrintable(lines.first()));
    // The checks above would pass with requests alone, so at least one reply is asked for too.
    QVERIFY(!lines.filter(" <- ").isEmpty());
}

void TestE2eCli::logThatCannotBeWritten() {
    QVERIFY(StartSim());
    // On Linux /dev/full can be opened but refuses writes for lack of space, so the failure comes
    // while writing and not on opening the log.
    const TRun run = Run(
        {"--port", Sim->LinkPath(), "--serial", "1234", "--log", "/dev/full", "instrument-read"});
    QCOMPARE(run.Status, 2);
    // In the system's words, not as an "Unknown error".
    QVERIFY2(
        run.Err.contains("The log file '/dev/full' could not be written: No space left on device."),
        qPrintable(run.Err));
}

// Where the frames and the steps go with --log -, --verbose and --quiet; the results stay on
// standard output whatever is chosen. Standard error is no terminal here, so without
// --verbose no step is told.
void TestE2eCli::verbosityAndLogOnStdout_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("framesOnStdout");
    QTest::addColumn<bool>("framesOnStderr");
    QTest::addColumn<bool>("stepsOnStderr");
    QTest::newRow("neither") << QStringList{} << false << false << false;
    QTest::newRow("--log -") << QStringList{"--log", "-"} << true << false << false;
    // With -v the frames join the steps on standard error; in the next row --log - sends the
    // frames to standard output and the steps stay where they were.
    QTest::newRow("-v") << QStringList{"-v"} << false << true << true;
    QTest::newRow("--verbose --log -")
        << QStringList{"--verbose", "--log", "-"} << true << true << true;
    QTest::newRow("-q") << QStringList{"-q"} << false << false << false;
}

void TestE2eCli::verbosityAndLogOnStdout() {
    QFETCH(QStringList, options);
    QFETCH(bool, framesOnStdout);
    QFETCH(bool, framesOnStderr);
    QFETCH(bool, stepsOnStderr);
    QVERIFY(StartSim());
    const TRun run = Run(
        QStringList{"--port", Sim->LinkPath(), "--serial", "1234", "instrument-read"} + options);
    QCOMPARE(run.Status, 0);
    // The multiline option lets ^ and $ match at each line, as the frame stands among other lines
    // of output.
    const QRegularExpression frame(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d %1 -> "
                                                  "!V1234yI[0-9A-F]{2}\\\\r$")
                                       .arg(QRegularExpression::escape(Sim->LinkPath())),
                                   QRegularExpression::MultilineOption);
    QVERIFY2(run.Out.contains("Poll string:       !T004210170"), qPrintable(run.Out));
    QCOMPARE(frame.match(run.Out).hasMatch(), framesOnStdout);
    QCOMPARE(frame.match(run.Err).hasMatch(), framesOnStderr);
    QCOMPARE(run.Err.contains("Reading the instrument polling details..."), stepsOnStderr);
    // When neither is expected, standard error must be quite empty, which also rules out other
    // notices.
    if (!framesOnStderr && !stepsOnStderr)
        QCOMPARE(run.Err, QString());
}

// No window is used, so a core application is enough and the tests run without a display;
// portErrors_data() takes its process number and name from it.
QTEST_GUILESS_MAIN(TestE2eCli)
#include "test_e2e_cli.moc"
