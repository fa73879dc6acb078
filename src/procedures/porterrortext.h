#pragma once

#include "porterrors.h"

// The message a front end shows for an error of the port layer.
QString PortErrorText(const EPortError& error);
