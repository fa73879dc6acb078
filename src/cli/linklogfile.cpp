/*
 * Diverts the messages of one logging category into a file and passes the rest to the handler that
 * was installed before. The message text is written as it stands, one line each. The first write
 * error is kept for the caller to ask about afterwards.
 */
#include "linklogfile.h"

#include <QFile>
#include <QLoggingCategory>

namespace {
QFile* logFile = nullptr;
QtMessageHandler previousHandler = nullptr;
QString writeError; // the first failed write, kept so the program can say the log is lost

void WriteLinkMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && qstrcmp(context.category, "lanterno.link") == 0) {
        const QByteArray line = message.toUtf8() + '\n';
        // Flushing each line brings a failed write to light at that message.
        if ((logFile->write(line) != line.size() || !logFile->flush()) && writeError.isEmpty())
            writeError = logFile->errorString();
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

bool StartLinkLog(const QString& path) {
    // Static, because the installed handler goes on using the file after this function returns.
    static QFile file;
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    // Set before the handler is installed, which uses the pointer without a null check.
    logFile = &file;
    previousHandler = qInstallMessageHandler(WriteLinkMessage);
    QLoggingCategory::setFilterRules(QStringLiteral("lanterno.link.debug=true"));
    return true;
}

QString LinkLogError() {
    return writeError;
}
