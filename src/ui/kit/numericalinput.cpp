#include "numericalinput.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

namespace {
// Ctrl with a letter or one of @[\]^_ types a control character.
bool TypesControlCharacter(const QKeyEvent& key) {
    if (!(key.modifiers() & Qt::ControlModifier) || (key.modifiers() & Qt::AltModifier))
        return false;
    const int code = key.key();
    return code == Qt::Key_At || (code >= Qt::Key_A && code <= Qt::Key_Z) ||
           (code >= Qt::Key_BracketLeft && code <= Qt::Key_Underscore);
}
bool TypesPrintable(const QKeyEvent& key) {
    return !key.text().isEmpty() && key.text().front().isPrint() && !TypesControlCharacter(key);
}

// Whether one more character fits, in place of the selection if there is one.
bool HasRoom(const QLineEdit& edit) {
    return edit.text().size() - edit.selectedText().size() < edit.maxLength();
}

void Tell(QLineEdit& edit, const QString& text) {
    QToolTip::showText(edit.mapToGlobal(QPoint(0, edit.height())), text, &edit, {}, 5000);
}
} // namespace

QString TNumericalInput::RefusedText() {
    return QStringLiteral("Only digits and \".\" can be typed here (\",\" is taken as \".\").");
}

QString TNumericalInput::FullText(int maxLength) {
    return QStringLiteral("At most %1 characters fit here.").arg(maxLength);
}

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

bool TNumericalInput::Handle(QLineEdit& edit, const QKeyEvent& key) {
    const bool comma = key.text() == QLatin1String(",") && !TypesControlCharacter(key);
    if (!comma && !Allows(key)) {
        Tell(edit, RefusedText());
        return true;
    }
    if ((comma || TypesPrintable(key)) && !HasRoom(edit)) {
        Tell(edit, FullText(edit.maxLength()));
        return true;
    }
    if (comma)
        edit.insert(QStringLiteral("."));
    return comma;
}

bool TNumericalInput::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::KeyPress && edit && Handle(*edit, *static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}
