/*
 * Writes timestamped entries to one logging category; message and refusal texts have their line
 * breaks escaped, action names go out as given.
 */
#include "uilog.h"

#include <QAbstractButton>
#include <QDateTime>

// The default threshold is warning, so info entries stay off until a logging rule turns them on.
Q_LOGGING_CATEGORY(lcUi, "lanterno.ui", QtWarningMsg)

namespace {
QString Stamp() {
    return QDateTime::currentDateTime().toString(u"HH:mm:ss.zzz");
}

// One line per entry: line breaks of messages are shown as \r\n.
QString OneLine(QString text) {
    return text.replace(QStringLiteral("\r"), QStringLiteral("\\r"))
        .replace(QStringLiteral("\n"), QStringLiteral("\\n"));
}
} // namespace

void LogUserAction(const QString& what) {
    if (lcUi().isInfoEnabled())
        qCInfo(lcUi).noquote() << Stamp() << "action" << what;
}

void LogShownMessage(const QString& text) {
    if (lcUi().isInfoEnabled())
        qCInfo(lcUi).noquote() << Stamp() << "message" << OneLine(text);
}

void LogPortRefusal(const QString& text) {
    if (lcUi().isInfoEnabled())
        qCInfo(lcUi).noquote() << Stamp() << "refused" << OneLine(text);
}

// With the button as context too, the connection ends with it and the captured pointer cannot
// dangle.
void LogClicks(QAbstractButton* button) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button] { LogUserAction(button->objectName()); });
}
