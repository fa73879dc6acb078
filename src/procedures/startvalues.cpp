/*
 * Fills a box with start values and builds the edit texts from the same constants, so the edits
 * and the box agree. The design texts pad their numbers with blanks; the selection texts hold the
 * bare digits.
 */
#include "startvalues.h"

#include "ZoOrbilite.h"

void ApplyStartValues(TZoOrbilite& box) {
    box.Suffix = StartSuffix;
    box.PollRate = StartPollRate;
    box.PollAux = StartPollAux;
    box.HoldTime = StartSustain;
    box.ClearTime = StartSustain;
    box.ConnectedInst.DisplayUpdate = StartDisplayUpdate;
}

namespace {
// Pads on the left with blanks; a number longer than the width is kept whole, not cut.
QString RightAligned(int value, int width) {
    return QStringLiteral("%1").arg(value, width);
}
} // namespace

TAdvancedEditTexts AdvancedDesignTexts() {
    return {StartPrefix,
            QString(4, u' '),
            StartSuffix,
            RightAligned(StartPollRate, 4),
            RightAligned(StartDisplayUpdate, 3),
            RightAligned(StartSustain, 4)};
}

TAdvancedEditTexts AdvancedSelectionTexts(const QString& serial) {
    return {StartPrefix,
            serial,
            StartSuffix,
            QString::number(StartPollRate),
            QString::number(StartDisplayUpdate),
            QString::number(StartSustain)};
}

TIdentityEditTexts IdentityResetTexts() {
    return {StartPrefix, QString(), StartSuffix};
}

QString PrefixTextOf(quint8 instType) {
    return instType == TypeOrbilite ? StartPrefix : QString();
}
