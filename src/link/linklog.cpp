/*
 * Turns link traffic into debug log lines and passes port events to one installed observer.
 * Received bytes go through a splitter that carries an unfinished frame and the count of bytes
 * outside frames from one call to the next, until Flush empties both. Chunks must therefore be fed
 * in order of arrival, with one splitter for each port.
 */
#include "linklog.h"

#include <QDateTime>
#include <utility>

Q_LOGGING_CATEGORY(lcLink, "lanterno.link", QtWarningMsg)

namespace {
TLinkObserver linkObserver;

QString Printable(const QByteArray& bytes) {
    QString text;
    for (char c : bytes) {
        const uchar u = uchar(c);
        // The backslash is itself written as \x5c, so an escape in the log can't be mistaken for
        // received text.
        if (u >= 0x20 && u < 0x7F && u != '\\')
            text += QChar(u);
        else if (u == '\r')
            text += QStringLiteral("\\r");
        else
            text += QStringLiteral("\\x%1").arg(u, 2, 16, QChar('0'));
    }
    return text;
}

void WriteLine(const char* direction, const QString& port, const QString& text) {
    qCDebug(lcLink).noquote() << QDateTime::currentDateTime().toString(u"HH:mm:ss.zzz") << port
                              << direction << text;
}
} // namespace

void LogFrame(const char* direction, const QString& port, const QByteArray& bytes) {
    if (lcLink().isDebugEnabled())
        WriteLine(direction, port, Printable(bytes));
}

QStringList TReceivedLogLines::Feed(const QByteArray& bytes) {
    QStringList lines;
    qsizetype outsideFrom = 0; // the run outside frames in `bytes` begins here
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (Frame.isEmpty() && c != ':')
            continue;
        if (Frame.isEmpty()) { // a frame begins
            // The noise before this ":" gets its line before the frame does, which keeps the log
            // in order of arrival. Clearing RunReported then lets the next noise be reported at
            // once.
            AddOutside(bytes.mid(outsideFrom, i - outsideFrom), lines);
            ReportOutside(lines);
            RunReported = false;
        }
        Frame += c;
        outsideFrom = i + 1;
        if (c == '\r' && Frame.size() >= MinFrameBytes) {
            lines.append(Printable(Frame));
            Frame.clear();
        } else if (c == '\r' || Frame.size() == MaxFrameBytes) {
            // Too short at its CR, or 128 bytes long without one: the held bytes are counted as
            // noise, and exchange empties Frame so that the search for ":" starts again.
            AddOutside(std::exchange(Frame, {}), lines);
        }
    }
    // While a frame is open, the end of this chunk is already held in Frame and must not be
    // counted as noise too.
    if (Frame.isEmpty())
        AddOutside(bytes.mid(outsideFrom), lines);
    if (Unreported > 0 && !RunReported)
        ReportOutside(lines);
    return lines;
}

QStringList TReceivedLogLines::Flush() {
    QStringList lines;
    AddOutside(std::exchange(Frame, {}), lines);
    ReportOutside(lines);
    RunReported = false;
    return lines;
}

void TReceivedLogLines::AddOutside(const QByteArray& bytes, QStringList& lines) {
    for (qsizetype from = 0; from < bytes.size();) {
        // Takes no more than fills the current summary. With 1048570 bytes counted and 10
        // arriving, 6 complete a line and the other 4 start the next count.
        const qsizetype take = qMin(bytes.size() - from, SummaryBytes - Unreported);
        if (Sample.size() < SampleBytes)
            Sample += bytes.mid(from, qMin(take, SampleBytes - Sample.size()));
        Unreported += take;
        from += take;
        if (Unreported == SummaryBytes)
            ReportOutside(lines);
    }
}

void TReceivedLogLines::ReportOutside(QStringList& lines) {
    if (Unreported == 0)
        return;
    const QString more = Unreported > Sample.size() ? QStringLiteral("...") : QString();
    lines.append(QStringLiteral("(%1 bytes outside frames: %2%3)")
                     .arg(Unreported)
                     .arg(Printable(Sample), more));
    Unreported = 0;
    Sample.clear();
    RunReported = true;
}

void TReceivedLog::Add(const QString& port, const QByteArray& bytes) {
    if (!lcLink().isDebugEnabled())
        return;
    for (const QString& line : Lines.Feed(bytes))
        WriteLine("<-", port, line);
}

void TReceivedLog::Flush(const QString& port) {
    if (!lcLink().isDebugEnabled())
        return;
    for (const QString& line : Lines.Flush())
        WriteLine("<-", port, line);
}

// The replaced observer is kept in Outer and put back at destruction, so nested guards must end in
// reverse order of creation.
TScopedLinkObserver::TScopedLinkObserver(TLinkObserver observer)
    : Outer(std::exchange(linkObserver, std::move(observer))) {}

TScopedLinkObserver::~TScopedLinkObserver() {
    linkObserver = std::move(Outer);
}

void NotifyLinkObserver(TLinkEvent event, const QString& port, const QByteArray& bytes) {
    if (linkObserver)
        linkObserver(event, port, bytes);
}
