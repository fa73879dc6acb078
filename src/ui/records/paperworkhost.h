#pragma once

#include "devicewrites.h"

#include <QList>
#include <QString>
#include <functional>

class TZoOrbilite;

// What the chosen box's paperwork asks of the window it sits in: the window runs one
// operation at a time and shows its messages. Each is set by the window.
struct TPaperworkHost {
    // Whether a Find, Read or Save runs now.
    std::function<bool()> OperationRunning;
    // Runs `work` as a device handler that fills every band, on a copy of the box that keeps
    // what it reads and writes to itself: the bands go on showing what they showed. `step`
    // names the work in the caption, and each of `told` is named there as it comes up.
    std::function<void(const QString& step, const QList<TWriteStep>& told,
                       const std::function<void(TZoOrbilite& box)>& work)>
        RunOnKeptCopy;
    // The step under way, while RunOnKeptCopy's work runs.
    std::function<void(const QString& step)> ShowRunningStep;
    // Shows the text as the window's message, unless it is empty.
    std::function<void(const QString& text)> ShowMessage;
    // The bands start afresh from the chosen port, as after choosing it.
    std::function<void()> ShowChosenPortAfresh;
    // Holds the window busy while a run on threads of its own reads or writes every listed
    // box, the window's thread left free: Find, every Read and Save and the bands' edits are
    // disabled and the caption shows `step` until EndBackgroundRun. False, and nothing
    // changes, while another operation runs.
    std::function<bool(const QString& step)> BeginBackgroundRun;
    // Ends it, and closes the window when that was asked meanwhile.
    std::function<void()> EndBackgroundRun;
};
