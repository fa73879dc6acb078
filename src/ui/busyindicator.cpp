#include "mainform.h"

// The slider sweeps back and forth over the bar: offsets 15, 30, ... 75, 60, ... 0, then again.
void TMainForm::IndicTimerTimer() {
    if (IndicPanel->isHidden())
        return;
    ++IndicStep;
    if (IndicStep > 5)
        IndicStep = -4;
    IndicSliderShape->move(IndicBaseShape->x() + 15 * std::abs(IndicStep), IndicSliderShape->y());
}
