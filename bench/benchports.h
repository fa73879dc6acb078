#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// Where the cases of bench_commands get their ports. Each call returns the names to open, or
// none with Problem set.
class TBenchPorts {
public:
    virtual ~TBenchPorts() = default;
    // Whether find's cases can run here: they need many simulators, ser2net and silent servers.
    virtual bool RunsFind() const = 0;
    // The first `count` paced simulators.
    virtual QStringList Boxes(int count) = 0;
    // `count` simulators that never answer.
    virtual QStringList Silent(int count) = 0;
    // ser2net on a raw TCP line in front of a paced simulator of its own.
    virtual QStringList Remote() = 0;
    // `count` servers that never answer.
    virtual QStringList Stalled(int count) = 0;

    QString Problem;
};

// Simulators, ser2net and stalled servers that the bench starts itself when a chosen case
// first needs them; nullptr where it cannot (on Windows: the simulator needs a pseudo-terminal).
std::unique_ptr<TBenchPorts> StartedPorts();
// The one port the caller gives, with a paced simulator behind it that the caller started
// (lanterno-sim --pace --link PATH): enough for the device commands, not for find.
std::unique_ptr<TBenchPorts> GivenPort(const QString& name);
