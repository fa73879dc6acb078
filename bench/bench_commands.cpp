// How close each device command of lanterno-cli comes to the least time its traffic allows,
// and how find grows with the ports it is given.
//
// Runs every device command, and find over 1 to 128 ports, against lanterno-sim pacing its
// replies at 9600 baud on pseudo-terminals, at the real 55 ms tick; find also over a remote
// port (ser2net in front of a simulator) listed after three servers that never answer; audit of
// 1, 4 and 16 boxes and apply to 16, each box a simulator on a port of its own. Each
// run is a child process of this program that runs the command in process and reports: the
// measured time (the command's start to its end), the least time computed from the frames
// sent and received and the tick arithmetic (from the first opening on), their ratio, the
// CPU time over the wall time, and the peak resident memory. Then each goal's figure beside
// its limit, as the median and range over the runs. A measurement, not a test.
//
// With --port the device commands run on the port given, against a paced simulator started
// beforehand, and find is left out. So on Windows, where the simulator cannot run: under Wine
// a COM port is mapped to the link of a lanterno-sim running on Linux.
//
//   bench_commands [--runs N] [--port NAME] [COMMAND...]   (only the commands whose names
//                                                           start so)
//   bench_commands --help
//   lanterno-sim: LANTERNO_SIM, or beside this program; ser2net from Debian's package
#include "benchchild.h"
#include "benchports.h"
#include "benchsettings.h"
#include "remotebackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
struct TCase {
    QString Name;
    QStringList Args;                               // after the port options
    std::function<QStringList(TBenchPorts&)> Ports; // for find: the ports it is given
};

QStringList OneBox(TBenchPorts& ports) {
    return ports.Boxes(1);
}

std::function<QStringList(TBenchPorts&)> Boxes(int count) {
    return [count](TBenchPorts& ports) { return ports.Boxes(count); };
}

// `record`: the file backup writes and diff and restore read (restore then finds nothing to
// write, so it measures its reads; so does apply, on every box). audit compares with it in
// `records`, the folder it is in.
QList<TCase> Cases(const QString& record, const QString& records = {}) {
    return {
        {"advanced-read", {"advanced-read"}, OneBox},
        {"advanced-save", {"advanced-save", "--serial", "1234", "--poll-rate", "10"}, OneBox},
        {"instrument-read", {"instrument-read"}, OneBox},
        {"instrument-save",
         {"instrument-save", "--type", "KRA", "--instrument-serial", "0042", "--source", "instant"},
         OneBox},
        {"trigger-read", {"trigger-read"}, OneBox},
        {"trigger-save",
         {"trigger-save", "--channel", "2", "--amber", "15", "--red", "50"},
         OneBox},
        {"backup", {"backup", "--force", record}, OneBox},
        {"diff", {"diff", record}, OneBox},
        {"restore", {"restore", "--yes", record}, OneBox},
        {"audit, 1 box", {"audit", "--records", records}, Boxes(1)},
        {"audit, 4 boxes", {"audit", "--records", records}, Boxes(4)},
        {"audit, 16 boxes", {"audit", "--records", records}, Boxes(16)},
        {"apply, 16 boxes", {"apply", "--yes", record}, Boxes(16)},
        {"find, 1 port", {"find"}, Boxes(1)},
        {"find, 8 ports", {"find"}, Boxes(8)},
        {"find, 32 ports", {"find"}, Boxes(32)},
        {"find, 128 ports", {"find"}, Boxes(128)},
        {"find, 1 box + 127 silent",
         {"find"},
         [](TBenchPorts& ports) { return ports.Boxes(1) + ports.Silent(127); }},
        {"find, 1 remote", {"find"}, [](TBenchPorts& ports) { return ports.Remote(); }},
        {"find, 3 stalled + 1 remote",
         {"find"},
         [](TBenchPorts& ports) { return ports.Stalled(3) + ports.Remote(); }},
    };
}

struct TSummary {
    QString Name;
    QList<TChildReport> Runs;
};

double Median(QList<double> values) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Field> QList<double> Column(const QList<TChildReport>& runs, Field field) {
    QList<double> values;
    for (const TChildReport& run : runs)
        values.append(field(run));
    return values;
}

std::optional<TChildReport> RunChild(const TBenchSettings& settings, const QStringList& args,
                                     bool discovery) {
    QProcess child;
    child.setProcessEnvironment(settings.ChildEnvironment());
    // find names each port it could not open on stderr, as it should: not the bench's news.
    child.setProcessChannelMode(discovery ? QProcess::SeparateChannels
                                          : QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{discovery ? ChildDiscoveryFlag : ChildCommandFlag} + args);
    if (!child.waitForFinished(120000))
        return std::nullopt;
    return ParseChildReport(child.readAllStandardOutput());
}

void PrintHeader() {
    std::printf("%-28s %4s %10s %10s %7s %7s %7s %9s %9s\n", "command", "runs", "measured", "least",
                "ratio", "min", "max", "CPU/wall", "peak RSS");
    std::printf("%-28s %4s %10s %10s %7s %7s %7s %9s %9s\n", "", "", "ms (med)", "ms (med)",
                "(med)", "", "", "(med)", "MiB (max)");
}

