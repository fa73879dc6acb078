// lanterno-sim: a simulated Orbilite with its instrument on a pseudo-terminal.
#include "programinfo.h"
#include "ptyhost.h"
#include "signalwatch.h"
#include "simlink.h"
#include "simoptions.h"
#include "simstatejson.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <csignal>
#include <cstdio>

namespace {
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// Hands the status back instead of ending the program, so main can report and return in one
// statement.
int Fail(const QString& message, int status = ExitFailure) {
    std::fprintf(stderr, "lanterno-sim: %s\n", qPrintable(message));
    return status;
}

void PrintDevice(const QString& path) {
    std::printf("%s\n", qPrintable(path));
    // Output to a pipe is block-buffered; without the flush a program waiting for the device name
    // would not see it while the simulator runs.
    std::fflush(stdout);
}

// A missing state file is a fresh box; it is written at exit.
bool LoadState(const QString& file, TSimState& state, QString& error) {
    // Stops at the first true part, so with no file name or no such file the state keeps its
    // defaults and that counts as success.
    return file.isEmpty() || !QFileInfo::exists(file) || LoadSimState(file, state, error);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lanterno-sim"));
    QCoreApplication::setApplicationVersion(ProgramVersion());

    TSimOptions options;
    QString error;
    if (!ParseSimOptions(app.arguments(), options, error))
        return Fail(error, ExitUsage);
    // Declared before host, which works on it, so it outlives host and is still there to be saved
    // at the end.
    TSimState state;
    if (!LoadState(options.StateFile, state, error))
        return Fail(error);

    // A reader of the device lines that went away must not end the simulator.
    std::signal(SIGPIPE, SIG_IGN);
    // A caught signal ends app.exec() and not the process, so the link is still removed and the
    // state still saved.
    TSignalWatch watch({SIGINT, SIGTERM, SIGHUP});
    QObject::connect(&watch, &TSignalWatch::Caught, &app, [] { QCoreApplication::quit(); });

    TPtyHost host(state, options.Faults);
    host.SetVerbose(options.Verbose);
    if (!host.Start(error))
        return Fail(error);
    // The link is in place before the device line is printed, so whoever has read that line can
    // open the link.
    if (!options.Link.isEmpty() && !PointLink(options.Link, host.DevicePath(), error))
        return Fail(error);
    PrintDevice(host.DevicePath());

    // A hang-up brings a new device under another path, so the link has to be moved to it before
    // the path is announced.
    QObject::connect(&host, &TPtyHost::DeviceChanged, &app, [&](const QString& path) {
        if (!options.Link.isEmpty() && !PointLink(options.Link, path, error)) {
            Fail(error);
            QCoreApplication::exit(ExitFailure);
            return;
        }
        PrintDevice(path);
    });
    QObject::connect(&host, &TPtyHost::Failed, &app, [](const QString& message) {
        Fail(message);
        QCoreApplication::exit(ExitFailure);
    });

    int status = app.exec();
    // Asks for the path again, because it may have changed since the start.
    if (!options.Link.isEmpty())
        RemoveLink(options.Link, host.DevicePath());
    // Runs after a failure in the event loop too; a failed save turns a status of 0 into 1.
    if (!options.StateFile.isEmpty() && !SaveSimState(options.StateFile, state, error))
        status = Fail(error);
    return status;
}
