#include "clicklabel.h"

#include <QEvent>
#include <QMouseEvent>

TClickLabel::TClickLabel(QWidget* parent) : QLabel(parent) {}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

void TClickLabel::enterEvent(QEnterEvent*) {
    emit MouseEntered();
}
void TClickLabel::leaveEvent(QEvent*) {
    emit MouseLeft();
}
