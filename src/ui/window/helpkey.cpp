#include "findpanel.h"
#include "helppanel.h"
#include "instrumentpanel.h"
#include "mainform.h"
#include "triggerpanel.h"

#include <QShortcut>
#include <utility>

// The help images take no keyboard focus: F1 stands in for a click on the help image of the
// band holding the focus, and Esc closes the help panel.
void TMainForm::BindHelpKey() {
    auto* key = new QShortcut(QKeySequence::HelpContents, this);
    connect(key, &QShortcut::activated, this, &TMainForm::ToggleFocusedBandHelp);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, Help, &THelpPanel::Close);
}

void TMainForm::ToggleFocusedBandHelp() {
    const QWidget* focus = focusWidget();
    if (!focus)
        return;
    using TTopic = THelpPanel::TTopic;
    const std::pair<QWidget*, TTopic> bands[] = {
        {Find, TTopic::Find}, {Instrument, TTopic::Instrument}, {Trigger, TTopic::Trigger}};
    for (const auto& [band, topic] : bands)
        if (band->isAncestorOf(focus)) {
            Help->Toggle(topic, band);
            return;
        }
}
