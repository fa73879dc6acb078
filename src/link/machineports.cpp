/*
 * Sends each port name to the serial or the remote code, as IsRemotePortName decides. Probe
 * chooses at once, while CreateBackend wraps a function that chooses when it is given a name.
 */
#include "machineports.h"

#include "choosingbackend.h"
#include "remotebackend.h"
#include "remoteheadstart.h"
#include "remoteportname.h"

#include <utility>

// The function captures this provider, which must therefore outlive every backend that may still
// call it.
std::unique_ptr<TPortBackend> TMachinePortProvider::CreateBackend(TRemoteHeadStart* headStart) {
    return std::make_unique<TChoosingBackend>(
        [this, headStart](const QString& name) mutable -> std::unique_ptr<TPortBackend> {
            // Only the first opening may use the head start: it may be gone by a later one.
            TRemoteHeadStart* started = std::exchange(headStart, nullptr);
            if (!IsRemotePortName(name))
                return Serial.CreateBackend(started);
            return std::make_unique<TRemoteBackend>(started ? started->Take(name)
                                                            : TStartedConnection{});
        });
}

TPortState TMachinePortProvider::Probe(const QString& name) {
    if (!IsRemotePortName(name))
        return Serial.Probe(name);
    // A remote port that can't be reached within the timeout counts as missing.
    return TRemoteBackend::CanConnect(name, RemoteProbeTimeoutMs) ? TPortState::Free
                                                                  : TPortState::Missing;
}
