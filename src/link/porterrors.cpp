/*
 * Keeps an error's message as UTF-8, along with its cause.
 */
#include "porterrors.h"

EPortError::EPortError(const QString& message, TPortCause cause)
    : std::runtime_error(message.toStdString()), CauseGiven(cause) {}
