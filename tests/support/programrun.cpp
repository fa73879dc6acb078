/*
 * Runs a program under test with its own environment and input, and returns its exit status and
 * output.
 */
#include "programrun.h"

#include <QProcess>

QProcessEnvironment IsolatedEnvironment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

TProgramRun RunProgram(const QString& program, const QStringList& args,
                       const QProcessEnvironment& env, const QByteArray& input, int timeoutMs) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    process.write(input);
    process.closeWriteChannel();
    // Also false when the program could not be started, so that case too ends with Status -1 and
    // empty texts.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}
