#pragma once

#include "sheetcontent.h"

#include <QRectF>

class QPainter;

// Lays the sheet out on one page of `page` (points, from its top left): title and identity,
// the traffic lights, then the sections in reading order. A row's value wraps over the lines it
// needs; other texts are cut to their place.
void PaintSheet(QPainter& painter, const QRectF& page, const TSheetContent& content);
