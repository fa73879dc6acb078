/*
 * Calls RunCli with ready-made argument lists and checks what comes out: exit status, printed
 * text, link events and the state left in the simulated box. A test first installs a memory port
 * provider with a box on COM3, since RunCli is told to use that port, and sets up the box before
 * the command starts. Link observers record the traffic with its ticks in one test and change the
 * box's behaviour mid-command in another. The settings folder and password prepared once by
 * initTestCase are shared by the tests through the process environment.
 */
#include "advancedpassword.h"
#include "capturedoutput.h"
#include "cli.h"
#include "linklog.h"
#include "memorylink.h"
#include "scopedtick.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Both stored in the settings and put in the environment by initTestCase, so the two copies must
// stay equal.
const QString Password = QStringLiteral("open sesame");

// A port event at its tick count.
struct TTicked {
    TLinkEvent Event;
    qint64 Tick;
};
} // namespace

// Each device command of lanterno-cli, run in process against a simulated Orbilite in memory:
// one port opening and one closing per command, with every pause of the link still in place.
class TestCliSessions : public QObject {
    Q_OBJECT
    const TScopedTick ShortTick;

private slots:
    // Qt Test runs the private slots in the order declared, with initTestCase before the tests. A
    // slot ending in _data fills the table for the slot of the same name, which then runs once per
    // row.
    void initTestCase();
    void onePortSessionPerCommand_data();
    void onePortSessionPerCommand();
    void failedSaveTellsWhatWasWritten_data();
    void failedSaveTellsWhatWasWritten();
    void instrumentSaveKeepsThePeriodUnlessGiven_data();
    void instrumentSaveKeepsThePeriodUnlessGiven();
    void instrumentReadShowsThePeriod();

private:
    // A member, so that the folder outlives every test; QTemporaryDir deletes it when the test
    // object goes.
    QTemporaryDir Home;
};

// The environment is set before the QSettings object is built, because on Linux Qt takes the
// settings folder from XDG_CONFIG_HOME. In the other order the stored password would land in the
// user's own configuration. A failed check here keeps the tests from running.
void TestCliSessions::initTestCase() {
    QVERIFY(Home.isValid());
    qputenv("XDG_CONFIG_HOME", Home.path().toLocal8Bit());
    qputenv("LANTERNO_ADVANCED_PASSWORD", Password.toUtf8());
    QSettings settings(QStringLiteral("Lanterno"), QStringLiteral("Lanterno"));
    QVERIFY(TAdvancedPassword::Store(settings, Password, 1000));
}

void TestCliSessions::onePortSessionPerCommand_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("advanced-read") << QStringList{"advanced-read"};
    QTest::newRow("advanced-save") << QStringList{"advanced-save", "--serial", "1234"};
    QTest::newRow("instrument-read") << QStringList{"instrument-read"};
    QTest::newRow("instrument-save") << QStringList{
        "instrument-save", "--type", "KRA", "--instrument-serial", "0042", "--source", "instant"};
    QTest::newRow("trigger-read") << QStringList{"trigger-read"};
    QTest::newRow("trigger-read --serial") << QStringList{"trigger-read", "--serial", "1234"};
    QTest::newRow("trigger-save") << QStringList{"trigger-save", "--channel", "2", "--amber",
                                                 "15",           "--red",     "50"};
}

