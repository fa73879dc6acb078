/*
 * Checks that TriggerSettingFromRecord finds the channel and both level texts again in a record
 * that holds scripts, scale and offset pairs and channel descriptions. Described builds a record
 * with cleared scripts; Saved passes it through a TZoOrbilite and copies the results back, so the
 * expected texts are those that went in. Some rows damage the saved record afterwards, to show
 * which parts of the setting survive. The rows share no state, since each builds its own record.
 */
#include "levels.h"
#include "recordtrigger.h"
#include "triggerband.h"

#include <QTest>
#include <cmath>

// addColumn and QFETCH find a type through its metatype, so this stands ahead of both uses.
Q_DECLARE_METATYPE(TBoxRecord)

// The trigger setting of a record, recovered as the trigger Read recovers it from the box.
class TestRecordTrigger : public QObject {
    Q_OBJECT
private slots:
    void recovered_data();
    void recovered();
};

namespace {
// Channels 1 to 4 on 1, 2, 3 and 0 decimals, as the instrument describes them.
TBoxRecord Described() {
    TBoxRecord record;
    for (int k = 1; k <= 4; ++k) {
        const int decimals = k % 4;
        // The factor follows the decimals: k = 2 gives pow(10, -2) = 0.01. Only that channel has
        // an offset other than zero.
        record.Channels[size_t(k - 1)] = {true,
                                          false,
                                          QStringLiteral("Channel %1").arg(k).leftJustified(16),
                                          QStringLiteral("ug/m3   "),
                                          QStringLiteral("#0.0    "),
                                          std::pow(10.0, -decimals),
                                          k == 2 ? 12.5 : 0.0,
                                          decimals};
    }
    for (QString& script : record.Scripts)
        script = QStringLiteral("0N0M0000");
    return record;
}

// What a trigger Save writes for the setting: pairs and the eight slots.
TBoxRecord Saved(int channel, const QString& amber, const QString& red) {
    TBoxRecord record = Described();
    TZoOrbilite box;
    // The box counts channels from 1 and the record from 0, so box channel 1 comes from
    // Channels[0]. Channels 5 to 8 carry the record's defaults.
    for (int k = 1; k <= 8; ++k) {
        const TRecordChannel& c = record.Channels[size_t(k - 1)];
        box.Channel(k) = {c.Enabled,
                          c.Alternate,
                          c.Name,
                          c.Units,
                          c.Format,
                          float(c.ScaleFactor),
                          float(c.OffsetValue),
                          quint8(c.Decimals)};
    }
    // The setting must be in the box before the pairs and scripts are made. A failure in
    // ComputeScaleOffsets skips LevelsToScripts, and qFatal ends the whole program, not just one
    // row.
    SetTriggerSetting(box, channel, amber, red);
    if (!box.ComputeScaleOffsets(4) || !box.LevelsToScripts())
        qFatal("the fixture's setting is no valid traffic light");
    record.Scales = box.Scales;
    record.Offsets = box.Offsets;
    for (int s = 1; s <= TriggerScriptSlots; ++s)
        record.Scripts[size_t(s - 1)] = box.ScriptText(s);
    return record;
}
} // namespace

void TestRecordTrigger::recovered_data() {
    QTest::addColumn<TBoxRecord>("record");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("amber");
    QTest::addColumn<QString>("red");
    QTest::newRow("two decimals") << Saved(2, "15.5", "50") << 2 << "15.5"
                                  << "50";
    QTest::newRow("three decimals") << Saved(3, "0.005", "1.25") << 3 << "0.005"
                                    << "1.25";
    QTest::newRow("no decimals, amber equals red") << Saved(4, "7", "7") << 4 << "7"
                                                   << "7";
    QTest::newRow("cleared scripts name no channel") << Described() << 0 << ""
                                                     << "";
    // The scripts still name channel 2, but the saved pair no longer fits the description, so both
    // levels come back empty.
    TBoxRecord changed = Saved(2, "15.5", "50");
    changed.Channels[1].Decimals = 1; // the instrument now shows another scale
    QTest::newRow("pairs made for other descriptions") << changed << 2 << ""
                                                       << "";
    // The channel number comes from the scripts alone and survives; the levels need the
    // descriptions.
    TBoxRecord undescribed = Saved(1, "20", "40");
    undescribed.Channels = {};
    QTest::newRow("no channel descriptions") << undescribed << 1 << ""
                                             << "";
    TBoxRecord broken = Saved(1, "20", "40");
    broken.Scripts[3] = "1N2M0190"; // slot 4 is no red clear
    QTest::newRow("slots 1 to 4 not the light's shape") << broken << 1 << ""
                                                        << "";
    TBoxRecord foreign = Saved(1, "20", "40");
    foreign.Scripts[5] = "3N1M0001"; // an alarm of its own in slot 6
    QTest::newRow("slots 5 to 8 unread, as by Read") << foreign << 1 << "20"
                                                     << "40";
    TBoxRecord odd = Saved(1, "20", "40");
    // The length is given because the text begins with a zero byte, which would otherwise end it.
    odd.Scripts[0] = QString::fromLatin1("\x00\xff\n1M\x01\x02\x03", 8);
    QTest::newRow("odd bytes in slot 1") << odd << 0 << ""
                                         << "";
}

void TestRecordTrigger::recovered() {
    QFETCH(TBoxRecord, record);
    QFETCH(int, channel);
    QFETCH(QString, amber);
    QFETCH(QString, red);
    const TRecordTrigger setting = TriggerSettingFromRecord(record);
    QCOMPARE(setting.Channel, channel);
    QCOMPARE(setting.AmberText, amber);
    QCOMPARE(setting.RedText, red);
}

QTEST_GUILESS_MAIN(TestRecordTrigger)
#include "test_recordtrigger.moc"
