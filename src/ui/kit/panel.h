#pragma once

#include "clicklabel.h"

#include <QColor>

// A band or panel: plain background, no bevel.
class TPanel : public TClickLabel {
    Q_OBJECT
public:
    TPanel(const QColor& background, QWidget* parent);
};
