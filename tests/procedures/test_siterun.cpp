#include "memorylink.h"
#include "recordfile.h"
#include "scopedtick.h"
#include "simlights.h"
#include "siterun.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

namespace {
// Ports in memory whose lines a test can hold back or cut: with Gate, no answer comes back on
// any of a round's ports until every one of them has been asked, so that reads taken one
// port after another would wait out their first answer and fail; at the Nth write frame a port
// can be unplugged, or the run stopped.
class TSitePorts : public TMemoryPortProvider {
public:
    bool Gate = false;
    int GateSize = 0;                   // ports a round holds; the run's openings come in rounds
    QHash<QString, int> UnplugAtWrite;  // port -> the write frame that never arrives (1-based)
    std::function<void()> AtFirstWrite; // called on the port's thread at the first write frame

    std::unique_ptr<TPortBackend> CreateBackend(TRemoteHeadStart* headStart) override;
    std::atomic<int> Created = 0;
    std::atomic<int> Asked[8] = {};
    QObject Opened; // round openings are told to the held backends through it
};

bool IsWrite(const QByteArray& frame) {
    const QByteArray body = frame.mid(6, 1) == "#" ? frame.mid(7, 1) : frame.mid(6, 1);
    return QByteArrayList({"S", "Y", "C", "A"}).contains(body);
}

class TTestBackend : public TPortBackend {
    Q_OBJECT
public:
    TTestBackend(TSitePorts& ports, std::unique_ptr<TPortBackend> inner, int round)
        : Ports(ports), Inner(std::move(inner)), Round(round) {
        connect(Inner.get(), &TPortBackend::BytesArrived, this, &TTestBackend::Arrived);
        connect(Inner.get(), &TPortBackend::HungUp, this, &TPortBackend::HungUp);
        connect(&Ports.Opened, &QObject::objectNameChanged, this, &TTestBackend::Release);
    }
    void Open(const QString& name, qint32 baud) override {
        Inner->Open(name, baud);
        Name = name;
    }
    void Close() override { Inner->Close(); }
    bool IsOpen() const override { return !Unplugged && Inner->IsOpen(); }
    void DiscardInput() override { Inner->DiscardInput(); }
    void Write(const QByteArray& bytes) override {
        if (Unplugged)
            throw EPortError(QStringLiteral("%1: write on a closed port").arg(Name));
        if (IsWrite(bytes)) {
            ++Writes;
            if (Writes == 1 && Ports.AtFirstWrite)
                Ports.AtFirstWrite();
            if (Writes == Ports.UnplugAtWrite.value(Name, -1)) {
                Unplugged = true;
                Inner->Close();
                emit HungUp();
                return;
            }
        }
        Inner->Write(bytes);
        if (Ports.Gate && !Counted) {
            Counted = true;
            if (++Ports.Asked[Round] == Ports.GateSize)
                Ports.Opened.setObjectName(QString::number(Round));
        }
    }

private:
    void Arrived(const QByteArray& bytes) {
        if (!Ports.Gate || Open())
            emit BytesArrived(bytes);
        else
            Held.append(bytes);
    }
    bool Open() const { return Ports.Asked[Round] >= Ports.GateSize; }
    void Release() {
        if (!Open())
            return;
        for (const QByteArray& bytes : std::exchange(Held, {}))
            emit BytesArrived(bytes);
    }

    TSitePorts& Ports;
    std::unique_ptr<TPortBackend> Inner;
    int Round;
    QString Name;
    bool Counted = false;
    bool Unplugged = false;
    int Writes = 0;
    QList<QByteArray> Held;
};

std::unique_ptr<TPortBackend> TSitePorts::CreateBackend(TRemoteHeadStart* headStart) {
    const int round = GateSize > 0 ? (Created++ / GateSize) % 8 : 0;
    return std::make_unique<TTestBackend>(*this, TMemoryPortProvider::CreateBackend(headStart),
                                          round);
}

bool NoWrites(const TSimulatedBox& box) {
    return std::none_of(box.Received.cbegin(), box.Received.cend(), IsWrite);
}

QStringList RecordFiles(const QString& folder) {
    return QDir(folder).entryList({"*.json"}, QDir::Files, QDir::Name);
}

const TSiteBox* BoxOn(const TSiteAudit& audit, const QString& port) {
    for (const TSiteBox& box : audit.Boxes)
        if (box.Port == port)
            return &box;
    return nullptr;
}
} // namespace

// Audits and applies over several simulated boxes in memory, each port on its own thread.
class TestSiteRun : public QObject {
    Q_OBJECT
    const TScopedTick ShortTick;

private slots:
    void init() {
        Ports = std::make_unique<TSitePorts>();
        UsePorts.emplace(Ports.get());
        Folder.emplace();
        QVERIFY(Folder->isValid());
    }
    void cleanup() {
        UsePorts.reset();
        Ports.reset();
    }

