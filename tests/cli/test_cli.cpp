/*
 * Starts the command line program as a process of its own and checks what a user or a script would
 * see: exit status, both output streams and the files left behind. Run passes the arguments and
 * the standard input on, in an environment rooted in Home, and tests that need settings write them
 * to SettingsPath before they call it. Most tests come in pairs, a _data function that fills a
 * table and a test that runs once for each row. The statuses met here are 0 for success, 1 when no
 * Orbilite answered, 2 for a usage error, 3 for a port error and 5 for a refusal.
 */
#include "programrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <vector>

// lanterno-cli as a user runs it, with its settings in a temporary home.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void init();
    void exitStatus_data();
    void exitStatus();
    void serialOnlyWhereItAddresses();
    void commandHelpListsWhatItUses_data();
    void commandHelpListsWhatItUses();
    void findListsMissingPortsAsUnavailable();
    void quietKeepsResultsAndErrors();
    void commandOptionsComeFirst();
    void bashCompletion_data();
    void bashCompletion();
    void jsonOnEveryExit_data();
    void jsonOnEveryExit();
    void malformedRemotePortInSettings();
    void setPasswordStoresHashOnly();
    void damagedPasswordSettingIsToldAsDamaged_data();
    void damagedPasswordSettingIsToldAsDamaged();
    void findOutOfFileDescriptors_data();
    void findOutOfFileDescriptors();
    void sheetFromRecord_data();
    void sheetFromRecord();

private:
    TProgramRun Run(const QStringList& args, const QByteArray& input = {});
    // Where QSettings keeps the file for an organisation and application both called Lanterno,
    // below the configuration folder. The isolated environment has to point that folder at Home,
    // or the settings a test writes would not be the ones the program reads.
    QString SettingsPath() const { return Home->filePath("Lanterno/Lanterno.conf"); }
    std::unique_ptr<QTemporaryDir> Home;
};

// Qt Test calls this before each test function and before each row of its data. Assigning the new
// directory deletes the previous one with its contents, so no setting, password or sheet passes
// from one row to the next.
void TestCli::init() {
    Home = std::make_unique<QTemporaryDir>();
}

// Needs the Home that init made. With the default empty input, a command that asks for a password
// finds nothing to read.
TProgramRun TestCli::Run(const QStringList& args, const QByteArray& input) {
    return RunProgram(LANTERNO_CLI, args, IsolatedEnvironment(Home->path()), input, 30000);
}

