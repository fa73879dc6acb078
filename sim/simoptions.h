#pragma once

#include "simfaults.h"

#include <QStringList>

struct TSimOptions {
    QString Link;      // symbolic link to point at the device; empty: none
    QString StateFile; // JSON state loaded at start and saved at exit; empty: none
    TSimFaults Faults;
    bool Verbose = false;
};

// Reads lanterno-sim's command line. --help and --version print and exit the program. A bad
// option or value gives false and a one-line message.
bool ParseSimOptions(const QStringList& arguments, TSimOptions& options, QString& error);
