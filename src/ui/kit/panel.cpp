#include "panel.h"

#include <QFrame>

TPanel::TPanel(const QColor& background, QWidget* parent) : TClickLabel(parent) {
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, background);
    setPalette(colors);
    setFrameShape(QFrame::NoFrame);
}