void TestCliSessions::onePortSessionPerCommand() {
    QFETCH(QStringList, args);
    TMemoryPortProvider provider;
    TScopedPortProvider use(&provider);
    provider.Add("COM3");
    // Declared before the observer, which appends to it by reference, so the list is still there
    // when the observer is destroyed.
    QList<TTicked> events;
    const TScopedLinkObserver observer(
        [&events](TLinkEvent event, const QString&, const QByteArray&) {
            events.append({event, TickCount()});
        });
    const int status = RunCli(QStringList{"lanterno-cli", "--port", "COM3"} + args);
    // Taken directly after RunCli returns, so that the checks below add nothing to the measured
    // pause after closing.
    const qint64 end = TickCount();
    QCOMPARE(status, 0);

    QCOMPARE(provider.OpenCount(), 1);
    QCOMPARE(provider.CloseCount(), 1);
    QCOMPARE(events.first().Event, TLinkEvent::Opened);
    QCOMPARE(events.last().Event, TLinkEvent::Closed);
    // A wait of n ticks ends n + 1 tick counts after the one it started in. Between the
    // opening and the first request: the open pause (4) and the request's own pause (1).
    // Between a reply and the next request: the pause after the one (1) and before the next
    // (1). After the last reply: its pause (1), the closing, then the close pause (2).
    qint64 lastReply = -1;
    // Stays -1 until a reply arrives, which selects the opening as the starting point for the
    // first request.
    int requests = 0;
    for (const TTicked& e : events) {
        if (e.Event == TLinkEvent::Sent) {
            // With the port opened at tick 100, the first request may come at 107 at the earliest;
            // with its reply at 108, the next request may come no sooner than 112.
            const qint64 since = lastReply < 0 ? e.Tick - events.first().Tick : e.Tick - lastReply;
            QVERIFY2(since >= (lastReply < 0 ? 5 + 2 : 2 + 2),
                     qPrintable(QStringLiteral("request %1 came %2 ticks after the %3")
                                    .arg(requests + 1)
                                    .arg(since)
                                    .arg(lastReply < 0 ? "opening" : "last reply")));
            ++requests;
        } else if (e.Event == TLinkEvent::Received) {
            lastReply = e.Tick;
        }
    }
    QVERIFY(requests > 0);
    // With the last reply at tick 120, closing may come no sooner than 122, and a closing at 122
    // lets the command return no sooner than 125.
    QVERIFY(events.last().Tick - lastReply >= 2);
    QVERIFY(end - events.last().Tick >= 3);
}

void TestCliSessions::failedSaveTellsWhatWasWritten_data() {
    QTest::addColumn<QStringList>("args");
    // The box falls silent once this is sent (it still answers this one).
    QTest::addColumn<QByteArray>("silencedAt");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("notWritten");
    // Builds "script slot 1" to "script slot 8". The trigger save falls silent at the second
    // scale/offset pair, so all eight slots are expected after pairs 3 and 4 in the unwritten
    // list.
    const QStringList scripts = [] {
        QStringList names;
        for (int s = 1; s <= 8; ++s)
            names << QStringLiteral("script slot %1").arg(s);
        return names;
    }();
    // The request named by silencedAt is still answered, so its item is the last one in the
    // written list, here the poll rate.
    QTest::newRow("advanced-save")
        << QStringList{"advanced-save", "--serial", "1234", "--poll-rate", "20", "--sustain", "30"}
        << QByteArray("YR") << QStringList{"identity", "poll rate"}
        << QStringList{"hold/clear time"};
    QTest::newRow("instrument-save") << QStringList{"instrument-save",
                                                    "--type",
                                                    "KRA",
                                                    "--instrument-serial",
                                                    "0042",
                                                    "--source",
                                                    "sample",
                                                    "--display-update",
                                                    "20"}
                                     << QByteArray("YI") << QStringList{"poll string"}
                                     << QStringList{"instrument display update"};
    QTest::newRow("trigger-save") << QStringList{"trigger-save", "--channel", "2", "--amber",
                                                 "15",           "--red",     "50"}
                                  << QByteArray("C2")
                                  << QStringList{"scale/offset pair 1", "scale/offset pair 2"}
                                  << QStringList{"scale/offset pair 3", "scale/offset pair 4"} +
                                         scripts;
}

