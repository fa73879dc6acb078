/*
 * Creates the main window's bands, places them and decides when the window may close. The
 * constructor prepares the box before creating the panels that take it by reference, and
 * FormCreate then hides the advanced band and shrinks the window to match. Later height changes go
 * through SetClientHeight, which moves the lower bands along. A close asked for while Busy is set
 * is put off until EndBusy.
 */
#include "mainform.h"

#include "ZoOrbilite.h"
#include "advancedpanel.h"
#include "findpanel.h"
#include "helppanel.h"
#include "instrumentpanel.h"
#include "layout.h"
#include "startvalues.h"
#include "triggerpanel.h"

#include <QCloseEvent>
#include <QTimer>

TMainForm::TMainForm(const TAdvancedPassword& password, TMessageSink& sink, QWidget* parent)
    : QWidget(parent), AdvancedPassword(password), Sink(sink) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Lanterno " LANTERNO_VERSION));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    Layout::LoadFallbackFonts();
    setFont(Layout::WindowFont());
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Layout::Silver);
    setPalette(colors);
    setFixedSize(ClientWidth, StartClientHeight + 115);

    Box = new TZoOrbilite(this);
    Box->Reset(false);
    ApplyStartValues(*Box);

    Find = new TFindPanel(this);
    Advanced = new TAdvancedPanel(*Box, this);
    Instrument = new TInstrumentPanel(*Box, this);
    Trigger = new TTriggerPanel(*Box, this);
    Help = new THelpPanel(this);
    ConnectBands();
    SetTabOrders();
    FormCreate();
    move(0, 0);
}

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate() {
    Help->raise();
    Advanced->hide();
    SetClientHeight(height() - Advanced->height() - 1);
    if (!AdvancedPassword.Usable())
        Find->WithdrawAdvancedSetup();
}

void TMainForm::SetClientHeight(int height) {
    // Qt holds back the resize event of a window not yet shown, so the bands are also placed
    // directly here.
    setFixedSize(ClientWidth, height);
    KeepBottomBands();
}

// The instrument and trigger bands keep their distance to the bottom edge.
void TMainForm::KeepBottomBands() {
    constexpr int designHeight = 464;
    // At a client height of 349 the shift is 349 - 464 = -115, which puts the instrument band at
    // 105 and the trigger band at 186.
    const int shift = height() - designHeight;
    Instrument->move(0, 220 + shift);
    Trigger->move(0, 301 + shift);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    KeepBottomBands();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!Busy) {
        event->accept();
        return;
    }
    // The running operation waits inside this call chain: close once it has ended.
    CloseRequested = true;
    event->ignore();
}

void TMainForm::EndBusy() {
    Busy = false;
    // The zero timer lets the calls still on the stack return first; close() then comes back to
    // closeEvent, which accepts if Busy is still clear.
    if (CloseRequested)
        QTimer::singleShot(0, this, &QWidget::close);
}
