#include "maskededit.h"

#include <QMouseEvent>

TMaskedEdit::TMaskedEdit(const QString& mask, QWidget* parent) : QLineEdit(parent) {
    QString pattern = mask.section(';', 0, 0);
    const bool blanksFirst = pattern.startsWith('!');
    if (blanksFirst)
        pattern.remove(0, 1);
    Width = int(pattern.size());
    // "!" moves the blanks of unfilled optional places ("9") in front; the places of required
    // digits ("0") keep their blanks where nothing was typed ("12  ").
    RightAligned = blanksFirst && pattern.contains('9');
    // Qt's "0" is a digit place that may stay blank. Typing overwrites place by place, so an
    // edit full of blanks still takes digits; required digits are not enforced on leaving, so
    // a partly typed serial reads as typed.
    setInputMask(QString(Width, u'0') + QStringLiteral("; "));
    connect(this, &QLineEdit::editingFinished, this, &TMaskedEdit::JustifyText);
}

QString TMaskedEdit::Justified(const QString& text) const {
    if (RightAligned)
        return text.trimmed().rightJustified(Width, ' ');
    return text.left(Width).leftJustified(Width, ' ');
}

void TMaskedEdit::setText(const QString& text) {
    const QString justified = Justified(text);
    if (justified != displayText())
        QLineEdit::setText(justified);
}

void TMaskedEdit::JustifyText() {
    setText(text());
}

// Typing fills the mask place by place from the cursor: in an edit with nothing in it, a
// click anywhere starts at the first place, so that what is typed is what the edit holds.
void TMaskedEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && displayText().trimmed().isEmpty())
        setCursorPosition(0);
}
