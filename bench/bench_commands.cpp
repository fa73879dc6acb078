// How close each device command of lanterno-cli comes to the least time its traffic allows,
// and how find grows with the ports it is given.
//
// Runs every device command, and find over 1 to 128 ports, against lanterno-sim pacing its
// replies at 9600 baud on pseudo-terminals, at the real 55 ms tick; find also over a remote
// port (ser2net in front of a simulator) listed after three servers that never answer. Each
// run is a child process of this program that runs the command in process and reports: the
// measured time (the command's start to its end), the least time computed from the frames
// sent and received and the tick arithmetic (from the first opening on), their ratio, the
// CPU time over the wall time, and the peak resident memory. Then each goal's figure beside
// its limit, as the median and range over the runs. A measurement, not a test.
//
//   bench_commands [--runs N] [COMMAND...]   (only the commands whose names start so)
//   bench_commands --help
//   lanterno-sim: LANTERNO_SIM, or beside this program; ser2net from Debian's package
#include "advancedpassword.h"
#include "benchchild.h"
#include "remotebackend.h"
#include "ser2netprocess.h"
#include "simprocess.h"
#include "stalledlistener.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
const QString BenchPassword = QStringLiteral("bench-password");

// The ports a case runs on, started when a chosen case first needs them.
class TPorts {
public:
    // The first `count` paced simulators.
    QStringList Boxes(int count) { return Started(Paced, count, {"--pace"}); }
    // `count` simulators that never answer.
    QStringList Silent(int count) { return Started(Quiet, count, {"--silent"}); }
    // ser2net on a raw TCP line in front of a paced simulator of its own.
    QStringList Remote() {
        if (!Server) {
            RemoteBox = std::make_unique<TSimProcess>();
            if (!RemoteBox->Start({"--pace"}))
                return Fail("lanterno-sim did not start: " + RemoteBox->ErrorText());
            const quint16 port = FreeLocalPort();
            Server = std::make_unique<TSer2net>();
            if (port == 0 || !Server->Start(QStringLiteral("tcp,127.0.0.1,%1").arg(port),
                                            RemoteBox->LinkPath(), port))
                return Fail("ser2net did not start: " + Server->ErrorText());
            RemoteName = QStringLiteral("tcp://127.0.0.1:%1").arg(port);
        }
        return {RemoteName};
    }
    // `count` servers that never answer.
    QStringList Stalled(int count) {
        while (int(Stalls.size()) < count) {
            Stalls.push_back(std::make_unique<TStalledListener>());
            if (!Stalls.back()->IsListening())
                return Fail("no listener could be set up");
        }
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << Stalls[size_t(i)]->Name();
        return names;
    }
    QString Problem;

private:
    using TPool = std::vector<std::unique_ptr<TSimProcess>>;
    QStringList Started(TPool& pool, int count, const QStringList& options) {
        while (int(pool.size()) < count) {
            pool.push_back(std::make_unique<TSimProcess>());
            if (!pool.back()->Start(options))
                return Fail("lanterno-sim did not start: " + pool.back()->ErrorText());
        }
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << pool[size_t(i)]->LinkPath();
        return names;
    }
    QStringList Fail(const QString& problem) {
        Problem = problem;
        return {};
    }

    TPool Paced, Quiet;
    std::unique_ptr<TSimProcess> RemoteBox;
    std::unique_ptr<TSer2net> Server;
    QString RemoteName;
    std::vector<std::unique_ptr<TStalledListener>> Stalls;
};

struct TCase {
    QString Name;
    QStringList Args;                          // after the port options
    std::function<QStringList(TPorts&)> Ports; // for find: the ports it is given
};

QStringList OneBox(TPorts& ports) {
    return ports.Boxes(1);
}

std::function<QStringList(TPorts&)> Boxes(int count) {
    return [count](TPorts& ports) { return ports.Boxes(count); };
}

