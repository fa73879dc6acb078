#pragma once

#include <QString>

class TMainForm;

// Waits until the window has been painted, optionally finds and selects the first Orbilite
// listed, and saves a picture of the window's client area. Returns whether it was saved.
bool TakeScreenshot(TMainForm& form, const QString& path, bool selectFirstOrbilite);
