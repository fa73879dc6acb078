#include "ZoOrbilite.h"
#include "comport.h"
#include "instrumentband.h"
#include "memorylink.h"
#include "portsession.h"
#include "scopedtick.h"

#include <QTest>
#include <optional>

// Procedures run one after another, with and without a port session, against a simulated
// Orbilite in memory.
class TestPortSession : public QObject {
    Q_OBJECT
    const TScopedTick ShortTick;

private slots:
    void opensAndClosesOnce_data();
    void opensAndClosesOnce();
};

void TestPortSession::opensAndClosesOnce_data() {
    QTest::addColumn<bool>("session");
    QTest::addColumn<int>("portState");
    QTest::addColumn<int>("opens");
    QTest::addColumn<bool>("ok");
    // Without a session each procedure opens and closes the port itself, as a window's
    // button does.
    QTest::newRow("one by one") << false << int(TPortState::Free) << 2 << true;
    QTest::newRow("in a session") << true << int(TPortState::Free) << 1 << true;
    // A port that will not open: each procedure reports it, nothing stays open.
    QTest::newRow("held port in a session") << true << int(TPortState::Held) << 0 << false;
}

void TestPortSession::opensAndClosesOnce() {
    QFETCH(bool, session);
    QFETCH(int, portState);
    QFETCH(int, opens);
    QFETCH(bool, ok);
    TMemoryPortProvider provider;
    TScopedPortProvider use(&provider);
    provider.Add("COM3").PortState = TPortState(portState);
    TZoOrbilite box;
    box.Reset(false);
    box.Port->SetPortName("COM3");
    box.Serial = "1234";
    box.PollString = "!T004210170";
    {
        std::optional<TPortSession> held;
        if (session)
            held.emplace(box);
        const TInstrumentResult first = InstrumentRead(box);
        QCOMPARE(box.Port->IsOpen(), session && ok);
        const TInstrumentResult second = InstrumentRead(box);
        QCOMPARE(first.Ok, ok);
        QCOMPARE(second.Ok, ok);
        QCOMPARE(second.PortFailed, !ok);
    }
    QVERIFY(!box.Port->IsOpen());
    QCOMPARE(provider.OpenCount(), opens);
    QCOMPARE(provider.CloseCount(), opens);
}

QTEST_GUILESS_MAIN(TestPortSession)
#include "test_portsession.moc"
