#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QStringList>
#include <functional>

// Frames sent and received, with millisecond timestamps; off unless enabled
// (QT_LOGGING_RULES="lanterno.link.debug=true", or the front ends' log options).
Q_DECLARE_LOGGING_CATEGORY(lcLink)

void LogFrame(const char* direction, const QString& port, const QByteArray& bytes);

// What a port receives, cut into the log's lines, with no I/O. A reply frame (":" up to its
// CR, MinFrameBytes to MaxFrameBytes long) gets a line of its own once its CR has come. Bytes
// outside frames (noise, a frame cut short or too long) are summarised: the first of a run at
// once, then one line for each SummaryBytes more, and the rest when a frame begins or the
// port closes. So however much a line receives, its log grows by at most one short line for
// every SummaryBytes of garbage.
class TReceivedLogLines {
public:
    static constexpr qsizetype MinFrameBytes = 10; // ":", address, command, checksum, CR
    static constexpr qsizetype MaxFrameBytes = 128;
    static constexpr qsizetype SummaryBytes = 1024 * 1024;
    static constexpr qsizetype SampleBytes = 16; // shown of each run outside frames

    QStringList Feed(const QByteArray& bytes);
    // Everything held back: a frame without its CR counts as bytes outside frames.
    QStringList Flush();

private:
    void AddOutside(const QByteArray& bytes, QStringList& lines);
    void ReportOutside(QStringList& lines);

    QByteArray Frame;         // a frame begun, without its CR yet
    qint64 Unreported = 0;    // bytes outside frames not yet in a line
    QByteArray Sample;        // the first of them
    bool RunReported = false; // the current run outside frames has had a line
};

// The frame log of received bytes for one port (see TReceivedLogLines).
class TReceivedLog {
public:
    void Add(const QString& port, const QByteArray& bytes);
    void Flush(const QString& port);

private:
    TReceivedLogLines Lines;
};

// What happens on the ports, as the port layer sees it: for tests and benchmarks that check
// opens, closes and the timing of frames.
enum class TLinkEvent { Opened, Closed, HungUp, Sent, Received };
using TLinkObserver =
    std::function<void(TLinkEvent event, const QString& port, const QByteArray& bytes)>;
// Installs the one observer of every port for as long as it lives, then puts back the one
// that was installed before it, so that guards nest.
class TScopedLinkObserver {
public:
    explicit TScopedLinkObserver(TLinkObserver observer);
    ~TScopedLinkObserver();
    TScopedLinkObserver(const TScopedLinkObserver&) = delete;
    TScopedLinkObserver& operator=(const TScopedLinkObserver&) = delete;

private:
    TLinkObserver Outer;
};
void NotifyLinkObserver(TLinkEvent event, const QString& port, const QByteArray& bytes = {});
