/*
 * Turns an argument list into one command run and one exit status. RunCli creates the output,
 * hands the arguments to Dispatch and closes the output with the final status. Dispatch parses
 * with the options of all commands to find the command and to answer help and version; RunCommand
 * then parses again with that command's own options, checks them, starts the logs, sets up the
 * ports and runs it. Bad usage travels as TUsageError up to Dispatch, while port errors are caught
 * in RunCommand. CliCommandDraws makes the first of these parses alone, to tell which kind of
 * application object is needed.
 */
#include "cli.h"
#include "orbiliterules.h"

#include "codecs.h"
#include "commands.h"
#include "interrupts.h"
#include "logfile.h"
#include "porterrortext.h"
#include "portsetup.h"
#include "remoteportname.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QSettings>
#include <algorithm>

namespace {
const QString Program = QStringLiteral("lanterno-cli");

const QString ExitStatusText =
    QStringLiteral("Exit status: 0 done; 1 the device did not do what was asked; 2 usage error;\n"
                   "3 port error; 4 done, but the output could not be written;\n"
                   "5 refused before anything was written (password, levels, no at a question).\n");

// The options all commands share, as one set of objects that serves both to register them with a
// parser and to ask that parser for their values. An option added here must also go into AddAll,
// or the parsers will reject it as unknown.
struct TSharedOptions {
    QCommandLineOption Help{{"h", "help"}, "Show this help, or a command's help."};
    QCommandLineOption Version{"version", "Show the version."};
    QCommandLineOption Port{"port",
                            "The port of the Orbilite: COM3, /dev/ttyUSB0, or a line on a "
                            "serial-device server, tcp://HOST:PORT or rfc2217://HOST:PORT.",
                            "NAME"};
    QCommandLineOption AddPort{"add-port",
                               "Also list this port, e.g. a simulator's link or "
                               "tcp://HOST:PORT (repeatable).",
                               "NAME"};
    QCommandLineOption NoSystemPorts{"no-system-ports",
                                     "List only the added ports (--add-port, ExtraPorts)."};
    QCommandLineOption Serial{
        "serial", "The Orbilite to address, by its four-digit serial (default: whichever answers).",
        "NNNN"};
    QCommandLineOption Json{"json", "Print results as JSON."};
    QCommandLineOption Log{"log",
                           "Append every frame sent and received, with timestamps, to "
                           "FILE ('-': standard output).",
                           "FILE"};
    QCommandLineOption Verbose{{"v", "verbose"},
                               "Also tell the steps where standard error is no terminal, and "
                               "every frame sent and received on standard error."};
    QCommandLineOption Quiet{{"q", "quiet"},
                             "Tell no steps and no notes on standard error: only results and "
                             "errors."};

