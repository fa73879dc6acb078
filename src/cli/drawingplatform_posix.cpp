#include "drawingplatform.h"

#include <QByteArray>
#include <QtGlobal>

// Offscreen takes its fonts from fontconfig and never opens a display, so a sheet is made the
// same over SSH as at a desktop.
void ChooseDrawingPlatform() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
}
