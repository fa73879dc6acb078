#include "cli.h"
#include "interrupts.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lanterno-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LANTERNO_VERSION));
    ClosePortsOnInterrupt();
    const int status = RunCli(app.arguments());
    EndIfInterrupted();
    return status;
}
