#pragma once

#include <Qt>

class QWidget;

// A control's own focus policy: the one it has while no running operation and no cover takes
// the focus from it. The operation gate keeps it aside while it puts another policy in its place;
// a control that moves its own tab stop meanwhile (a radio group following its checked item)
// changes it here, so the gate gives back the new policy, not the one it kept.
Qt::FocusPolicy OwnFocusPolicy(const QWidget* control);
void SetOwnFocusPolicy(QWidget* control, Qt::FocusPolicy policy);

// The gate's side: puts `policy` on the control and keeps its own aside, or gives its own back.
void OverrideFocusPolicy(QWidget* control, Qt::FocusPolicy policy);
void RestoreFocusPolicy(QWidget* control);
