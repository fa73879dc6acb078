// Typing the advanced-setup password with the password stored as a salted hash: how long each
// keystroke holds the window's thread (the goal is one frame, 16 ms), and how long after the
// last key Advanced Setup becomes usable. Three runs of a twelve-character password, each key
// 60 ms after the one before (a brisk typist); prints the median and range of each figure.
#include "advancedpassword.h"
#include "mainform.h"
#include "messagesink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace {
class TSilentSink : public TMessageSink {
    void ShowMessage(const QString&) override {}
    void ShowInformation(const QString&, const QString&) override {}
};

const QString Password = QStringLiteral("orbilite2026");
constexpr int KeyGapMs = 60;
constexpr double FrameMs = 16.0;

struct TRun {
    double LongestKeyMs = 0;
    double MedianKeyMs = 0;
    double UsableAfterMs = -1; // from the last key to Advanced Setup enabled
};

double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

TRun TypeOnce(const TAdvancedPassword& password) {
    TSilentSink sink;
    TMainForm form(password, sink);
    form.show();
    auto* edit = form.findChild<QLineEdit*>(QStringLiteral("AdvPassEdit"));
    auto* button = form.findChild<QAbstractButton*>(QStringLiteral("AdvancedBitBtn"));
    edit->setFocus();
    QList<double> keys;
    QElapsedTimer clock;
    for (QChar c : Password) {
        clock.start();
        QTest::keyClick(edit, c.toLatin1());
        keys << clock.nsecsElapsed() / 1e6;
        QTest::qWait(KeyGapMs);
    }
    TRun run;
    run.LongestKeyMs = *std::max_element(keys.begin(), keys.end());
    run.MedianKeyMs = Median(keys);
    clock.start();
    if (QTest::qWaitFor([button] { return button->isEnabled(); }, 10000))
        run.UsableAfterMs = clock.nsecsElapsed() / 1e6;
    return run;
}

void Report(const char* what, const QList<double>& values, const char* limit) {
    std::printf("%-38s median %7.1f ms  (%.1f .. %.1f)  %s\n", what, Median(values),
                *std::min_element(values.begin(), values.end()),
                *std::max_element(values.begin(), values.end()), limit);
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("lanterno.ini")), QSettings::IniFormat);
    if (!TAdvancedPassword::Store(settings, Password)) {
        std::fprintf(stderr, "could not store the password\n");
        return 1;
    }
    const TAdvancedPassword password = TAdvancedPassword::FromSettings(settings);
    QList<double> longest, median, usable;
    for (int i = 0; i < 3; ++i) {
        const TRun run = TypeOnce(password);
        longest << run.LongestKeyMs;
        median << run.MedianKeyMs;
        usable << run.UsableAfterMs;
    }
    std::printf("password stored as a salted hash (%d iterations), %lld characters, a key every "
                "%d ms; three runs\n",
                TAdvancedPassword::DefaultIterations, static_cast<long long>(Password.size()),
                KeyGapMs);
    Report("longest keystroke on the window thread", longest, "(limit 16 ms: one frame)");
    Report("median keystroke on the window thread", median, "");
    Report("Advanced Setup usable after last key", usable, "(no limit: one derivation)");
    return Median(longest) <= FrameMs ? 0 : 1;
}
