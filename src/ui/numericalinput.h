#pragma once

#include <QObject>

class QKeyEvent;
class QLineEdit;

// The level edits' key filter: a typed character gets through only if it is a backspace, a
// digit, ".", "%" or "'"; every other typed character is discarded, control characters such
// as the clipboard shortcuts included. Keys that type nothing (arrows, Delete) and Tab pass, and
// so does text that arrives without typing (pasted through the context menu, set by code).
class TNumericalInput : public QObject {
    Q_OBJECT
public:
    static void Install(QLineEdit* edit);
    static bool Allows(const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TNumericalInput(QObject* owner) : QObject(owner) {}
};
