#pragma once

#include <QValidator>

// Keeps out of an edit whatever a frame cannot carry as typed: characters beyond printable
// ASCII (sent as "?"), and "!", ":" or a line end, which would start or end a frame.
class TFrameTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
