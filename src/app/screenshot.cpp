#include "screenshot.h"

#include "mainform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QThread>

namespace {
void LetEventsRun(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

void SelectFirstOrbilite(TMainForm& form) {
    form.FindBitBtn->click();
    for (int row = 0; row < form.PortsLB->count(); ++row) {
        if (form.PortsLB->item(row)->text().startsWith('V')) {
            form.PortsLB->setCurrentRow(row);
            return;
        }
    }
}
} // namespace

bool TakeScreenshot(TMainForm& form, const QString& path, bool selectFirstOrbilite) {
    LetEventsRun(300);
    if (selectFirstOrbilite)
        SelectFirstOrbilite(form);
    LetEventsRun(300);
    return form.grab().save(path);
}
