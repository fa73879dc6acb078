#pragma once

#include <QString>

class TZoOrbilite;

// The Orbilite a user addressed (the serial a list showed, or --serial) against the one that
// answered on the port: a lead moved to another box meanwhile, or the wrong port was given.

// The identity the box gave, as an address ("V1234"); "an Orbilite without identity" when it
// gave none an Orbilite has.
QString AnsweredIdentity(const TZoOrbilite& box);
// Why the box that answered is not the addressed one, in a sentence; empty when it is, or
// when `wantedSerial` is empty (any box will do).
QString AddressedBoxProblem(const TZoOrbilite& box, const QString& wantedSerial);
