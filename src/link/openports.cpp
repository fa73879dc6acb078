/*
 * Keeps one mutex-guarded list of open ports, each with the function that closes it, so that
 * CloseOpenPorts can close them all from one place.
 */
#include "openports.h"

#include <QList>
#include <QMutex>
#include <utility>

namespace {
struct TOpenPort {
    const void* Port;
    std::function<void()> Close;
};

// Ports are opened on several threads at once during a site run.
QMutex& OpenPortsLock() {
    static QMutex lock;
    return lock;
}

QList<TOpenPort>& OpenPorts() {
    static QList<TOpenPort> ports;
    return ports;
}
} // namespace

void NoteOpenPort(const void* port, std::function<void()> close) {
    const QMutexLocker locked(&OpenPortsLock());
    // A port already noted keeps its first entry; the new close function is dropped.
    for (const TOpenPort& open : OpenPorts())
        if (open.Port == port)
            return;
    OpenPorts().append({port, std::move(close)});
}

void NoteClosedPort(const void* port) {
    const QMutexLocker locked(&OpenPortsLock());
    OpenPorts().removeIf([port](const TOpenPort& open) { return open.Port == port; });
}

void CloseOpenPorts() {
    QList<TOpenPort> ports;
    {
        // Only the copy is made under the lock: QMutex is not recursive, so a Close that calls
        // NoteClosedPort would otherwise block on it.
        const QMutexLocker locked(&OpenPortsLock());
        ports = OpenPorts(); // closing removes each from the list
    }
    for (const TOpenPort& open : ports)
        open.Close();
}
