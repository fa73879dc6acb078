#include "cli.h"
#include "orbiliterules.h"

#include "codecs.h"
#include "commands.h"
#include "logfile.h"
#include "porterrortext.h"
#include "portsetup.h"
#include "remoteportname.h"

#include <QCoreApplication>
#include <QSettings>

namespace {
const QString Program = QStringLiteral("lanterno-cli");

const QString ExitStatusText =
    QStringLiteral("Exit status: 0 done; 1 the device did not do what was asked; 2 usage error;\n"
                   "3 port error.\n");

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
                           "FILE.",
                           "FILE"};

    // --serial only where a command addresses an Orbilite; the parsers that must accept it
    // anywhere add it themselves.
    void AddTo(QCommandLineParser& parser) const {
        parser.addOptions({Help, Version, Port, AddPort, NoSystemPorts, Json, Log});
    }
};

int UsageError(const QString& message, const QString& command = {}) {
    const QString hint = command.isEmpty() ? QStringLiteral("%1 --help").arg(Program)
                                           : QStringLiteral("%1 help %2").arg(Program, command);
    TCliOutput(false).Error(QStringLiteral("%1: %2 Try '%3'.").arg(Program, message, hint));
    return ExitUsage;
}

QString GeneralHelp(const TSharedOptions& shared) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sets up an Orbilite traffic-light relay box from a terminal."));
    shared.AddTo(parser);
    parser.addOption(shared.Serial);
    parser.addPositionalArgument("command", "One of the commands below.", "COMMAND [arguments]");
    QString text = parser.helpText() + QStringLiteral("\nCommands:\n");
    for (const TCliCommand& command : CliCommands())
        text += QStringLiteral("  %1%2\n").arg(command.Name, -16).arg(command.Summary);
    return text + QStringLiteral("\nOptions may come before or after the command. ") +
           QStringLiteral("'%1 help COMMAND' shows a command's help.\n").arg(Program) +
           ExitStatusText;
}

QString CommandHelp(const TSharedOptions& shared, const TCliCommand& command) {
    QCommandLineParser parser;
    parser.setApplicationDescription(command.Summary);
    shared.AddTo(parser);
    parser.addOptions(command.Options);
    if (command.AddressesBox)
        parser.addOption(shared.Serial);
    parser.addPositionalArgument(command.Name, command.Summary, command.Name);
    if (!command.Argument.isEmpty())
        parser.addPositionalArgument(command.Argument, command.ArgumentHelp);
    QString text = parser.helpText();
    if (command.NeedsPort)
        text += QStringLiteral("\nThis command needs --port.\n");
    return text + QStringLiteral("\n") +
           (command.ExitStatus.isEmpty() ? ExitStatusText : command.ExitStatus);
}

TCliOptions ReadOptions(const QCommandLineParser& parser, const TSharedOptions& shared) {
    TCliOptions options;
    options.Port = parser.value(shared.Port);
    if (parser.isSet(shared.Port) && options.Port.isEmpty())
        throw TUsageError(QStringLiteral("--port needs a port name."));
    options.Serial = parser.value(shared.Serial);
    if (parser.isSet(shared.Serial) && !IsFourDigits(options.Serial))
        throw TUsageError(
            QStringLiteral("--serial must be four digits, not '%1'.").arg(options.Serial));
    options.Json = parser.isSet(shared.Json);
    options.LogFile = parser.value(shared.Log);
    options.AddedPorts = parser.values(shared.AddPort);
    for (const QString& port : QStringList{options.Port} + options.AddedPorts)
        if (const QString problem = RemotePortNameError(port); !problem.isEmpty())
            throw TUsageError(problem);
    options.NoSystemPorts = parser.isSet(shared.NoSystemPorts);
    return options;
}

// Every command's options, so that the command can be found wherever it stands.
void AddAllCommandOptions(QCommandLineParser& parser) {
    for (const TCliCommand& command : CliCommands())
        for (const QCommandLineOption& option : command.Options)
            parser.addOption(option);
}

