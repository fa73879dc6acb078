#include "screenshot.h"

#include "mainform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPixmap>

namespace {
void LetEventsRun(int ms) {
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents,
                                        int(deadline.remainingTime()));
}
} // namespace

bool FindAndSelectFirstOrbilite(TMainForm& form) {
    LetEventsRun(200);
    form.FindBitBtn->click();
    for (int row = 0; row < form.PortsLB->count(); ++row) {
        if (form.PortsLB->item(row)->text().startsWith('V')) {
            form.PortsLB->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

bool TakeScreenshot(TMainForm& form, const QString& path) {
    LetEventsRun(300);
    return form.grab().save(path);
}
