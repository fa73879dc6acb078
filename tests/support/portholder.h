#pragma once

#include "comport.h"
#include "porterrors.h"

#include <QString>
#include <cstdio>

// The body of a test program run as its own child, standing for another program that holds a
// port: `hold` takes the port (true when it did), then the child says "held" and keeps it until
// its standard input closes. Returns the child's exit status.
template <typename Hold> int HoldUntilInputCloses(Hold hold) {
    try {
        if (!hold())
            return 1;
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

// The same, holding the port named in the environment variable `variable` as a port of ours.
inline int HoldPortNamedIn(const char* variable) {
    TComPort port;
    return HoldUntilInputCloses([&port, variable] {
        port.SetPortName(qEnvironmentVariable(variable));
        port.SetBaud(9600);
        port.SetOpen(true);
        return true;
    });
}
