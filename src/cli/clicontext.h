#pragma once

#include <QCommandLineParser>
#include <QJsonValue>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

// Exit status of lanterno-cli.
enum TExitCode : int {
    ExitOk = 0,
    ExitFailed = 1,     // the device (or the settings) did not do what was asked
    ExitUsage = 2,      // unknown option or command, bad value, missing --port
    ExitPortError = 3,  // the port layer raised an error
    ExitOutputLost = 4, // done, but the output could not be written (a closed pipe or terminal)
    ExitRefused = 5,    // refused on what was given (password, levels, an answer of no) before
                        // anything was written
};

// The "error" field of the JSON object: what kind of ending it was, for a script to act on.
namespace ErrorKind {
inline const QString Usage = QStringLiteral("usage");
inline const QString Port = QStringLiteral("port");
inline const QString Failed = QStringLiteral("failed");
inline const QString OutputLost = QStringLiteral("outputLost");
inline const QString Interrupted = QStringLiteral("interrupted");
inline const QString WrongPassword = QStringLiteral("wrongPassword");
inline const QString NoPassword = QStringLiteral("noPasswordSet");
inline const QString PasswordDamaged = QStringLiteral("passwordSettingDamaged");
inline const QString PasswordNotGiven = QStringLiteral("passwordNotGiven");
inline const QString PasswordsDiffer = QStringLiteral("passwordsDiffer");
inline const QString Declined = QStringLiteral("declined");
inline const QString NotConfirmed = QStringLiteral("notConfirmed");
inline const QString RedBelowAmber = QStringLiteral("redBelowAmber");
} // namespace ErrorKind

// A usage error found anywhere; lanterno-cli prints it with a one-line hint and exits 2.
class TUsageError : public std::runtime_error {
public:
    explicit TUsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// How much goes to standard error beside results and errors (--verbose, --quiet).
enum class TVerbosity { Quiet, Normal, Verbose };

// The options every command shares.
struct TCliOptions {
    QString Port;   // --port; empty when not given
    QString Serial; // --serial, four digits; empty when not given
    bool Json = false;
    QString LogFile;
    QStringList AddedPorts; // --add-port and the setting ExtraPorts
    bool NoSystemPorts = false;
    TVerbosity Verbosity = TVerbosity::Normal;
};

// Where a command's results go: text lines on stdout, or with --json one JSON object that
// is printed when the program ends (End), whatever the ending, with its "message" and
// "exitStatus"; errors, notes and progress on stderr. Copies share what is pending.
// A line that cannot be written (its reader or terminal is gone) goes to the log file, when
// there is one, and the output counts as lost.
class TCliOutput {
public:
    explicit TCliOutput(bool json);
    bool Json() const { return JsonMode; }
    void Line(const QString& text) const;
    // The command's results; with --json, the object printed at the end.
    void Document(const QJsonObject& value) const;
    // A failure or refusal on stderr; with --json it is the message unless the document
    // gives one.
    void Error(const QString& text) const;
    // A refusal of `kind` (ErrorKind) on stderr, as Error; with --json its kind is the error.
    void Refusal(const QString& kind, const QString& text) const;
    // Something worth knowing on stderr that is not the outcome; none when quiet.
    void Note(const QString& text) const;
    // A step on stderr: only when stderr is a terminal, so that scripts see clean output,
    // unless verbose; never when quiet.
    void Progress(const QString& text) const;
    void SetVerbosity(TVerbosity verbosity) const;
    // With --json, prints the one object: the document, its message (`fallbackMessage` when
    // there is none) and the exit status. Only the first call prints.
    void End(int exitStatus, const QString& fallbackMessage = {}) const;
    // Whether a line of the output or of the errors could not be written.
    bool Lost() const;
    // Texts from outside (the command line, the settings: port and file names, option values)
    // whose line ends are shown escaped wherever the texts appear, so that a name can never
    // print a line of its own; one too long to echo is cut where an error or a note shows it.
    void TakeFromOutside(const QStringList& texts) const;

private:
    struct TPending;
    bool JsonMode;
    std::shared_ptr<TPending> Pending;
};

struct TCliContext {
    TCliOptions Options;
    const QCommandLineParser& Parser; // for the command's own options
    QString Argument;                 // the command's positional argument, when it takes one
    TCliOutput Out;
    QSettings& Settings; // organisation and application Lanterno

    // Prints the message on stderr and returns ExitFailed.
    int Fail(const QString& message) const;
    // Prints the refusal on stderr and returns ExitRefused.
    int Refuse(const QString& kind, const QString& message) const;
};
