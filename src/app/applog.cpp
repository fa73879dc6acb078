/*
 * Sends Qt log messages of two categories to a file and hands the others to the handler that was
 * installed before. Each line is flushed at once, so the file holds the last message even if the
 * program dies right after it.
 */
#include "applog.h"

#include <QFile>
#include <QLoggingCategory>

namespace {
QFile* logFile = nullptr;
QtMessageHandler previousHandler = nullptr;

bool Logged(const char* category) {
    return category &&
           (qstrcmp(category, "lanterno.ui") == 0 || qstrcmp(category, "lanterno.link") == 0);
}

void WriteLogMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (Logged(context.category)) {
        logFile->write(message.toUtf8() + '\n');
        logFile->flush();
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

bool StartAppLog(const QString& path) {
    static QFile file;
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    // Set before the handler is installed, because WriteLogMessage uses logFile without a check.
    logFile = &file;
    previousHandler = qInstallMessageHandler(WriteLogMessage);
    QLoggingCategory::setFilterRules(
        QStringLiteral("lanterno.ui.info=true\nlanterno.link.debug=true"));
    return true;
}
