/*
 * Ties the look and the click of a link to its text: the mouse handlers test the pointer against
 * TextArea, SetPointedAt switches colour and cursor together, and leaving the label restores both.
 */
#include "urllabel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QMouseEvent>
#include <QUrl>

TUrlLabel::TUrlLabel(const QColor& color, const QColor& highlight, QWidget* parent)
    : TClickLabel(parent), Normal(color), Highlight(highlight) {
    // Without tracking, Qt sends moves only while a button is held, and the highlight would not
    // follow the pointer.
    setMouseTracking(true);
    SetColor(Normal);
}

void TUrlLabel::SetColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
}

QRect TUrlLabel::TextArea() const {
    return fontMetrics().boundingRect(contentsRect(), int(alignment()) | Qt::TextSingleLine,
                                      text());
}

void TUrlLabel::SetPointedAt(bool pointed) {
    SetColor(pointed ? Highlight : Normal);
    if (pointed)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !TextArea().contains(event->position().toPoint()))
        return;
    // With no address set nothing is opened and nothing beeps, but the click is still reported.
    if (!Url.isEmpty() && !QDesktopServices::openUrl(QUrl(Url)))
        QApplication::beep();
    emit Clicked(); // once the address is open
}

void TUrlLabel::mouseMoveEvent(QMouseEvent* event) {
    SetPointedAt(TextArea().contains(event->position().toPoint()));
    TClickLabel::mouseMoveEvent(event);
}

void TUrlLabel::enterEvent(QEnterEvent* event) {
    SetPointedAt(TextArea().contains(event->position().toPoint()));
    TClickLabel::enterEvent(event);
}
void TUrlLabel::leaveEvent(QEvent* event) {
    SetPointedAt(false);
    TClickLabel::leaveEvent(event);
}
