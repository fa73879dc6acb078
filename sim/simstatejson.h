#pragma once

#include "simstate.h"

#include <QJsonObject>

// The simulator's state as JSON, so a simulated box keeps what was written to it.
// Keys are the field names; byte fields are hexadecimal text.
QJsonObject SimStateToJson(const TSimState& state);

// Applies the keys present in json to state; keys that are missing keep their values.
// On a key of the wrong type or size, returns false with a message naming the key and
// leaves state unchanged.
bool SimStateFromJson(const QJsonObject& json, TSimState& state, QString& error);

// Whole files. Failures give false and a one-line message naming the file.
bool LoadSimState(const QString& path, TSimState& state, QString& error);
bool SaveSimState(const QString& path, const TSimState& state, QString& error);
