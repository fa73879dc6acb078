/*
 * Draws a bar with a slider on it and moves the slider from a timer that keeps running even while
 * the indicator is hidden.
 */
#include "busyindicator.h"

#include "layout.h"

#include <QTimer>

using namespace Layout;

TBusyIndicator::TBusyIndicator(QWidget* parent) : TPanel(Qt::white, parent) {
    IndicBaseShape =
        Place(new TShape(TShape::TKind::RoundRect, this), "IndicBaseShape", 0, 9, 90, 5);
    IndicBaseShape->SetBrush(IndicatorBlue);
    IndicSliderShape =
        Place(new TShape(TShape::TKind::RoundRect, this), "IndicSliderShape", 0, 6, 15, 10);
    IndicSliderShape->SetBrush(Qt::white);
    IndicSliderShape->SetPen(IndicatorBlue, 3);
    SetHint(this, QString(), QStringLiteral("Busy"));

    IndicTimer = new QTimer(this);
    IndicTimer->setObjectName(QStringLiteral("IndicTimer"));
    IndicTimer->setInterval(100);
    connect(IndicTimer, &QTimer::timeout, this, &TBusyIndicator::Step);
    IndicTimer->start();
}

// The slider sweeps back and forth over the bar: offsets 15, 30, ... 75, 60, ... 0, then again.
void TBusyIndicator::Step() {
    // isHidden() is the indicator's own flag, so a hidden parent does not pause it.
    if (isHidden())
        return;
    ++IndicStep;
    // After 5 comes -4, so offset 75 is followed by 60, and ten ticks, about one second, make a
    // full sweep.
    if (IndicStep > 5)
        IndicStep = -4;
    IndicSliderShape->move(IndicBaseShape->x() + 15 * std::abs(IndicStep), IndicSliderShape->y());
}
