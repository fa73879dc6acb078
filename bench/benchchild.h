#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// One run of one lanterno-cli command in a child process of the benchmark.
inline const QString ChildCommandFlag = QStringLiteral("--child-command");
inline const QString ChildDiscoveryFlag = QStringLiteral("--child-discovery");

struct TChildReport {
    int Status = -1;       // the command's exit status
    double MeasuredMs = 0; // the command's start to its end
    double LeastMs = 0;    // what the traffic and the tick arithmetic allow
    double CpuMs = 0;      // process CPU time over the same span
    double PeakRssKiB = 0; // peak resident memory of the child
    int Opens = 0;         // port openings and closings seen (per port for discovery)
    int Closes = 0;
};

// Runs lanterno-cli with `cliArgs` in this process, then prints the report as the last
// line of standard output. Returns the command's exit status.
int RunChildMeasurement(bool discovery, const QStringList& cliArgs);
// The report from a child's standard output; nullopt when it has none.
std::optional<TChildReport> ParseChildReport(const QByteArray& output);