    void auditComparesEachBoxWithItsNewestRecord();
    void boxesOfOneIdentityAreNotComparedWithEachOther();
    void unreadableAndHeldPortsAreTold();
    void noPortToOpen();
    void readsRunSideBySide();
    void applyWritesEachBoxThatDiffers();
    void stopFinishesTheWriteInFlight();

private:
    TSimulatedBox& AddBox(const QString& port, const QString& identity) {
        TSimulatedBox& box = Ports->Add(port);
        box.State.Identity = identity;
        SetLights(box.State);
        return box;
    }
    std::unique_ptr<TSitePorts> Ports;
    std::optional<TScopedPortProvider> UsePorts;
    std::optional<QTemporaryDir> Folder;
};

// The first audit finds no records and leaves one of each box; after the levels of one box
// changed, the other matches and that one differs, told in its units; the next audit compares
// with the newer record. No record is written over, and no box is written to.
void TestSiteRun::auditComparesEachBoxWithItsNewestRecord() {
    TSimulatedBox& steady = AddBox("COM1", "V0001abc");
    TSimulatedBox& changed = AddBox("COM2", "V0002abc");
    const TSiteAudit first = RunSiteAudit(Folder->path());
    QCOMPARE(first.Boxes.size(), 2);
    for (const TSiteBox& box : first.Boxes) {
        QCOMPARE(SiteStatusWord(box.Status), "no record");
        QVERIFY(box.AsFoundPath.startsWith(Folder->path()));
    }
    QCOMPARE(first.Boxes[0].Identity, "V0001abc");
    QCOMPARE(SiteAuditStatus(first), 1);

    SetLights(changed.State, "0BB8"); // amber 30
    const TSiteAudit second = RunSiteAudit(Folder->path());
    QCOMPARE(SiteStatusWord(BoxOn(second, "COM1")->Status), "matches");
    const TSiteBox& differs = *BoxOn(second, "COM2");
    QCOMPARE(SiteStatusWord(differs.Status), "differs");
    QCOMPARE(differs.RecordPath, first.Boxes[1].AsFoundPath);
    QCOMPARE(differs.Differences.size(), 1);
    QCOMPARE(differs.Differences[0].Field, "traffic lights");
    QVERIFY2(differs.Differences[0].RecordValue.contains("amber 40 ug/m^3, red 50 ug/m^3"),
             qPrintable(differs.Differences[0].RecordValue));
    QVERIFY2(differs.Differences[0].BoxValue.contains("amber 30 ug/m^3, red 50 ug/m^3"),
             qPrintable(differs.Differences[0].BoxValue));
    QCOMPARE(RecordFiles(Folder->path()).size(), 4);
    QVERIFY(second.Boxes[1].AsFoundPath != first.Boxes[1].AsFoundPath);

    const TSiteAudit third = RunSiteAudit(Folder->path());
    QVERIFY(third.AllMatch());
    QCOMPARE(SiteAuditStatus(third), 0);
    QCOMPARE(BoxOn(third, "COM2")->RecordPath, second.Boxes[1].AsFoundPath);
    QVERIFY(NoWrites(steady) && NoWrites(changed));
}

// Two boxes that answer to one identity: neither is compared with the as-found record the
// other just left.
void TestSiteRun::boxesOfOneIdentityAreNotComparedWithEachOther() {
    AddBox("COM1", "V0001abc");
    AddBox("COM2", "V0001abc").State.PollRate = 30;
    const TSiteAudit audit = RunSiteAudit(Folder->path());
    QCOMPARE(audit.Boxes.size(), 2);
    for (const TSiteBox& box : audit.Boxes)
        QCOMPARE(SiteStatusWord(box.Status), "no record");
    QCOMPARE(RecordFiles(Folder->path()).size(), 2);
}

// A box that goes away during its read and a port another program holds are told among the
// boxes that were read; a silent port is no box.
void TestSiteRun::unreadableAndHeldPortsAreTold() {
    AddBox("COM1", "V0001abc");
    TSimFaults unplugged;
    unplugged.HangUpAfterFrames = 3;
    Ports->Add("COM2", unplugged).State.Identity = "V0002abc";
    Ports->Add("COM3").PortState = TPortState::Held;
    TSimFaults silent;
    silent.Silent = true;
    Ports->Add("COM4", silent);
    const TSiteAudit audit = RunSiteAudit(Folder->path());
    QCOMPARE(audit.Boxes.size(), 3);
    QCOMPARE(SiteStatusWord(BoxOn(audit, "COM1")->Status), "no record");
    const TSiteBox& gone = *BoxOn(audit, "COM2");
    QCOMPARE(SiteStatusWord(gone.Status), "unreadable");
    QCOMPARE(gone.Identity, "V0002abc");
    QVERIFY2(!gone.Message.isEmpty(), qPrintable(gone.Message));
    QVERIFY(gone.AsFoundPath.isEmpty());
    const TSiteBox& held = *BoxOn(audit, "COM3");
    QCOMPARE(SiteStatusWord(held.Status), "unreadable");
    QVERIFY2(held.Message == "COM 3: in use by another program. Skipped.",
             qPrintable(held.Message));
    QVERIFY(!audit.NoPortOpened);
    QCOMPARE(RecordFiles(Folder->path()).size(), 1);
}

