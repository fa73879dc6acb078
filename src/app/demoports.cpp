#include "demoports.h"

#include "comport.h"
#include "porterrors.h"

#include <QRandomGenerator>

namespace {
// Chooses the simulated line or the machine's port when the port is opened, and passes the
// chosen one's data and hang-ups on.
class TDemoBackend : public TPortBackend {
public:
    TDemoBackend(TPortProvider& machine, TPortProvider& simulated)
        : Machine(machine), Simulated(simulated) {}

    void Open(const QString& name, qint32 baud) override {
        Inner = (name == TDemoPorts::DemoPortName ? Simulated : Machine).CreateBackend();
        connect(Inner.get(), &TPortBackend::BytesArrived, this, &TPortBackend::BytesArrived);
        connect(Inner.get(), &TPortBackend::HungUp, this, &TPortBackend::HungUp);
        Inner->Open(name, baud);
    }
    void Close() override {
        if (Inner)
            Inner->Close();
    }
    bool IsOpen() const override { return Inner && Inner->IsOpen(); }
    void Write(const QByteArray& bytes) override {
        if (!Inner)
            throw EPortError(QStringLiteral("port not open"));
        Inner->Write(bytes);
    }

private:
    TPortProvider& Machine;
    TPortProvider& Simulated;
    std::unique_ptr<TPortBackend> Inner;
};
} // namespace

TDemoPorts::TDemoPorts() : Machine(CurrentPortProvider()) {
    Simulated.Add(DemoPortName);
    AddExtraPort(DemoPortName);
}

std::unique_ptr<TPortBackend> TDemoPorts::CreateBackend() {
    return std::make_unique<TDemoBackend>(Machine, Simulated);
}

TPortState TDemoPorts::Probe(const QString& name) {
    return name == DemoPortName ? Simulated.Probe(name) : Machine.Probe(name);
}

TDemoPassword MakeDemoPassword() {
    // Letters d to z: codes 100 to 122, two digits each after the leading 1.
    TDemoPassword result;
    for (int i = 0; i < 6; ++i) {
        const int offset = int(QRandomGenerator::global()->bounded(23));
        result.Password += QChar(100 + offset);
        result.Code += QStringLiteral("%1").arg(offset, 2, 10, QChar('0'));
    }
    return result;
}
