/*
 * Checks that nested provider swaps unwind in order and that hand-added ports join the current
 * provider's list. The added ports are shared state that outlives a provider swap, so they have to
 * be cleared explicitly.
 */
#include "addedportsonly.h"
#include "memorylink.h"
#include "portregistry.h"

#include <QTest>

// Which provider ports come from, and the port list built from it.
class TestPortRegistry : public QObject {
    Q_OBJECT
private slots:
    void swapsNest();
    void addedPortsFollowTheMachines();
};

void TestPortRegistry::swapsNest() {
    TPortProvider* machine = &CurrentPortProvider();
    {
        // Declared before its scope object, the provider is destroyed after it, so it outlives its
        // time as the current one.
        TMemoryPortProvider outer;
        TScopedPortProvider useOuter(&outer);
        QCOMPARE(&CurrentPortProvider(), &outer);
        {
            TMemoryPortProvider inner;
            TScopedPortProvider useInner(&inner);
            QCOMPARE(&CurrentPortProvider(), &inner);
            {
                TAddedPortsOnlyProvider addedOnly;
                TScopedPortProvider useAddedOnly(&addedOnly);
                QCOMPARE(&CurrentPortProvider(), &addedOnly);
            }
            QCOMPARE(&CurrentPortProvider(), &inner);
        }
        QCOMPARE(&CurrentPortProvider(), &outer);
    }
    QCOMPARE(&CurrentPortProvider(), machine);
}

void TestPortRegistry::addedPortsFollowTheMachines() {
    TMemoryPortProvider memory;
    TScopedPortProvider useMemory(&memory);
    memory.Add("COM3");
    memory.Add("COM1");
    AddExtraPort("/tmp/link");
    AddExtraPort("COM3"); // listed already
    QCOMPARE(ListSerialPorts(), (QStringList{"COM3", "COM1", "/tmp/link"}));
    {
        TAddedPortsOnlyProvider addedOnly;
        TScopedPortProvider useAddedOnly(&addedOnly);
        // COM3 shows up here, so adding it was not ignored; the duplicate is dropped only when the
        // list is built.
        QCOMPARE(ListSerialPorts(), (QStringList{"/tmp/link", "COM3"}));
    }
    ClearExtraPorts();
    QCOMPARE(ListSerialPorts(), (QStringList{"COM3", "COM1"}));
}

QTEST_GUILESS_MAIN(TestPortRegistry)
#include "test_portregistry.moc"
