#include "operationgate.h"

#include "ownfocus.h"
#include "porterrors.h"
#include "porterrortext.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

namespace {
// Controls where a key changes a value: edits, lists, choices.
bool TakesInput(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QRadioButton*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget);
}
} // namespace

TOperationGate::TOperationGate(QWidget& window, std::function<bool(const QWidget*)> covered)
    : QObject(&window), Window(window), Covered(std::move(covered)) {}

bool TOperationGate::Run(const TBusyFrame& frame) {
    if (!Begin())
        return false;
    ShowStep(frame.Step);
    frame.Begin();
    try {
        frame.Work();
    } catch (const EPortError& error) {
        frame.Failed(PortErrorText(error));
    }
    frame.Finish();
    End();
    frame.Ended();
    CloseIfAsked();
    return true;
}

bool TOperationGate::Begin() {
    if (Running)
        return false;
    Running = true;
    Outcome.clear();
    // A button that disables would pass the focus on to the next control, an edit perhaps,
    // where a key typed meanwhile would change its text.
    Window.setFocus(Qt::OtherFocusReason);
    RefreshFocus();
    return true;
}

void TOperationGate::End() {
    Running = false;
    Step.clear();
    Hint.clear();
    RefreshFocus();
    ShowCaption();
}

void TOperationGate::CloseIfAsked() {
    if (CloseAsked && !Running)
        QTimer::singleShot(0, &Window, &QWidget::close);
}

bool TOperationGate::MayClose() {
    if (!Running)
        return true;
    CloseAsked = true;
    ShowCaption();
    return false;
}

void TOperationGate::ShowStep(const QString& step) {
    Step = step;
    ShowCaption();
}

void TOperationGate::ShowHint(const QString& hint) {
    Hint = hint;
    ShowCaption();
}

void TOperationGate::ShowOutcome(const QString& outcome) {
    Outcome = outcome;
    ShowCaption();
}

void TOperationGate::ShowCaption() {
    if (BaseCaption.isEmpty())
        BaseCaption = Window.windowTitle();
    QString caption = BaseCaption;
    if (Running && !Step.isEmpty())
        caption += QStringLiteral(" - ") + Step;
    if (Running && !Hint.isEmpty())
        caption += QStringLiteral(" - ") + Hint;
    if (!Running && !Outcome.isEmpty())
        caption += QStringLiteral(" - ") + Outcome;
    if (CloseAsked)
        caption += QStringLiteral(" (closes when the running operation ends)");
    Window.setWindowTitle(caption);
}

void TOperationGate::RefreshFocus() {
    for (QWidget* control : Window.findChildren<QWidget*>()) {
        const Qt::FocusPolicy own = OwnFocusPolicy(control);
        if (own == Qt::NoFocus)
            continue;
        // While busy the other bands' edits stay live for the mouse (the operation works on its
        // own copy of the box), but Tab passes them by: a key typed next would change a value.
        Qt::FocusPolicy policy = own;
        if (Covered(control))
            policy = Qt::NoFocus;
        else if (Running && TakesInput(control))
            policy = (own & Qt::ClickFocus) ? Qt::ClickFocus : Qt::NoFocus;
        if (policy == own)
            RestoreFocusPolicy(control);
        else
            OverrideFocusPolicy(control, policy);
    }
}
