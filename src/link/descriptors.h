#pragma once

// Whether this process has too few file descriptors left to open a port (a port may take
// several at once: the device, its lock file, the system's word on who holds it), so that no
// further port can be opened for that reason alone. One file per platform: Windows has no such
// limit that a program meets, and there it is always false.
bool OutOfFileDescriptors();
