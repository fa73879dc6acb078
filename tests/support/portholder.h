#pragma once

#include "comport.h"
#include "porterrors.h"

#include <QString>
#include <cstdio>

// The body of a test program run as its own child, standing for another program that holds a
// port: opens the port named in the environment variable `variable`, says "held", and keeps the
// port until its standard input closes. Returns the child's exit status.
inline int HoldPortNamedIn(const char* variable) {
    TComPort port;
    port.SetPortName(qEnvironmentVariable(variable));
    port.SetBaud(9600);
    try {
        port.SetOpen(true);
    } catch (const EPortError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    char c;
    while (std::fread(&c, 1, 1, stdin) == 1) {
    }
    return 0;
}
