#pragma once

#include <QByteArray>
#include <QString>

// The first key that one object of a JSON text names twice, decoded; a null string when no
// object does. QJsonDocument keeps one of the two values without a word, so a reader that
// must not guess asks this first. Expects text that QJsonDocument has read without error.
QString FirstDuplicateKey(const QByteArray& json);
