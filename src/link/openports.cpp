/*
 * Keeps one entry for each open port, identified by its address, with the function that closes it.
 */
#include "openports.h"

#include <QList>
#include <utility>

namespace {
struct TOpenPort {
    const void* Port;
    std::function<void()> Close;
};

QList<TOpenPort>& OpenPorts() {
    // Built on first use, so it exists however early a port is noted.
    static QList<TOpenPort> ports;
    return ports;
}
} // namespace

void NoteOpenPort(const void* port, std::function<void()> close) {
    // A port noted twice keeps its first close function.
    for (const TOpenPort& open : OpenPorts())
        if (open.Port == port)
            return;
    OpenPorts().append({port, std::move(close)});
}

void NoteClosedPort(const void* port) {
    OpenPorts().removeIf([port](const TOpenPort& open) { return open.Port == port; });
}

void CloseOpenPorts() {
    const QList<TOpenPort> ports = OpenPorts(); // closing removes each from the list
    for (const TOpenPort& open : ports)
        open.Close();
}
