#pragma once

#include <QPixmap>

// The window's pictures, drawn by this program: 16 x 16 button glyphs, the help disc and
// the help panel's 8 x 8 close cross.
namespace Glyphs {
QPixmap Binoculars();
QPixmap Spanner();
QPixmap OpenBook();
QPixmap FloppyDisk();
QPixmap RedCross();
QPixmap HelpDisc();
QPixmap SmallCross();
} // namespace Glyphs
