#include "benchclock.h"

#include <windows.h>

#include <psapi.h>

namespace {
// A FILETIME counts 100 ns steps.
double FileTimeMs(const FILETIME& time) {
    const ULARGE_INTEGER steps{{time.dwLowDateTime, time.dwHighDateTime}};
    return double(steps.QuadPart) / 1e4;
}
} // namespace

double ProcessCpuMs() {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    return FileTimeMs(kernel) + FileTimeMs(user);
}

// The peak working set: the most of the process's memory that was resident at once.
double PeakRssKiB() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return 0;
    return double(counters.PeakWorkingSetSize) / 1024.0;
}