// A save the box stops confirming part way ends with what it wrote and what it did not, as
// lines and in the JSON object.
void TestCliSessions::failedSaveTellsWhatWasWritten() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, silencedAt);
    QFETCH(QStringList, written);
    QFETCH(QStringList, notWritten);
    // Provider, box and observer are made anew for each output form, because the silence set in
    // the first pass would otherwise carry over to the second.
    for (const bool json : {false, true}) {
        TMemoryPortProvider provider;
        TScopedPortProvider use(&provider);
        TSimulatedBox& box = provider.Add("COM3");
        const TScopedLinkObserver observer(
            [&](TLinkEvent event, const QString&, const QByteArray& bytes) {
                // The match starts at the seventh byte, so the first six bytes of a request play
                // no part in it.
                if (event == TLinkEvent::Sent && bytes.mid(6).startsWith(silencedAt))
                    box.Responder.Faults().Silent = true;
            });
        int status = -1;
        const QStringList options = json ? QStringList{"--json"} : QStringList{};
        const QString out = CapturedStdout([&] {
            status = RunCli(QStringList{"lanterno-cli", "--port", "COM3"} + options + args);
        });
        QCOMPARE(status, 1);
        if (!json) {
            QVERIFY2(out.endsWith(QStringLiteral("Written: %1.\nNot written: %2.\n")
                                      .arg(written.join(", "), notWritten.join(", "))),
                     qPrintable(out));
            continue;
        }
        // The whole output has to be one JSON document. Stray text around it makes parsing fail,
        // which yields an empty object and so empty arrays that do not match.
        const QJsonObject object = QJsonDocument::fromJson(out.toUtf8()).object();
        QCOMPARE(object.value("written").toArray(), QJsonArray::fromStringList(written));
        QCOMPARE(object.value("notWritten").toArray(), QJsonArray::fromStringList(notWritten));
    }
}

void TestCliSessions::instrumentSaveKeepsThePeriodUnlessGiven_data() {
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("cellAfter");
    QTest::addColumn<QString>("said");
    QTest::newRow("without --display-update")
        << QStringList{} << 40
        << "Saved poll string !T004210170; the instrument's display update was left as it is.\n";
    QTest::newRow("--display-update 20")
        << QStringList{"--display-update", "20"} << 20
        << "Saved poll string !T004210170 and display update 20 s.\n";
}

void TestCliSessions::instrumentSaveKeepsThePeriodUnlessGiven() {
    QFETCH(QStringList, extra);
    QFETCH(int, cellAfter);
    QFETCH(QString, said);
    TMemoryPortProvider provider;
    TScopedPortProvider use(&provider);
    TSimulatedBox& box = provider.Add("COM3");
    // Differs from the 20 given in the second row, so an untouched period and a written one can be
    // told apart.
    box.State.Instrument.DisplayUpdate = 40;
    int status = -1;
    const QString out = CapturedStdout([&] {
        status = RunCli(QStringList{"lanterno-cli", "--port", "COM3", "instrument-save", "--type",
                                    "KRA", "--instrument-serial", "0042", "--source", "instant"} +
                        extra);
    });
    QCOMPARE(status, 0);
    // Compared in full, so one extra line of output fails the test.
    QCOMPARE(out, said);
    QCOMPARE(int(box.State.Instrument.DisplayUpdate), cellAfter);
}

void TestCliSessions::instrumentReadShowsThePeriod() {
    TMemoryPortProvider provider;
    TScopedPortProvider use(&provider);
    TSimulatedBox& box = provider.Add("COM3");
    box.State.Instrument.DisplayUpdate = 40;
    box.State.PollString = "!T004210170";
    int status = -1;
    const QString out = CapturedStdout([&] {
        status = RunCli({"lanterno-cli", "--port", "COM3", "--json", "instrument-read"});
    });
    QCOMPARE(status, 0);
    // A missing or non-numeric value would read as 0, so the non-zero 40 also proves that the key
    // is there.
    QCOMPARE(QJsonDocument::fromJson(out.toUtf8()).object()["displayUpdate"].toInt(), 40);
}

// Supplies a main with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestCliSessions)
#include "test_clisessions.moc"
