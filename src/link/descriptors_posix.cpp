/*
 * Tries to open /dev/null and reads errno: EMFILE is the process limit, ENFILE the system's.
 */
#include "descriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

bool OutOfFileDescriptors() {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == EMFILE || errno == ENFILE;
}
