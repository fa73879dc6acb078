#pragma once

// Chooses the QtGui platform for a command that draws into a file (sheet) before its
// QGuiApplication exists: one that needs no display but has the system's fonts. One file per
// system (drawingplatform_posix.cpp, drawingplatform_win.cpp).
void ChooseDrawingPlatform();
