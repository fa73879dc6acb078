#include "benchchild.h"

#include "benchclock.h"
#include "cli.h"
#include "leasttime.h"
#include "tickwait.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSet>
#include <cstdio>

namespace {
const QByteArray ReportTag = "bench-report";

// Records every port event with its time; from every port's thread at once in a site run.
// Over many ports only the openings are kept: the least time of a run over them starts at its
// first opening, and a trace of every byte on every port would be the largest thing in the
// process whose memory is measured.
struct TRecorder {
    explicit TRecorder(bool openingsOnly) : OpeningsOnly(openingsOnly) {}

    const bool OpeningsOnly;
    QMutex Lock;
    QList<TTracedEvent> Trace;
    int Opens = 0;
    int Closes = 0;
    QSet<QString> PortsOpened;

    void Record(TLinkEvent event, const QString& port, const QByteArray& bytes) {
        const QMutexLocker locked(&Lock);
        if (event == TLinkEvent::Opened) {
            ++Opens;
            PortsOpened.insert(port);
        }
        if (event == TLinkEvent::Closed)
            ++Closes;
        if (!OpeningsOnly || event == TLinkEvent::Opened)
            Trace.append({event, TickClockMs(), OpeningsOnly ? QByteArray() : bytes});
    }
};
} // namespace

int RunChildMeasurement(bool discovery, const QStringList& cliArgs) {
    TRecorder recorder(discovery);
    const TScopedLinkObserver observer(
        [&recorder](TLinkEvent event, const QString& port, const QByteArray& bytes) {
            recorder.Record(event, port, bytes);
        });
    // From the command's start: whatever comes before the first opening (stalled remote
    // names, the port list) counts.
    QElapsedTimer wall;
    wall.start();
    const double cpuAtStart = ProcessCpuMs();
    const int status = RunCli(QStringList{QStringLiteral("lanterno-cli")} + cliArgs);
    TChildReport report;
    report.Status = status;
    report.MeasuredMs = double(wall.nsecsElapsed()) / 1e6;
    report.CpuMs = ProcessCpuMs() - cpuAtStart;
    report.LeastMs = discovery ? LeastDiscoveryMs(recorder.Trace, TickMilliseconds())
                               : LeastDeviceCommandMs(recorder.Trace, TickMilliseconds());
    report.PeakRssKiB = PeakRssKiB();
    // Discovery opens every port once: count openings per port there.
    const int ports = discovery ? qMax(1, int(recorder.PortsOpened.size())) : 1;
    report.Opens = recorder.Opens / ports;
    report.Closes = recorder.Closes / ports;
    std::printf("\n%s %d %.3f %.3f %.3f %.0f %d %d\n", ReportTag.constData(), report.Status,
                report.MeasuredMs, report.LeastMs, report.CpuMs, report.PeakRssKiB, report.Opens,
                report.Closes);
    std::fflush(stdout);
    return status;
}

std::optional<TChildReport> ParseChildReport(const QByteArray& output) {
    const QList<QByteArray> lines = output.trimmed().split('\n');
    if (lines.isEmpty())
        return std::nullopt;
    const QList<QByteArray> fields = lines.last().split(' ');
    if (fields.size() != 8 || fields[0] != ReportTag)
        return std::nullopt;
    // A field that is not a number reads as 0 rather than failing the parse.
    TChildReport report;
    report.Status = fields[1].toInt();
    report.MeasuredMs = fields[2].toDouble();
    report.LeastMs = fields[3].toDouble();
    report.CpuMs = fields[4].toDouble();
    report.PeakRssKiB = fields[5].toDouble();
    report.Opens = fields[6].toInt();
    report.Closes = fields[7].toInt();
    return report;
}
