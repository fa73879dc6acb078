#pragma once

#include <QLineEdit>

// A line edit with a digits mask: "0" a required digit, "9" an optional one; with a leading
// "!" the blanks of unfilled places stand in front of the digits once editing ends ("  10").
// The text is always read at full width, blanks included, as the handlers expect.
class TMaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    TMaskedEdit(const QString& mask, QWidget* parent);
    // Sets the text as the mask shows it ("10" becomes "  10"); raises the change event only
    // when that differs from the current text. Hides QLineEdit::setText on purpose.
    void setText(const QString& text);
    // The digits as the mask places them in its full width.
    QString Justified(const QString& text) const;
    // The full width, blanks included. Hides QLineEdit::text, which drops the blanks.
    QString text() const { return displayText(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void JustifyText();
    int Width = 0;
    bool RightAligned = false;
};
