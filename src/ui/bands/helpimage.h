#pragma once

#include <QString>

class QWidget;
class TImage;

// The blue "?" of a band: placed at client coordinates of the band, its click logged with its
// name; the pointing hand shows while the mouse is over it.
TImage* MakeHelpImage(QWidget* band, const char* name, int x, int y, const QString& hint);

// The pointing hand over the help pictures and the help panel, and back to the normal cursor.
void ShowHandCursor();
void ShowNormalCursor();
