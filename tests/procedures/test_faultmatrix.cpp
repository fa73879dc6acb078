#include "advancedband.h"
#include "comport.h"
#include "instrumentband.h"
#include "memorylink.h"
#include "messages.h"
#include "scopedtick.h"
#include "triggerband.h"

#include <QTest>

// Every band's Read and Save against every way the line can fail: the outcome and its message,
// nothing reported saved that the box did not confirm, and the box left holding either what it
// held or all of the new setting, unless the message says which part failed.
class TestFaultMatrix : public QObject {
    Q_OBJECT
    const TScopedTick ShortTick;

private slots:
    void matrix_data();
    void matrix();
};

namespace {
enum class TCommand {
    AdvancedRead,
    AdvancedSave,
    InstrumentRead,
    InstrumentSave,
    TriggerRead,
    TriggerSave
};

struct TFault {
    const char* Name;
    TSimFaults Faults;
    bool Killed = false; // the simulator is gone: its port no longer exists
};

const QList<TFault>& Faults() {
    static const QList<TFault> faults = [] {
        const auto with = [](auto set) {
            TSimFaults faults;
            set(faults);
            return faults;
        };
        QList<TFault> f;
        f.append(TFault{"no fault", {}});
        f.append(TFault{"silent", with([](TSimFaults& x) { x.Silent = true; })});
        f.append(
            TFault{"corrupted checksum", with([](TSimFaults& x) { x.CorruptChecksum = true; })});
        f.append(TFault{"wrong address", with([](TSimFaults& x) { x.ReplyAddress = "V9999"; })});
        f.append(TFault{"split with gaps", with([](TSimFaults& x) {
                            x.Fragments = 4;
                            x.GapMs = 3;
                        })});
        f.append(TFault{"noise", with([](TSimFaults& x) { x.NoiseBytes = 7; })});
        f.append(TFault{"delay", with([](TSimFaults& x) { x.DelayMs = 10; })});
        // Later than any wait: each answer comes in the wait of the next attempt or request.
        f.append(TFault{"late reply", with([](TSimFaults& x) { x.OneBehind = true; })});
        // The copy comes after the next request went out, before that request's answer.
        f.append(TFault{"doubled reply", with([](TSimFaults& x) {
                            x.DelayMs = 12;
                            x.RepeatAfterMs = 8;
                        })});
        f.append(TFault{"hang-up after 1", with([](TSimFaults& x) { x.HangUpAfterFrames = 1; })});
        f.append(TFault{"hang-up after 3", with([](TSimFaults& x) { x.HangUpAfterFrames = 3; })});
        f.append(TFault{"killed", {}, true});
        return f;
    }();
    return faults;
}

// What the box holds that a save may change.
struct TBoxImage {
    QString Identity, PollString;
    quint16 HoldTime, ClearTime, PollRate, PollAux;
    quint8 DisplayUpdate;
    std::array<quint16, 8> Scales, Offsets;
    std::array<QString, 8> Scripts;
    bool operator==(const TBoxImage&) const = default;
};

TBoxImage ImageOf(const TSimState& s) {
    TBoxImage image{s.Identity,
                    s.PollString,
                    s.HoldTime,
                    s.ClearTime,
                    s.PollRate,
                    s.PollAux,
                    s.Instrument.DisplayUpdate,
                    s.Scales,
                    s.Offsets,
                    {}};
    std::copy_n(s.Scripts.begin(), 8, image.Scripts.begin());
    return image;
}

// The box as the window leaves it before a Read or Save, with a new setting typed in for the
// saves (a trigger save needs the channel descriptions of a Read first).
std::unique_ptr<TZoOrbilite> PreparedBox(TCommand command) {
    auto box = std::make_unique<TZoOrbilite>();
    box->Reset(false);
    box->Port->SetPortName("COM3");
    box->InstType = TypeOrbilite;
    box->Serial = "1234";
    box->Suffix = "xyz";
    box->PollRate = 20;
    box->PollAux = 1;
    box->HoldTime = 30;
    box->ClearTime = 40;
    box->ConnectedInst.DisplayUpdate = 20;
    box->PollString = "!T004210170";
    if (command == TCommand::InstrumentSave)
        box->PollString = "!T004210178";
    if (command == TCommand::TriggerSave) {
        TriggerRead(*box);
        SetTriggerSetting(*box, 2, "15", "50");
    }
    return box;
}

// A command's outcome: complete when it did everything it was asked, every value read or
// written and confirmed.
struct TOutcome {
    bool Complete = false;
    QString Message;
    TAdvancedResult Advanced; // the parts an advanced command did
};

TOutcome Run(TCommand command, TZoOrbilite& box) {
    const auto outcome = [](const TBandResult& r) { return TOutcome{r.Ok, r.Message, {}}; };
    switch (command) {
    case TCommand::AdvancedRead: {
        const TAdvancedResult r = AdvancedRead(box);
        return {r.Ok && r.PollRate == TStep::Done && r.Sustain == TStep::Done, r.Message, r};
    }
    case TCommand::AdvancedSave: {
        const TAdvancedResult r = AdvancedSave(box);
        return {r.Ok, r.Message, r};
    }
    case TCommand::InstrumentRead:
        return outcome(InstrumentRead(box));
    case TCommand::InstrumentSave:
        return outcome(InstrumentSave(box, QStringLiteral("20")));
    case TCommand::TriggerRead:
        return outcome(TriggerRead(box));
    case TCommand::TriggerSave:
        return outcome(TriggerSave(box));
    }
    return {};
}

// The box after the command ran without any fault.
TBoxImage NewImage(TCommand command) {
    TMemoryPortProvider provider;
    TScopedPortProvider use(&provider);
    TSimulatedBox& sim = provider.Add("COM3");
    auto box = PreparedBox(command);
    Run(command, *box);
    return ImageOf(sim.State);
}

const QString PortGone =
    QStringLiteral("Port not accessible. Make sure Orbilite is on and cable is plugged in.");

// Messages that say which part of a save was not confirmed (for the identity, the first part
// of an advanced save, that no Orbilite confirmed it), or that the port went away mid-way (the
// front ends then name the parts written and not). The box may have done a part whose answer
// was lost; the message must not claim it was saved.
bool NamesFailedPart(const QString& message) {
    return message == PortGone || message == Msg::UnableToFind || message == Msg::PollNotSaved ||
           message == Msg::PollRateNotSaved || message == Msg::HoldClearNotSaved ||
           message == Msg::DisplayUpdateNotConfirmed || message == Msg::ScriptsNotSaved ||
           message == Msg::ScalesNotSet;
}

} // namespace