    void AddAll(QCommandLineParser& parser) const {
        parser.addOptions(
            {Help, Version, AddPort, NoSystemPorts, Json, Log, Port, Serial, Verbose, Quiet});
    }
    // Those the command uses, for its help. Every command accepts them all, so that options
    // given once for a series of commands (a script's --add-port) are no error.
    QList<QCommandLineOption> UsedBy(const TCliCommand& command) const {
        QList<QCommandLineOption> used;
        if (command.NeedsPort)
            used << Port;
        if (command.AddressesBox)
            used << Serial;
        if (command.ListsPorts)
            used << AddPort << NoSystemPorts;
        used << Json;
        if (command.NeedsPort || command.OpensPorts)
            used << Log;
        return used << Verbose << Quiet << Help;
    }
};

// Prints the error with a hint where to read on: "lanterno-cli help trigger-save" when the command
// is known, "lanterno-cli --help" when it is not.
int UsageError(const TCliOutput& out, const QString& message, const QString& command = {}) {
    const QString hint = command.isEmpty() ? QStringLiteral("%1 --help").arg(Program)
                                           : QStringLiteral("%1 help %2").arg(Program, command);
    // The arg() with several arguments fills all places in one pass, so a "%2" inside an echoed
    // argument stays as it was typed.
    out.Error(QStringLiteral("%1: %2 Try '%3'.").arg(Program, message, hint));
    return ExitUsage;
}

// Text for a terminal, or with --json a field of the one object.
int Show(const TCliOutput& out, const QString& field, const QString& text) {
    // With --json nothing is printed yet: the document is stored, and RunCli's call of End prints
    // it together with the exit status.
    if (out.Json())
        out.Document(QJsonObject{{field, text}});
    else
        out.Line(text);
    return ExitOk;
}

// The number of single-character edits that turn one word into the other.
qsizetype EditDistance(const QString& a, const QString& b) {
    // One row of the edit-distance table is enough. After round i, row[j] is the number of edits
    // between the first i characters of a and the first j of b; before the first round it is j,
    // the insertions that build b from nothing.
    QList<qsizetype> row(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        // The previous row's value one column to the left. It has to be kept aside, since row[j -
        // 1] already belongs to the current row when row[j] is worked out.
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype above = row[j];
            // The cheapest of deleting from a, inserting into a, and replacing, which is free
            // where the characters match. "shete" to "sheet" gives 2: the swapped letters count as
            // two replacements.
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

QString UnknownCommandText(const QString& name) {
    const TCliCommand* nearest = nullptr;
    qsizetype best = 3; // further than two edits away is no likely slip
    for (const TCliCommand& command : CliCommands())
        if (const qsizetype distance = EditDistance(name, command.Name); distance < best) {
            // Lowering the limit with each hit makes the comparison strict, so of two equally near
            // commands the first listed is suggested. "shete" is 2 away from "sheet" and below the
            // starting 3, so it gets a suggestion.
            best = distance;
            // Used after the loop, so CliCommands must hand out a list that lasts, not a temporary
            // one.
            nearest = &command;
        }
    const QString text = QStringLiteral("Unknown command '%1'.").arg(name);
    return nearest ? text + QStringLiteral(" Did you mean '%1'?").arg(nearest->Name) : text;
}

QString GeneralHelp(const TSharedOptions& shared) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sets up an Orbilite traffic-light relay box from a terminal."));
    shared.AddAll(parser);
    parser.addPositionalArgument("command", "One of the commands below.", "COMMAND [arguments]");
    // This parser is never given arguments; it serves to lay out the option list.
    QString text = parser.helpText();
    // The parser names the program by the path it was started from.
    text.replace(0, text.indexOf(u'\n'),
                 QStringLiteral("Usage: %1 [options] COMMAND [arguments]").arg(Program));
    text += QStringLiteral("\nCommands:\n");
    // The width of -16 pads names on the right to 16 columns, so the summaries line up; a longer
    // name is not cut and pushes its summary along.
    for (const TCliCommand& command : CliCommands())
        text += QStringLiteral("  %1%2\n").arg(command.Name, -16).arg(command.Summary);
    return text + QStringLiteral("\nOptions may come before or after the command. ") +
           QStringLiteral("'%1 help COMMAND' shows a command's help.\n").arg(Program) +
           ExitStatusText;
}

// "lanterno-cli trigger-save --port NAME --channel N ... [options]": what must be given.
QString UsageLine(const TSharedOptions& shared, const TCliCommand& command) {
    QStringList words{Program, command.Name};
    if (!command.Argument.isEmpty())
        words << (command.ArgumentOptional ? QStringLiteral("[%1]").arg(command.Argument)
                                           : command.Argument);
    // --port comes first, then the command's own options in the order it lists them. A command
    // whose argument can stand in for the port does not show --port as required.
    QList<QCommandLineOption> required;
    if (command.NeedsPort && !command.ArgumentInPlaceOfPort)
        required << shared.Port;
    // Compared by the option's first name, so Required has to hold that name and not an alias.
    for (const QCommandLineOption& option : command.Options)
        if (command.Required.contains(option.names().constFirst()))
            required << option;
    for (const QCommandLineOption& option : required)
        words << QStringLiteral("--%1 %2").arg(option.names().constFirst(), option.valueName());
    return QStringLiteral("Usage: ") + words.join(u' ') + QStringLiteral(" [options]");
}

// The command's own options first, then those every command shares.
QString CommandHelp(const TSharedOptions& shared, const TCliCommand& command) {
    QCommandLineParser parser;
    parser.setApplicationDescription(command.Summary);
    parser.addOptions(command.Options);
    parser.addOptions(shared.UsedBy(command));
    if (!command.Argument.isEmpty())
        parser.addPositionalArgument(command.Argument, command.ArgumentHelp);
    QString text = parser.helpText();
    // Replaces the parser's first line, which would show the path of the program, by the command's
    // own usage line.
    text.replace(0, text.indexOf(u'\n'), UsageLine(shared, command));
    return text + QStringLiteral("\n") +
           (command.ExitStatus.isEmpty() ? ExitStatusText : command.ExitStatus);
}

// Collects the shared options and throws TUsageError for values that are wrong in themselves.
// Whether the command accepts --port or --serial at all is left to CheckPortOptions, which knows
// the command.
TCliOptions ReadOptions(const QCommandLineParser& parser, const TSharedOptions& shared) {
    TCliOptions options;
    options.Port = parser.value(shared.Port);
    // isSet tells "--port=" from no --port at all; both give an empty value, but only the first is
    // an error here.
    if (parser.isSet(shared.Port) && options.Port.isEmpty())
        throw TUsageError(QStringLiteral("--port needs a port name."));
    options.Serial = parser.value(shared.Serial);
    if (parser.isSet(shared.Serial) && !IsFourDigits(options.Serial))
        throw TUsageError(
            QStringLiteral("--serial must be four digits, not '%1'.").arg(options.Serial));
    options.Json = parser.isSet(shared.Json);
    options.LogFile = parser.value(shared.Log);
    options.AddedPorts = parser.values(shared.AddPort);
    // A null QString equals an empty one, so this finds "--add-port=" among the values.
    if (options.AddedPorts.contains(QString()))
        throw TUsageError(QStringLiteral("--add-port needs a port name."));
    // Port is still empty here when --port was not given, so RemotePortNameError has to accept an
    // empty name.
    for (const QString& port : QStringList{options.Port} + options.AddedPorts)
        if (const QString problem = RemotePortNameError(port); !problem.isEmpty())
            throw TUsageError(problem);
    options.NoSystemPorts = parser.isSet(shared.NoSystemPorts);
    if (parser.isSet(shared.Verbose) && parser.isSet(shared.Quiet))
        throw TUsageError(QStringLiteral("--verbose and --quiet exclude each other; give one."));
    if (options.Json && options.LogFile == QLatin1String("-"))
        throw TUsageError(QStringLiteral(
            "--json and --log - would both write to standard output; give the log a file."));
    options.Verbosity = parser.isSet(shared.Verbose) ? TVerbosity::Verbose
                        : parser.isSet(shared.Quiet) ? TVerbosity::Quiet
                                                     : TVerbosity::Normal;
    return options;
}

// Every command's options, so that the command can be found wherever it stands; an option
// that two commands share (--force) once.
void AddAllCommandOptions(QCommandLineParser& parser) {
    QStringList names;
    for (const TCliCommand& command : CliCommands())
        for (const QCommandLineOption& option : command.Options)
            if (!names.contains(option.names().constFirst())) {
                // All names are noted, aliases too. The first command to bring an option defines
                // it for this parse, so commands that share a name must agree on whether it takes
                // a value.
                names << option.names();
                parser.addOption(option);
            }
}

// An option that takes a value counts once: a second value would silently replace the first.
// --add-port alone adds a port each time.
void CheckGivenOnce(const QCommandLineParser& parser, const QList<QCommandLineOption>& options,
                    const TSharedOptions& shared) {
    // Flags have no value name and may be repeated. "--port COM3 --port COM4" is refused, as
    // value() would return COM4 alone.
    for (const QCommandLineOption& option : options)
        if (!option.valueName().isEmpty() && option.names() != shared.AddPort.names() &&
            parser.values(option).size() > 1)
            throw TUsageError(QStringLiteral("--%1 is given more than once; give it once.")
                                  .arg(option.names().constFirst()));
}

// The command's positional argument (empty when it takes none or an optional one is left
// out); `args` keeps what follows it.
QString TakeArgument(const TCliCommand& command, QStringList& args) {
    // An optional argument counts as left out only when nothing stands there. An empty string
    // given as the argument, such as an unset variable in quotes, is refused below instead of
    // passing for an omitted one.
    if (command.Argument.isEmpty() || (args.isEmpty() && command.ArgumentOptional))
        return {};
    if (args.isEmpty() || args.first().isEmpty())
        throw TUsageError(QStringLiteral("%1 needs %2.").arg(command.Name, command.Argument));
    return args.takeFirst();
}

// --port and --serial as the command takes them, with its argument given or not.
void CheckPortOptions(const TCliCommand& command, const QString& argument,
                      const QCommandLineParser& parser, const TSharedOptions& shared,
                      const TCliOptions& options) {
    // The argument takes the place of reading the box. With it, --port and --serial are refused;
    // without it, the same command needs --port like the others that use one.
    const bool inPlace = command.ArgumentInPlaceOfPort && !argument.isEmpty();
    const QString what =
        inPlace ? QStringLiteral("%1 with %2 reads no Orbilite").arg(command.Name, command.Argument)
                : QString();
    if (parser.isSet(shared.Serial) && (!command.AddressesBox || inPlace))
        throw TUsageError(
            QStringLiteral("%1; it takes no --serial.")
                .arg(inPlace
                         ? what
                         : QStringLiteral("%1 does not address one Orbilite").arg(command.Name)));
    if (parser.isSet(shared.Port) && (!command.NeedsPort || inPlace))
        throw TUsageError(
            QStringLiteral("%1; it takes no --port.")
                .arg(inPlace ? what
                             : QStringLiteral("%1 does not use one port").arg(command.Name)));
    if (command.NeedsPort && !inPlace && options.Port.isEmpty())
        throw TUsageError(QStringLiteral("%1 needs --port NAME.").arg(command.Name));
}

// --log and --verbose: the frames to a file (or standard output), to standard error, or both.
void StartLogs(const TCliOptions& options) {
    const QStringList categories{QStringLiteral("lanterno.link")};
    const QString rules = QStringLiteral("lanterno.link.debug=true");
    // A log that cannot be opened stops the run as a usage error, before the ports are set up and
    // the command starts.
    if (!options.LogFile.isEmpty() && !StartLogFile(options.LogFile, categories, rules))
        throw TUsageError(QStringLiteral("Cannot write the log file '%1': %2.")
                              .arg(options.LogFile, LogFileOpenError()));
    // Not an alternative to the file: with --log and --verbose both, the frames go to both places.
    if (options.Verbosity == TVerbosity::Verbose)
        StartLogOnStderr(categories, rules);
}

int RunCommand(const TCliCommand& command, const QStringList& arguments,
               const TSharedOptions& shared, TCliOutput& out) {
    QCommandLineParser parser;
    shared.AddAll(parser);
    parser.addOptions(command.Options);
    // Only this command's options are known now, so one that belongs to another command passed the
    // parse in Dispatch but fails here.
    if (!parser.parse(arguments))
        return UsageError(out, parser.errorText(), command.Name);
    // Comes before ReadOptions, which takes a single value for each of these and could not tell
    // that there were more.
    CheckGivenOnce(
        parser, QList<QCommandLineOption>{shared.Port, shared.Serial, shared.Log} + command.Options,
        shared);
    TCliOptions options = ReadOptions(parser, shared);
    // The first positional is the command's name, wherever the options stand; the rest are its
    // arguments.
    QStringList args = parser.positionalArguments().mid(1);
    const QString argument = TakeArgument(command, args);
    if (!args.isEmpty())
        throw TUsageError(QStringLiteral("Unexpected argument '%1'.").arg(args.first()));
    CheckPortOptions(command, argument, parser, shared, options);
    StartLogs(options);
    out.SetVerbosity(options.Verbosity);

    // The same two names the window program sets, so both read the same ExtraPorts.
    QSettings settings(QStringLiteral("Lanterno"), QStringLiteral("Lanterno"));
    const QStringList extraPorts = settings.value(QStringLiteral("ExtraPorts")).toStringList();
    // Registered before the check below, whose message may quote an entry: a long one is then cut
    // and its line ends are escaped.
    out.TakeFromOutside(extraPorts);
    // A bad entry ends the command as a usage error, where the window would leave it out and carry
    // on.
    for (const QString& port : extraPorts)
        if (const QString problem = RemotePortNameError(port); !problem.isEmpty())
            throw TUsageError(QStringLiteral("The setting ExtraPorts: %1").arg(problem));
    options.AddedPorts += extraPorts;
    // Not read again, but it must stay a named variable: what SetUpPorts returns then lives until
    // the command has finished.
    const auto ports = SetUpPorts(options);
    TCliContext context{options, parser, argument, out, settings};
    // Remains the result when Run throws EPortError, since the assignment below is then not
    // reached.
    int status = ExitPortError;
    try {
        status = command.Run(context);
    } catch (const EPortError& error) {
        context.Out.Error(PortErrorTerminalText(error));
    }
    // On standard output the log is the output: its loss is told as the output's.
    if (options.LogFile == QLatin1String("-") && !LogFileError().isEmpty())
        return status == ExitOk ? ExitOutputLost : status;
    if (!LogFileError().isEmpty()) {
        context.Out.Error(QStringLiteral("The log file '%1' could not be written: %2.")
                              .arg(options.LogFile, LogFileError()));
        return ExitUsage;
    }
    return status;
}

int Dispatch(const QStringList& arguments, const TSharedOptions& shared, TCliOutput& out) {
    QCommandLineParser parser;
    shared.AddAll(parser);
    // Without the commands' options the command could not be found: in "--channel 3 trigger-save"
    // the parser must know that --channel takes a value, or 3 would pass for the command.
    AddAllCommandOptions(parser);
    if (!parser.parse(arguments))
        return UsageError(out, parser.errorText());
    // Answered before the command is looked up, so --version works with no command or an unknown
    // one.
    if (parser.isSet(shared.Version))
        return Show(out, QStringLiteral("version"),
                    QStringLiteral("%1 %2").arg(Program, QCoreApplication::applicationVersion()));
    const QStringList positional = parser.positionalArguments();
    // value() gives an empty string when there is no positional, where operator[] would be out of
    // range.
    const QString name = positional.value(0);
    // General help answers "--help" alone and "help" alone. With nothing at all it is a usage
    // error, and "help sheet" goes on to the lookup below.
    if (name.isEmpty() || (name == QLatin1String("help") && positional.size() < 2)) {
        if (!parser.isSet(shared.Help) && name.isEmpty())
            return UsageError(out, QStringLiteral("No command given."));
        return Show(out, QStringLiteral("help"), GeneralHelp(shared).trimmed());
    }
    const bool askedHelp = name == QLatin1String("help");
    const QString commandName = askedHelp ? positional[1] : name;
    const TCliCommand* command = FindCliCommand(commandName);
    if (!command)
        return UsageError(out, UnknownCommandText(commandName));
    // Help comes before RunCommand checks anything, so "sheet --help" works without --port.
    if (askedHelp || parser.isSet(shared.Help))
        return Show(out, QStringLiteral("help"), CommandHelp(shared, *command).trimmed());
    // Also catches a TUsageError thrown by the command's own Run, so commands can report bad
    // values the same way.
    try {
        return RunCommand(*command, arguments, shared, out);
    } catch (const TUsageError& error) {
        return UsageError(out, error.Message(), command->Name);
    }
}
} // namespace

bool CliCommandDraws(const QStringList& arguments) {
    const TSharedOptions shared;
    QCommandLineParser parser;
    shared.AddAll(parser);
    AddAllCommandOptions(parser);
    // Says nothing about a bad command line: RunCli parses the same arguments and reports the
    // error. Help and version are plain text even for a command that draws.
    if (!parser.parse(arguments) || parser.isSet(shared.Help) || parser.isSet(shared.Version))
        return false;
    const TCliCommand* command = FindCliCommand(parser.positionalArguments().value(0));
    // A command draws in every case, or only when the option named in DrawsWith is given; an empty
    // DrawsWith means there is no such option.
    return command &&
           (command->Draws || (!command->DrawsWith.isEmpty() && parser.isSet(command->DrawsWith)));
}

int RunCli(const QStringList& arguments) {
    const TSharedOptions shared;
    // Known before the command line is parsed, so that even a usage error is told in JSON.
    TCliOutput out(arguments.mid(1).contains(QStringLiteral("--json")));
    // Before Dispatch, so that the first error to quote an argument already has it cut and
    // escaped.
    out.TakeFromOutside(arguments);
    // The copy shares its state with out, so an interrupt finishes the same JSON object, and End
    // prints it once however often it is called. Signal 2 gives status 130.
    AtInterruptEnd([out](int signal) { out.End(128 + signal, QStringLiteral("Interrupted.")); });
    int status = Dispatch(arguments, shared, out);
    if (const int signal = PendingInterrupt())
        status = 128 + signal; // the program ends by it once the output is out
    // Called when the status is settled, as the JSON object carries it. Printing that object can
    // itself fail, so Lost is asked afterwards.
    out.End(status);
    // A failure's own status tells more than the lost output of it.
    if (out.Lost() && status == ExitOk)
        status = ExitOutputLost;
    // The output is complete, so the handler and its copy of out are dropped before returning.
    AtInterruptEnd(nullptr);
    return status;
}
