#include "passwordcheck.h"

TPasswordCheck::TPasswordCheck(const TAdvancedPassword& password, QObject* parent)
    : QObject(parent), Password(password) {
    Worker.setMaxThreadCount(1);
}

TPasswordCheck::~TPasswordCheck() {
    Worker.waitForDone();
}

std::optional<bool> TPasswordCheck::Check(const QString& typed) {
    if (!Password.SlowToCheck() || typed.isEmpty())
        return Password.Matches(typed);
    if (LastTyped == typed)
        return LastMatches;
    if (Running)
        Waiting = typed;
    else
        Derive(typed);
    return std::nullopt;
}

void TPasswordCheck::Derive(const QString& typed) {
    Running = true;
    Worker.start([this, password = Password, typed] {
        const bool matches = password.Matches(typed);
        // Queued to this object's thread; a destroyed object drops it (the destructor waits
        // for this task, so the call is posted before the object goes).
        QMetaObject::invokeMethod(
            this, [this, typed, matches] { Derived(typed, matches); }, Qt::QueuedConnection);
    });
}

void TPasswordCheck::Derived(const QString& typed, bool matches) {
    Running = false;
    LastTyped = typed;
    LastMatches = matches;
    if (Waiting && *Waiting != typed)
        Derive(*Waiting);
    Waiting.reset();
    emit Checked(typed, matches);
}
