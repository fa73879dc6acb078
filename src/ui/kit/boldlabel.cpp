#include "boldlabel.h"

#include <QPaintEvent>
#include <QStyle>

#include <QPainter>

TBoldLabel::TBoldLabel(const QString& text, QFont font, bool overstrike, QWidget* parent)
    : QLabel(text, parent), Overstrike(overstrike) {
    font.setBold(true);
    setFont(font);
}

QSize TBoldLabel::sizeHint() const {
    return QLabel::sizeHint() + QSize(Overstrike ? 1 : 0, 0);
}

void TBoldLabel::paintEvent(QPaintEvent* event) {
    if (!Overstrike) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect();
    for (const QRect& stroke : {area, area.translated(1, 0)})
        style()->drawItemText(&painter, stroke, int(alignment()), palette(), isEnabled(), text(),
                              foregroundRole());
}
