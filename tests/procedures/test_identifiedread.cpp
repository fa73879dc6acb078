/*
 * Reads a simulated box in memory through ReadIdentifiedBox, once for each way the reading can
 * end. A row names the listed serial and a fault; the test puts the fault into the simulator, runs
 * the read, then compares outcome, message, other identity and the number of unread steps. The
 * progress callback both records the parts begun and switches on the fault that strikes half-way.
 */
#include "comport.h"
#include "identifiedread.h"
#include "memorylink.h"
#include "messages.h"
#include "scopedtick.h"

#include <QTest>
#include <optional>

// Reading a box for a record, from the identity query on: each way it ends, what it tells and
// what it leaves unread.
class TestIdentifiedRead : public QObject {
    Q_OBJECT
    const TScopedTick ShortTick;

private slots:
    void outcomes_data();
    void outcomes();
};

namespace {
// The first four are in place before the read starts. SilentAtTheScripts takes effect only when
// the callback reports that part, so the identity query and earlier parts still get answers.
enum class TFault { None, PortMissing, Silent, NoIdentity, SilentAtTheScripts };
} // namespace

void TestIdentifiedRead::outcomes_data() {
    QTest::addColumn<QString>("listed");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("unread");
    // When the read ends before the record is begun, all its steps must be listed as unread.
    // Taking the count from RecordSteps keeps these rows right when a step is added.
    const int all = int(RecordSteps().size());
    QTest::newRow("the listed box")
        << "1234" << int(TFault::None) << int(TBoxReading::Read) << QString() << QString() << 0;
    // An empty listed serial accepts whichever Orbilite answers.
    QTest::newRow("any box") << "" << int(TFault::None) << int(TBoxReading::Read) << QString()
                             << QString() << 0;
    QTest::newRow("another box") << "5678" << int(TFault::None) << int(TBoxReading::OtherOrbilite)
                                 << "The Orbilite on this port is V1234, not V5678."
                                 << "V1234" << all;
    QTest::newRow("port missing")
        << "1234" << int(TFault::PortMissing) << int(TBoxReading::PortFailed)
        << "Port not accessible. Make sure Orbilite is on and cable is plugged in." << QString()
        << all;
    QTest::newRow("no answer") << "1234" << int(TFault::Silent) << int(TBoxReading::NoOrbilite)
                               << Msg::UnableToFind << QString() << all;
    QTest::newRow("an answer without identity")
        << "1234" << int(TFault::NoIdentity) << int(TBoxReading::NoOrbilite) << Msg::NoOrbilite
        << QString() << all;
    // Every script slot is unread, never taken as equal to anything.
    QTest::newRow("silent from the scripts on")
        << "1234" << int(TFault::SilentAtTheScripts) << int(TBoxReading::StoppedPartWay)
        << "Couldn't read the script slot 1." << QString() << 16;
}

void TestIdentifiedRead::outcomes() {
    QFETCH(QString, listed);
    QFETCH(int, fault);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    QFETCH(QString, other);
    QFETCH(int, unread);
    TMemoryPortProvider provider;
    // The simulated provider has to be in place before the port is opened, and is in use until
    // this object goes out of scope.
    const TScopedPortProvider useProvider(&provider);
    TSimulatedBox& sim = provider.Add("COM3");
    sim.PortState = TFault(fault) == TFault::PortMissing ? TPortState::Missing : TPortState::Free;
    sim.Responder.Faults().Silent = TFault(fault) == TFault::Silent;
    // The x among the serial's digits makes this an answer that doesn't identify an Orbilite,
    // unlike silence, which has its own message.
    if (TFault(fault) == TFault::NoIdentity)
        sim.State.Identity = "V12x4abc";
    TZoOrbilite box;
    box.Reset(false);
    box.Port->SetPortName("COM3");
    QStringList parts;
    // The callback runs before the part it names is read; going silent here therefore loses the
    // first script slot too, as the expected message says.
    const TRecordReadResult read = ReadIdentifiedBox(box, listed, false, [&](const QString& part) {
        parts << part;
        if (TFault(fault) == TFault::SilentAtTheScripts && part == "the alarm scripts")
            sim.Responder.Faults().Silent = true;
    });
    QCOMPARE(int(read.Outcome), outcome);
    // Ok must be true for a complete reading only; one that stopped part-way is not Ok.
    QCOMPARE(read.Ok, TBoxReading(outcome) == TBoxReading::Read);
    QCOMPARE(read.Message, message);
    QCOMPARE(read.OtherIdentity, other);
    QCOMPARE(int(read.Unread.size()), unread);
    if (read.Ok)
        QCOMPARE(read.Record.Serial + read.Record.Suffix, QString("1234abc"));
    else if (TBoxReading(outcome) != TBoxReading::StoppedPartWay)
        QCOMPARE(parts, QStringList()); // nothing of the record was read
}

QTEST_GUILESS_MAIN(TestIdentifiedRead)
#include "test_identifiedread.moc"
