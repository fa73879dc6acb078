#pragma once

#include <QColor>
#include <QWidget>

// A filled shape: a plain or rounded rectangle with an optional outline, or a hatch.
class TShape : public QWidget {
    Q_OBJECT
public:
    enum class TKind { Rectangle, RoundRect };
    TShape(TKind kind, QWidget* parent);
    void SetBrush(const QColor& color, Qt::BrushStyle style = Qt::SolidPattern);
    void SetPen(const QColor& color, int width); // width 0: no outline

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TKind Kind;
    QColor Brush = Qt::white;
    Qt::BrushStyle Style = Qt::NoBrush;
    QColor Pen = Qt::black;
    int PenWidth = 0;
};
