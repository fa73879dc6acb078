#pragma once

#include <QIcon>

// The project's icon at the sizes the package installs, for the window's title bar and the
// task bar of shells that read the window's own icon (Windows among them).
QIcon WindowIcon();
