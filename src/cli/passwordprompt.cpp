/*
 * Reads answers from standard input and keeps prompts on stderr, so they never mix with the output
 * on stdout. An empty line is an answer; end of input gives nothing.
 */
#include "passwordprompt.h"

#include "terminal.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {
std::optional<QString> ReadLine() {
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    // Input with CRLF line ends leaves a carriage return that getline keeps: "abc\r" becomes
    // "abc".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}
} // namespace

std::optional<QString> ReadSecretLine(const QString& prompt) {
    if (!StdinIsTerminal())
        return ReadLine();
    const QByteArray text = prompt.toLocal8Bit();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
    // Lives until the line has been read, so the echo returns on every way out.
    TEchoOff quiet;
    return ReadLine();
}

std::optional<bool> AskYesOnTerminal(const QString& prompt) {
    if (!StdinIsTerminal())
        return std::nullopt;
    const QByteArray text = prompt.toLocal8Bit();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
    const std::optional<QString> answer = ReadLine();
    if (!answer)
        return std::nullopt;
    const QString word = answer->trimmed().toLower();
    return word == QLatin1String("y") || word == QLatin1String("yes");
}
