#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// Runs lanterno-sim (the program named by the environment variable LANTERNO_SIM) on a
// symbolic link in a temporary directory, for end-to-end tests over a real pseudo-terminal.
// The simulator keeps its state in StateFile(), so a test can prepare the box before Start
// and read what was written after Stop. The destructor stops the simulator.
// For programs built in this tree (the benches): points LANTERNO_SIM at the simulator built
// beside the running program, unless it is set already.
void UseSimulatorBuiltBeside();

class TSimProcess {
public:
    TSimProcess();
    ~TSimProcess();
    TSimProcess(const TSimProcess&) = delete;
    TSimProcess& operator=(const TSimProcess&) = delete;

    // Starts the simulator with extra options (e.g. {"--split", "3", "--gap", "20"}) and
    // waits until it has printed its device. False, with ErrorText(), when it did not start.
    bool Start(const QStringList& extraArgs = {}, int timeoutMs = 10000);
    // SIGTERM, then waits for a clean exit (the state file is written). False if it failed.
    bool Stop(int timeoutMs = 5000);
    // SIGKILL: the line goes away as a pulled lead does.
    void Kill();
    // After a hang-up the simulator opens a fresh device and re-points the link: waits for it.
    bool WaitForNewDevice(int timeoutMs = 5000);

    QString LinkPath() const;   // the symbolic link; open this as the port
    QString DevicePath() const; // the current pseudo-terminal, e.g. /dev/pts/3
    QString StateFile() const;
    bool IsRunning() const { return Process.state() != QProcess::NotRunning; }
    int ExitCode() const { return Process.exitCode(); }
    QString ErrorText(); // why Start or Stop failed, with the simulator's stderr so far

private:
    bool WaitForLines(qsizetype count, int timeoutMs);
    void ReadLines();

    QTemporaryDir Dir;
    QProcess Process;
    QStringList Devices;
    QByteArray Partial;
    QByteArray Stderr;
    QString Problem;
};
