// A window Read or Save against the same procedure run alone, as lanterno-cli runs it, on
// lanterno-sim over a real pseudo-terminal paced at 9600 baud, at the real 55 ms tick
// (lanterno-sim: LANTERNO_SIM, or beside this program).
// For each operation prints both times and how often the busy indicator's slider moved
// while the window waited (it moves every 100 ms when the window's events keep flowing).
#include "ZoOrbilite.h"
#include "addedportsonly.h"
#include "advancedband.h"
#include "comport.h"
#include "instrumentband.h"
#include "mainform.h"
#include "bitbtn.h"
#include "shape.h"
#include "maskededit.h"
#include "portslistbox.h"
#include "radiogroup.h"
#include "windowcontrol.h"

#include "messagesink.h"
#include "simprocess.h"
#include "triggerband.h"
#include <QComboBox>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {
// Keeps the text instead of opening a dialog, so no message can hold up a timed operation waiting
// for someone to close it. Each message overwrites the one before, so main can print only the
// latest.
class TQuietSink : public TMessageSink {
public:
    void ShowMessage(const QString& text) override { Last = text; }
    void ShowInformation(const QString&, const QString& text) override { Last = text; }
    QString Last;
};

struct TTimed {
    qint64 Ms = 0;
    int SliderMoves = 0;
};

// The watch timer can fire only while click() itself processes events, as nothing else here runs
// an event loop. An operation that blocked the thread would therefore give a time but 0 moves. A
// disabled button ignores click(), which shows up as a time near 0 ms.
TTimed TimeWindow(TMainForm& w, QAbstractButton* button) {
    int moves = 0;
    int lastX = FindControl<TShape>(w, "IndicSliderShape")->x();
    QTimer watch;
    // Polling ten times per 100 ms slider step keeps two steps from being counted as one: a 1000
    // ms wait gives about 10 moves.
    watch.setInterval(10);
    // The lambda holds references to locals, which is sound because watch is destroyed when this
    // function returns and its connection goes with it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (FindControl<TShape>(w, "IndicSliderShape")->x() != lastX) {
            lastX = FindControl<TShape>(w, "IndicSliderShape")->x();
            ++moves;
        }
    });
    watch.start();
    QElapsedTimer timer;
    timer.start();
    button->click();
    return {timer.elapsed(), moves};
}

// Runs the procedure directly on the calling thread, with no window or event loop around it, as
// the baseline for TimeWindow.
qint64 TimeProcedure(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.elapsed();
}

void Report(const char* what, const TTimed& window, qint64 alone) {
    std::printf("%-18s window %5lld ms (slider moved %2d times)   procedure alone %5lld ms\n", what,
                static_cast<long long>(window.Ms), window.SliderMoves,
                static_cast<long long>(alone));
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UseSimulatorBuiltBeside();
    TSimProcess sim;
    if (!sim.Start({"--pace"})) {
        std::printf("lanterno-sim did not start: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    ClearExtraPorts();
    AddExtraPort(sim.LinkPath());
    TAddedPortsOnlyProvider addedOnly;
    // Declared after addedOnly, so it is destroyed first and never outlives the provider it points
    // to.
    TScopedPortProvider use(&addedOnly);

    TQuietSink sink;
    TMainForm w(TAdvancedPassword::FromCode(QStringLiteral("0001020304")), sink);
    w.show();
    FindControl<TBitBtn>(w, "FindBitBtn")->click();
    // The row is selected after the Find click, since the list must hold the port before row 0 can
    // be chosen.
    FindControl<TPortsListBox>(w, "PortsLB")->setCurrentRow(0);
    FindControl<QLineEdit>(w, "AdvPassEdit")->setText(QStringLiteral("defgh"));
    FindControl<TBitBtn>(w, "AdvancedBitBtn")->click();
    FindControl<QComboBox>(w, "InstTypeCB")->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is
    // emitted by hand to reach handlers of that signal.
    emit FindControl<QComboBox>(w, "InstTypeCB")->activated(0);
    FindControl<TMaskedEdit>(w, "InstSerialME")->setText(QStringLiteral("0042"));
    FindControl<QRadioButton>(w, "DisplayRB")->click();

    // The procedures alone work on a box of their own, as lanterno-cli's does.
    TZoOrbilite box;
    box.Reset(false);
    // The same link as the window uses, so the two sides have to take turns on it.
    box.Port->SetPortName(sim.LinkPath());
    box.Serial = QStringLiteral("1234");
    box.Suffix = QStringLiteral("abc");
    box.PollRate = 10;
    box.PollAux = 1;
    box.ConnectedInst.DisplayUpdate = 15;
    box.PollString = QStringLiteral("!T004210170");

    // C++ leaves the order of these two arguments open, so either timing may run first, but one
    // finishes before the other starts.
    Report("advanced Read", TimeWindow(w, FindControl<TBitBtn>(w, "AdvReadBitBtn")),
           TimeProcedure([&] { AdvancedRead(box); }));
    Report("advanced Save", TimeWindow(w, FindControl<TBitBtn>(w, "AdvSaveBitBtn")),
           TimeProcedure([&] { AdvancedSave(box); }));
    Report("instrument Read", TimeWindow(w, FindControl<TBitBtn>(w, "PollReadBitBtn")),
           TimeProcedure([&] { InstrumentRead(box); }));
    Report("instrument Save", TimeWindow(w, FindControl<TBitBtn>(w, "PollSaveBitBtn")),
           TimeProcedure([&] { InstrumentSave(box); }));
    Report("trigger Read", TimeWindow(w, FindControl<TBitBtn>(w, "TrigReadBitBtn")),
           TimeProcedure([&] { TriggerRead(box); }));
    FindControl<TRadioGroup>(w, "ChannelRG")->Button(1)->click();
    FindControl<QLineEdit>(w, "WarningEdit")->setText(QStringLiteral("15"));
    FindControl<QLineEdit>(w, "AlertEdit")->setText(QStringLiteral("50"));
    // Gives the box the same 15 and 50 for channel 2 that the window was given through Button(1),
    // so both saves carry matching settings.
    SetTriggerSetting(box, 2, QStringLiteral("15"), QStringLiteral("50"));
    Report("trigger Save", TimeWindow(w, FindControl<TBitBtn>(w, "TrigSaveBitBtn")),
           TimeProcedure([&] { TriggerSave(box); }));
    if (!sink.Last.isEmpty())
        std::printf("last message: %s\n", qPrintable(sink.Last));
    sim.Stop();
    return 0;
}
