#include "machineports.h"

#include "choosingbackend.h"
#include "remotebackend.h"
#include "remoteportname.h"

std::unique_ptr<TPortBackend> TMachinePortProvider::CreateBackend() {
    return std::make_unique<TChoosingBackend>(
        [this](const QString& name) -> std::unique_ptr<TPortBackend> {
            if (IsRemotePortName(name))
                return std::make_unique<TRemoteBackend>();
            return Serial.CreateBackend();
        });
}

TPortState TMachinePortProvider::Probe(const QString& name) {
    if (!IsRemotePortName(name))
        return Serial.Probe(name);
    return TRemoteBackend::CanConnect(name, RemoteProbeTimeoutMs) ? TPortState::Free
                                                                  : TPortState::Missing;
}
