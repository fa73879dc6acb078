#pragma once

#include <QCoreApplication>
#include <memory>

// The application for a command that draws into a file (sheet): a QGuiApplication on a
// platform that needs no display but has the system's fonts. One file per system
// (drawingplatform_posix.cpp, drawingplatform_win.cpp).
std::unique_ptr<QCoreApplication> NewDrawingApplication(int& argc, char** argv);