// Each row gives the arguments, the exit status and a text to be found in each stream. An empty
// text is contained in any output, so it leaves that stream unchecked by the row.
void TestCli::exitStatus_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "set-password"
                          << "";
    // Started by its full path, as here: the usage names the program as a user types it.
    QTest::newRow("help's usage names the program")
        << QStringList{"--help"} << 0 << "Usage: lanterno-cli [options] COMMAND [arguments]\n"
        << "";
    // The number is written out here and has to follow the program's version.
    QTest::newRow("version") << QStringList{"--version"} << 0 << "lanterno-cli 1.1.2"
                             << "";
    QTest::newRow("help for a command") << QStringList{"help", "find"} << 0 << "find"
                                        << "";
    QTest::newRow("command --help") << QStringList{"ports", "--help"} << 0 << "ports"
                                    << "";
    QTest::newRow("unknown option") << QStringList{"find", "--bogus"} << 2 << ""
                                    << "Unknown option 'bogus'";
    QTest::newRow("unknown command") << QStringList{"frob"} << 2 << ""
                                     << "Unknown command 'frob'. Try";
    QTest::newRow("misspelt command") << QStringList{"trigger-raed"} << 2 << ""
                                      << "Did you mean 'trigger-read'?";
    QTest::newRow("find takes no --port") << QStringList{"find", "--port", "COM3"} << 2 << ""
                                          << "find does not use one port; it takes no --port.";
    QTest::newRow("sheet usage: a record or the box")
        << QStringList{"help", "sheet"} << 0
        << "Usage: lanterno-cli sheet [RECORD] --out FILE [options]"
        << "";
    // Without RECORD the sheet is read from the box itself, which is why a port is then required.
    QTest::newRow("sheet of the box needs --port")
        << QStringList{"sheet", "--out", "x.pdf"} << 2 << ""
        << "sheet needs --port NAME.";
    QTest::newRow("trigger-save usage names what it needs")
        << QStringList{"help", "trigger-save"} << 0
        << "Usage: lanterno-cli trigger-save --port NAME --channel N --amber X --red Y [options]"
        << "";
    QTest::newRow("no command") << QStringList{"--json"} << 2 << ""
                                << "--help";
    // The option stands before the command, yet the hint must still point to the help of the
    // command that follows it.
    QTest::newRow("bad serial") << QStringList{"--serial", "12a4", "ports"} << 2 << ""
                                << "help ports";
    QTest::newRow("find takes no --serial") << QStringList{"find", "--serial", "1234"} << 2 << ""
                                            << "find does not address one Orbilite";
    QTest::newRow("set-password takes no --serial")
        << QStringList{"--serial", "1234", "set-password"} << 2 << ""
        << "takes no --serial";
    QTest::newRow("advanced-save help names the identity to write")
        << QStringList{"help", "advanced-save"} << 0 << "--new-serial"
        << "";
    QTest::newRow("remote port, unknown scheme")
        << QStringList{"trigger-read", "--port", "udp://127.0.0.1:2000"} << 2 << ""
        << "unknown scheme 'udp'";
    QTest::newRow("added remote port without its port number")
        << QStringList{"find", "--add-port", "rfc2217://box"} << 2 << ""
        << "'rfc2217://box' has no port number";
    // The message must repeat the argument that was one too many.
    QTest::newRow("stray argument") << QStringList{"ports", "COM3"} << 2 << ""
                                    << "COM3";
    // Judged before the port opens (the port is missing: that would be exit 3).
    const QStringList save{"trigger-save", "--port", "/dev/none", "--channel", "1", "--red", "5"};
    const QString level = "--amber must be a number from 0 to 65535";
    // General number parsers take nan, inf and 1e3, and a trimming one takes the leading blank, so
    // these show that the check is stricter than a plain conversion. 65536 is the first whole
    // number above the range.
    for (const char* amber : {"-1", "nan", "inf", "1e3", "12345678901234567890", " 12", "65536"})
        QTest::addRow("amber %s", amber) << save + QStringList{"--amber", amber} << 2 << ""
                                         << QString("%1 in the channel's display units (digits and "
                                                    "at most one '.'), not '%2'")
                                                .arg(level, amber);
    // A suffix is the box's identity: one the edit would cut or pad is refused, not shortened.
    const QStringList advanced{"advanced-save", "--port", "/dev/none"};
    // The first three have four, two and no characters. The last two do have three and are refused
    // for the blank at one end.
    for (const char* suffix : {"abcd", "ab", "", " ab", "ab "})
        QTest::addRow("suffix '%s'", suffix)
            << advanced + QStringList{"--suffix", suffix} << 2 << ""
            << "--suffix must be exactly three characters.";
    // Red below amber is refused on the typed levels, exactly, before the port opens (exit 3).
    QTest::newRow("red below amber")
        << save.mid(0, 5) + QStringList{"--amber", "10", "--red", "9.99"} << 5 << ""
        << "Red 9.99 is below amber 10: red must be at least amber. Nothing was written.";
    // 10 and 10.00 are the same level in different spelling, so the level check passes and the run
    // fails at the missing port, with 3 instead of 5. mid(0, 5) keeps the arguments up to the
    // channel number and drops the --red of the shared list, so the row gives its own just once.
    QTest::newRow("red equal to amber goes on to the port")
        << save.mid(0, 5) + QStringList{"--amber", "10", "--red", "10.00"} << 3 << ""
        << "Port not accessible.";
    // The new Home holds no settings. Status 5 instead of 3 shows that the password is looked for
    // before the missing port is opened.
    QTest::newRow("no password setting")
        << QStringList{"advanced-read", "--port", "/dev/none"} << 5 << ""
        << "No advanced setup password is set";
    // A plain integer conversion would take the plus sign and read 1.
    QTest::newRow("signed channel")
        << QStringList{"trigger-save", "--port", "/dev/none", "--channel", "+1",
                       "--amber",      "1",      "--red",     "2"}
        << 2 << ""
        << "--channel must be a whole number from 1 to 4, not '+1'";
    // A repeated option is refused; neither the first nor the last value wins.
    QTest::newRow("port given twice")
        << QStringList{"trigger-read", "--port", "A", "--port", "B"} << 2 << ""
        << "--port is given more than once; give it once.";
    QTest::newRow("empty added port") << QStringList{"find", "--add-port", ""} << 2 << ""
                                      << "--add-port needs a port name.";
    // The echo keeps the first 100 characters and tells the full length. 131000 stays just below
    // the 131072 bytes that Linux allows for a single argument, so the program can still be
    // started with it.
    QTest::newRow("a long value is cut where it is echoed")
        << save + QStringList{"--amber", QString(131000, u'9')} << 2 << ""
        << "'" + QString(100, u'9') + "...(131000 characters in all)'";
    // The count leaves out the two leading dashes: the name alone has 131000 characters.
    QTest::newRow("a long unknown option is cut")
        << QStringList{"find", "--" + QString(131000, u'x')} << 2 << ""
        << QString(100, u'x') + "...(131000 characters in all)";
    // The name's line ends must not make lines of their own ("FAKE: Saved.").
    QTest::newRow("--verbose with --quiet")
        << QStringList{"find", "-v", "--quiet"} << 2 << ""
        << "--verbose and --quiet exclude each other; give one.";
    // With --json the usage error is told twice, as an object on standard output and as a line on
    // standard error, and the row looks at both.
    QTest::newRow("--log - with --json")
        << QStringList{"find", "--log", "-", "--json"} << 2 << "\"exitStatus\": 2"
        << "--json and --log - would both write to standard output; give the log a file.";
    // A line end in the name has to come out as the four characters \x0a. Printed raw, it would
    // also break the rule of one line that exitStatus checks for status 2.
    QTest::newRow("line ends in a port name")
        << QStringList{"trigger-read", "--port", "tcp://ab\nFAKE: Saved.\n:1"} << 2 << ""
        << "tcp://ab\\x0aFAKE: Saved.\\x0a:1";
}

