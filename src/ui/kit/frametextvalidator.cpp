#include "frametextvalidator.h"

#include "frames.h"

QValidator::State TFrameTextValidator::validate(QString& input, int&) const {
    return IsFrameText(input) ? Acceptable : Invalid;
}
