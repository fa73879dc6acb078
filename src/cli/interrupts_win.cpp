#include "interrupts.h"

// On Windows a COM port leaves no lock file: the system frees it with the ended process.
void ClosePortsOnInterrupt() {}
void EndIfInterrupted() {}
