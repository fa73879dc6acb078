#include "saveoutcome.h"

#include "orbiliterules.h"
#include "triggerband.h"
#include "writekinds.h"

QList<TWriteStep> TSaveTally::NotWritten() const {
    QList<TWriteStep> left;
    for (const TWriteStep& step : Planned)
        if (!Written.contains(step))
            left.append(step);
    return left;
}

QList<TWriteStep> AdvancedSavePlan() {
    return {{TDeviceWrite::Identity}, {TDeviceWrite::PollRate}, {TDeviceWrite::HoldClear}};
}

QList<TWriteStep> InstrumentSavePlan(bool withDisplayUpdate) {
    if (!withDisplayUpdate)
        return {{TDeviceWrite::PollString}};
    return {{TDeviceWrite::PollString}, {TDeviceWrite::DisplayUpdate}};
}

QList<TWriteStep> TriggerSavePlan() {
    QList<TWriteStep> plan;
    for (int channel = 1; channel <= BandChannels; ++channel)
        plan.append({TDeviceWrite::Pair, channel});
    for (int slot = 1; slot <= TriggerScriptSlots; ++slot)
        plan.append({TDeviceWrite::Script, slot});
    return plan;
}

namespace {
bool Numbered(TDeviceWrite write) {
    return write == TDeviceWrite::Pair || write == TDeviceWrite::Script;
}

QString RunName(const TWriteStep& first, int last) {
    if (first.Number == last)
        return WriteStepName(first);
    const QString plural = first.Write == TDeviceWrite::Pair ? QStringLiteral("scale/offset pairs")
                                                             : QStringLiteral("script slots");
    return QStringLiteral("%1 %2–%3").arg(plural).arg(first.Number).arg(last);
}
} // namespace

QString WriteStepSummary(const QList<TWriteStep>& steps) {
    QStringList phrases;
    for (qsizetype i = 0; i < steps.size();) {
        const TWriteStep& first = steps[i];
        qsizetype end = i + 1;
        while (Numbered(first.Write) && end < steps.size() && steps[end].Write == first.Write &&
               steps[end].Number == steps[end - 1].Number + 1)
            ++end;
        phrases.append(RunName(first, steps[end - 1].Number));
        i = end;
    }
    return phrases.isEmpty() ? QStringLiteral("nothing") : phrases.join(QStringLiteral(", "));
}

QString SaveOutcomeText(const TBandResult& result, const TSaveTally& tally) {
    const QList<TWriteStep> notWritten = tally.NotWritten();
    if (!result.PortOpened || notWritten.isEmpty())
        return result.Message;
    QStringList lines{result.Message, QString()};
    if (result.PortFailed)
        lines.append(QStringLiteral("The Orbilite may be partly written: the write under way may "
                                    "have reached it unconfirmed."));
    lines.append(QStringLiteral("Saved: %1.").arg(WriteStepSummary(tally.Written)));
    lines.append(QStringLiteral("Not saved: %1.").arg(WriteStepSummary(notWritten)));
    return lines.join(QStringLiteral("\r\n"));
}
