#pragma once

#include "clicklabel.h"
#include "image.h"
#include "panel.h"
#include "urllabel.h"

// The floating help panel: the help text of the band whose "?" was clicked, next to that
// band; for the find band with a link to the USB lead's drivers. A click anywhere on it
// closes it.
class THelpPanel : public TPanel {
    Q_OBJECT
public:
    enum class TTopic { Find, Instrument, Trigger };

    explicit THelpPanel(QWidget* parent);
    // Shows the topic's text next to `band`, centred across the window; hides the panel
    // instead when it shows that topic already.
    void Toggle(TTopic topic, const QWidget* band);
    void Close();
    // Name of the help image whose text the panel shows; empty while it is hidden.
    QString ActiveHelpName() const { return ActiveName; }

private:
    void BindEvents();
    void ShowFindText(const QWidget* band);
    void ShowBandText(TTopic topic, const QWidget* band);

    TClickLabel* HelpLabel;
    TClickLabel* HelpLinkLabel;
    TClickLabel* HelpAfterLabel;
    TUrlLabel* DownloadsOvcURL;
    TImage* HelpCloseImage;
    QString ActiveName;
};
