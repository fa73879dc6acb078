/*
 * Turns a box's attempt and request signals into a running count and a no-answer hint.
 */
#include "answerwatch.h"

#include "ZoOrbilite.h"

QString NoAnswerYetText() {
    return QStringLiteral("No answer yet - check power and cable");
}

QString CountedStepText(const QString& step, int ended, int total) {
    if (total <= 0)
        return step;
    // With 2 of 15 ended, the third is under way; the cap keeps the count at 15 after the last.
    return QStringLiteral("%1 (%2 of %3)").arg(step).arg(qMin(ended + 1, total)).arg(total);
}

TAnswerWatch::TAnswerWatch(TZoOrbilite& box) : QObject(&box) {
    connect(&box, &TZoInstrument::AttemptEnded, this, &TAnswerWatch::AttemptEnded);
    connect(&box, &TZoOrbilite::RequestEnded, this, [this] { emit RequestEnded(++Ended); });
}

void TAnswerWatch::AttemptEnded(bool answered) {
    // Remembered so that only a change is signalled: the second miss in a row emits true, the
    // third nothing.
    const bool held = NoAnswerYet();
    Unanswered = answered ? 0 : Unanswered + 1;
    if (NoAnswerYet() != held)
        emit NoAnswerYetChanged(NoAnswerYet());
}
