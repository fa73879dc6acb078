#include "numericalinput.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
// Ctrl with a letter or one of @[\]^_ types a control character.
bool TypesControlCharacter(const QKeyEvent& key) {
    if (!(key.modifiers() & Qt::ControlModifier) || (key.modifiers() & Qt::AltModifier))
        return false;
    const int code = key.key();
    return code == Qt::Key_At || (code >= Qt::Key_A && code <= Qt::Key_Z) ||
           (code >= Qt::Key_BracketLeft && code <= Qt::Key_Underscore);
}
} // namespace

void TNumericalInput::Install(QLineEdit* edit) {
    edit->installEventFilter(new TNumericalInput(edit));
}

bool TNumericalInput::Allows(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
        return true;
    if (TypesControlCharacter(key))
        return false;
    const QString typed = key.text();
    // Keys that edit rather than type: X11 gives Delete the text DEL, Escape ESC.
    if (typed.isEmpty() || !typed.front().isPrint())
        return true;
    const QChar c = typed.front();
    if (c.isDigit() && c.unicode() < 128)
        return true;
    return c == u'.' || c == u'%' || c == u'\'';
}

bool TNumericalInput::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && !Allows(*static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}
