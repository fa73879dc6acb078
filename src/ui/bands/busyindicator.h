#pragma once

#include "panel.h"
#include "shape.h"

class QTimer;

// The find band's busy indicator: while it is shown, a slider sweeps back and forth over a
// bar, moved by the indicator's own timer every 100 ms.
class TBusyIndicator : public TPanel {
    Q_OBJECT
public:
    explicit TBusyIndicator(QWidget* parent);
    // One tick of the timer: the slider moves on while the indicator is shown.
    void Step();
    // The step counter: 0 at start, never reset.
    int StepCount() const { return IndicStep; }

private:
    TShape* IndicBaseShape;
    TShape* IndicSliderShape;
    QTimer* IndicTimer;
    int IndicStep = 0;
};
