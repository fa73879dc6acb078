/*
 * Compares the identity a box gave with the serial the user asked for and puts a mismatch into
 * words.
 */
#include "addressedbox.h"

#include "ZoOrbilite.h"
#include "codecs.h"
#include "predicates.h"

QString AnsweredIdentity(const TZoOrbilite& box) {
    return HasBoxIdentity(box) ? TypeLetter(box.InstType) + box.Serial
                               : QStringLiteral("an Orbilite without identity");
}

QString AddressedBoxProblem(const TZoOrbilite& box, const QString& wantedSerial) {
    // The right serial under another type letter is still a mismatch.
    if (wantedSerial.isEmpty() || (box.InstType == TypeOrbilite && box.Serial == wantedSerial))
        return {};
    return QStringLiteral("The Orbilite on this port is %1, not V%2.")
        .arg(AnsweredIdentity(box), wantedSerial);
}
