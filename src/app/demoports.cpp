/*
 * Sends port requests by name, the demo port to a simulated one in memory and other names to the
 * provider that was current when the object was built. Hence it must be built before it is
 * installed itself.
 */
#include "demoports.h"

#include "choosingbackend.h"

#include <QRandomGenerator>

TDemoPorts::TDemoPorts() : Machine(CurrentPortProvider()) {
    Simulated.Add(DemoPortName);
    AddExtraPort(DemoPortName);
}

std::unique_ptr<TPortBackend> TDemoPorts::CreateBackend(TRemoteHeadStart* headStart) {
    return std::make_unique<TChoosingBackend>([this, headStart](const QString& name) {
        return (name == DemoPortName ? Simulated : Machine).CreateBackend(headStart);
    });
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
        // Padded to two digits, so offset 7 gives the letter k and the code 07.
        result.Code += QStringLiteral("%1").arg(offset, 2, 10, QChar('0'));
    }
    return result;
}
