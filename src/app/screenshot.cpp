/*
 * Acts on the window before the main event loop runs, giving it a fixed time for pending events
 * first.
 */
#include "screenshot.h"

#include "findpanel.h"
#include "mainform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPixmap>

namespace {
void LetEventsRun(int ms) {
    const QDeadlineTimer deadline(ms);
    // A call can return before the time is up, so it is repeated with what remains.
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents,
                                        int(deadline.remainingTime()));
}
} // namespace

bool FindAndSelectFirstOrbilite(TMainForm& form) {
    LetEventsRun(200);
    auto* find = form.findChild<TFindPanel*>();
    find->ClickFind();
    return find->SelectFirstOrbilite();
}

bool TakeScreenshot(TMainForm& form, const QString& path) {
    LetEventsRun(300);
    return form.grab().save(path);
}
