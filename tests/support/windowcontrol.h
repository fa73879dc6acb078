#pragma once

#include <QObject>
#include <QString>

// A control of the window found by its objectName, as a user or a screen reader knows it;
// null when there is none of that name and type.
template <typename T = QWidget> T* FindControl(const QObject& window, const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
}
