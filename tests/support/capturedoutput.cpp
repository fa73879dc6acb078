/*
 * Points a file descriptor at a temporary file while a callback runs, then restores it and returns
 * the text.
 */
#include "capturedoutput.h"

#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

QString CapturedOutput(int fd, const std::function<void()>& run) {
    QTemporaryFile file;
    if (!file.open())
        return {};
    // Text buffered earlier must reach the old target, not the capture.
    std::fflush(nullptr);
    const int saved = dup(fd);
    dup2(file.handle(), fd);
    run();
    std::fflush(nullptr);
    dup2(saved, fd);
    close(saved);
    file.seek(0);
    return QString::fromLocal8Bit(file.readAll());
}

QString CapturedStdout(const std::function<void()>& run) {
    return CapturedOutput(STDOUT_FILENO, run);
}
