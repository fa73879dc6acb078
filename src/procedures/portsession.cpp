#include "portsession.h"

#include "ZoOrbilite.h"

#include <QSet>

namespace {
QSet<const TZoOrbilite*>& HeldBoxes() {
    // Each thread runs the device work of its own boxes (a site run has one thread a port).
    thread_local QSet<const TZoOrbilite*> held;
    return held;
}
} // namespace

TPortSession::TPortSession(TZoOrbilite& box) : Box(box), Outermost(!Holds(box)) {
    if (Outermost)
        HeldBoxes().insert(&box);
}

TPortSession::~TPortSession() {
    if (!Outermost)
        return;
    HeldBoxes().remove(&Box);
    try {
        Box.ClosePort();
    } catch (const std::exception&) {
        // A port that fails to close is being let go anyway; nothing is left to report to.
    }
}

bool TPortSession::Holds(const TZoOrbilite& box) {
    return HeldBoxes().contains(&box);
}
