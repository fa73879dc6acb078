#include "sheetfont.h"

#include <QStringList>

QFont SheetFont(qreal points, bool bold, bool mono) {
    QFont font;
    font.setFamilies(mono
                         ? QStringList{"DejaVu Sans Mono", "Consolas", "Inconsolata", "Courier New"}
                         : QStringList{"DejaVu Sans", "Arial", "Tahoma", "Liberation Sans"});
    font.setStyleHint(mono ? QFont::Monospace : QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    // No ligatures: the PDF's text reads "Traffic", not its "ffi" glyph, when searched or copied.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}
