#include "ownfocus.h"

#include <QVariant>
#include <QWidget>

namespace {
// Set only while the gate has put another policy in place of the control's own.
constexpr const char* KeptPolicy = "lanternoOwnFocusPolicy";
} // namespace

Qt::FocusPolicy OwnFocusPolicy(const QWidget* control) {
    const QVariant kept = control->property(KeptPolicy);
    return kept.isValid() ? Qt::FocusPolicy(kept.toInt()) : control->focusPolicy();
}

void SetOwnFocusPolicy(QWidget* control, Qt::FocusPolicy policy) {
    if (control->property(KeptPolicy).isValid())
        control->setProperty(KeptPolicy, int(policy));
    else
        control->setFocusPolicy(policy);
}

void OverrideFocusPolicy(QWidget* control, Qt::FocusPolicy policy) {
    if (!control->property(KeptPolicy).isValid())
        control->setProperty(KeptPolicy, int(control->focusPolicy()));
    control->setFocusPolicy(policy);
}

void RestoreFocusPolicy(QWidget* control) {
    const QVariant kept = control->property(KeptPolicy);
    if (!kept.isValid())
        return;
    control->setFocusPolicy(Qt::FocusPolicy(kept.toInt()));
    control->setProperty(KeptPolicy, QVariant());
}
