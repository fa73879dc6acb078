#include "bitbtn.h"

#include <QIcon>
#include <QKeyEvent>

TBitBtn::TBitBtn(const QString& caption, const QPixmap& glyph, QWidget* parent)
    : QPushButton(caption, parent) {
    setIcon(QIcon(glyph));
    setIconSize(QSize(16, 16));
    // Right to left puts the icon after the text; the caption's own blank separates them.
    setLayoutDirection(Qt::RightToLeft);
}

// Enter presses the focused button, as Space does: a plain widget window has no default
// button to take it otherwise.
void TBitBtn::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        animateClick();
        return;
    }
    QPushButton::keyPressEvent(event);
}
