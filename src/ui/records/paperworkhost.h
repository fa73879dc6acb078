#pragma once

#include "devicewrites.h"

#include <QList>
#include <QString>
#include <functional>

class TZoOrbilite;

// What the chosen box's paperwork asks of the window it sits in: the window runs one
// operation at a time and shows its messages.
class TPaperworkHost {
public:
    virtual ~TPaperworkHost() = default;
    // Whether a Find, Read or Save runs now.
    virtual bool OperationRunning() const = 0;
    // Runs `work` as a device handler that fills every band, on a copy of the box that keeps
    // what it reads and writes to itself: the bands go on showing what they showed. `step`
    // names the work in the caption, and each of `told` is named there as it comes up.
    virtual void RunOnKeptCopy(const QString& step, const QList<TWriteStep>& told,
                               const std::function<void(TZoOrbilite& box)>& work) = 0;
    // The step under way, while RunOnKeptCopy's work runs.
    virtual void ShowRunningStep(const QString& step) = 0;
    // Shows the text as the window's message, unless it is empty.
    virtual void ShowMessage(const QString& text) = 0;
    // The bands start afresh from the chosen port, as after choosing it.
    virtual void ShowChosenPortAfresh() = 0;
};
