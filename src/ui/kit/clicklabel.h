#pragma once

#include <QLabel>

// A label that reports clicks and the mouse entering and leaving (help texts); the base of
// the clickable pictures and panels below.
class TClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit TClickLabel(QWidget* parent);

signals:
    void Clicked();
    void MouseEntered();
    void MouseLeft();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
