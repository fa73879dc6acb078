#pragma once

#include <QStringList>

// Runs lanterno-cli with its arguments (the program name first); returns the exit status.
int RunCli(const QStringList& arguments);
// Whether the command line runs a command that draws (sheet), which needs a
// QGuiApplication; every other runs on a QCoreApplication.
bool CliCommandDraws(const QStringList& arguments);
