#include "linklog.h"

#include <QTest>

// The frame log's lines for what a port receives: frames whole, everything else summarised,
// so that a flood of garbage cannot grow the log much. And the guard of the link observer.
class TestLinkLog : public QObject {
    Q_OBJECT
private slots:
    void receivedLines_data();
    void receivedLines();
    void floodGivesFewShortLines();
    void observerGuardsNest();
};

void TestLinkLog::receivedLines_data() {
    QTest::addColumn<QList<QByteArray>>("chunks"); // received one after another, then closed
    QTest::addColumn<QStringList>("lines");

    const QByteArray frame(":V1234Q0A\r");
    QTest::newRow("frame") << QList<QByteArray>{frame} << QStringList{":V1234Q0A\\r"};
    QTest::newRow("frame in pieces")
        << QList<QByteArray>{":V12", "34Q", "0A\r"} << QStringList{":V1234Q0A\\r"};
    QTest::newRow("noise before and after")
        << QList<QByteArray>{"\x07z" + frame.left(3), frame.mid(3) + "\x1b[2J"}
        << QStringList{"(2 bytes outside frames: \\x07z)", ":V1234Q0A\\r",
                       "(4 bytes outside frames: \\x1b[2J)"};
    QTest::newRow("too short for a frame")
        << QList<QByteArray>{":x\r" + frame}
        << QStringList{"(3 bytes outside frames: :x\\r)", ":V1234Q0A\\r"};
    QTest::newRow("cut short at the close")
        << QList<QByteArray>{":V1234"} << QStringList{"(6 bytes outside frames: :V1234)"};
    QTest::newRow("too long for a frame")
        << QList<QByteArray>{":" + QByteArray(200, 'a') + "\r"}
        << QStringList{"(202 bytes outside frames: :aaaaaaaaaaaaaaa...)"};
}

void TestLinkLog::receivedLines() {
    QFETCH(QList<QByteArray>, chunks);
    TReceivedLogLines log;
    QStringList lines;
    for (const QByteArray& chunk : chunks)
        lines += log.Feed(chunk);
    lines += log.Flush();
    QTEST(lines, "lines");
}

// Megabytes of garbage, with a frame in the middle: the first piece of each run is reported
// at once, the rest in one line per SummaryBytes and when the frame begins or the port closes.
void TestLinkLog::floodGivesFewShortLines() {
    TReceivedLogLines log;
    QStringList lines;
    const QByteArray piece(1000, '\0');
    const int pieces = int(2.5 * TReceivedLogLines::SummaryBytes / piece.size());
    const auto flood = [&] {
        for (int i = 0; i < pieces; ++i)
            lines += log.Feed(piece);
    };
    flood();
    lines += log.Feed(":V1234Q0A\r");
    flood();
    lines += log.Flush();
    // Each run: its first piece, two full summaries, the rest.
    QCOMPARE(lines.size(), 2 * 4 + 1);
    QCOMPARE(lines.first(),
             QString("(1000 bytes outside frames: %1...)").arg(QString("\\x00").repeated(16)));
    QCOMPARE(lines[4], QString(":V1234Q0A\\r"));
    qsizetype logged = 0;
    for (const QString& line : lines)
        logged += line.size();
    QVERIFY2(logged < 2048, qPrintable(QString::number(logged)));
}

// The end of an inner guard puts the outer observer back; the end of the last leaves none.
void TestLinkLog::observerGuardsNest() {
    QStringList seen;
    const auto noting = [&seen](const QString& who) {
        return [&seen, who](TLinkEvent, const QString& port, const QByteArray&) {
            seen << who + ":" + port;
        };
    };
    {
        const TScopedLinkObserver outer(noting("outer"));
        {
            const TScopedLinkObserver inner(noting("inner"));
            NotifyLinkObserver(TLinkEvent::Opened, "A");
        }
        NotifyLinkObserver(TLinkEvent::Opened, "B");
    }
    NotifyLinkObserver(TLinkEvent::Opened, "C");
    QCOMPARE(seen, (QStringList{"inner:A", "outer:B"}));
}

QTEST_GUILESS_MAIN(TestLinkLog)
#include "test_linklog.moc"
