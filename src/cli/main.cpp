#include "cli.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lanterno-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LANTERNO_VERSION));
    return RunCli(app.arguments());
}
