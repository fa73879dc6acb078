#include "logfile.h"

#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <cstdio>

namespace {
QFile* logFile = nullptr;  // --log
QFile* echoFile = nullptr; // standard error, with --verbose
QStringList loggedCategories;
QtMessageHandler previousHandler = nullptr;
QString writeError; // the first failed write, kept so the program can say the log is lost
QString openError;
// Frames are logged from every port's thread during a site run: one line at a time.
QMutex writing;

bool WriteLine(QFile& file, const QString& message) {
    const QByteArray line = message.toUtf8() + '\n';
    return file.write(line) == line.size() && file.flush();
}

void WriteLogLine(const QString& message) {
    if (!WriteLine(*logFile, message) && writeError.isEmpty())
        writeError = logFile->errorString();
}

void WriteLogMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && loggedCategories.contains(QLatin1String(context.category))) {
        const QMutexLocker locked(&writing);
        if (logFile)
            WriteLogLine(message);
        if (echoFile)
            WriteLine(*echoFile, message);
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

void Install(const QStringList& categories, const QString& filterRules) {
    for (const QString& category : categories)
        if (!loggedCategories.contains(category))
            loggedCategories << category;
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(WriteLogMessage);
    QLoggingCategory::setFilterRules(filterRules);
}

// Unbuffered, so that a failed write is told with the system's reason (a full disk), not as
// a buffer that could not be flushed, and lines keep their order with the program's own output.
constexpr QIODevice::OpenMode StreamMode =
    QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered;
constexpr QIODevice::OpenMode AppendMode = StreamMode | QIODevice::Append;
} // namespace

bool StartLogFile(const QString& path, const QStringList& categories, const QString& filterRules) {
    static QFile file;
    const bool opened = path == QLatin1String("-")
                            ? file.open(stdout, StreamMode, QFile::DontCloseHandle)
                            : (file.setFileName(path), file.open(AppendMode));
    if (!opened) {
        openError = file.errorString();
        return false;
    }
    logFile = &file;
    Install(categories, filterRules);
    return true;
}

void StartLogOnStderr(const QStringList& categories, const QString& filterRules) {
    static QFile file;
    if (!file.open(stderr, StreamMode, QFile::DontCloseHandle))
        return;
    echoFile = &file;
    Install(categories, filterRules);
}

void AppendToLogFile(const QString& text) {
    const QMutexLocker locked(&writing);
    if (logFile)
        WriteLogLine(text);
}

QString LogFileError() {
    return writeError;
}

QString LogFileOpenError() {
    return openError;
}