// Runs one row without any standard input and compares the status first, so a wrong ending is
// reported before a missing text.
void TestCli::exitStatus() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);
    const TProgramRun run = Run(args);
    QCOMPARE(run.Status, status);
    QVERIFY2(run.Out.contains(stdoutHas), qPrintable(run.Out));
    QVERIFY2(run.Err.contains(stderrHas), qPrintable(run.Err));
    if (status == 2)
        QCOMPARE(run.Err.count('\n'), 1); // one line: the error and the hint
    // Holds for each row, and it is what catches a long argument echoed in full: the rows with
    // 131000 characters would go far beyond it.
    QVERIFY(run.Err.size() < 1000);
}

// --serial names the Orbilite to address, so only the commands that address one offer it.
void TestCli::serialOnlyWhereItAddresses() {
    // The two lists do not cover the whole command set; backup or audit, for instance, are not
    // looked at here.
    for (const QString command : {"ports", "find", "set-password"})
        QVERIFY2(!Run({"help", command}).Out.contains("--serial"), qPrintable(command));
    for (const QString command : {"advanced-read", "advanced-save", "instrument-read",
                                  "instrument-save", "trigger-read", "trigger-save"})
        QVERIFY2(Run({"help", command}).Out.contains("--serial"), qPrintable(command));
}

// A command's help lists the shared options that command acts on, and no others.
void TestCli::commandHelpListsWhatItUses_data() {
    // Both directions are needed: listed catches an option the help forgot, notListed one it
    // offers although the command has no use for it.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("notListed");
    QTest::newRow("a device command")
        << "trigger-read" << QStringList{"--port", "--json", "--log"}
        << QStringList{"--add-port", "--no-system-ports", "--version"};
    QTest::newRow("find") << "find"
                          << QStringList{"--add-port", "--no-system-ports", "--json", "--log"}
                          << QStringList{"--port", "--version"};
    // This command takes added ports but no --log, which tells it apart from find in the row
    // above.
    QTest::newRow("ports opens none") << "ports" << QStringList{"--add-port", "--json"}
                                      << QStringList{"--log", "--port", "--version"};
    QTest::newRow("set-password") << "set-password" << QStringList{"--json"}
                                  << QStringList{"--log", "--add-port", "--port", "--version"};
}

void TestCli::commandHelpListsWhatItUses() {
    QFETCH(QString, command);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, notListed);
    const QString help = Run({"help", command}).Out;
    // The two blanks in front pick out an entry of the option list. A mention in running text has
    // one blank before it and does not count, and neither does --port as a part of a longer name.
    for (const QString& option : listed)
        QVERIFY2(help.contains("  " + option), qPrintable(option + " missing:\n" + help));
    for (const QString& option : notListed)
        QVERIFY2(!help.contains("  " + option), qPrintable(option + " listed:\n" + help));
}

