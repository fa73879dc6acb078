#pragma once

#include "clicklabel.h"

#include <QPixmap>

// A picture that reports clicks and the mouse entering and leaving.
class TImage : public TClickLabel {
    Q_OBJECT
public:
    TImage(const QPixmap& picture, QWidget* parent);
};
