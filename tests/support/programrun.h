#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// One finished run of a program under test. Status -1: it did not end in time and was killed.
struct TProgramRun {
    int Status = -1;
    QString Out;
    QString Err;
};

// The machine's environment with HOME and the settings folder in `home`, and the offscreen
// platform, so that a program under test neither reads nor writes the user's settings.
QProcessEnvironment IsolatedEnvironment(const QString& home);

// Runs `program` to its end: writes `input`, closes its standard input, collects both outputs.
TProgramRun RunProgram(const QString& program, const QStringList& args,
                       const QProcessEnvironment& env, const QByteArray& input = {},
                       int timeoutMs = 60000);
