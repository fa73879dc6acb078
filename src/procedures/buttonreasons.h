#pragma once

// Why a band's Read or Save button is disabled, in words a technician acts on; each empty
// when the box allows the button. The checks are those of the predicates, in their order.

#include <QString>

class TZoOrbilite;

QString AdvancedValuesProblem(const TZoOrbilite& box);
// The instrument band's Read; the trigger band's needs the same.
QString NeedsIdentity(const TZoOrbilite& box);
// The instrument band's Save and the trigger band's Read.
QString NeedsPollString(const TZoOrbilite& box);
QString NeedsTriggerLevels(const TZoOrbilite& box);
// While another Find, Read or Save runs.
QString BusyReason();
