#include "linklogfile.h"

#include <QFile>
#include <QLoggingCategory>

namespace {
QFile* logFile = nullptr;
QtMessageHandler previousHandler = nullptr;

void WriteLinkMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && qstrcmp(context.category, "lanterno.link") == 0) {
        logFile->write(message.toUtf8() + '\n');
        logFile->flush();
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

bool StartLinkLog(const QString& path) {
    static QFile file;
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    logFile = &file;
    previousHandler = qInstallMessageHandler(WriteLinkMessage);
    QLoggingCategory::setFilterRules(QStringLiteral("lanterno.link.debug=true"));
    return true;
}
