#include "clicontext.h"

#include "terminal.h"

#include <QJsonArray>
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

void TCliOutput::Line(const QString& text) const {
    Write(stdout, text);
}

void TCliOutput::Document(const QJsonValue& value) const {
    const QJsonDocument doc =
        value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    Write(stdout, QString::fromUtf8(doc.toJson(QJsonDocument::Indented)).trimmed());
}

void TCliOutput::Error(const QString& text) const {
    Write(stderr, text);
}

void TCliOutput::Progress(const QString& text) const {
    if (StderrIsTerminal())
        Write(stderr, text);
}

int TCliContext::Fail(const QString& message) const {
    Out.Error(message);
    return ExitFailed;
}