void PrintSummary(const TSummary& summary) {
    const QList<TChildReport>& runs = summary.Runs;
    const QList<double> ratios =
        Column(runs, [](const TChildReport& r) { return r.MeasuredMs / r.LeastMs; });
    const QList<double> rss = Column(runs, [](const TChildReport& r) { return r.PeakRssKiB; });
    const double peak = *std::max_element(rss.cbegin(), rss.cend());
    std::printf("%-28s %4lld %10.0f %10.0f %7.3f %7.3f %7.3f %8.2f%% %9.1f\n",
                qPrintable(summary.Name), static_cast<long long>(runs.size()),
                Median(Column(runs, [](const TChildReport& r) { return r.MeasuredMs; })),
                Median(Column(runs, [](const TChildReport& r) { return r.LeastMs; })),
                Median(ratios), *std::min_element(ratios.cbegin(), ratios.cend()),
                *std::max_element(ratios.cbegin(), ratios.cend()),
                100.0 * Median(Column(runs, [](const TChildReport& r) { return r.CpuMs; })) /
                    Median(Column(runs, [](const TChildReport& r) { return r.MeasuredMs; })),
                peak / 1024.0);
    int failed = 0;
    int reopened = 0;
    for (const TChildReport& run : runs) {
        failed += run.Status != 0 ? 1 : 0;
        reopened += run.Opens != 1 || run.Closes != 1 ? 1 : 0;
    }
    if (failed > 0)
        std::printf("  note: %d run(s) did not end with status 0\n", failed);
    if (reopened > 0)
        std::printf("  note: %d run(s) opened or closed a port more than once (last: %d, %d)\n",
                    reopened, runs.last().Opens, runs.last().Closes);
    std::fflush(stdout);
}

// The runs of the named case; empty when it did not run.
QList<TChildReport> RunsOf(const QList<TSummary>& summaries, const QString& name) {
    for (const TSummary& s : summaries)
        if (s.Name == name)
            return s.Runs;
    return {};
}

// One goal: the case's measured time over the base case's plus `extraMs`, run by run.
void PrintGoal(const QList<TSummary>& summaries, const QString& what, const QString& base,
               double extraMs, const QString& label, double limit) {
    const QList<TChildReport> runs = RunsOf(summaries, what);
    const QList<TChildReport> bases = RunsOf(summaries, base);
    QList<double> ratios;
    for (qsizetype i = 0; i < qMin(runs.size(), bases.size()); ++i)
        ratios.append(runs[i].MeasuredMs / (bases[i].MeasuredMs + extraMs));
    if (ratios.isEmpty())
        return;
    const double median = Median(ratios);
    std::printf("%-58s %6.3f (%.3f-%.3f)  goal <= %.2f  %s\n", qPrintable(label), median,
                *std::min_element(ratios.cbegin(), ratios.cend()),
                *std::max_element(ratios.cbegin(), ratios.cend()), limit,
                median <= limit ? "met" : "MISSED");
}

void PrintGoals(const QList<TSummary>& summaries) {
    std::printf("\ngoal                                                       median (range)\n");
    PrintGoal(summaries, "find, 8 ports", "find, 1 port", 0, "find over 8 ports / over 1", 1.2);
    PrintGoal(summaries, "find, 32 ports", "find, 1 port", 0, "find over 32 ports / over 1", 1.2);
    PrintGoal(summaries, "find, 128 ports", "find, 1 port", 0, "find over 128 ports / over 1", 1.2);
    PrintGoal(summaries, "find, 1 box + 127 silent", "find, 1 port", 0,
              "find over 1 box + 127 silent ports / over 1", 1.2);
    PrintGoal(summaries, "audit, 16 boxes", "backup", 0, "audit of 16 boxes / backup of one", 1.25);
    PrintGoal(summaries, "apply, 16 boxes", "restore", 0, "apply to 16 boxes / restore of one",
              1.25);
    PrintGoal(summaries, "find, 3 stalled + 1 remote", "find, 1 remote",
              TRemoteBackend::ConnectTimeoutMs,
              "find, 3 stalled + 1 remote / (connect timeout + 1 remote)", 1.1);
}

bool Chosen(const TCase& c, const QStringList& chosen) {
    return chosen.isEmpty() || std::any_of(chosen.cbegin(), chosen.cend(),
                                           [&](const QString& n) { return c.Name.startsWith(n); });
}

// The chosen names that name no case.
QStringList Unknown(const QList<TCase>& cases, const QStringList& chosen) {
    QStringList unknown;
    for (const QString& name : chosen)
        if (std::none_of(cases.cbegin(), cases.cend(),
                         [&](const TCase& c) { return c.Name.startsWith(name); }))
            unknown << name;
    return unknown;
}

// find and the site's commands: every port given is listed, none is --port.
bool IsFind(const TCase& c) {
    return QStringList{"find", "audit", "apply"}.contains(c.Args.first());
}

