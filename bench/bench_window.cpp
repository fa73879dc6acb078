// Window start-up: time from the program's start to the first paint of the window, and the
// resident memory then, for lanterno's window and for an empty Qt Widgets window of the same
// size (and, to show what drawing any text costs, the same with one label). Each figure is the
// median of several fresh processes (this program runs itself). Uses the display in DISPLAY, or the
// offscreen platform when there is none.
#include "mainform.h"
#include "messagesink.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {
// Each child process has its own copy, started as the first statement of main, so its times
// include building QApplication but not loading the program.
QElapsedTimer sinceStart;

// Takes the number from a line such as "VmRSS:   51200 kB": dropping six characters and trimming
// leaves "51200 kB", whose first part is 51200. Gives -1 when the file cannot be opened or has no
// such line.
qint64 ResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Reports once, at the first paint the window receives, then quits.
class TFirstPaint : public QObject {
public:
    // The filter sees the paint before the window does, so the report is queued with a zero timer
    // and the event is passed on through the base class. Done keeps a second paint, arriving
    // before the loop quits, from printing again: two reports would split into three parts in
    // Median, which accepts exactly two.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !Done) {
            Done = true;
            // Report after this paint has been carried out.
            QTimer::singleShot(0, [] {
                std::printf("%lld %lld\n", static_cast<long long>(sinceStart.elapsed()),
                            static_cast<long long>(ResidentKiB()));
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }
    bool Done = false;
};

enum class TKind { Empty, Text, Lanterno };

int Child(int argc, char** argv, TKind kind) {
    QApplication app(argc, argv);
    // Declared after the application and before the window, so the window is destroyed first,
    // while its filter and QApplication still exist.
    TFirstPaint firstPaint;
    std::unique_ptr<QWidget> window;
    class TSilentSink : public TMessageSink {
        void ShowMessage(const QString&) override {}
        void ShowInformation(const QString&, const QString&) override {}
    };
    // Static, so it outlives the window that is handed a reference to it.
    static TSilentSink sink;
    const qint64 appReady = sinceStart.elapsed();
    if (kind == TKind::Lanterno) {
        window =
            std::make_unique<TMainForm>(TAdvancedPassword::FromCode(QStringLiteral("0001")), sink);
    } else {
        window = std::make_unique<QWidget>();
        window->setFixedSize(476, 349);
        // The window owns the label and deletes it. Made before show(), the label appears together
        // with its parent.
        if (kind == TKind::Text)
            new QLabel(QStringLiteral("Lanterno"), window.get());
    }
    // Goes to stderr because the parent parses stdout, and QProcess keeps the two channels apart
    // by default.
    std::fprintf(stderr, "application %lld ms, window built %lld ms\n",
                 static_cast<long long>(appReady), static_cast<long long>(sinceStart.elapsed()));
    // Installed before show(), so the first paint cannot slip by.
    window->installEventFilter(&firstPaint);
    window->show();
    return app.exec();
}

struct TFigures {
    qint64 Ms = 0;
    qint64 KiB = 0;
};

// Runs the children one after another, so they do not slow each other down. Time and memory are
// sorted separately, so the two medians may come from different runs. With 9 reports the index is
// 4, the fifth smallest; with 8 it is also 4, the upper of the middle pair. Zeros mean that no run
// reported.
TFigures Median(const char* self, const char* kind, int runs) {
    QList<qint64> ms, kib;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.start(QString::fromLocal8Bit(self), {QString::fromLatin1(kind)});
        // A child still running after 60 s has usually printed nothing, so it is skipped below,
        // and the QProcess destructor kills it.
        child.waitForFinished(60000);
        const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
        if (parts.size() != 2)
            continue;
        ms << parts[0].toLongLong();
        kib << parts[1].toLongLong();
    }
    if (ms.isEmpty())
        return {};
    std::sort(ms.begin(), ms.end());
    std::sort(kib.begin(), kib.end());
    return {ms[ms.size() / 2], kib[kib.size() / 2]};
}
} // namespace

int main(int argc, char** argv) {
    sinceStart.start();
    // Set before any QApplication exists, as Qt picks its platform there; the children inherit it
    // through the environment.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && qstrcmp(argv[1], "window") == 0)
        return Child(argc, argv, TKind::Lanterno);
    if (argc == 2 && qstrcmp(argv[1], "empty") == 0)
        return Child(argc, argv, TKind::Empty);
    if (argc == 2 && qstrcmp(argv[1], "text") == 0)
        return Child(argc, argv, TKind::Text);

    const int runs = 9;
    // The parent needs no QApplication, since waitForFinished works without an event loop.
    const TFigures empty = Median(argv[0], "empty", runs);
    const TFigures text = Median(argv[0], "text", runs);
    const TFigures window = Median(argv[0], "window", runs);
    // The empty window's figures are the divisors of the ratios below, so 0 (no report) and -1
    // (memory not read) must stop here.
    if (empty.Ms <= 0 || empty.KiB <= 0 || window.KiB <= 0) {
        std::fprintf(stderr, "a run did not report\n");
        return 1;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    std::printf("platform %s, median of %d runs\n",
                platform.isEmpty() ? "of the display" : platform.constData(), runs);
    std::printf("empty Qt Widgets window: first paint %lld ms, resident %lld KiB\n",
                static_cast<long long>(empty.Ms), static_cast<long long>(empty.KiB));
    std::printf("same with one label:     first paint %lld ms, resident %lld KiB\n",
                static_cast<long long>(text.Ms), static_cast<long long>(text.KiB));
    std::printf("lanterno window:         first paint %lld ms, resident %lld KiB\n",
                static_cast<long long>(window.Ms), static_cast<long long>(window.KiB));
    // For example, 300 ms against 200 ms prints 1.50. The goals are only printed; missing one
    // leaves the exit status at 0.
    std::printf("ratio: time %.2f (goal <= 1.5), memory %.2f (goal <= 1.3)\n",
                double(window.Ms) / double(empty.Ms), double(window.KiB) / double(empty.KiB));
    return 0;
}
