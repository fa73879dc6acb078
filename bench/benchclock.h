#pragma once

// The clocks a child of the benchmark reads about itself.
// CPU time used by this process so far, user and system, in milliseconds.
double ProcessCpuMs();
// The most memory this process has held resident so far, in KiB.
double PeakRssKiB();
