#include "clicontext.h"

#include "terminal.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {
// Texts from a device or a file may hold control characters; on a terminal they could move
// the cursor, clear the screen or fake output. Shown as \xNN, all but line ends and tabs.
QString TerminalSafe(const QString& text) {
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        const bool lineEnd = code == u'\n' || (code == u'\r' && text.mid(i + 1, 1) == u"\n");
        const bool control =
            (code < 0x20 && !lineEnd && code != u'\t') || (code >= 0x7F && code <= 0x9F);
        safe += control ? QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'))
                        : QString(text[i]);
    }
    return safe;
}

void Write(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}
} // namespace

struct TCliOutput::TPending {
    QJsonObject Document;
    QString Message; // from the document, else the first error
    bool MessageFromDocument = false;
    bool Ended = false;
};

TCliOutput::TCliOutput(bool json) : JsonMode(json), Pending(std::make_shared<TPending>()) {}

void TCliOutput::Line(const QString& text) const {
    Write(stdout, TerminalSafe(text));
}

void TCliOutput::Document(const QJsonObject& value) const {
    Pending->Document = value;
    const QJsonValue message = value.value(QStringLiteral("message"));
    if (message.isString()) {
        Pending->Message = message.toString();
        Pending->MessageFromDocument = true;
    }
}

void TCliOutput::Error(const QString& text) const {
    Write(stderr, TerminalSafe(text));
    if (!Pending->MessageFromDocument && Pending->Message.isEmpty())
        Pending->Message = text;
}

void TCliOutput::Note(const QString& text) const {
    Write(stderr, TerminalSafe(text));
}

void TCliOutput::End(int exitStatus, const QString& fallbackMessage) const {
    if (!JsonMode || Pending->Ended)
        return;
    Pending->Ended = true;
    QJsonObject object = Pending->Document;
    const QString message = Pending->Message.isEmpty() ? fallbackMessage : Pending->Message;
    object.insert(QStringLiteral("message"),
                  message.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(message));
    object.insert(QStringLiteral("exitStatus"), exitStatus);
    Write(stdout,
          QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)).trimmed());
}

void TCliOutput::Progress(const QString& text) const {
    if (StderrIsTerminal())
        Write(stderr, TerminalSafe(text));
}

int TCliContext::Fail(const QString& message) const {
    Out.Error(message);
    return ExitFailed;
}