// One missing port comes from the option and one from the settings. --no-system-ports keeps the
// machine's own ports out, so the count of 2 and the order, option before settings, are the same
// on any machine.
void TestCli::findListsMissingPortsAsUnavailable() {
    const QString fromOption = Home->filePath("no-such-port");
    const QString fromSettings = Home->filePath("no-such-port-either");
    {
        // The block ends the QSettings object, whose destructor writes the file. Without it the
        // program could start before the setting is on the disk.
        QSettings settings(SettingsPath(), QSettings::IniFormat);
        settings.setValue("ExtraPorts", QStringList{fromSettings});
    }
    const TProgramRun run = Run({"--json", "find", "--no-system-ports", "--add-port", fromOption});
    QCOMPARE(run.Status, 1); // no Orbilite answered
    QCOMPARE(QJsonDocument::fromJson(run.Out.toUtf8()).object().value("message").toString(),
             "No Orbilite answered on 2 ports.");
    const QJsonArray ports =
        QJsonDocument::fromJson(run.Out.toUtf8()).object().value("ports").toArray();
    QCOMPARE(ports.size(), 2);
    QCOMPARE(ports[0].toObject().value("port").toString(), fromOption);
    // The default of true makes a missing field fail: without it an absent "available" would read
    // as false and pass.
    QCOMPARE(ports[0].toObject().value("available").toBool(true), false);
    QCOMPARE(ports[0].toObject().value("text").toString(), "unavailable : " + fromOption);
    QCOMPARE(ports[0].toObject().value("refusal").toString(),
             fromOption + ": missing; no such port.");
    QCOMPARE(ports[1].toObject().value("port").toString(), fromSettings);

    // Busy is only for a port another program holds; why each port was refused goes to stderr,
    // and last that none answered.
    const TProgramRun text = Run({"find", "--no-system-ports", "--add-port", fromOption});
    QCOMPARE(text.Status, 1);
    QCOMPARE(text.Out, "unavailable : " + fromOption + "\nunavailable : " + fromSettings + "\n");
    // Compared as a whole, so an additional line, another order or a note that strayed into the
    // other stream fails.
    QCOMPARE(text.Err, fromOption + ": missing; no such port.\n" + fromSettings +
                           ": missing; no such port.\nNo Orbilite answered on 2 ports.\n");
}

// A command's help shows what that command takes before what every command takes.
// --quiet drops the note on why a port could not be used, not the result or the failure.
void TestCli::quietKeepsResultsAndErrors() {
    // Runs the same search twice, the second time with -q. The result must stay the same to the
    // letter, while standard error shrinks to the closing line.
    const QString missing = Home->filePath("no-such-port");
    const QStringList find{"--no-system-ports", "--add-port", missing, "find"};
    const TProgramRun told = Run(find);
    // Makes sure there is a note to drop; otherwise the quiet run would prove nothing.
    QVERIFY2(told.Err.contains(missing + ": missing"), qPrintable(told.Err));
    const TProgramRun quiet = Run(find + QStringList{"-q"});
    QCOMPARE(quiet.Status, 1);
    QCOMPARE(quiet.Out, told.Out);
    QCOMPARE(quiet.Err, QString("No Orbilite answered on 1 ports.\n"));
}

// The completion script reads the commands and options from the program's help: a command
// line being typed offers what the program takes.
void TestCli::bashCompletion_data() {
    // The offered words are compared as a list, so their order counts as well as their presence. A
    // command or option added to the program's help has to be added here at the same place.
    QTest::addColumn<QStringList>("words"); // after the program, the last one being typed
    QTest::addColumn<QStringList>("offered");
    // A single empty word stands for a cursor behind the program name and a blank, where nothing
    // has been typed yet.
    QTest::newRow("commands") << QStringList{""}
                              << QStringList{"ports",           "find",
                                             "advanced-read",   "advanced-save",
                                             "instrument-read", "instrument-save",
                                             "trigger-read",    "trigger-save",
                                             "backup",          "diff",
                                             "restore",         "sheet",
                                             "audit",           "apply",
                                             "set-password",    "help"};
    // The option in front must not be taken for the command: the word begun after it still
    // completes to commands.
    QTest::newRow("a command begun")
        << QStringList{"--json", "trig"} << QStringList{"trigger-read", "trigger-save"};
    QTest::newRow("the command's options")
        << QStringList{"trigger-save", "--"}
        << QStringList{"--channel", "--amber", "--red",     "--port",  "--serial",
                       "--json",    "--log",   "--verbose", "--quiet", "--help"};
    QTest::newRow("the site's options")
        << QStringList{"audit", "--"}
        << QStringList{"--records",         "--out",  "--force", "--site",
                       "--technician",      "--note", "--paper", "--add-port",
                       "--no-system-ports", "--json", "--log",   "--verbose",
                       "--quiet",           "--help"};
    // The empty word follows an option that takes a value, so the values are offered instead of
    // more options.
    QTest::newRow("an option's values")
        << QStringList{"instrument-save", "--type", ""} << QStringList{"KRA", "KRB", "HV5"};
}

