#pragma once

// Whether this process has no file descriptor left, so that no port, socket or lock file can
// be opened for that reason alone. One file per platform: Windows has no such limit that a
// program meets, and there it is always false.
bool OutOfFileDescriptors();
