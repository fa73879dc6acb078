#pragma once

// A PDF drawn with QtGui and written whole or not at all: the one way the sheets reach a file.

#include "assheet.h"
#include "recordfile.h"

#include <QRectF>
#include <functional>

class QPagedPaintDevice;
class QPainter;

struct TPdfDocument {
    QString Title;   // the document's title in its properties
    QString Creator; // the program and its version
    TSheetPaper Paper = TSheetPaper::A4;
    // Draws every page on `painter`; `page` is the whole page in points from its top left.
    // Calls `device.newPage()` between pages; false when a page could not be begun.
    std::function<bool(QPainter& painter, QPagedPaintDevice& device, const QRectF& page)> Paint;
};

// Writes the document to `path` (a new file beside it, renamed into place). Without `replace`
// an existing file is kept. Needs a QGuiApplication (fonts). Returns a sentence naming the
// file and why it failed; empty on success.
QString WritePdfFile(const TPdfDocument& document, const QString& path, bool replace,
                     const TFileKind& kind);
