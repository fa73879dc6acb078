#include "drawingplatform.h"

#include <QByteArray>
#include <QtGlobal>

// Qt's offscreen platform on Windows looks for fonts beside Qt's libraries only, so it would
// draw no text: the native one lists the system's fonts and opens no window here. Its FreeType
// engine takes each glyph from the font file, under Wine as on Windows.
void ChooseDrawingPlatform() {
    qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
}
