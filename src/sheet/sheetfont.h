#pragma once

#include <QFont>

// The fonts the sheets are printed in: a sans-serif face, or a monospaced one for texts as on
// the wire, at `points`, without ligatures.
QFont SheetFont(qreal points, bool bold = false, bool mono = false);
