#pragma once

#include "porterrors.h"

// The message a front end shows for an error of the port layer.
QString PortErrorText(const EPortError& error);
// A port error's text for a terminal, where the system's reason helps a user set things right:
// a port the system denied reads as not accessible, followed by that reason on a line of its
// own. Errors of any other cause keep their text.
QString PortErrorTextWithCause(const QString& text, TPortCause cause);
