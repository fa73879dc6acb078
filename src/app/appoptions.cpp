/*
 * Reads the window program's command line in two independent steps that need no window. One
 * function drops the options Qt handles itself; the other parses what remains into a result
 * holding options, help text, an error and the help and version wishes. The stripping has to come
 * first when Qt options may be present, because the parser knows only the program's own options
 * and rejects the rest. Nothing here prints or exits; the caller acts on the result.
 */
#include "appoptions.h"

#include "remoteportname.h"

#include <QCommandLineParser>

TAppCommandLine ParseAppCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lanterno: sets up an Orbilite relay box."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Show the version."));
    const QCommandLineOption addPort(
        QStringLiteral("add-port"),
        QStringLiteral("Also list this port, e.g. a simulator's link or a line on a serial-device "
                       "server, tcp://HOST:PORT or rfc2217://HOST:PORT (repeatable)."),
        QStringLiteral("NAME"));
    const QCommandLineOption noSystemPorts(
        QStringLiteral("no-system-ports"),
        QStringLiteral("List only the added ports (--add-port, ExtraPorts)."));
    const QCommandLineOption log(
        QStringLiteral("log"),
        QStringLiteral("Append what the user does, the messages shown and every frame sent and "
                       "received, with timestamps, to FILE (- for standard output)."),
        QStringLiteral("FILE"));
    const QCommandLineOption demo(
        QStringLiteral("demo"),
        QStringLiteral("Add a simulated Orbilite to the ports; prints an advanced-setup "
                       "password valid for this run."));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Save a picture of the window to FILE once it is shown (after --find's "
                       "work), then quit."),
        QStringLiteral("FILE"));
    const QCommandLineOption find(
        QStringLiteral("find"),
        QStringLiteral("Click \"Find Orbilite\" once the window is shown and select the first "
                       "Orbilite listed."));
    parser.addOptions({help, version, addPort, noSystemPorts, log, demo, find, screenshot});

    TAppCommandLine result;
    // Filled before parsing, so the help text is there even when the result carries an error.
    result.HelpText = parser.helpText();
    if (!parser.parse(arguments)) {
        result.Error = parser.errorText();
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.Error =
            QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return result;
    }
    // Reached only when parsing succeeded and no stray argument was found; with an error both
    // wishes stay false, even if --help was given.
    result.WantsHelp = parser.isSet(help);
    result.WantsVersion = parser.isSet(version);
    TAppOptions& options = result.Options;
    options.AddedPorts = parser.values(addPort);
    // The first unacceptable name ends the parse. AddedPorts then already holds the whole list,
    // but the options read below keep their defaults, so Error must be looked at before Options.
    for (const QString& port : options.AddedPorts)
        if (const QString problem = RemotePortNameError(port); !problem.isEmpty()) {
            result.Error = problem;
            return result;
        }
    options.NoSystemPorts = parser.isSet(noSystemPorts);
    // Left empty when the option is absent; "-" is stored as it stands.
    options.LogFile = parser.value(log);
    options.Demo = parser.isSet(demo);
    options.FindAtStart = parser.isSet(find);
    options.ScreenshotFile = parser.value(screenshot);
    return result;
}

namespace {
// Qt's options for any window application, as QGuiApplication and QApplication take them.
const QStringList GuiOptionsWithValue{"platform",        "platformpluginpath",
                                      "platformtheme",   "plugin",
                                      "qwindowgeometry", "geometry",
                                      "qwindowicon",     "icon",
                                      "qwindowtitle",    "title",
                                      "display",         "name",
                                      "style",           "stylesheet",
                                      "session",         "qmljsdebugger"};
// These take no value, so only the argument itself is dropped and the one after it is still
// examined.
const QStringList GuiFlags{"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};
} // namespace

// Keeps the remaining arguments in order. For example, `lanterno -platform offscreen --demo
// --style=fusion` becomes `lanterno --demo`: the first option takes its value along, the last one
// carries it after the "=".
QStringList WithoutGuiOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The program name stays whatever it looks like, since the parser expects it first.
        // Arguments without a dash are values or stray words, left for the parser to judge.
        if (i == 0 || !argument.startsWith(u'-') || argument == u"--") {
            kept.append(argument);
            continue;
        }
        // One or two leading dashes are treated alike. A lone "-", as in `--log -`, leaves an
        // empty name that matches neither list and so is kept.
        const QString option = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        const QString name = option.section(u'=', 0, 0);
        if (GuiFlags.contains(name))
            continue;
        if (GuiOptionsWithValue.contains(name)) {
            // With "=" the value is part of this argument, and skipping another would lose an
            // unrelated one. If the option comes last, the extra step merely ends the loop.
            if (!option.contains(u'='))
                ++i; // the value follows
            continue;
        }
        kept.append(argument);
    }
    return kept;
}
