/*
 * Sorts a run's planned writes into written, unconfirmed and not written, and words them for
 * messages and JSON. The unwritten rest is worked out from the other lists on each call, so it
 * cannot fall out of step with them. WriteStepSummary folds consecutive pairs or slots into
 * ranges, while the JSON lists name the steps one by one.
 */
#include "writetally.h"

#include "writekinds.h"

#include <QJsonArray>

namespace {
bool Numbered(TDeviceWrite write) {
    return write == TDeviceWrite::Pair || write == TDeviceWrite::Script;
}

QString RunName(const TWriteStep& first, int last) {
    // A run of one keeps the ordinary step name, so "pairs 3–3" does not appear.
    if (first.Number == last)
        return WriteStepName(first);
    const QString plural = first.Write == TDeviceWrite::Pair ? QStringLiteral("scale/offset pairs")
                                                             : QStringLiteral("script slots");
    return QStringLiteral("%1 %2–%3").arg(plural).arg(first.Number).arg(last);
}

QString Named(const QList<TWriteStep>& steps, TStepNaming naming) {
    return naming == TStepNaming::Runs ? WriteStepSummary(steps) : WriteStepList(steps);
}

QJsonArray NameArray(const QList<TWriteStep>& steps) {
    return QJsonArray::fromStringList(WriteStepNames(steps));
}
} // namespace

QList<TWriteStep> TWriteTally::NotWritten() const {
    QList<TWriteStep> left;
    // Steps are matched by equality, not by position: a step planned twice and written once counts
    // as written both times.
    for (const TWriteStep& step : Planned)
        if (!Written.contains(step) && !Unconfirmed.contains(step))
            left.append(step);
    return left;
}

QStringList TWriteTally::Lines(TStepNaming naming) const {
    QStringList lines{QStringLiteral("Written: %1.").arg(Named(Written, naming))};
    if (!Unconfirmed.isEmpty())
        lines.append(QStringLiteral("Unconfirmed: %1.").arg(Named(Unconfirmed, naming)));
    if (const QList<TWriteStep> left = NotWritten(); !left.isEmpty())
        lines.append(QStringLiteral("Not written: %1.").arg(Named(left, naming)));
    return lines;
}

QJsonObject TWriteTally::AddedTo(QJsonObject json) const {
    json.insert(QStringLiteral("written"), NameArray(Written));
    json.insert(QStringLiteral("unconfirmed"), NameArray(Unconfirmed));
    json.insert(QStringLiteral("notWritten"), NameArray(NotWritten()));
    return json;
}

QString WriteStepSummary(const QList<TWriteStep>& steps) {
    QStringList phrases;
    // The loop has no increment of its own, as i jumps to the end of each run.
    for (qsizetype i = 0; i < steps.size();) {
        const TWriteStep& first = steps[i];
        qsizetype end = i + 1;
        // A run needs the same kind and numbers rising by one: pairs 1, 2, 4 give one phrase for
        // 1–2 and another for 4. Other kinds stop at once and get a phrase each.
        while (Numbered(first.Write) && end < steps.size() && steps[end].Write == first.Write &&
               steps[end].Number == steps[end - 1].Number + 1)
            ++end;
        phrases.append(RunName(first, steps[end - 1].Number));
        i = end;
    }
    return phrases.isEmpty() ? QStringLiteral("nothing") : phrases.join(QStringLiteral(", "));
}
