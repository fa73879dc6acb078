/*
 * Connects the window's controls to its handlers and chains the keyboard focus. BindEvents makes
 * plain connections for buttons, the port list, help and links. BindHandlerLinks instead puts the
 * settings bands' handlers into THandlerLink members, so that they can be detached while code
 * fills the controls. SetTabOrders fixes the path of the Tab key. The controls must exist before
 * these methods run, since their pointers are used at once.
 */
#include "mainform.h"
#include "uilog.h"

// Binds the controls' events to the window's handlers. Buttons report each click to the
// log with their name.
void TMainForm::BindEvents() {
    // The name is logged before the handler runs, so the log shows the click even when the handler
    // takes long or fails. The button and handler are captured by value because the connection
    // outlives this local lambda.
    const auto logged = [this](QAbstractButton* button, void (TMainForm::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, [this, button, handler] {
            LogUserAction(button->objectName());
            (this->*handler)();
        });
    };
    logged(FindBitBtn, &TMainForm::FindBitBtnClick);
    logged(AdvancedBitBtn, &TMainForm::AdvBitBtnClick);
    logged(AdvReadBitBtn, &TMainForm::AdvReadBitBtnClick);
    logged(AdvSaveBitBtn, &TMainForm::AdvSaveBitBtnClick);
    logged(AdvCloseBitBtn, &TMainForm::AdvCloseBitBtnClick);
    logged(PollReadBitBtn, &TMainForm::PollReadBitBtnClick);
    logged(PollSaveBitBtn, &TMainForm::PollSaveBitBtnClick);
    logged(TrigReadBitBtn, &TMainForm::TrigReadBitBtnClick);
    logged(TrigSaveBitBtn, &TMainForm::TrigSaveBitBtnClick);

    connect(PortsLB, &TPortsListBox::SelectionClicked, this, [this] {
        // With no selected entry the log line has an empty name between the quotes, and
        // PortsLBClick still runs, so it has to cope with an empty selection.
        const QListWidgetItem* entry = PortsLB->SelectedEntry();
        LogUserAction(
            QStringLiteral("PortsLB selects \"%1\"").arg(entry ? entry->text() : QString()));
        PortsLBClick();
    });
    // textChanged also fires when code sets or clears the text, so ControlsUpdate follows those
    // changes as well as typing.
    connect(AdvPassEdit, &QLineEdit::textChanged, this, &TMainForm::ControlsUpdate);
    // The window's eventFilter now gets this edit's events before the edit does.
    AdvPassEdit->installEventFilter(this);
    // Return works as a click on AdvancedBitBtn only while that button is the default, enabled and
    // visible. Going through click() raises the button's own signal, so the action is logged and
    // handled just as a mouse click is.
    connect(AdvPassEdit, &QLineEdit::returnPressed, this, [this] {
        if (AdvancedBitBtn->isDefault() && AdvancedBitBtn->isEnabled() &&
            AdvancedBitBtn->isVisible())
            AdvancedBitBtn->click();
    });
    // The timer starts at once, whether or not a search is running: IndicTimerTimer returns
    // without advancing its step while IndicPanel is hidden.
    connect(IndicTimer, &QTimer::timeout, this, &TMainForm::IndicTimerTimer);
    IndicTimer->start();

    for (TImage* image : {FindHelpImage, PollHelpImage, TriggerHelpImage}) {
        // The image is captured by value since the loop variable changes on the next pass;
        // HelpImageClick needs it to choose the text and the place of the panel.
        connect(image, &TImage::Clicked, this, [this, image] {
            LogUserAction(image->objectName());
            HelpImageClick(image);
        });
        connect(image, &TImage::MouseEntered, this, &TMainForm::HelpMouseEnter);
        connect(image, &TImage::MouseLeft, this, &TMainForm::HelpMouseLeave);
    }
    // A click on the panel, on one of its three text labels or on the close image hides the help.
    // The labels and the image lie on top of the panel and raise their own signals, so they are
    // connected separately.
    connect(HelpPanel, &TPanel::Clicked, this, &TMainForm::HelpPanelClick);
    connect(HelpPanel, &TPanel::MouseEntered, this, &TMainForm::HelpMouseEnter);
    connect(HelpPanel, &TPanel::MouseLeft, this, &TMainForm::HelpMouseLeave);
    for (TClickLabel* label : {HelpLabel, HelpLinkLabel, HelpAfterLabel}) {
        connect(label, &TClickLabel::Clicked, this, &TMainForm::HelpPanelClick);
        connect(label, &TClickLabel::MouseEntered, this, &TMainForm::HelpMouseEnter);
        connect(label, &TClickLabel::MouseLeft, this, &TMainForm::HelpMouseLeave);
    }
    connect(HelpCloseImage, &TImage::Clicked, this, &TMainForm::HelpPanelClick);
    connect(HelpCloseImage, &TImage::MouseEntered, this, &TMainForm::HelpMouseEnter);
    connect(HelpCloseImage, &TImage::MouseLeft, this, &TMainForm::HelpMouseLeave);
    // Unlike the labels around it, this link is not connected to HelpPanelClick; its click is only
    // logged here.
    connect(DownloadsOvcURL, &TUrlLabel::Clicked, this,
            [] { LogUserAction(QStringLiteral("DownloadsOvcURL")); });
    connect(CreditOvcURL, &TUrlLabel::Clicked, this, [this] {
        LogUserAction(QStringLiteral("CreditOvcURL"));
        CreditOvcURLClick();
    });
}

