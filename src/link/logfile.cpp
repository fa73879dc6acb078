#include "logfile.h"

#include <QFile>
#include <QLoggingCategory>

namespace {
QFile* logFile = nullptr;
QStringList loggedCategories;
QtMessageHandler previousHandler = nullptr;
QString writeError; // the first failed write, kept so the program can say the log is lost
QString openError;

void WriteLine(const QString& message) {
    const QByteArray line = message.toUtf8() + '\n';
    if ((logFile->write(line) != line.size() || !logFile->flush()) && writeError.isEmpty())
        writeError = logFile->errorString();
}

void WriteLogMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && loggedCategories.contains(QLatin1String(context.category))) {
        WriteLine(message);
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

bool StartLogFile(const QString& path, const QStringList& categories, const QString& filterRules) {
    static QFile file;
    file.setFileName(path);
    // Unbuffered, so that a failed write is told with the system's reason (a full disk), not as
    // a buffer that could not be flushed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text |
                   QIODevice::Unbuffered)) {
        openError = file.errorString();
        return false;
    }
    logFile = &file;
    loggedCategories = categories;
    previousHandler = qInstallMessageHandler(WriteLogMessage);
    QLoggingCategory::setFilterRules(filterRules);
    return true;
}

void AppendToLogFile(const QString& text) {
    if (logFile)
        WriteLine(text);
}

QString LogFileError() {
    return writeError;
}

QString LogFileOpenError() {
    return openError;
}
