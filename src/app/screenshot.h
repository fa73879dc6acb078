#pragma once

#include <QString>

class TMainForm;

// Lets the shown window paint, then clicks Find and selects the first Orbilite listed, as a
// user would. Returns whether one was selected.
bool FindAndSelectFirstOrbilite(TMainForm& form);
// Lets the window paint and saves a picture of its client area. Returns whether it was saved.
bool TakeScreenshot(TMainForm& form, const QString& path);