// `record`: the file backup writes and diff and restore read (restore then finds nothing to
// write, so it measures its reads).
QList<TCase> Cases(const QString& record) {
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
        {"find, 1 port", {"find"}, Boxes(1)},
        {"find, 8 ports", {"find"}, Boxes(8)},
        {"find, 32 ports", {"find"}, Boxes(32)},
        {"find, 128 ports", {"find"}, Boxes(128)},
        {"find, 1 box + 127 silent",
         {"find"},
         [](TPorts& ports) { return ports.Boxes(1) + ports.Silent(127); }},
        {"find, 1 remote", {"find"}, [](TPorts& ports) { return ports.Remote(); }},
        {"find, 3 stalled + 1 remote",
         {"find"},
         [](TPorts& ports) { return ports.Stalled(3) + ports.Remote(); }},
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

// The password the advanced commands ask for, in a settings home of the bench's own.
bool PrepareSettings(const QTemporaryDir& home) {
    QSettings settings(home.filePath("Lanterno/Lanterno.conf"), QSettings::IniFormat);
    const bool stored = bool(TAdvancedPassword::Store(settings, BenchPassword));
    settings.sync();
    return stored && settings.status() == QSettings::NoError;
}

std::optional<TChildReport> RunChild(const QTemporaryDir& home, const QStringList& args,
                                     bool discovery) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home.path());
    env.insert("LANTERNO_ADVANCED_PASSWORD", BenchPassword);
    child.setProcessEnvironment(env);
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
    std::printf("%-58s %6.3f (%.3f-%.3f)  goal <= %.1f  %s\n", qPrintable(label), median,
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

TSummary RunCase(const QTemporaryDir& home, const TCase& c, const QStringList& ports, int runs) {
    const bool discovery = c.Args.first() == QLatin1String("find");
    QStringList portArgs{"--no-system-ports"};
    if (!discovery)
        portArgs << "--port" << ports.first();
    for (const QString& port : ports)
        portArgs << "--add-port" << port;
    TSummary summary{c.Name, {}};
    for (int run = 0; run < runs; ++run)
        if (const auto report = RunChild(home, portArgs + c.Args, discovery))
            summary.Runs.append(*report);
    return summary;
}

int RunParent(int runs, const QStringList& chosen) {
    QTemporaryDir home;
    if (!home.isValid() || !PrepareSettings(home)) {
        std::fprintf(stderr, "cannot prepare a settings home\n");
        return 1;
    }
    TPorts ports;
    PrintHeader();
    QList<TSummary> summaries;
    for (const TCase& c : Cases(home.filePath("record.json"))) {
        if (!Chosen(c, chosen))
            continue;
        const QStringList names = c.Ports(ports);
        if (names.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(ports.Problem));
            return 1;
        }
        const TSummary summary = RunCase(home, c, names, runs);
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
    std::fprintf(to, "Usage: bench_commands [--runs N] [COMMAND...]\n"
                     "Runs each chosen command N times (3 unless given) against simulated boxes\n"
                     "and prints its times against the least its traffic allows, then each goal.\n"
                     "A COMMAND chooses every command whose name starts so; the commands:\n");
    for (const TCase& c : Cases({}))
        std::fprintf(to, "  %s\n", qPrintable(c.Name));
}

int UsageError(const QString& problem) {
    std::fprintf(stderr, "bench_commands: %s\n", qPrintable(problem));
    PrintUsage(stderr);
    return 2;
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
    int runs = 3;
    if (!args.isEmpty() && args[0] == QLatin1String("--runs")) {
        bool number = false;
        runs = args.value(1).toInt(&number);
        if (!number || runs < 1)
            return UsageError(QStringLiteral("--runs expects a whole number from 1 up"));
        args = args.mid(2);
    }
    for (const QString& arg : args)
        if (arg.startsWith(QLatin1Char('-')))
            return UsageError(QStringLiteral("unknown option '%1'").arg(arg));
    const QStringList unknown = Unknown(Cases({}), args);
    if (!unknown.isEmpty())
        return UsageError(QStringLiteral("unknown command '%1'").arg(unknown.first()));
    UseSimulatorBuiltBeside();
    return RunParent(runs, args);
}
