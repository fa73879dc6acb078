#include "trafficlights.h"

#include "lightcolours.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
// The window's trigger band geometry, in its pixels from the green bar's top left.
constexpr qreal BandWidth = 459;
constexpr qreal BarWidth = 149;
constexpr qreal BarHeight = 15;
constexpr qreal BarStep = 155; // bar width and the gap that holds a marker
constexpr qreal MarkerTop = 17;
constexpr qreal MarkerWidth = 4;
constexpr qreal MarkerHeight = 9;
constexpr qreal MarkTop = 30; // where the level edits start

// A rounded bar as the window's shapes draw it, with its light's name in it.
void PaintBar(QPainter& painter, const QRectF& bar, const QColor& colour, const QString& name) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const qreal radius = qMin(bar.width(), bar.height()) / 4.0;
    painter.drawRoundedRect(bar, radius, radius);
    QFont font = painter.font();
    font.setPointSizeF(bar.height() * 0.45);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(bar, Qt::AlignCenter, name);
}

// A mark text centred on `centre`, no wider than a bar.
void PaintMark(QPainter& painter, qreal centre, qreal top, qreal width, const QString& text) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QString shown = metrics.elidedText(text, Qt::ElideRight, width);
    const QRectF box(centre - width / 2, top, width, metrics.height());
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, shown);
}
} // namespace

qreal PaintTrafficLights(QPainter& painter, const QRectF& area, const QString& amberMark,
                         const QString& redMark) {
    const qreal scale = area.width() / BandWidth;
    const auto at = [&](qreal x, qreal y, qreal w, qreal h) {
        return QRectF(area.left() + x * scale, area.top() + y * scale, w * scale, h * scale);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colours[3] = {LightColours::Green, LightColours::Amber, LightColours::Red};
    const QString names[3] = {QStringLiteral("OK"), QStringLiteral("WARNING"),
                              QStringLiteral("ALERT")};
    for (int i = 0; i < 3; ++i)
        PaintBar(painter, at(i * BarStep, 0, BarWidth, BarHeight), colours[i], names[i]);
    painter.restore();
    const QString marks[2] = {amberMark, redMark};
    for (int i = 0; i < 2; ++i) {
        const QRectF marker = at(BarWidth + (BarStep - BarWidth - MarkerWidth) / 2 + i * BarStep,
                                 MarkerTop, MarkerWidth, MarkerHeight);
        painter.fillRect(marker, LightColours::Marker);
        PaintMark(painter, marker.center().x(), area.top() + MarkTop * scale, BarWidth * scale,
                  marks[i]);
    }
    return MarkTop * scale + QFontMetricsF(painter.font(), painter.device()).height();
}
