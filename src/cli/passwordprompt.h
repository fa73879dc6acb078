#pragma once

#include <QString>
#include <optional>

// Reads one line from standard input. On a terminal the prompt goes to stderr and the
// typed characters are not echoed; from a pipe the line is read as it comes. Nothing at
// end of input.
std::optional<QString> ReadSecretLine(const QString& prompt);

// Asks a yes/no question on the terminal (prompt on stderr, answer echoed). True only for an
// answer of y or yes; nothing (no answer at all) when stdin is no terminal or has ended.
std::optional<bool> AskYesOnTerminal(const QString& prompt);
