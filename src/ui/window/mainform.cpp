/*
 * Builds the window and its bands, and keeps the lower bands placed while its height changes. The
 * constructor creates the box first, then the bands that work on it, then Paperwork and Gate, and
 * connects signals last. FormCreate ends the building by hiding the advanced band. Closing goes
 * through Gate.
 */
#include "mainform.h"
#include "programinfo.h"

#include "ZoOrbilite.h"
#include "advancedpanel.h"
#include "findpanel.h"
#include "helppanel.h"
#include "instrumentpanel.h"
#include "layout.h"
#include "operationgate.h"
#include "paperwork.h"
#include "paperworkasker.h"
#include "passwordcheck.h"
#include "startvalues.h"
#include "triggerpanel.h"
#include "windowicon.h"

#include <QCloseEvent>

TMainForm::TMainForm(const TAdvancedPassword& password, TMessageSink& sink, QWidget* parent)
    : QWidget(parent), AdvancedPassword(password), Sink(sink) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Lanterno ") + ProgramVersion());
    setWindowIcon(WindowIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    Layout::LoadFallbackFonts();
    setFont(Layout::WindowFont());
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Layout::Silver);
    setPalette(colors);
    // 349 + 115 = 464, the height KeepBottomBands takes as its zero shift. The window is still
    // hidden, so Qt holds the resize event back until the bands exist.
    setFixedSize(ClientWidth, StartClientHeight + 115);

    MakePasswordCheck();
    Box = new TZoOrbilite(this);
    Box->Reset(false);
    ApplyStartValues(*Box);

    Find = new TFindPanel(this);
    Advanced = new TAdvancedPanel(*Box, this);
    Instrument = new TInstrumentPanel(*Box, this);
    Trigger = new TTriggerPanel(*Box, this);
    Help = new THelpPanel(this);
    DialogAsker = std::make_unique<TDialogAsker>(this);
    Asker = DialogAsker.get();
    // The host's callbacks look Gate up when they are called, so Paperwork can be built before it.
    Paperwork =
        new TPaperwork(PaperworkHost(), *Box, *Find, *Advanced, AdvancedPassword, *Asker, this);
    Gate =
        new TOperationGate(*this, [this](const QWidget* control) { return UnderCover(control); });
    ConnectBands();
    SetTabOrders();
    BindHelpKey();
    FormCreate();
    move(0, 0);
}

// Defined here because unique_ptr needs the complete TPaperworkAsker, which the header only
// declares.
TMainForm::~TMainForm() = default;

void TMainForm::FormCreate() {
    Help->raise();
    Advanced->hide();
    // The same height plus one pixel that OpenAdvancedBand adds back.
    SetClientHeight(height() - Advanced->height() - 1);
    if (!AdvancedPassword.Usable())
        Find->WithdrawAdvancedSetup();
}

void TMainForm::SetClientHeight(int height) {
    setFixedSize(ClientWidth, height);
    // Moves the bands at once, since a hidden window gets its resize event late.
    KeepBottomBands();
}

// The instrument and trigger bands keep their distance to the bottom edge.
void TMainForm::KeepBottomBands() {
    constexpr int designHeight = 464;
    // At height 349 the shift is -115, which puts the bands at 105 and 186.
    const int shift = height() - designHeight;
    Instrument->move(0, 220 + shift);
    Trigger->move(0, 301 + shift);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    KeepBottomBands();
}

// The asker is borrowed and must outlive its use here.
void TMainForm::SetPaperworkAsker(TPaperworkAsker& asker) {
    Asker = &asker;
    Paperwork->SetAsker(asker);
}

bool TMainForm::IsBusy() const {
    return Gate->Busy();
}

// The running operation waits inside this call chain: the window closes once it has ended.
void TMainForm::closeEvent(QCloseEvent* event) {
    if (Gate->MayClose())
        event->accept();
    else
        event->ignore();
}
