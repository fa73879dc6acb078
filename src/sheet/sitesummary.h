#pragma once

#include "sitereport.h"

#include <QRectF>

class QPagedPaintDevice;
class QPainter;

// Lays the report's summary out from the first page of `device` on: a header with the counts
// of each status, then one row a box under the column titles, as many pages as the rows need
// (the titles again on each). A row's cells wrap over a few lines. Returns false when a page
// could not be begun.
bool PaintSiteSummary(QPainter& painter, QPagedPaintDevice& device, const QRectF& page,
                      const TSiteReport& report);
