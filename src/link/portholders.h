#pragma once

#include <QString>

// Who else holds a serial device, as far as the system tells this process: a process with an
// exclusive flock on it, or one with it open. Processes of other users stay hidden unless they
// lock the device. Linux reads /proc; elsewhere nothing is known.
struct TPortHold {
    bool Held = false;
    QString Holder; // "process 1234 (picocom)"; empty when the system does not say
};

// The process holding the flock on the device `fd` has open (another open file than `fd`).
TPortHold FlockHolder(int fd);
// Another process than this one that has the device open, given by a descriptor on it or by
// its path.
TPortHold OtherProcessWithOpen(int fd);
TPortHold OtherProcessWithOpen(const QString& device);

// While one lives on this thread, what the other processes have open is read from /proc once
// and used for every port opened meanwhile: a find that opens many ports at once looks through
// the system's processes once, not once a port. A program that opens a device after the
// snapshot was read is not seen until the next one.
class TOpenDevicesSnapshot {
public:
    TOpenDevicesSnapshot();
    ~TOpenDevicesSnapshot();
    TOpenDevicesSnapshot(const TOpenDevicesSnapshot&) = delete;
    TOpenDevicesSnapshot& operator=(const TOpenDevicesSnapshot&) = delete;

private:
    TOpenDevicesSnapshot* Outer;
};
