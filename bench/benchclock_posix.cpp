/*
 * Reads the process's own CPU clock and resource usage; the zeroed structs yield 0 if a call
 * fails.
 */
#include "benchclock.h"

#include <ctime>
#include <sys/resource.h>

double ProcessCpuMs() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return double(cpu.tv_sec) * 1000.0 + double(cpu.tv_nsec) / 1e6;
}

double PeakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss); // KiB on Linux
}
