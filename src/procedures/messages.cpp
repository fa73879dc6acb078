/*
 * Undoes the doubled ampersands of a message on a copy, because replace edits in place.
 */
#include "messages.h"

QString DisplayedMessage(const QString& text) {
    QString shown = text;
    return shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
}
