#include "glyphs.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <functional>

namespace {
// Each glyph is drawn once and then taken from the pixmap cache: several buttons and help
// discs share the same picture. It is drawn for the screens' pixel ratio, so a scaled screen
// shows it sharp rather than enlarged.
QPixmap Draw(const char* name, int size, const std::function<void(QPainter&)>& draw) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QString key = QStringLiteral("lanterno-glyph-%1@%2").arg(QLatin1String(name)).arg(ratio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    picture = QPixmap(QSize(size, size) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

const QColor Outline(0x30, 0x30, 0x30);
} // namespace

namespace Glyphs {
QPixmap Binoculars() {
    return Draw("Binoculars", 16, [](QPainter& p) {
        p.setPen(QPen(Outline, 1));
        p.setBrush(QColor(0x4A, 0x4A, 0x4A));
        p.drawRoundedRect(QRectF(2.5, 3.5, 4, 6), 1, 1);
        p.drawRoundedRect(QRectF(9.5, 3.5, 4, 6), 1, 1);
        p.drawRect(QRectF(6.5, 5.5, 3, 3));
        p.setBrush(QColor(0x6F, 0xA8, 0xDC));
        p.drawEllipse(QRectF(0.5, 8.5, 7, 7));
        p.drawEllipse(QRectF(8.5, 8.5, 7, 7));
    });
}

QPixmap Spanner() {
    return Draw("Spanner", 16, [](QPainter& p) {
        p.translate(8, 8);
        p.rotate(-45);
        p.setPen(QPen(Outline, 1));
        p.setBrush(QColor(0xA8, 0xAE, 0xB5));
        QPainterPath shape;
        shape.addRoundedRect(QRectF(-1.8, -2, 3.6, 9.5), 1, 1);
        shape.addEllipse(QPointF(0, -4), 4, 4);
        QPainterPath jaw;
        jaw.addRect(QRectF(-1.6, -9, 3.2, 5));
        p.drawPath(shape.simplified().subtracted(jaw));
    });
}

QPixmap OpenBook() {
    return Draw("OpenBook", 16, [](QPainter& p) {
        p.setPen(QPen(QColor(0x1F, 0x4E, 0x8C), 1));
        p.setBrush(Qt::white);
        QPainterPath left;
        left.moveTo(8, 4);
        left.cubicTo(6, 2.5, 3, 2.5, 0.5, 3.5);
        left.lineTo(0.5, 13.5);
        left.cubicTo(3, 12.5, 6, 12.5, 8, 14);
        left.closeSubpath();
        p.drawPath(left);
        QTransform mirror(-1, 0, 0, 1, 16, 0);
        p.drawPath(mirror.map(left));
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
        for (int y = 6; y <= 10; y += 2) {
            p.drawLine(QPointF(2.5, y), QPointF(6, y));
            p.drawLine(QPointF(10, y), QPointF(13.5, y));
        }
    });
}

QPixmap FloppyDisk() {
    return Draw("FloppyDisk", 16, [](QPainter& p) {
        p.setPen(QPen(QColor(0x10, 0x2A, 0x55), 1));
        p.setBrush(QColor(0x2E, 0x5C, 0xA8));
        QPainterPath body;
        body.moveTo(1.5, 1.5);
        body.lineTo(12.5, 1.5);
        body.lineTo(14.5, 3.5);
        body.lineTo(14.5, 14.5);
        body.lineTo(1.5, 14.5);
        body.closeSubpath();
        p.drawPath(body);
        p.setBrush(QColor(0xD8, 0xD8, 0xD8));
        p.drawRect(QRectF(4.5, 1.5, 7, 4.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 8.5, 9, 6));
    });
}

QPixmap RedCross() {
    return Draw("RedCross", 16, [](QPainter& p) {
        p.setPen(QPen(QColor(0xCC, 0x1E, 0x1E), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    });
}

QPixmap HelpDisc() {
    return Draw("HelpDisc", 16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1F, 0x6F, 0xD6));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QPixmap SmallCross() {
    return Draw("SmallCross", 8, [](QPainter& p) {
        p.setPen(QPen(QColor(0xCC, 0x1E, 0x1E), 1.6));
        p.drawLine(QPointF(1, 1), QPointF(7, 7));
        p.drawLine(QPointF(7, 1), QPointF(1, 7));
    });
}
} // namespace Glyphs
