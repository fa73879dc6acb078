#include "cli.h"
#include "drawingplatform.h"
#include "interrupts.h"
#include "programinfo.h"

#include <QCoreApplication>
#include <memory>

namespace {
// A QCoreApplication, as every command but one needs; a QGuiApplication only for a command
// that draws, so the others start without loading a platform plug-in.
std::unique_ptr<QCoreApplication> NewApplication(int& argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (CliCommandDraws(arguments))
        return NewDrawingApplication(argc, argv);
    return std::make_unique<QCoreApplication>(argc, argv);
}
} // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = NewApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lanterno-cli"));
    QCoreApplication::setApplicationVersion(ProgramVersion());
    ClosePortsOnInterrupt();
    const int status = RunCli(QCoreApplication::arguments());
    EndIfInterrupted();
    return status;
}
