#include "mainform.h"

#include "ZoOrbilite.h"
#include "layout.h"
#include "messagesink.h"
#include "startvalues.h"

#include <QCloseEvent>
#include <QTimer>

TMainForm::TMainForm(const TAdvancedPassword& password, TMessageSink& sink, QWidget* parent)
    : QWidget(parent), AdvancedPassword(password), Sink(sink) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Lanterno 1.1.2"));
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

    BuildFindBand();
    BuildAdvancedBand();
    BuildPollBand();
    BuildTriggerBand();
    BuildHelpPanel();
    BindEvents();
    BindHandlerLinks();
    SetTabOrders();
    FormCreate();
    move(0, 0);
}

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate() {
    Box = new TZoOrbilite(this);
    Box->Reset(false);
    ApplyStartValues(*Box);

    Layout::MakeCoverOpaque(AdvCoverPanel, AdvCoverShape, Layout::AdvancedGrey);
    Layout::MakeCoverOpaque(PollCoverPanel, PollCoverShape, Qt::white);
    Layout::MakeCoverOpaque(TriggerCoverPanel, TriggerCoverShape, Qt::white);

    AdvCoverPanel->raise();
    AdvCloseBitBtn->raise();
    PollCoverPanel->raise();
    TriggerCoverPanel->raise();
    HelpPanel->raise();

    AdvancedPanel->hide();
    SetClientHeight(height() - AdvancedPanel->height() - 1);

    if (!AdvancedPassword.Usable()) {
        AdvancedBitBtn->hide();
        AdvPassLabel->setText(QStringLiteral("Advanced setup disabled"));
        AdvPassEdit->hide();
    }
}

void TMainForm::SetClientHeight(int height) {
    setFixedSize(ClientWidth, height);
    KeepBottomBands();
}

// The instrument and trigger bands keep their distance to the bottom edge.
void TMainForm::KeepBottomBands() {
    constexpr int designHeight = 464;
    const int shift = height() - designHeight;
    PollStringPanel->move(0, 220 + shift);
    TriggerPanel->move(0, 301 + shift);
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
    if (CloseRequested)
        QTimer::singleShot(0, this, &QWidget::close);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == AdvPassEdit) {
        if (event->type() == QEvent::FocusIn)
            AdvPassEditEnter();
        else if (event->type() == QEvent::FocusOut)
            AdvPassEditExit();
    }
    return QWidget::eventFilter(watched, event);
}
