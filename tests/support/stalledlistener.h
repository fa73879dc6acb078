#pragma once

#include <QString>
#include <memory>

// A POSIX socket listening on 127.0.0.1 with the given backlog, on a port the system chose
// (set in *port); -1 when none could be set up.
int ListenOnLoopback(int backlog, quint16* port);

// A listener on 127.0.0.1 whose backlog is full: a further connection is neither accepted
// nor refused, as with a server that has stopped answering. POSIX only.
class TStalledListener {
public:
    TStalledListener();
    ~TStalledListener();
    TStalledListener(const TStalledListener&) = delete;
    TStalledListener& operator=(const TStalledListener&) = delete;

    bool IsListening() const { return Port != 0; }
    QString Name(const QString& scheme = QStringLiteral("tcp")) const;

private:
    int Listener = -1;
    quint16 Port = 0;
    struct TFillers;
    std::unique_ptr<TFillers> Fillers; // connections that fill the backlog
};