void TestCli::bashCompletion() {
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);
    // Does by hand what bash does on a Tab press. The first argument is the completion script to
    // load; after the shift the rest is the command line. For the program, --json and trig, $# is
    // 3 and COMP_CWORD becomes 2, the index of trig. The function leaves its offers in COMPREPLY,
    // which is printed one to a line.
    const QString script = QStringLiteral(
        "source \"$1\"; shift; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _lanterno_cli; "
        "printf '%s\\n' \"${COMPREPLY[@]}\"");
    QProcess bash;
    // The word bash after the script fills $0. Without it the completion file would land there and
    // $1 would be the program.
    bash.start("bash",
               QStringList{"-c", script, "bash", LANTERNO_BASH_COMPLETION, LANTERNO_CLI} + words);
    QVERIFY(bash.waitForFinished(30000));
    // An error inside the completion function would otherwise show only as a short or empty list.
    QCOMPARE(bash.readAllStandardError(), QByteArray());
    // printf ends its last line with a line end, and prints a bare one when there are no offers.
    // Skipping empty parts turns these into no entry and an empty list.
    QCOMPARE(QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
             offered);
}

// Compares positions in the help text: an option of the command itself must come before --json,
// which the commands share. For backup --force is the one looked for, for the others --serial.
void TestCli::commandOptionsComeFirst() {
    for (const QString command : {"trigger-save", "instrument-save", "advanced-save", "backup"}) {
        const QString help = Run({"help", command}).Out;
        const qsizetype own = help.indexOf(command == "backup" ? "--force" : "--serial");
        // indexOf gives -1 for a text it does not find. The first half refuses that for the
        // command's own option, and the second fails by itself if --json is missing, as no
        // position is below -1.
        QVERIFY2(own > 0 && own < help.indexOf("--json"), qPrintable(help));
    }
}

void TestCli::jsonOnEveryExit_data() {
    // The input column is what the program reads from standard input, one password to a line.
    // jsonOnEveryExit stores a password before each row, so the rows for advanced-read get past
    // the check for a missing setting.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // the start of it; empty: null
    QTest::addColumn<QString>("kind");    // the kind of ending; empty: null
    const QStringList port{"--port", "/nonexistent/port"};
    QTest::newRow("usage error") << QStringList{"trigger-save", "--channel", "9", "--amber", "1",
                                                "--red",        "2"} +
                                        port
                                 << QByteArray() << 2
                                 << "lanterno-cli: --channel must be a whole number from 1 to 4"
                                 << "usage";
    QTest::newRow("unknown option") << QStringList{"find", "--bogus"} << QByteArray() << 2
                                    << "lanterno-cli: Unknown option 'bogus'."
                                    << "usage";
    // Refusals before any traffic: their own status and kind, apart from a box that failed.
    QTest::newRow("no password given") << QStringList{"advanced-read"} + port << QByteArray() << 5
                                       << "No advanced setup password was given."
                                       << "passwordNotGiven";
    // The line read does not match the stored password, and the answer is 5 although the port is
    // missing too: the password is judged first.
    QTest::newRow("wrong password") << QStringList{"advanced-read"} + port << QByteArray("no\n")
                                    << 5 << "Wrong advanced setup password."
                                    << "wrongPassword";
    // set-password reads the password twice, so the two lines differ on purpose.
    QTest::newRow("passwords differ")
        << QStringList{"set-password"} << QByteArray("a\nb\n") << 5 << "The two passwords differ"
        << "passwordsDiffer";
    QTest::newRow("red below amber")
        << QStringList{"trigger-save", "--channel", "1", "--amber", "2", "--red", "1.5"} + port
        << QByteArray() << 5 << "Red 1.5 is below amber 2"
        << "redBelowAmber";
    // Reading the instrument asks for no password, so this run gets as far as the port and ends
    // with 3.
    QTest::newRow("port error") << QStringList{"instrument-read", "--serial", "1234"} + port
                                << QByteArray() << 3 << "Port not accessible."
                                << "port";
    // An ending with nothing to tell still prints the object, with null for both the message and
    // the kind.
    QTest::newRow("version") << QStringList{"--version"} << QByteArray() << 0 << ""
                             << "";
}

// With --json every ending, refusals and usage errors too, prints one object with the message
// and the exit status.
void TestCli::jsonOnEveryExit() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QString, kind);
    // Each row starts in an empty Home. Without a stored password, the advanced-read rows would
    // end with the message that none is set.
    QVERIFY(Run({"set-password"}, "s3cret\ns3cret\n").Status == 0);
    // Comes last, behind the faulty argument, so the row also shows that --json takes effect when
    // the parser has already met an error.
    const TProgramRun run = Run(args + QStringList{"--json"}, input);
    QCOMPARE(run.Status, status);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.Out.toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError && doc.isObject(), qPrintable(run.Out));
    // The default of -1 matches no expected status. With the usual 0, a missing field would pass
    // the rows that end in success.
    QCOMPARE(doc.object().value("exitStatus").toInt(-1), status);
    const QJsonValue shown = doc.object().value("message");
    // isNull is true for a JSON null but not for an absent key, so the object has to carry the
    // field even when it is empty.
    if (message.isEmpty())
        QVERIFY(shown.isNull());
    else
        QVERIFY2(shown.toString().startsWith(message), qPrintable(run.Out));
    const QJsonValue shownKind = doc.object().value("error");
    // The same rule as for the message, but the kind is compared in full, since scripts tell
    // endings apart by it.
    QVERIFY2(kind.isEmpty() ? shownKind.isNull() : shownKind.toString() == kind,
             qPrintable(run.Out));
}

