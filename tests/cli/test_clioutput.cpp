#include "capturedoutput.h"
#include "clicontext.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <cstdio>
#include <functional>

namespace {
// The system's texts end their lines as its message boxes want them.
const QString SystemText = QStringLiteral("Polling details saved.\r\n(But no response.)");

// What the run printed on the stream, checked for line ends a terminal of this system takes:
// LF, which the C runtime's text mode on Windows writes as CR LF (never CR CR LF).
QString Printed(int fd, const std::function<void()>& run) {
    const QString printed = CapturedOutput(fd, run);
#ifdef Q_OS_WIN
    if (printed.contains(QStringLiteral("\r\r")))
        return QStringLiteral("a doubled CR in: ") + printed;
    return QString(printed).remove(u'\r');
#else
    return printed;
#endif
}
} // namespace

// lanterno-cli's output in process: what its lines look like on the terminal.
class TestCliOutput : public QObject {
    Q_OBJECT
private slots:
    void linesEndInLf_data();
    void linesEndInLf();
    void jsonMessageEndsLinesInLf();
};

void TestCliOutput::linesEndInLf_data() {
    QTest::addColumn<int>("fd");
    QTest::addColumn<std::function<void(const TCliOutput&)>>("print");
    using TPrint = std::function<void(const TCliOutput&)>;
    QTest::newRow("a result") << 1 << TPrint([](const TCliOutput& out) { out.Line(SystemText); });
    QTest::newRow("an error") << 2 << TPrint([](const TCliOutput& out) { out.Error(SystemText); });
    QTest::newRow("a note") << 2 << TPrint([](const TCliOutput& out) { out.Note(SystemText); });
}

void TestCliOutput::linesEndInLf() {
    QFETCH(int, fd);
    QFETCH(std::function<void(const TCliOutput&)>, print);
    const TCliOutput out(false);
    QCOMPARE(Printed(fd, [&] { print(out); }),
             QStringLiteral("Polling details saved.\n(But no response.)\n"));
}

// In the JSON message too; a lone CR is no line end and stays as it is.
void TestCliOutput::jsonMessageEndsLinesInLf() {
    const TCliOutput out(true);
    const QString printed = Printed(1, [&] {
        out.Error(SystemText + QStringLiteral("\rX"));
        out.End(1);
    });
    const QJsonObject json = QJsonDocument::fromJson(printed.toUtf8()).object();
    QCOMPARE(json.value("message").toString(),
             QStringLiteral("Polling details saved.\n(But no response.)\rX"));
}

QTEST_GUILESS_MAIN(TestCliOutput)
#include "test_clioutput.moc"
