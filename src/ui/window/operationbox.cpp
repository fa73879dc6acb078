/*
 * Gives an operation its own copy of the window's box and carries its changes back. A second copy
 * remembers the last published values, and Publish compares the two field by field.
 */
#include "operationbox.h"

#include "modelfields.h"

namespace {
void CopyModel(const TZoOrbilite& from, TZoOrbilite& to) {
    VisitModelFields([&](auto field) { to.*field = from.*field; });
}
} // namespace

TOperationBox::TOperationBox(TZoOrbilite& shown)
    : Shown(shown), Copy(std::make_unique<TZoOrbilite>()),
      Published(std::make_unique<TZoOrbilite>()) {
    CopyModel(Shown, *Copy);
    CopyModel(Shown, *Published);
    // The copy's own port is never opened: it speaks through the window's.
    Copy->Port = Shown.Port;
    QObject::connect(Copy.get(), &TZoOrbilite::WriteEnded,
                     [this](TDeviceWrite write, int number, bool confirmed) {
                         const TWriteStep step{write, number};
                         if (confirmed)
                             Confirmed.append(step);
                         if (Heard)
                             Heard(step);
                     });
}

// Runs after a port error too, so what was changed before the error still reaches the window's
// box.
TOperationBox::~TOperationBox() {
    Publish();
}

void TOperationBox::Publish() {
    if (Kept)
        return;
    VisitModelFields([this](auto field) {
        // If a field was 5 at the start and the user typed 9 meanwhile, an untouched copy leaves
        // the 9 standing.
        if (Copy.get()->*field == Published.get()->*field)
            return;
        Shown.*field = Copy.get()->*field;
        Published.get()->*field = Copy.get()->*field;
    });
}

void TOperationBox::OnWriteEnded(std::function<void(const TWriteStep&)> heard) {
    Heard = std::move(heard);
}
