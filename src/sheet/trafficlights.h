#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// The trigger band's three lights as the window draws them (green, amber and red rounded
// bars, the two grey markers in the gaps), scaled to the width of `area` from its top left,
// with each mark text centred under its marker in the painter's font. Returns the height used.
qreal PaintTrafficLights(QPainter& painter, const QRectF& area, const QString& amberMark,
                         const QString& redMark);
