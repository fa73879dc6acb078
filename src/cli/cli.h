#pragma once

#include <QStringList>

// Runs lanterno-cli with its arguments (the program name first); returns the exit status.
int RunCli(const QStringList& arguments);
