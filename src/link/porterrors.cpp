#include "porterrors.h"

EPortError::EPortError(const QString& message) : std::runtime_error(message.toStdString()) {}
