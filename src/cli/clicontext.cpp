#include "clicontext.h"

#include "logfile.h"
#include "terminal.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

namespace {
// Texts from a device or a file may hold control characters; on a terminal they could move
// the cursor, clear the screen or fake output. Shown as \xNN, all but line ends and tabs.
QString TerminalSafe(const QString& text) {
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        // A carriage return passes only as the first half of \r\n. Alone it would move the cursor
        // back and let later text cover the line, so it is shown as \x0d.
        const bool lineEnd = code == u'\n' || (code == u'\r' && text.mid(i + 1, 1) == u"\n");
        const bool control =
            (code < 0x20 && !lineEnd && code != u'\t') || (code >= 0x7F && code <= 0x9F);
        safe += control ? QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'))
                        : QString(text[i]);
    }
    return safe;
}

// False when the stream's reader or terminal is gone (EPIPE, EIO).
bool WriteLine(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit() + '\n';
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
    const bool flushed = std::fflush(stream) == 0;
    // The error flag of a stream sticks, so it is cleared once both results are held; one lost
    // line then leaves no mark for the next.
    std::clearerr(stream);
    return written && flushed;
}

// A text from outside as an error or a note echoes it: a hostile command line must not fill
// the screen (or a log) with a value of a hundred thousand characters.
constexpr qsizetype LongestEchoed = 200;

QString CutForEcho(const QString& text) {
    return text.left(LongestEchoed / 2) +
           QStringLiteral("...(%1 characters in all)").arg(text.size());
}

// The JSON "error" of an ending that was no refusal; empty for success.
QString KindOfExit(int exitStatus) {
    switch (exitStatus) {
    case ExitOk:
        return {};
    case ExitUsage:
        return ErrorKind::Usage;
    case ExitPortError:
        return ErrorKind::Port;
    case ExitOutputLost:
        return ErrorKind::OutputLost;
    default:
        return exitStatus > 128 ? ErrorKind::Interrupted : ErrorKind::Failed;
    }
}

// The system's texts end their lines with CR LF, as its message boxes want. A terminal line
// ends in LF; on Windows the C runtime's text mode puts the CR back on the way out.
QString LfLineEnds(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Line ends as the other control characters are shown.
QString EscapedLineEnds(QString text) {
    return text.replace(u'\n', QStringLiteral("\\x0a")).replace(u'\r', QStringLiteral("\\x0d"));
}
} // namespace

struct TCliOutput::TPending {
    QStringList Outside; // texts from outside with line ends in them, longest first
    QStringList Long;    // texts from outside too long to echo in full, longest first
    QJsonObject Document;
    QString Message;   // from the document, else the first error
    QString ErrorKind; // a refusal's; empty: the exit status tells the kind
    TVerbosity Verbosity = TVerbosity::Normal;
    bool MessageFromDocument = false;
    bool Ended = false;
    bool Lost = false;

    QString Cut(QString text) const {
        for (const QString& outside : Long)
            text.replace(outside, CutForEcho(outside));
        return text;
    }

    QString Safe(QString text) const {
        for (const QString& outside : Outside)
            text.replace(outside, EscapedLineEnds(outside));
        return TerminalSafe(LfLineEnds(text));
    }

    void Write(FILE* stream, const QString& text) {
        if (WriteLine(stream, text))
            return;
        Lost = true;
        AppendToLogFile(QStringLiteral("lanterno-cli could not print: ") + text);
    }
};

TCliOutput::TCliOutput(bool json) : JsonMode(json), Pending(std::make_shared<TPending>()) {}

void TCliOutput::Line(const QString& text) const {
    Pending->Write(stdout, Pending->Safe(text));
}

void TCliOutput::Document(const QJsonObject& value) const {
    Pending->Document = value;
    const QJsonValue message = value.value(QStringLiteral("message"));
    // A null message is no string, so it leaves room for the first error or the fallback.
    if (message.isString()) {
        Pending->Message = message.toString();
        Pending->MessageFromDocument = true;
    }
}

void TCliOutput::Error(const QString& text) const {
    const QString cut = Pending->Cut(text);
    Pending->Write(stderr, Pending->Safe(cut));
    if (!Pending->MessageFromDocument && Pending->Message.isEmpty())
        Pending->Message = cut;
}

void TCliOutput::Refusal(const QString& kind, const QString& text) const {
    Error(text);
    if (Pending->ErrorKind.isEmpty())
        Pending->ErrorKind = kind;
}

void TCliOutput::Note(const QString& text) const {
    if (Pending->Verbosity != TVerbosity::Quiet)
        Pending->Write(stderr, Pending->Safe(Pending->Cut(text)));
}

void TCliOutput::End(int exitStatus, const QString& fallbackMessage) const {
    if (!JsonMode || Pending->Ended)
        return;
    Pending->Ended = true;
    QJsonObject object = Pending->Document;
    const QString message =
        LfLineEnds(Pending->Message.isEmpty() ? fallbackMessage : Pending->Message);
    object.insert(QStringLiteral("message"),
                  message.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(message));
    object.insert(QStringLiteral("exitStatus"), exitStatus);
    const QString kind = exitStatus == ExitRefused ? Pending->ErrorKind : KindOfExit(exitStatus);
    object.insert(QStringLiteral("error"), kind.isEmpty() ? QJsonValue(QJsonValue::Null) : kind);
    Pending->Write(
        stdout, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)).trimmed());
}

void TCliOutput::Progress(const QString& text) const {
    const bool shown = Pending->Verbosity == TVerbosity::Verbose ||
                       (Pending->Verbosity == TVerbosity::Normal && StderrIsTerminal());
    if (shown)
        Pending->Write(stderr, Pending->Safe(text));
}

void TCliOutput::SetVerbosity(TVerbosity verbosity) const {
    Pending->Verbosity = verbosity;
}

void TCliOutput::TakeFromOutside(const QStringList& texts) const {
    for (const QString& text : texts) {
        if (text.contains(u'\n') || text.contains(u'\r'))
            Pending->Outside.append(text);
        if (text.size() > LongestEchoed)
            Pending->Long.append(text);
        // An unknown option is echoed by its name, without dashes or value.
        const QString name = QString(text).remove(QRegularExpression(QStringLiteral("^--?")));
        if (name.size() < text.size() && name.section(u'=', 0, 0).size() > LongestEchoed)
            Pending->Long.append(name.section(u'=', 0, 0));
    }
    const auto longestFirst = [](const QString& a, const QString& b) {
        return a.size() > b.size();
    };
    std::sort(Pending->Outside.begin(), Pending->Outside.end(), longestFirst);
    std::sort(Pending->Long.begin(), Pending->Long.end(), longestFirst);
}

bool TCliOutput::Lost() const {
    return Pending->Lost;
}

int TCliContext::Fail(const QString& message) const {
    Out.Error(message);
    return ExitFailed;
}

int TCliContext::Refuse(const QString& kind, const QString& message) const {
    Out.Refusal(kind, message);
    return ExitRefused;
}
