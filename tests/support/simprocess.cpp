/*
 * Drives the simulator as a child process and learns its devices from the lines it prints on
 * stdout. ReadLines turns arriving output into entries of Devices, and Start and WaitForNewDevice
 * both wait in WaitForLines until that list is long enough. Stop asks for a clean exit, while Kill
 * ends the process at once.
 */
#include "simprocess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

void UseSimulatorBuiltBeside() {
    if (qEnvironmentVariableIsEmpty("LANTERNO_SIM"))
        qputenv("LANTERNO_SIM",
                (QCoreApplication::applicationDirPath() + "/../sim/lanterno-sim").toLocal8Bit());
}

TSimProcess::TSimProcess() {
    QObject::connect(&Process, &QProcess::readyReadStandardOutput, [this] { ReadLines(); });
}

TSimProcess::~TSimProcess() {
    // Stop comes first so that the simulator can write its state; Kill is the fallback.
    if (IsRunning() && !Stop())
        Kill();
}

bool TSimProcess::Start(const QStringList& extraArgs, int timeoutMs) {
    const QString program = qEnvironmentVariable("LANTERNO_SIM");
    if (program.isEmpty() || !Dir.isValid()) {
        Problem = QStringLiteral("LANTERNO_SIM is not set or no temporary directory");
        return false;
    }
    // Lines from an earlier run would satisfy WaitForLines(1) before the new process has printed
    // anything.
    Devices.clear();
    Partial.clear();
    Process.setProgram(program);
    Process.setArguments(QStringList{"--link", LinkPath(), "--state", StateFile()} + extraArgs);
    Process.start();
    if (!WaitForLines(1, timeoutMs)) {
        Problem = QStringLiteral("lanterno-sim did not print its device: ") + ErrorText();
        Kill();
        return false;
    }
    return true;
}

bool TSimProcess::Stop(int timeoutMs) {
    if (!IsRunning())
        return Process.exitStatus() == QProcess::NormalExit && Process.exitCode() == 0;
    Process.terminate(); // SIGTERM
    if (!Process.waitForFinished(timeoutMs)) {
        Problem = QStringLiteral("lanterno-sim did not stop on SIGTERM");
        return false;
    }
    return Process.exitStatus() == QProcess::NormalExit && Process.exitCode() == 0;
}

void TSimProcess::Kill() {
    if (!IsRunning())
        return;
    Process.kill();
    Process.waitForFinished(5000);
}

bool TSimProcess::WaitForNewDevice(int timeoutMs) {
    // Counts from the lines read so far: with one device known, it waits for a second.
    return WaitForLines(Devices.size() + 1, timeoutMs);
}

QString TSimProcess::LinkPath() const {
    return Dir.filePath(QStringLiteral("orbilite"));
}

QString TSimProcess::DevicePath() const {
    // With no device yet the index is -1, for which value() returns an empty string.
    return Devices.value(Devices.size() - 1);
}

QString TSimProcess::StateFile() const {
    return Dir.filePath(QStringLiteral("state.json"));
}

QString TSimProcess::ErrorText() {
    if (Process.isOpen())
        Stderr += Process.readAllStandardError();
    return Problem + QString::fromLocal8Bit(Stderr);
}

bool TSimProcess::WaitForLines(qsizetype count, int timeoutMs) {
    if (Devices.size() >= count)
        return true;
    if (!IsRunning())
        return false;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The constructor connected ReadLines to this signal first, and Qt calls slots in connection
    // order, so Devices is up to date here.
    QObject::connect(&Process, &QProcess::readyReadStandardOutput, &loop, [&] {
        if (Devices.size() >= count)
            loop.quit();
    });
    // An exit or a failed start ends the wait early instead of using up the timeout.
    QObject::connect(&Process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&Process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    loop.exec();
    return Devices.size() >= count;
}

void TSimProcess::ReadLines() {
    Partial += Process.readAllStandardOutput();
    qsizetype end;
    // Output can arrive in pieces: "/dev/pts/3\n/dev" adds /dev/pts/3 and keeps /dev in Partial
    // until its line end comes.
    while ((end = Partial.indexOf('\n')) >= 0) {
        Devices.append(QString::fromLocal8Bit(Partial.left(end)));
        Partial.remove(0, end + 1);
    }
}
