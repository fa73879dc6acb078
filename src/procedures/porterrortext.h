#pragma once

#include "porterrors.h"

// The message a front end shows for an error of the port layer.
QString PortErrorText(const EPortError& error);
// A port error as a terminal tells it, where there is room for what the system said: a port
// the system denied reads as not accessible, followed by that reason on a line of its own;
// an error of another kind says what happened in words instead of naming its class. The
// texts of inaccessible and busy ports stay as the window shows them.
QString PortErrorTerminalText(const EPortError& error);
// Why a port could not be opened, in one line that names it, for a list of ports: denied
// (with the dialout hint), missing, in use, or what the port layer said (which names it).
QString PortRefusalText(const QString& portListName, const EPortError& error);
