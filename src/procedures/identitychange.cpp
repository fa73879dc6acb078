/*
 * Compares the serial last known with the one now in the box and, when they differ, returns both
 * addresses as a TIdentityChange, from which the other two functions word the question before the
 * Save and the line after it.
 */
#include "identitychange.h"

#include "ZoOrbilite.h"
#include "codecs.h"

std::optional<TIdentityChange> IdentityChangeOf(const QString& knownSerial,
                                                const TZoOrbilite& box) {
    if (box.Serial == knownSerial)
        return std::nullopt;
    // An unknown serial leaves From empty rather than a bare "V"; IdentityChangeQuestion picks its
    // wording by that.
    const QString from = knownSerial.isEmpty() ? QString() : QStringLiteral("V") + knownSerial;
    return TIdentityChange{from, TypeLetter(box.InstType) + box.Serial};
}

QString IdentityChangeQuestion(const TIdentityChange& change) {
    const QString from = change.From.isEmpty()
                             ? QStringLiteral("Give the Orbilite on this port, whose identity "
                                              "has not been read, the identity %1?")
                                   .arg(change.To)
                             : QStringLiteral("Change the Orbilite's identity from %1 to %2?")
                                   .arg(change.From, change.To);
    return from + QStringLiteral(" It then answers only to %1.").arg(change.To);
}

QString IdentityChangedText(const TIdentityChange& change) {
    return QStringLiteral("The Orbilite now answers as %1.").arg(change.To);
}
