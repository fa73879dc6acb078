#pragma once

#include <QString>
#include <functional>

// What an in-process run of a program printed on `fd` (stdout or stderr) while `run` ran.
QString CapturedOutput(int fd, const std::function<void()>& run);
QString CapturedStdout(const std::function<void()>& run);
