#pragma once

#include <QPixmap>
#include <QPushButton>

// A push button whose 16 x 16 glyph stands right of its caption.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    TBitBtn(const QString& caption, const QPixmap& glyph, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
