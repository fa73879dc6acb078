#include "portsession.h"

#include "ZoOrbilite.h"

#include <QMutex>
#include <QSet>

namespace {
// The boxes whose ports a session holds open, of every thread: a site run has one thread a
// port, each with boxes of its own. Not thread_local: on Windows a thread_local with a
// destructor is torn down by mingw-w64's runtime as its thread ends, and that corrupted the
// heap once a site run's port threads had ended.
QMutex HeldLock;
QSet<const TZoOrbilite*> HeldBoxes;
} // namespace

TPortSession::TPortSession(TZoOrbilite& box) : Box(box), Outermost(!Holds(box)) {
    if (Outermost) {
        const QMutexLocker lock(&HeldLock);
        HeldBoxes.insert(&box);
    }
}

TPortSession::~TPortSession() {
    if (!Outermost)
        return;
    {
        const QMutexLocker lock(&HeldLock);
        HeldBoxes.remove(&Box);
    }
    try {
        Box.ClosePort();
    } catch (const std::exception&) {
        // A port that fails to close is being let go anyway; nothing is left to report to.
    }
}

bool TPortSession::Holds(const TZoOrbilite& box) {
    const QMutexLocker lock(&HeldLock);
    return HeldBoxes.contains(&box);
}
