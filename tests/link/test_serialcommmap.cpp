#include "porterrors.h"
#include "serialcommmap.h"

#include <QTest>

// The Windows serial-port map turned into port names.
class TestSerialCommMap : public QObject {
    Q_OBJECT
private slots:
    void ports_data();
    void ports();
    void unreadableValue_data();
    void unreadableValue();
};

using TMap = QList<TSerialCommValue>;
Q_DECLARE_METATYPE(TMap)

void TestSerialCommMap::ports_data() {
    QTest::addColumn<TMap>("map");
    QTest::addColumn<QStringList>("ports");
    QTest::newRow("Bluetooth modem skipped") << TMap{{"\\Device\\Serial0", "COM1"},
                                                     {"\\Device\\BthModem0", "COM7"},
                                                     {"\\Device\\VCP0", "COM12"}}
                                             << QStringList{"COM1", "COM12"};
    QTest::newRow("empty map") << TMap{} << QStringList{};
    QTest::newRow("map order, duplicates kept")
        << TMap{{"\\Device\\VCP1", "COM9"}, {"\\Device\\Serial0", "COM3"}, {"\\Device\\X", "COM9"}}
        << QStringList{"COM9", "COM3", "COM9"};
    QTest::newRow("Bluetooth entry not read")
        << TMap{{"\\Device\\BthModem2", QVariant(5)}} << QStringList{};
}

void TestSerialCommMap::ports() {
    QFETCH(TMap, map);
    QFETCH(QStringList, ports);
    QCOMPARE(PortsFromSerialCommMap(map), ports);
}

void TestSerialCommMap::unreadableValue_data() {
    QTest::addColumn<TMap>("map");
    QTest::newRow("not a number") << TMap{{"\\Device\\Serial0", "COM1"}, {"\\Device\\Odd", "COMX"}};
    QTest::newRow("not text") << TMap{{"\\Device\\Serial0", QVariant(3)}};
}

void TestSerialCommMap::unreadableValue() {
    QFETCH(TMap, map);
    QVERIFY_THROWS_EXCEPTION(EConvertError, PortsFromSerialCommMap(map));
}

QTEST_GUILESS_MAIN(TestSerialCommMap)
#include "test_serialcommmap.moc"
