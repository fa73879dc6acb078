#pragma once

// A Save that gives the Orbilite another serial changes the address it answers to, and every
// later request must use the new one. Both front ends ask before such a Save, in the words
// given here, and name the new address once it is written.

#include <QString>
#include <optional>

class TZoOrbilite;

struct TIdentityChange {
    QString From; // "V1234"; empty when the Orbilite's identity was not read
    QString To;   // "V4321"

    bool operator==(const TIdentityChange&) const = default;
};

// The change a Save of `box` would make to the Orbilite last known by `knownSerial` (empty
// when none is known); none when the serial stays as it is. A suffix alone changes no address.
std::optional<TIdentityChange> IdentityChangeOf(const QString& knownSerial, const TZoOrbilite& box);
QString IdentityChangeQuestion(const TIdentityChange& change);
// The line that follows a confirmed identity write.
QString IdentityChangedText(const TIdentityChange& change);
