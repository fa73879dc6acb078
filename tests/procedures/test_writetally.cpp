/*
 * Checks how a tally of planned, written and unconfirmed writes is told, as lines of text and as
 * JSON. lines_data() supplies the three lists with a naming style for lines(), while json() builds
 * one tally of its own. In both forms the writes not made are never passed in: the tally works
 * them out from the other lists.
 */
#include "writetally.h"

#include <QJsonArray>
#include <QTest>

// The tally of a partial write as the window, the terminal and a restore tell it.
class TestWriteTally : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void json();
};

namespace {
using W = TDeviceWrite;

// Both ends are included, so Pairs(2, 2) is one step; a first above last would give an empty list.
QList<TWriteStep> Pairs(int first, int last) {
    QList<TWriteStep> steps;
    for (int k = first; k <= last; ++k)
        steps.append({W::Pair, k});
    return steps;
}
} // namespace

void TestWriteTally::lines_data() {
    QTest::addColumn<QList<TWriteStep>>("planned");
    QTest::addColumn<QList<TWriteStep>>("written");
    QTest::addColumn<QList<TWriteStep>>("unconfirmed");
    QTest::addColumn<int>("naming");
    QTest::addColumn<QStringList>("lines");
    const QList<TWriteStep> advanced{{W::Identity}, {W::PollRate}, {W::HoldClear}};
    const int each = int(TStepNaming::EachWrite);
    const int runs = int(TStepNaming::Runs);
    QTest::newRow("all written") << advanced << advanced << QList<TWriteStep>{} << each
                                 << QStringList{"Written: identity, poll rate, hold/clear time."};
    // "Written" is the exception and stays even when its list is empty, as "nothing".
    QTest::newRow("nothing written")
        << advanced << QList<TWriteStep>{} << QList<TWriteStep>{} << runs
        << QStringList{"Written: nothing.", "Not written: identity, poll rate, hold/clear time."};
    QTest::newRow("stopped under way, each named")
        << Pairs(1, 4) << Pairs(1, 1) << Pairs(2, 2) << each
        << QStringList{"Written: scale/offset pair 1.", "Unconfirmed: scale/offset pair 2.",
                       "Not written: scale/offset pair 3, scale/offset pair 4."};
    // A run joins neighbouring numbers of one kind only, so pairs 3 and 4 and script slots 1 and 2
    // remain two phrases. The ranges use an en dash, not a hyphen, so the file's encoding matters
    // to the comparison.
    QTest::newRow("runs in one phrase")
        << Pairs(1, 4) + QList<TWriteStep>{{W::Script, 1}, {W::Script, 2}} << Pairs(1, 2)
        << QList<TWriteStep>{} << runs
        << QStringList{"Written: scale/offset pairs 1–2.",
                       "Not written: scale/offset pairs 3–4, script slots 1–2."};
}

void TestWriteTally::lines() {
    QFETCH(QList<TWriteStep>, planned);
    QFETCH(QList<TWriteStep>, written);
    QFETCH(QList<TWriteStep>, unconfirmed);
    QFETCH(int, naming);
    QFETCH(QStringList, lines);
    const TWriteTally tally{planned, written, unconfirmed};
    QCOMPARE(tally.Lines(TStepNaming(naming)), lines);
}

// The lists keep each write's name; the write under way is in neither of the other two.
void TestWriteTally::json() {
    const TWriteTally tally{Pairs(1, 3), Pairs(1, 1), Pairs(2, 2)};
    // The lists are added to the object handed in, whose own "message" must survive.
    const QJsonObject json = tally.AddedTo({{"message", "kept"}});
    QCOMPARE(json.value("message").toString(), QStringLiteral("kept"));
    QCOMPARE(json.value("written").toArray(), QJsonArray{"scale/offset pair 1"});
    QCOMPARE(json.value("unconfirmed").toArray(), QJsonArray{"scale/offset pair 2"});
    // Of the planned pairs 1 to 3, pair 1 is written and pair 2 unconfirmed, which leaves pair 3.
    QCOMPARE(json.value("notWritten").toArray(), QJsonArray{"scale/offset pair 3"});
}

QTEST_GUILESS_MAIN(TestWriteTally)
#include "test_writetally.moc"