// The change and click handlers of the three settings bands, attached from the start.
void TMainForm::BindHandlerLinks() {
    // The link gets the step that makes the connection, not a finished connection, so the step can
    // be repeated after a detach. The edit and handler are copied into it because the links in
    // Handlers outlive this call.
    const auto onText = [this](QLineEdit* edit, void (TMainForm::*handler)()) {
        return THandlerLink([this, edit, handler] {
            return connect(edit, &QLineEdit::textChanged, this, handler);
        });
    };
    // While such a link is attached, setText from code runs the handler too, provided the text
    // really changes. Setting "15" over "15" raises nothing.
    Handlers.SerialPrefix = onText(SerialPrefixEdit, &TMainForm::SerialPrefixEditChange);
    Handlers.Serial = onText(SerialME, &TMainForm::SerialMEChange);
    Handlers.SerialSuffix = onText(SerialSuffixEdit, &TMainForm::SerialSuffixEditChange);
    Handlers.PollRate = onText(PollRateME, &TMainForm::PollRateMEChange);
    Handlers.Sustain = onText(SustainME, &TMainForm::SustainMEChange);
    Handlers.DisplayUpdate = onText(DisplayUpdateME, &TMainForm::DisplayUpdateMEChange);
    // The type list changes only by the user's choice; selecting from code raises nothing.
    Handlers.InstType = THandlerLink([this] {
        return connect(InstTypeCB, &QComboBox::activated, this, &TMainForm::PollUpdate);
    });
    // PollUpdate serves four controls, but only this one calls it when code changes the value. The
    // type list and the two radio buttons react to the user alone.
    Handlers.InstSerial = onText(InstSerialME, &TMainForm::PollUpdate);
    // clicked is not raised by setChecked, so showing a reading mode from code does not run
    // PollUpdate.
    Handlers.DisplayReading = THandlerLink([this] {
        return connect(DisplayRB, &QRadioButton::clicked, this, &TMainForm::PollUpdate);
    });
    Handlers.StorageReading = THandlerLink([this] {
        return connect(StorageRB, &QRadioButton::clicked, this, &TMainForm::PollUpdate);
    });
    Handlers.Warning = onText(WarningEdit, &TMainForm::WarningEditChange);
    Handlers.Alert = onText(AlertEdit, &TMainForm::AlertEditChange);
    Handlers.Channel = THandlerLink([this] {
        return connect(ChannelRG, &TRadioGroup::Clicked, this, &TMainForm::ChannelRGClick);
    });
    // The assignments above only prepare the links. A new link must be added to this list as well,
    // or its handler does not run.
    for (THandlerLink* link :
         {&Handlers.SerialPrefix, &Handlers.Serial, &Handlers.SerialSuffix, &Handlers.PollRate,
          &Handlers.Sustain, &Handlers.DisplayUpdate, &Handlers.InstType, &Handlers.InstSerial,
          &Handlers.DisplayReading, &Handlers.StorageReading, &Handlers.Warning, &Handlers.Alert,
          &Handlers.Channel})
        link->Attach();
}

// Find band, then each band's edits and buttons in their own order.
void TMainForm::SetTabOrders() {
    // The channel items are named one by one, so the group must have at least four buttons.
    const QList<QWidget*> order = {FindBitBtn,
                                   PortsLB,
                                   AdvancedBitBtn,
                                   AdvPassEdit,
                                   SerialPrefixEdit,
                                   SerialME,
                                   SerialSuffixEdit,
                                   PollRateME,
                                   DisplayUpdateME,
                                   SustainME,
                                   AdvReadBitBtn,
                                   AdvSaveBitBtn,
                                   AdvCloseBitBtn,
                                   InstTypeCB,
                                   InstSerialME,
                                   DisplayRB,
                                   StorageRB,
                                   PollReadBitBtn,
                                   PollSaveBitBtn,
                                   WarningEdit,
                                   AlertEdit,
                                   ChannelRG->Button(0),
                                   ChannelRG->Button(1),
                                   ChannelRG->Button(2),
                                   ChannelRG->Button(3),
                                   TrigReadBitBtn,
                                   TrigSaveBitBtn};
    // Starts at 1 because each pass joins an entry to the one before it: the 27 entries give 26
    // pairs. The pairs run front to back, since every call places its second widget right after
    // its first and a later call could otherwise break the chain.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}
