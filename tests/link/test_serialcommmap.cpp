/*
 * Feeds literal map entries to PortsFromSerialCommMap and literal device texts to DescribePorts,
 * and compares the lists that come back. The first call decides which ports exist and in what
 * order; the second takes such a list of names and adds texts to it. The two are tested apart, so
 * neither test depends on the other's result.
 */
#include "serialcommmap.h"

#include <QTest>

// The Windows serial-port map turned into port names.
class TestSerialCommMap : public QObject {
    Q_OBJECT
private slots:
    void ports_data();
    void ports();
    void describedPorts();
};

using TMap = QList<TSerialCommValue>;
// Lets the test table carry a TMap: addColumn and QFETCH pass values through Qt's meta-type
// system. The macro has to stand at global scope.
Q_DECLARE_METATYPE(TMap)

void TestSerialCommMap::ports_data() {
    QTest::addColumn<TMap>("map");
    QTest::addColumn<QStringList>("ports");
    // COM7 is a well-formed name, so only its device key, BthModem0, can be what drops it.
    QTest::newRow("Bluetooth modem skipped") << TMap{{"\\Device\\Serial0", "COM1"},
                                                     {"\\Device\\BthModem0", "COM7"},
                                                     {"\\Device\\VCP0", "COM12"}}
                                             << QStringList{"COM1", "COM12"};
    QTest::newRow("empty map") << TMap{} << QStringList{};
    // COM9 comes from two devices and stays twice, ahead of COM3: the result is neither sorted nor
    // made unique.
    QTest::newRow("map order, duplicates kept")
        << TMap{{"\\Device\\VCP1", "COM9"}, {"\\Device\\Serial0", "COM3"}, {"\\Device\\X", "COM9"}}
        << QStringList{"COM9", "COM3", "COM9"};
    QTest::newRow("Bluetooth entry not read")
        << TMap{{"\\Device\\BthModem2", QVariant(5)}} << QStringList{};
    // One odd entry must not cost the others their place in the list.
    QTest::newRow("other names listed as they are") << TMap{{"\\Device\\Serial0", "COM1"},
                                                            {"\\Device\\com0com10", "CNCA0"},
                                                            {"\\Device\\Odd", "COMX"},
                                                            {"\\Device\\VCP0", "COM03"}}
                                                    << QStringList{"COM1", "CNCA0", "COMX", "COM3"};
    // QVariant(3) would convert to the text "3", so a check for empty text after conversion would
    // let it through.
    QTest::newRow("entries without text skipped") << TMap{{"\\Device\\Serial0", QVariant(3)},
                                                          {"\\Device\\Empty", ""},
                                                          {"\\Device\\Serial1", "COM2"}}
                                                  << QStringList{"COM2"};
}

void TestSerialCommMap::ports() {
    QFETCH(TMap, map);
    QFETCH(QStringList, ports);
    QCOMPARE(PortsFromSerialCommMap(map), ports);
}

// The device manager's descriptions go to the map's ports by name, whatever its spelling; the
// map keeps the order and the say over which ports there are.
void TestSerialCommMap::describedPorts() {
    const QList<TSerialDeviceText> devices{
        {"COM3", "USB Serial Port", "FTDI"},
        {"com12", "Communications Port", "(Standard port types)"},
        {"COM99", "Gone", "Nobody"}};
    const QList<TPortInfo> ports = DescribePorts({"COM12", "COM3", "COM7", "CNCA0"}, devices);
    // COM99 has a description but is not among the names, so it adds no fifth entry. A failed
    // comparison returns here, which keeps the indexing below in range.
    QCOMPARE(ports.size(), 4);
    // The device text says com12; the name keeps the spelling of the list.
    QCOMPARE(ports[0].Name, QString("COM12"));
    QCOMPARE(ports[0].Description, QString("Communications Port"));
    QCOMPARE(ports[1].Manufacturer, QString("FTDI"));
    // No device text matches COM7, yet it keeps its place, with an empty description.
    QCOMPARE(ports[2].Description, QString());
    QCOMPARE(ports[3].Name, QString("CNCA0"));
    QCOMPARE(ports[3].Manufacturer, QString());
}

QTEST_GUILESS_MAIN(TestSerialCommMap)
#include "test_serialcommmap.moc"
