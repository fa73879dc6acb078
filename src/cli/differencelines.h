#pragma once

#include "scriptwords.h"

#include <QStringList>

// How diff, restore, audit and apply print a comparison: one line a difference; a row told in
// words gives the box's value a line of its own and the codes behind the words a third, in
// parentheses. Every line starts with `indent` blanks beyond the first two.
QStringList DifferenceLines(const QList<TDifferenceRow>& rows, int indent = 0);
