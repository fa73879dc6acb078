#include "messages.h"

bool IsSilentMessage(const QString& text) {
    return text.isEmpty() || text == Msg::ScalesNotRead || text == Msg::ScriptsNotRead;
}

bool IsSuccessMessage(const QString& text) {
    return text == Msg::AdvancedSaved;
}

QString DisplayedMessage(const QString& text) {
    QString shown = text;
    return shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
}
