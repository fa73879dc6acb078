#pragma once

#include <QObject>

class QKeyEvent;
class QLineEdit;

// The level edits' key filter: a typed character gets through only if it is a backspace, a
// digit, ".", "%" or "'"; every other typed character is discarded, control characters such
// as the clipboard shortcuts included. Keys that type nothing (arrows, Delete) and Tab pass, and
// so does text that arrives without typing (pasted through the context menu, set by code).
// A "," is typed as "." (a decimal comma), so "1,5" stays one and a half. A key that is not
// taken, or that the edit's length leaves no room for, is told in a tool tip beside the edit,
// so a typed value never turns silently into another number.
class TNumericalInput : public QObject {
    Q_OBJECT
public:
    static void Install(QLineEdit* edit);
    static bool Allows(const QKeyEvent& key);
    // The tool tip's texts.
    static QString RefusedText();
    static QString FullText(int maxLength);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TNumericalInput(QObject* owner) : QObject(owner) {}
    // Whether the key press is handled here, as a comma or as a key the edit does not take.
    static bool Handle(QLineEdit& edit, const QKeyEvent& key);
};