int RunCommand(const TCliCommand& command, const QStringList& arguments,
               const TSharedOptions& shared) {
    QCommandLineParser parser;
    shared.AddTo(parser);
    parser.addOption(shared.Serial);
    parser.addOptions(command.Options);
    if (!parser.parse(arguments))
        return UsageError(parser.errorText(), command.Name);
    TCliOptions options = ReadOptions(parser, shared);
    QStringList args = parser.positionalArguments().mid(1);
    const QString argument = command.Argument.isEmpty() ? QString() : args.value(0);
    if (!command.Argument.isEmpty()) {
        if (args.isEmpty() || argument.isEmpty())
            throw TUsageError(QStringLiteral("%1 needs %2.").arg(command.Name, command.Argument));
        args.removeFirst();
    }
    if (!args.isEmpty())
        throw TUsageError(QStringLiteral("Unexpected argument '%1'.").arg(args.first()));
    if (parser.isSet(shared.Serial) && !command.AddressesBox)
        throw TUsageError(QStringLiteral("%1 does not address one Orbilite; it takes no --serial.")
                              .arg(command.Name));
    if (command.NeedsPort && options.Port.isEmpty())
        throw TUsageError(QStringLiteral("%1 needs --port NAME.").arg(command.Name));
    if (!options.LogFile.isEmpty() &&
        !StartLogFile(options.LogFile, {QStringLiteral("lanterno.link")},
                      QStringLiteral("lanterno.link.debug=true")))
        throw TUsageError(QStringLiteral("Cannot write the log file '%1'.").arg(options.LogFile));

    QSettings settings(QStringLiteral("Lanterno"), QStringLiteral("Lanterno"));
    const QStringList extraPorts = settings.value(QStringLiteral("ExtraPorts")).toStringList();
    for (const QString& port : extraPorts)
        if (const QString problem = RemotePortNameError(port); !problem.isEmpty())
            throw TUsageError(QStringLiteral("The setting ExtraPorts: %1").arg(problem));
    options.AddedPorts += extraPorts;
    const auto ports = SetUpPorts(options);
    TCliContext context{options, parser, argument, TCliOutput(options.Json), settings};
    int status = ExitPortError;
    try {
        status = command.Run(context);
    } catch (const EPortError& error) {
        context.Out.Error(PortErrorTextWithCause(PortErrorText(error), error.Cause()));
    }
    if (!LogFileError().isEmpty()) {
        context.Out.Error(QStringLiteral("The log file '%1' could not be written: %2.")
                              .arg(options.LogFile, LogFileError()));
        return ExitUsage;
    }
    return status;
}

int Dispatch(const QStringList& arguments, const TSharedOptions& shared) {
    QCommandLineParser parser;
    shared.AddTo(parser);
    parser.addOption(shared.Serial);
    AddAllCommandOptions(parser);
    if (!parser.parse(arguments))
        return UsageError(parser.errorText());
    const TCliOutput out(false);
    if (parser.isSet(shared.Version)) {
        out.Line(QStringLiteral("%1 %2").arg(Program, QCoreApplication::applicationVersion()));
        return ExitOk;
    }
    const QStringList positional = parser.positionalArguments();
    const QString name = positional.value(0);
    if (name.isEmpty() || (name == QLatin1String("help") && positional.size() < 2)) {
        if (!parser.isSet(shared.Help) && name.isEmpty())
            return UsageError(QStringLiteral("No command given."));
        out.Line(GeneralHelp(shared).trimmed());
        return ExitOk;
    }
    const bool askedHelp = name == QLatin1String("help");
    const QString commandName = askedHelp ? positional[1] : name;
    const TCliCommand* command = FindCliCommand(commandName);
    if (!command)
        return UsageError(QStringLiteral("Unknown command '%1'.").arg(commandName));
    if (askedHelp || parser.isSet(shared.Help)) {
        out.Line(CommandHelp(shared, *command).trimmed());
        return ExitOk;
    }
    try {
        return RunCommand(*command, arguments, shared);
    } catch (const TUsageError& error) {
        return UsageError(error.Message(), command->Name);
    }
}
} // namespace

int RunCli(const QStringList& arguments) {
    const TSharedOptions shared;
    return Dispatch(arguments, shared);
}
