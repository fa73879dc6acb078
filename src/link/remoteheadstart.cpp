#include "remoteheadstart.h"

#include "remotebackend.h"
#include "remoteportname.h"

#include <map>

struct TRemoteHeadStart::TState {
    std::map<QString, std::unique_ptr<QTcpSocket>> Sockets;
    QDeadlineTimer Deadline;
};

TRemoteHeadStart::TState* TRemoteHeadStart::Current = nullptr;

TRemoteHeadStart::TRemoteHeadStart(const QStringList& names) : State(std::make_unique<TState>()) {
    State->Deadline = QDeadlineTimer(TRemoteBackend::ConnectTimeoutMs);
    for (const QString& name : names) {
        if (!IsRemotePortName(name) || State->Sockets.count(name) > 0)
            continue;
        const TRemotePortName remote = ParseRemotePortName(name);
        if (!remote.IsValid())
            continue;
        auto socket = std::make_unique<QTcpSocket>();
        socket->setReadBufferSize(TRemoteBackend::ReadSliceBytes); // bounded until taken
        socket->connectToHost(remote.Host, remote.Port);
        State->Sockets.emplace(name, std::move(socket));
    }
    Current = State.get();
}

TRemoteHeadStart::~TRemoteHeadStart() {
    Current = nullptr;
    for (auto& [name, socket] : State->Sockets)
        socket->abort();
}

TRemoteHeadStart::TStarted TRemoteHeadStart::Take(const QString& name) {
    if (!Current)
        return {};
    auto found = Current->Sockets.find(name);
    if (found == Current->Sockets.end())
        return {};
    TStarted started{std::move(found->second), Current->Deadline};
    Current->Sockets.erase(found);
    return started;
}
