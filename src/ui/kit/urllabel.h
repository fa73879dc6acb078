#pragma once

#include "clicklabel.h"

#include <QColor>

// A hyperlink label: hand cursor and its highlight colour while the mouse is over its text; a
// click on the text opens its address (a beep when the system cannot) and then reports the
// click. The rest of its area is inert.
class TUrlLabel : public TClickLabel {
    Q_OBJECT
public:
    TUrlLabel(const QColor& color, const QColor& highlight, QWidget* parent);
    void SetUrl(const QString& url) { Url = url; }
    // Where the text is drawn: the label reacts only there, not in the rest of its area.
    QRect TextArea() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetColor(const QColor& color);
    void SetPointedAt(bool pointed);
    QString Url;
    QColor Normal;
    QColor Highlight;
};
