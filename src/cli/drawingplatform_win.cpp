#include "drawingplatform.h"

#include <QGuiApplication>

// Qt's offscreen platform on Windows looks for fonts beside Qt's libraries only, so it would
// draw no text: the native one lists the system's fonts and opens no window here. Its FreeType
// engine takes each glyph from the font file, under Wine as on Windows.
std::unique_ptr<QCoreApplication> NewDrawingApplication(int& argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    return std::make_unique<QGuiApplication>(argc, argv);
}