// 70000 lies above the highest port number, 65535. A bad entry in the settings ends the command as
// a usage error before it lists anything, and the message names the setting, because the user
// typed no such port on the command line.
void TestCli::malformedRemotePortInSettings() {
    // The temporary object is destroyed at the end of the statement, which writes the file before
    // the program runs.
    QSettings(SettingsPath(), QSettings::IniFormat)
        .setValue("ExtraPorts", QStringList{"tcp://box:70000"});
    const TProgramRun run = Run({"find"});
    QCOMPARE(run.Status, 2);
    QCOMPARE(run.Out, QString());
    QVERIFY2(run.Err.contains("The setting ExtraPorts: The remote port 'tcp://box:70000' has port "
                              "number '70000', which is not 1 to 65535"),
             qPrintable(run.Err));
}

// Follows the settings file through a failed and a successful set-password. The setting put there
// first must survive the failure and be gone after the success, when the hash has taken its place.
void TestCli::setPasswordStoresHashOnly() {
    {
        QSettings settings(SettingsPath(), QSettings::IniFormat);
        settings.setValue("AdvancedPasswordCode", "040500000110");
    }
    // Two different lines must change nothing: status 5, and the earlier setting is still there.
    const TProgramRun differ = Run({"set-password"}, "first-try\nsecond-try\n");
    QCOMPARE(differ.Status, 5);
    QVERIFY(QSettings(SettingsPath(), QSettings::IniFormat).contains("AdvancedPasswordCode"));

    const TProgramRun run = Run({"set-password"}, "t0p-secret\nt0p-secret\n");
    QCOMPARE(run.Status, 0);
    // Looks for fragments of the typed texts, so a partial echo in either stream of either run is
    // caught as well as a full one.
    for (const QString& output : {run.Out, run.Err, differ.Out, differ.Err})
        QVERIFY(!output.contains("secret") && !output.contains("try"));
    QFile file(SettingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Reads the raw bytes instead of asking QSettings, so the password would be found under
    // whatever key it had been written.
    const QByteArray stored = file.readAll();
    QVERIFY(stored.contains("AdvancedPasswordHash"));
    QVERIFY(!stored.contains("AdvancedPasswordCode"));
    QVERIFY(!stored.contains("t0p-secret"));
    // The hash is for the owner's eyes only.
    QCOMPARE(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
}

// A hash that was cut or edited (here: far more iterations than set-password writes, which
// would hold every check up for many seconds) is reported as damaged, with the way out.
void TestCli::damagedPasswordSettingIsToldAsDamaged_data() {
    // The expected text follows the path of the settings file in the message, so each row begins
    // where the path ends.
    QTest::addColumn<QByteArray>("content"); // empty: a folder in the settings file's place
    QTest::addColumn<QString>("told");
    QTest::newRow("damaged hash")
        << QByteArray("[General]\nAdvancedPasswordHash=pbkdf2-sha256$10000000$"
                      "c2FsdHNhbHRzYWx0c2FsdA==$a2V5a2V5a2V5a2V5a2V5a2V5a2V5a2V5a2V5a2V5a2U=\n")
        << "is damaged; set a new password with 'lanterno-cli set-password'";
    // The length is given because a zero byte stands second: taken as a plain C string, the
    // content would end there.
    QTest::newRow("random bytes") << QByteArray("\x8f\0\xff[General\x01=\xc3", 9)
                                  << "is damaged: it does not read as settings; move it away";
    QTest::newRow("a folder") << QByteArray() << "is a folder, not a file; move it away";
}

void TestCli::damagedPasswordSettingIsToldAsDamaged() {
    QFETCH(QByteArray, content);
    QFETCH(QString, told);
    // With empty content the folder is made at the settings path itself, otherwise only the folder
    // around it, so that the file can be created.
    QVERIFY(QDir().mkpath(content.isEmpty() ? SettingsPath() : QFileInfo(SettingsPath()).path()));
    QFile file(SettingsPath());
    // The empty case stops at the first test and leaves the file unopened, since a folder is in
    // its place.
    QVERIFY(content.isEmpty() || (file.open(QIODevice::WriteOnly) && file.write(content) > 0));
    file.close();
    // The port is never reached: the password setting is judged first, hence 5 and not 3.
    const TProgramRun run = Run({"advanced-read", "--port", "COM99"});
    QCOMPARE(run.Status, 5);
    QVERIFY2(run.Err.contains(SettingsPath() + " " + told), qPrintable(run.Err));
    // Damaged and not set are different states with different advice, so the damaged file must not
    // be reported as if no password had ever been stored.
    QVERIFY(!run.Err.contains("No advanced setup password is set"));
}

// More ports than the program has file descriptors for: the cause is named, no port is opened
// once they are gone, and none of them is listed as busy (held by another program).
void TestCli::findOutOfFileDescriptors_data() {
    QTest::addColumn<bool>("serial"); // pseudo-terminals, else remote ports
    QTest::addColumn<int>("limit");   // descriptors the program may have
    // The sixty names of the test need more descriptors than this limit leaves, so the search has
    // to run out on the way.
    QTest::newRow("remote ports") << false << 40;
    // A serial port takes its device and a lock file at once: one descriptor left is not enough,
    // whichever number the limit leaves.
    QTest::newRow("serial ports, an even limit") << true << 30;
    QTest::newRow("serial ports, an odd limit") << true << 29;
}

void TestCli::findOutOfFileDescriptors() {
    QFETCH(bool, serial);
    QFETCH(int, limit);
#if defined(__SANITIZE_ADDRESS__)
    // One compiler announces the address sanitizer by a macro, another by a feature test. Each
    // branch defines the same constant, so the code below needs no condition of its own.
    constexpr bool sanitized = true;
#elif defined(__has_feature)
    constexpr bool sanitized = __has_feature(address_sanitizer);
#else
    constexpr bool sanitized = false;
#endif
    if (sanitized)
        QSKIP("The sanitizers' runtime needs descriptors of its own: out of them, it reports "
              "memory it cannot check as bad.");
    // One server, reached under sixty names (the whole of 127/8 is this machine); the system
    // takes the connections for it. Or sixty pseudo-terminals, their other ends kept here.
    QTcpServer server;
    // Listening on every IPv4 address lets the one server be reached under each of the loopback
    // names made below.
    QVERIFY(server.listen(QHostAddress::AnyIPv4));
    std::vector<int> masters;
    QStringList names;
    for (int i = 1; i <= 60; ++i) {
        if (!serial) {
            names << QStringLiteral("tcp://127.0.0.%1:%2").arg(i).arg(server.serverPort());
            continue;
        }
        // O_CLOEXEC keeps these ends out of the program that is started later, where they would
        // use up the descriptors being counted. O_NOCTTY keeps the terminal from becoming the
        // test's controlling one.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        // The other end can be opened only after grantpt and unlockpt have both succeeded.
        QVERIFY(master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0);
        masters.push_back(master);
        // ptsname returns a buffer that its next call overwrites, so the name is copied at once.
        names << QString::fromLocal8Bit(::ptsname(master));
    }
    QStringList args{"find", "--no-system-ports"};
    for (const QString& name : names)
        args << "--add-port" << name;
    QProcess find;
    find.setProcessEnvironment(IsolatedEnvironment(Home->path()));
    // Runs in the child between fork and exec: the limit binds the program alone, and the test
    // keeps its own sixty terminals. Soft and hard limit are set alike, so the program cannot
    // raise it again. Only simple system calls belong in here.
    find.setChildProcessModifier([limit] {
        const rlimit few{rlim_t(limit), rlim_t(limit)};
        setrlimit(RLIMIT_NOFILE, &few);
    });
    find.start(LANTERNO_CLI, args);
    const bool finished = find.waitForFinished(60000);
    // The terminals must stay open while the program runs, or its ports would vanish. They are
    // closed before the next QVERIFY, because a failing one returns from the function and would
    // leave them open.
    for (const int master : masters)
        ::close(master);
    QVERIFY(finished);
    QCOMPARE(find.exitCode(), 1); // the server answers as no Orbilite
    const QString out = QString::fromLocal8Bit(find.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(find.readAllStandardError());
    QVERIFY2(err.contains(": too many open files"), qPrintable(err));
    // The cause has to be named in the program's own words and not in the general ones for lacking
    // resources.
    QVERIFY2(!err.contains("Out of resources"), qPrintable(err));
    QVERIFY2(!out.contains("busy :"), qPrintable(out));
    // The port that found the limit is unavailable; every one after it is not tried.
    QVERIFY2(out.count("unavailable") <= 1, qPrintable(out));
    // The last port comes long after the limit was met, so it shows that the rest of the list is
    // still reported.
    QVERIFY2(out.endsWith("not tried : " + names.last() + "\n"), qPrintable(out));
    // One line for each of the sixty ports, tried or not.
    QCOMPARE(out.count('\n'), 60);
    QVERIFY2(err.endsWith("No Orbilite answered on 60 ports.\n"), qPrintable(err));
}

// A sheet from a record file: no port and no password; an existing --out is kept without
// --force, and a file that is no record writes nothing.
void TestCli::sheetFromRecord_data() {
    QTest::addColumn<QStringList>("args"); // RECORD and OUT stand for the files
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stderrHas");
    QTest::addColumn<QByteArray>("outStartsWith"); // the --out file afterwards; empty: none
    // The same text that sheetFromRecord writes to the older file; the two must agree for the row
    // that expects it kept.
    const QByteArray old("an older sheet");
    QTest::newRow("from a record")
        << QStringList{"sheet", "RECORD", "--out", "OUT"} << 0 << "" << QByteArray("%PDF");
    QTest::newRow("no record") << QStringList{"sheet", "missing.json", "--out", "OUT"} << 2
                               << "no such file" << QByteArray();
    // OUT.old holds plain text, so it serves here as a file that exists but is no record.
    QTest::newRow("not a record") << QStringList{"sheet", "OUT.old", "--out", "OUT"} << 2
                                  << "is not an Orbilite record" << QByteArray();
    // Refused as a usage error, and the content is compared to show that the file was not emptied
    // before the refusal.
    QTest::newRow("existing --out kept")
        << QStringList{"sheet", "RECORD", "--out", "OUT.old"} << 2 << "exists; give --force" << old;
    QTest::newRow("existing --out replaced with --force")
        << QStringList{"sheet", "RECORD", "--out", "OUT.old", "--force"} << 0 << ""
        << QByteArray("%PDF");
    QTest::newRow("a record and --port")
        << QStringList{"sheet", "RECORD", "--out", "OUT", "--port", "COM3"} << 2
        << "sheet with RECORD reads no Orbilite; it takes "
           "no --port."
        << QByteArray();
    QTest::newRow("no --out") << QStringList{"sheet", "RECORD"} << 2 << "--out is required."
                              << QByteArray();
    // Capital L here and small letters in the message of the next row: the paper's name is taken
    // in either case.
    QTest::newRow("letter paper") << QStringList{"sheet", "RECORD",  "--out",
                                                 "OUT",   "--paper", "Letter"}
                                  << 0 << "" << QByteArray("%PDF");
    QTest::newRow("unknown paper")
        << QStringList{"sheet", "RECORD", "--out", "OUT", "--paper", "legal"} << 2
        << "--paper must be a4 or letter, not 'legal'." << QByteArray();
    // One character over the limit of 200.
    QTest::newRow("a note longer than the page has room for")
        << QStringList{"sheet", "RECORD", "--out", "OUT", "--note", QString(201, u'n')} << 2
        << "--note takes at most 200 characters, not 201." << QByteArray();
}

// Each row starts with an older file next to the place for the new sheet, whether the row uses it
// or not.
void TestCli::sheetFromRecord() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, stderrHas);
    QFETCH(QByteArray, outStartsWith);
    const QString out = Home->filePath("sheet.pdf");
    QFile old(out + ".old");
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an older sheet") > 0);
    old.close();
    // Only an argument that is exactly RECORD is replaced. The pattern for OUT is open at its end,
    // so OUT.old becomes the path with .old behind it, while --out is untouched, as it does not
    // begin with OUT.
    args.replaceInStrings(QRegularExpression("^RECORD$"), LANTERNO_SAMPLE_RECORD);
    args.replaceInStrings(QRegularExpression("^OUT"), out);
    const TProgramRun run = Run(args + QStringList{"--json"});
    QCOMPARE(run.Status, status);
    const QJsonObject json = QJsonDocument::fromJson(run.Out.toUtf8()).object();
    // With --json the refusal is read from the message in the object. For a success the expected
    // text is empty, which any message contains.
    QVERIFY2(json["message"].toString().contains(stderrHas), qPrintable(run.Out));
    if (status == 0) // no note from QtGui either
        QVERIFY2(run.Err.isEmpty(), qPrintable(run.Err));
    // In the row without --out indexOf gives -1, so this names the first argument. That does no
    // harm, as that row expects no file and never opens it.
    QFile written(args[args.indexOf("--out") + 1]);
    if (outStartsWith.isEmpty())
        QVERIFY(!QFile::exists(out));
    else
        QVERIFY(written.open(QIODevice::ReadOnly) && written.readAll().startsWith(outStartsWith));
    // The JSON result carries the sheet's lines as text, so the content can be checked without
    // reading the PDF. The level is the one in the sample record.
    if (status == 0)
        QVERIFY(json["lines"].toArray().contains("Amber level: 15.5 ug/m^3"));
}

// Runs the tests on a QCoreApplication, so they need no display. The moc output is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
