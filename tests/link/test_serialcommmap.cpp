/*
 * Runs tables of device-name and value pairs through PortsFromSerialCommMap and compares the
 * resulting port names, including their order and number. The device name decides whether an entry
 * is skipped as a Bluetooth modem, and the value supplies the port name.
 */
#include "serialcommmap.h"

#include <QTest>

// The Windows serial-port map turned into port names.
class TestSerialCommMap : public QObject {
    Q_OBJECT
private slots:
    void ports_data();
    void ports();
};

using TMap = QList<TSerialCommValue>;
// Allows a whole map to be stored as one column of the test table.
Q_DECLARE_METATYPE(TMap)

void TestSerialCommMap::ports_data() {
    QTest::addColumn<TMap>("map");
    QTest::addColumn<QStringList>("ports");
    QTest::newRow("Bluetooth modem skipped") << TMap{{"\\Device\\Serial0", "COM1"},
                                                     {"\\Device\\BthModem0", "COM7"},
                                                     {"\\Device\\VCP0", "COM12"}}
                                             << QStringList{"COM1", "COM12"};
    QTest::newRow("empty map") << TMap{} << QStringList{};
    // The result is neither sorted nor made unique: COM9 stays ahead of COM3 and appears twice.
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
    // A numeric value is not turned into text such as "3", and an empty string gives no entry.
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

QTEST_GUILESS_MAIN(TestSerialCommMap)
#include "test_serialcommmap.moc"
