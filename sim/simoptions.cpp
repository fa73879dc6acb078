/*
 * Turns the simulator's argument list into a filled options struct, or into false with one
 * message. The parser is first told the options, then splits the arguments, and only after that
 * are values read and range-checked. A helper reports a bad value by throwing, and the public
 * function catches that and hands back its text, so callers see only a return value.
 */
#include "simoptions.h"

#include <QCommandLineParser>

namespace {
// Ten minutes. With 1000 pieces the 999 longest gaps add up to 599400000 ms, and about twice that
// when the reply is repeated, which still fits the int in TTimedChunk::AtMs.
constexpr int MaxMs = 600000;

struct EBadOption {
    QString Message;
};

// Both bounds are accepted. An option left out yields the default text given in AddOptions, which
// passes through the same check.
int Number(const QCommandLineParser& parser, const QString& name, int low, int high) {
    const QString text = parser.value(name);
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt gives 0 for text it can't read or that overflows, and 0 is in range for most options,
    // so `ok` has to be tested too.
    if (!ok || value < low || value > high)
        throw EBadOption{QStringLiteral("--%1 expects a whole number from %2 to %3, not '%4'")
                             .arg(name)
                             .arg(low)
                             .arg(high)
                             .arg(text)};
    return value;
}

void AddOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "A simulated Orbilite with its instrument on a pseudo-terminal. Prints the device "
        "path as its first line and serves until interrupted."));
    // The same two as lanterno and lanterno-cli take.
    parser.addOptions({
        {{"h", "help"}, "Show this help."},
        {"version", "Show the version."},
        {"link",
         "Point the symbolic link PATH at the device (without it, open the device path printed "
         "first).",
         "PATH"},
        {"state", "Load the box's state from FILE (JSON) and save it there at exit.", "FILE"},
        {"silent", "Never answer."},
        {"corrupt-checksum", "Answer with wrong checksums."},
        {"reply-address", "Answer from this five-character address.", "ADDR"},
        {"split", "Send each reply in N pieces.", "N", "1"},
        {"gap", "Wait MS milliseconds between the pieces of a reply.", "MS", "0"},
        {"noise", "Put N junk characters before each reply.", "N", "0"},
        {"delay", "Wait MS milliseconds before each reply.", "MS", "0"},
        {"twice", "Send each reply again MS milliseconds after it.", "MS"},
        {"pace", "Send replies at 9600 baud, one character at a time."},
        {"hang-up-after", "Hang up after answering N frames (0: never).", "N", "0"},
        {"verbose", "Log the frames received and sent on stderr."},
    });
}

// Throws at the first bad value, leaving the faults read before it already stored.
void ReadFaults(const QCommandLineParser& parser, TSimFaults& faults) {
    faults.Silent = parser.isSet("silent");
    faults.CorruptChecksum = parser.isSet("corrupt-checksum");
    faults.ReplyAddress = parser.value("reply-address");
    // An empty address means "no replacement" to the responder, so an explicitly given empty one
    // is refused here instead of being silently ignored.
    if (parser.isSet("reply-address") && faults.ReplyAddress.size() != 5)
        throw EBadOption{QStringLiteral("--reply-address expects five characters, not '%1'")
                             .arg(faults.ReplyAddress)};
    faults.Fragments = Number(parser, "split", 1, 1000);
    faults.GapMs = Number(parser, "gap", 0, MaxMs);
    faults.NoiseBytes = Number(parser, "noise", 0, 4096);
    faults.DelayMs = Number(parser, "delay", 0, MaxMs);
    // This option has no default: when absent, RepeatAfterMs keeps -1 (no repeat), while a given 0
    // repeats the reply at once.
    if (parser.isSet("twice"))
        faults.RepeatAfterMs = Number(parser, "twice", 0, MaxMs);
    faults.PaceAtBaud = parser.isSet("pace");
    faults.HangUpAfterFrames = Number(parser, "hang-up-after", 0, 1000000);
}
} // namespace

bool ParseSimOptions(const QStringList& arguments, TSimOptions& options, QString& error) {
    QCommandLineParser parser;
    AddOptions(parser);
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    // Neither showHelp nor showVersion returns. They come after parse, so an unknown option beside
    // --help is reported as an error instead.
    if (parser.isSet("help"))
        parser.showHelp(0);
    if (parser.isSet("version"))
        parser.showVersion();
    if (!parser.positionalArguments().isEmpty()) {
        error =
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
        return false;
    }
    try {
        ReadFaults(parser, options.Faults);
    } catch (const EBadOption& bad) {
        error = bad.Message;
        return false;
    }
    options.Link = parser.value("link");
    options.StateFile = parser.value("state");
    options.Verbose = parser.isSet("verbose");
    // An empty Link stands for "no link", so `--link=` would otherwise pass as if the option had
    // not been given.
    if (parser.isSet("link") && options.Link.isEmpty()) {
        error = QStringLiteral("--link expects a path");
        return false;
    }
    return true;
}