void TestSiteRun::noPortToOpen() {
    Ports->Add("COM1").PortState = TPortState::Held;
    const TSiteAudit audit = RunSiteAudit(Folder->path());
    QVERIFY(audit.NoPortOpened);
    QCOMPARE(SiteAuditStatus(audit), 3);
    QCOMPARE(RecordFiles(Folder->path()).size(), 0);
}

// Every box holds its answers until all boxes have been asked: one port read after another,
// the first would wait in vain and fail.
void TestSiteRun::readsRunSideBySide() {
    const int boxes = 4;
    for (int i = 1; i <= boxes; ++i)
        AddBox(QStringLiteral("COM%1").arg(i), QStringLiteral("V000%1abc").arg(i));
    Ports->Gate = true;
    Ports->GateSize = boxes;
    const TSiteAudit audit = RunSiteAudit(Folder->path());
    QCOMPARE(audit.Boxes.size(), boxes);
    for (const TSiteBox& box : audit.Boxes)
        QVERIFY2(box.Status == TSiteStatus::NoRecord, qPrintable(box.Port + ": " + box.Message));
}

// The template's settings go to every box that differs, never its identity; a box already
// like it is left alone, a held port is skipped, and one unplugged after its first write is
// told as partly written without stopping the others.
void TestSiteRun::applyWritesEachBoxThatDiffers() {
    TSimulatedBox& differs = AddBox("COM1", "V0001abc");
    TSimulatedBox& same = AddBox("COM2", "V0002abc");
    TSimulatedBox& unplugged = AddBox("COM3", "V0003abc");
    Ports->Add("COM4").PortState = TPortState::Held;
    for (TSimulatedBox* box : {&differs, &unplugged}) {
        box->State.PollRate = 30;
        SetLights(box->State, "0BB8");
    }
    Ports->UnplugAtWrite.insert("COM3", 2);
    // The template is the as-found record of COM2, under another identity.
    const TSiteAudit audit = RunSiteAudit(Folder->path());
    TBoxRecord templ = *BoxOn(audit, "COM2")->AsFound;
    templ.Serial = "9999";

    TSiteRun run;
    const TSiteApply plan = WaitForPlan(run, templ);
    QCOMPARE(plan.Boxes.size(), 4);
    QCOMPARE(plan.Boxes[0].Steps.size(), 3); // poll rate, script slots 2 and 3
    QVERIFY(plan.Boxes[1].Same);
    QVERIFY(plan.Boxes[3].Problem.endsWith("Skipped."));
    QVERIFY(NoWrites(differs));
    const QList<TSiteApplyOutcome> outcomes = WaitForApply(run, true);
    QCOMPARE(outcomes.size(), 4);
    QCOMPARE(ApplyEndWord(outcomes[0].End), "written");
    QCOMPARE(ApplyEndWord(outcomes[1].End), "nothing to do");
    QCOMPARE(ApplyEndWord(outcomes[2].End), "partly written");
    QCOMPARE(outcomes[2].Tally.Written.size(), 1);
    QVERIFY(!outcomes[2].Message.isEmpty());
    QCOMPARE(ApplyEndWord(outcomes[3].End), "skipped");
    QCOMPARE(SiteApplyStatus(plan, outcomes), 1);
    QCOMPARE(differs.State.PollRate, 10);
    QCOMPARE(differs.State.Scripts, same.State.Scripts);
    QCOMPARE(differs.State.Identity, "V0001abc");
    QVERIFY(NoWrites(same));
}

// A stop heard during the first write on a port lets that write end and sends no other.
void TestSiteRun::stopFinishesTheWriteInFlight() {
    TSimulatedBox& box = AddBox("COM1", "V0001abc");
    box.State.PollRate = 30;
    box.State.HoldTime = 3;
    TSiteRun run;
    TBoxRecord templ;
    {
        const TSiteAudit audit = RunSiteAudit(Folder->path());
        templ = *audit.Boxes[0].AsFound;
    }
    templ.PollRate = 10;
    templ.HoldTime = 7;
    const TSiteApply plan = WaitForPlan(run, templ);
    QCOMPARE(plan.Boxes[0].Steps.size(), 2);
    Ports->AtFirstWrite = [&run] { run.Stop(); };
    const QList<TSiteApplyOutcome> outcomes = WaitForApply(run, true);
    QCOMPARE(ApplyEndWord(outcomes[0].End), "partly written");
    QCOMPARE(outcomes[0].Tally.Written.size(), 1);
    QVERIFY2(outcomes[0].Message.startsWith("Stopped before the "),
             qPrintable(outcomes[0].Message));
    QCOMPARE(box.State.PollRate, 10);
    QCOMPARE(box.State.HoldTime, 3);
}

QTEST_GUILESS_MAIN(TestSiteRun)
#include "test_siterun.moc"
