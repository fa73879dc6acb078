#include "descriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// What opening one port may take at once: the device (or socket), QSerialPort's lock file and
// what the system is asked about the device's holders.
constexpr int DescriptorsForAPort = 4;
} // namespace

bool OutOfFileDescriptors() {
    int opened[DescriptorsForAPort];
    int count = 0;
    while (count < DescriptorsForAPort &&
           (opened[count] = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0)
        ++count;
    const bool out = count < DescriptorsForAPort && (errno == EMFILE || errno == ENFILE);
    for (int i = 0; i < count; ++i)
        ::close(opened[i]);
    return out;
}
