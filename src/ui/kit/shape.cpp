/*
 * Paints one rectangle, plain or rounded, from stored brush and pen values; each setter stores its
 * values and schedules a repaint.
 */
#include "shape.h"

#include <QPaintEvent>
#include <QPainter>

TShape::TShape(TKind kind, QWidget* parent) : QWidget(parent), Kind(kind) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::SetBrush(const QColor& color, Qt::BrushStyle style) {
    Brush = color;
    Style = style;
    update();
}

void TShape::SetPen(const QColor& color, int width) {
    Pen = color;
    PenWidth = width;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, Kind == TKind::RoundRect);
    painter.setBrush(QBrush(Brush, Style));
    if (PenWidth > 0)
        painter.setPen(QPen(Pen, PenWidth));
    else
        painter.setPen(Qt::NoPen);
    // An outline is drawn centred on its path, so half its width is taken off each side to keep it
    // inside the widget: width 3 insets by 1.5, width 0 not at all.
    const qreal inset = PenWidth / 2.0;
    const QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (Kind == TKind::RoundRect) {
        const qreal radius = qMin(area.width(), area.height()) / 4.0;
        painter.drawRoundedRect(area, radius, radius);
    } else {
        painter.drawRect(area);
    }
}
