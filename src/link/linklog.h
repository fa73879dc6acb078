#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <functional>

// Frames sent and received, with millisecond timestamps; off unless enabled
// (QT_LOGGING_RULES="lanterno.link.debug=true", or the front ends' log options).
Q_DECLARE_LOGGING_CATEGORY(lcLink)

void LogFrame(const char* direction, const QString& port, const QByteArray& bytes);

// What happens on the ports, as the port layer sees it: for tests and benchmarks that check
// opens, closes and the timing of frames.
enum class TLinkEvent { Opened, Closed, HungUp, Sent, Received };
using TLinkObserver =
    std::function<void(TLinkEvent event, const QString& port, const QByteArray& bytes)>;
// Installs the one observer of every port (an empty function removes it).
void SetLinkObserver(TLinkObserver observer);
void NotifyLinkObserver(TLinkEvent event, const QString& port, const QByteArray& bytes = {});
