#include "clicontext.h"

#include "terminal.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {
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
    Write(stdout, text);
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
    Write(stderr, text);
    if (!Pending->MessageFromDocument && Pending->Message.isEmpty())
        Pending->Message = text;
}

void TCliOutput::Note(const QString& text) const {
    Write(stderr, text);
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
        Write(stderr, text);
}

int TCliContext::Fail(const QString& message) const {
    Out.Error(message);
    return ExitFailed;
}
