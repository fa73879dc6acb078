// How close each device command of lanterno-cli comes to the least time its traffic allows.
//
// Runs every device command, and find over 1, 8 and 32 ports, against lanterno-sim pacing its
// replies at 9600 baud on pseudo-terminals, at the real 55 ms tick. Each run is a child
// process of this program that runs the command in process and reports: the measured time of
// the device part (first port opening to the end of the command), the least time computed
// from the frames sent and received and the tick arithmetic, their ratio, the CPU time over
// the wall time of the device part, and the peak resident memory. A measurement, not a test.
//
//   bench_commands [--runs N] [COMMAND...]   (only the commands whose names start so)
//   lanterno-sim: LANTERNO_SIM, or beside this program
#include "advancedpassword.h"
#include "benchchild.h"
#include "simprocess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
const QString BenchPassword = QStringLiteral("bench-password");

struct TCase {
    QString Name;
    QStringList Args; // after the port options
    int Ports = 1;    // simulators on the port list
    bool Discovery = false;
};

// `record`: the file backup writes and diff and restore read (restore then finds nothing to
// write, so it measures its reads).
QList<TCase> Cases(const QString& record) {
    return {
        {"advanced-read", {"advanced-read"}},
        {"advanced-save", {"advanced-save", "--serial", "1234", "--poll-rate", "10"}},
        {"instrument-read", {"instrument-read"}},
        {"instrument-save",
         {"instrument-save", "--type", "KRA", "--instrument-serial", "0042", "--source",
          "instant"}},
        {"trigger-read", {"trigger-read"}},
        {"trigger-save", {"trigger-save", "--channel", "2", "--amber", "15", "--red", "50"}},
        {"backup", {"backup", "--force", record}},
        {"diff", {"diff", record}},
        {"restore", {"restore", "--yes", record}},
        {"find, 1 port", {"find"}, 1, true},
        {"find, 8 ports", {"find"}, 8, true},
        {"find, 32 ports", {"find"}, 32, true},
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
    const bool stored = TAdvancedPassword::Store(settings, BenchPassword);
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
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{discovery ? ChildDiscoveryFlag : ChildCommandFlag} + args);
    if (!child.waitForFinished(120000))
        return std::nullopt;
    return ParseChildReport(child.readAllStandardOutput());
}

void PrintHeader() {
    std::printf("%-16s %4s %10s %10s %7s %7s %7s %9s %9s\n", "command", "runs", "measured", "least",
                "ratio", "min", "max", "CPU/wall", "peak RSS");
    std::printf("%-16s %4s %10s %10s %7s %7s %7s %9s %9s\n", "", "", "ms (med)", "ms (med)",
                "(med)", "", "", "(med)", "MiB (max)");
}

void PrintSummary(const TSummary& summary) {
    const QList<TChildReport>& runs = summary.Runs;
    const QList<double> ratios =
        Column(runs, [](const TChildReport& r) { return r.MeasuredMs / r.LeastMs; });
    const QList<double> rss = Column(runs, [](const TChildReport& r) { return r.PeakRssKiB; });
    const double peak = *std::max_element(rss.cbegin(), rss.cend());
    std::printf("%-16s %4lld %10.0f %10.0f %7.3f %7.3f %7.3f %8.2f%% %9.1f\n",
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

void PrintDiscoveryGrowth(const QList<TSummary>& summaries) {
    const auto measured = [&](const QString& name) {
        for (const TSummary& s : summaries)
            if (s.Name == name)
                return Median(Column(s.Runs, [](const TChildReport& r) { return r.MeasuredMs; }));
        return 0.0;
    };
    const double one = measured("find, 1 port");
    if (one <= 0)
        return;
    std::printf("find over 8 ports / over 1 port: %.3f; over 32 ports / over 1 port: %.3f\n",
                measured("find, 8 ports") / one, measured("find, 32 ports") / one);
}

bool Chosen(const TCase& c, const QStringList& chosen) {
    return chosen.isEmpty() || std::any_of(chosen.cbegin(), chosen.cend(),
                                           [&](const QString& n) { return c.Name.startsWith(n); });
}

int RunParent(int runs, const QStringList& chosen) {
    QTemporaryDir home;
    if (!home.isValid() || !PrepareSettings(home)) {
        std::fprintf(stderr, "cannot prepare a settings home\n");
        return 1;
    }
    std::vector<std::unique_ptr<TSimProcess>> sims;
    for (int i = 0; i < 32; ++i) {
        sims.push_back(std::make_unique<TSimProcess>());
        if (!sims.back()->Start({"--pace"})) {
            std::fprintf(stderr, "lanterno-sim did not start: %s\n",
                         qPrintable(sims.back()->ErrorText()));
            return 1;
        }
    }
    PrintHeader();
    QList<TSummary> summaries;
    for (const TCase& c : Cases(home.filePath("record.json"))) {
        if (!Chosen(c, chosen))
            continue;
        QStringList portArgs{"--no-system-ports", "--port", sims[0]->LinkPath()};
        for (int i = 0; i < c.Ports; ++i)
            portArgs << "--add-port" << sims[size_t(i)]->LinkPath();
        TSummary summary{c.Name, {}};
        for (int run = 0; run < runs; ++run)
            if (const auto report = RunChild(home, portArgs + c.Args, c.Discovery))
                summary.Runs.append(*report);
        if (summary.Runs.isEmpty()) {
            std::printf("%-16s no run reported\n", qPrintable(c.Name));
            continue;
        }
        PrintSummary(summary);
        summaries.append(summary);
    }
    PrintDiscoveryGrowth(summaries);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() > 1 && (args[1] == ChildCommandFlag || args[1] == ChildDiscoveryFlag))
        return RunChildMeasurement(args[1] == ChildDiscoveryFlag, args.mid(2));
    int runs = 3;
    args.removeFirst();
    if (args.size() >= 2 && args[0] == QLatin1String("--runs")) {
        runs = qMax(1, args[1].toInt());
        args = args.mid(2);
    }
    if (qEnvironmentVariableIsEmpty("LANTERNO_SIM"))
        qputenv("LANTERNO_SIM",
                (QCoreApplication::applicationDirPath() + "/../sim/lanterno-sim").toLocal8Bit());
    return RunParent(runs, args);
}
