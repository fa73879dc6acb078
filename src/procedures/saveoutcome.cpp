#include "saveoutcome.h"

QString SaveOutcomeText(const TBandResult& result, const TWriteTally& tally) {
    if (!result.PortOpened || tally.NotWritten().isEmpty())
        return result.Message;
    QStringList lines{result.Message, QString()};
    if (result.PortFailed)
        lines.append(QStringLiteral("The Orbilite may be partly written: the write under way may "
                                    "have reached it unconfirmed."));
    lines.append(tally.Lines(TStepNaming::Runs));
    return lines.join(QStringLiteral("\r\n"));
}