Q_DECLARE_METATYPE(TCommand)

void TestFaultMatrix::matrix_data() {
    QTest::addColumn<TCommand>("command");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("message");
    struct TExpected {
        bool Complete;
        QString Message;
    };
    struct TRow {
        TCommand Command;
        const char* Name;
        TExpected Done;       // every reply arrives, however shaped
        TExpected Unanswered; // no usable reply at all
        TExpected AfterOne;   // the line hangs up after the first reply ...
        TExpected AfterThree; // ... or after the third
        TExpected Late;       // every answer comes in the wait of the next attempt or request
    };
    // A request left unanswered because the line hung up is the port's failure; a hang-up
    // after the last answer changes nothing.
    const TExpected gone{false, PortGone};
    const TRow rows[] = {
        {TCommand::AdvancedRead,
         "advanced-read",
         {true, ""},
         {false, Msg::UnableToFind},
         gone,
         {true, ""},
         {true, ""}},
        {TCommand::AdvancedSave,
         "advanced-save",
         {true, Msg::AdvancedSaved},
         {false, Msg::UnableToFind},
         gone,
         {true, Msg::AdvancedSaved},
         {true, Msg::AdvancedSaved}},
        {TCommand::InstrumentRead,
         "instrument-read",
         {true, ""},
         {false, Msg::PollNotRead},
         gone,
         {true, ""},
         {true, ""}},
        {TCommand::InstrumentSave,
         "instrument-save",
         {true, ""},
         {false, Msg::PollNotSaved},
         gone,
         gone,
         {false, Msg::DisplayUpdateNotConfirmed}},
        {TCommand::TriggerRead,
         "trigger-read",
         {true, ""},
         {false, Msg::NoInstrumentSettings},
         gone,
         gone,
         {true, ""}},
        {TCommand::TriggerSave,
         "trigger-save",
         {true, ""},
         {false, Msg::ScalesNotSet},
         gone,
         gone,
         {true, ""}},
    };
    for (const TRow& row : rows) {
        for (int f = 0; f < Faults().size(); ++f) {
            const QString fault = QString::fromLatin1(Faults()[f].Name);
            TExpected expected = row.Unanswered;
            if (fault == u"no fault" || fault == u"split with gaps" || fault == u"noise" ||
                fault == u"delay" || fault == u"doubled reply")
                expected = row.Done;
            else if (fault == u"late reply")
                expected = row.Late;
            else if (fault == u"hang-up after 1")
                expected = row.AfterOne;
            else if (fault == u"hang-up after 3")
                expected = row.AfterThree;
            else if (fault == u"killed")
                expected = {false, PortGone};
            QTest::addRow("%s, %s", row.Name, Faults()[f].Name)
                << row.Command << f << expected.Complete << expected.Message;
        }
    }
}

void TestFaultMatrix::matrix() {
    QFETCH(TCommand, command);
    QFETCH(int, fault);
    QFETCH(bool, complete);
    QFETCH(QString, message);
    const TBoxImage fresh = NewImage(command);

    TMemoryPortProvider provider;
    TScopedPortProvider use(&provider);
    TSimulatedBox& sim = provider.Add("COM3");
    auto box = PreparedBox(command);
    const TBoxImage old = ImageOf(sim.State);
    sim.Responder.Faults() = Faults()[fault].Faults;
    if (Faults()[fault].Killed)
        sim.PortState = TPortState::Missing;

    const TOutcome outcome = Run(command, *box);
    const TBoxImage after = ImageOf(sim.State);
    QVERIFY(!box->Port->IsOpen());
    QCOMPARE(outcome.Complete, complete);
    QCOMPARE(outcome.Message, message);
    if (complete)
        QVERIFY(after == fresh);
    else
        QVERIFY2(after == old || after == fresh || NamesFailedPart(outcome.Message),
                 qPrintable(outcome.Message));
    if (command == TCommand::AdvancedSave) {
        // A part reported done is one the box holds.
        QVERIFY(outcome.Advanced.Identity != TStep::Done || sim.State.Identity == fresh.Identity);
        QVERIFY(outcome.Advanced.PollRate != TStep::Done || sim.State.PollRate == fresh.PollRate);
        QVERIFY(outcome.Advanced.Sustain != TStep::Done || sim.State.HoldTime == fresh.HoldTime);
    }
}

QTEST_GUILESS_MAIN(TestFaultMatrix)
#include "test_faultmatrix.moc"
