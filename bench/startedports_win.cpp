#include "benchports.h"

// lanterno-sim runs on a pseudo-terminal: on Windows the caller starts it (on Linux, or under
// Wine with a COM port mapped to its link) and gives the port.
std::unique_ptr<TBenchPorts> StartedPorts() {
    return nullptr;
}