TSummary RunCase(const TBenchSettings& settings, const TCase& c, const QStringList& ports,
                 int runs) {
    const bool discovery = IsFind(c);
    QStringList portArgs{"--no-system-ports"};
    if (!discovery)
        portArgs << "--port" << ports.first();
    for (const QString& port : ports)
        portArgs << "--add-port" << port;
    TSummary summary{c.Name, {}};
    for (int run = 0; run < runs; ++run)
        if (const auto report = RunChild(settings, portArgs + c.Args, discovery))
            summary.Runs.append(*report);
    return summary;
}

struct TBenchOptions {
    int Runs = 3;
    QString Port; // given: the device commands run there, against a simulator started outside
    QStringList Chosen;
};

// find's cases need the ports the bench starts itself: said once, so a table without them is
// not taken for the whole bench.
void PrintLeftOut(const QList<TCase>& cases, const TBenchOptions& options) {
    QStringList names;
    for (const TCase& c : cases)
        if (IsFind(c) && Chosen(c, options.Chosen))
            names << c.Name;
    if (!names.isEmpty())
        std::printf("left out, as they need many simulators, ser2net and silent servers started "
                    "here, not one port given: %s\n\n",
                    qPrintable(names.join(QLatin1String("; "))));
}

int RunParent(const TBenchOptions& options, TBenchPorts& ports) {
    QTemporaryDir home;
    const TBenchSettings settings(home);
    if (!home.isValid() || !settings.IsReady()) {
        std::fprintf(stderr, "cannot prepare a settings home\n");
        return 1;
    }
    // The record and the as-found records that audit leaves beside it.
    const QList<TCase> cases =
        Cases(home.filePath("records/record.json"), home.filePath("records"));
    QDir(home.path()).mkpath("records");
    if (!ports.RunsFind())
        PrintLeftOut(cases, options);
    PrintHeader();
    QList<TSummary> summaries;
    for (const TCase& c : cases) {
        if (!Chosen(c, options.Chosen) || (IsFind(c) && !ports.RunsFind()))
            continue;
        const QStringList names = c.Ports(ports);
        if (names.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(ports.Problem));
            return 1;
        }
        const TSummary summary = RunCase(settings, c, names, options.Runs);
        if (summary.Runs.isEmpty()) {
            std::printf("%-28s no run reported\n", qPrintable(c.Name));
            continue;
        }
        PrintSummary(summary);
        summaries.append(summary);
    }
    PrintGoals(summaries);
    return 0;
}

void PrintUsage(FILE* to) {
    std::fprintf(to, "Usage: bench_commands [--runs N] [--port NAME] [COMMAND...]\n"
                     "Runs each chosen command N times (3 unless given) against simulated boxes\n"
                     "and prints its times against the least its traffic allows, then each goal.\n"
                     "--port runs the device commands on NAME, against a paced simulator started\n"
                     "beforehand (lanterno-sim --pace --link PATH), and leaves find out; on\n"
                     "Windows it is needed, as the simulator runs on a pseudo-terminal.\n"
                     "A COMMAND chooses every command whose name starts so; the commands:\n");
    for (const TCase& c : Cases({}))
        std::fprintf(to, "  %s\n", qPrintable(c.Name));
}

int UsageError(const QString& problem) {
    std::fprintf(stderr, "bench_commands: %s\n", qPrintable(problem));
    PrintUsage(stderr);
    return 2;
}

// The options, then the chosen commands, into `options`; what is wrong when something is.
QString ParseOptions(QStringList args, TBenchOptions& options) {
    while (!args.isEmpty() && args[0].startsWith(QLatin1Char('-'))) {
        const QString option = args.takeFirst();
        const QString value = args.isEmpty() ? QString() : args.takeFirst();
        if (option == QLatin1String("--runs")) {
            bool number = false;
            options.Runs = value.toInt(&number);
            if (!number || options.Runs < 1)
                return QStringLiteral("--runs expects a whole number from 1 up");
        } else if (option == QLatin1String("--port")) {
            if (value.isEmpty())
                return QStringLiteral("--port expects a port name");
            options.Port = value;
        } else {
            return QStringLiteral("unknown option '%1'").arg(option);
        }
    }
    for (const QString& arg : args)
        if (arg.startsWith(QLatin1Char('-')))
            return QStringLiteral("unknown option '%1'").arg(arg);
    const QStringList unknown = Unknown(Cases({}), args);
    if (!unknown.isEmpty())
        return QStringLiteral("unknown command '%1'").arg(unknown.first());
    options.Chosen = args;
    return {};
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() > 1 && (args[1] == ChildCommandFlag || args[1] == ChildDiscoveryFlag))
        return RunChildMeasurement(args[1] == ChildDiscoveryFlag, args.mid(2));
    args.removeFirst();
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        PrintUsage(stdout);
        return 0;
    }
    TBenchOptions options;
    if (const QString problem = ParseOptions(args, options); !problem.isEmpty())
        return UsageError(problem);
    const std::unique_ptr<TBenchPorts> ports =
        options.Port.isEmpty() ? StartedPorts() : GivenPort(options.Port);
    if (!ports)
        return UsageError(QStringLiteral("the simulators cannot be started here: give --port"));
    return RunParent(options, *ports);
}
