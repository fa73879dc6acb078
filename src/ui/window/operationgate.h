#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

// What a Find, Read or Save does inside the gate's frame (TOperationGate::Run), in order.
struct TBusyFrame {
    QString Step;                // the caption's step from the start
    std::function<void()> Begin; // disables what the work must not meet
    std::function<void()> Work;  // talks to the ports
    // Hears the text of a port error that Work raised; Work ended there.
    std::function<void(const QString& failure)> Failed;
    std::function<void()> Finish; // still busy: re-enables, in reverse order
    std::function<void()> Ended;  // no longer busy, before a close asked for meanwhile
};

// One Find, Read or Save at a time, and what the window does around it: the focus waits on
// the window while it runs, Tab then passes by every control where typing changes something
// (a click still reaches it), no control under a band's cover takes the focus at all, the
// caption tells the running step, and a close asked for meanwhile waits until the operation
// has ended.
class TOperationGate : public QObject {
    Q_OBJECT
public:
    // `covered` tells whether a control lies under a band's cover.
    TOperationGate(QWidget& window, std::function<bool(const QWidget*)> covered);

    bool Busy() const { return Running; }
    // The one frame of every Find, Read and Save: begins (refused, false, while another runs),
    // runs the frame's parts in order, ends, and closes the window if that was asked meanwhile.
    bool Run(const TBusyFrame& frame);
    // Starts an operation; false while one runs.
    bool Begin();
    void End();
    // After the operation's message: closes the window if that was asked for meanwhile.
    void CloseIfAsked();
    bool CloseRequested() const { return CloseAsked; }
    // Called from the window's close event: true when the window may close now; otherwise the
    // close is remembered and the caption says so.
    bool MayClose();
    // The step under way, shown in the caption while busy ("Saving script slot 3, 7 of 12").
    void ShowStep(const QString& step);
    // A word on the wait, after the step while busy ("No answer yet - check power and cable");
    // empty for none. The operation's end clears it.
    void ShowHint(const QString& hint);
    // How the last operation ended, shown in the caption until the next one begins ("Saved the
    // trigger levels at 14:05:09"): a success that shows no message box is seen there.
    void ShowOutcome(const QString& outcome);
    // Gives each control the focus policy the moment allows: while busy, click focus only for
    // the controls that take typing or a choice; none for anything under a cover.
    void RefreshFocus();

private:
    void ShowCaption();

    QWidget& Window;
    std::function<bool(const QWidget*)> Covered;
    QString BaseCaption;
    QString Step;
    QString Hint;
    QString Outcome;
    bool Running = false;
    bool CloseAsked = false;
};
