#pragma once

#include <QLabel>

// A label in the bold face of `font`. With `overstrike` it draws its text a second time one pixel
// to the right, one pixel wider: for bold faces whose strokes are no heavier than the regular ones.
class TBoldLabel : public QLabel {
    Q_OBJECT
public:
    TBoldLabel(const QString& text, QFont font, bool overstrike, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool Overstrike;
};
