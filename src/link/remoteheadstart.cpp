/*
 * Begins connecting to the well-formed remote names without waiting for any of them, then gives
 * each socket out once. The deadline is set before the first connect and is shared by them all.
 */
#include "remoteheadstart.h"

#include "remoteportname.h"

TRemoteHeadStart::TRemoteHeadStart(const QStringList& names)
    : Deadline(TRemoteBackend::ConnectTimeoutMs) {
    for (const QString& name : names) {
        if (!IsRemotePortName(name) || Sockets.count(name) > 0)
            continue;
        const TRemotePortName remote = ParseRemotePortName(name);
        if (!remote.IsValid())
            continue;
        auto socket = std::make_unique<QTcpSocket>();
        socket->setReadBufferSize(TRemoteBackend::ReadSliceBytes); // bounded until taken
        socket->connectToHost(remote.Host, remote.Port);
        Sockets.emplace(name, std::move(socket));
    }
}

TRemoteHeadStart::~TRemoteHeadStart() {
    for (auto& [name, socket] : Sockets)
        socket->abort();
}

TStartedConnection TRemoteHeadStart::Take(const QString& name) {
    auto found = Sockets.find(name);
    if (found == Sockets.end())
        return {};
    // The socket is moved out before its entry is erased, which would otherwise destroy it.
    TStartedConnection started{std::move(found->second), Deadline};
    Sockets.erase(found);
    return started;
}
