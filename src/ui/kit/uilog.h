#pragma once

#include <QLoggingCategory>
#include <QString>

class QAbstractButton;

// What the user did and what the window showed, with millisecond timestamps; off unless
// enabled (QT_LOGGING_RULES="lanterno.ui.info=true", or lanterno --log FILE).
Q_DECLARE_LOGGING_CATEGORY(lcUi)

void LogUserAction(const QString& what);
void LogShownMessage(const QString& text);
// A port Find could not open, and why (as its entry's tool tip says).
void LogPortRefusal(const QString& text);
// Logs each click of the button with its name; call it before connecting the click's handler,
// so that the entry comes first.
void LogClicks(QAbstractButton* button);
