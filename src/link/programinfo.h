#pragma once

#include <QString>

// What the programs say of themselves. The values live in one generated source file, so a new
// version rebuilds that file alone.
QString ProgramVersion();
// The project's homepage, and where users report a problem (its issue tracker).
QString ProgramHomepage();
QString ProblemReportAddress();
