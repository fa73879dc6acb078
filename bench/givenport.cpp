/*
 * Answers a request for one box with the caller's port name and refuses the other requests by
 * setting Problem and returning an empty list.
 */
#include "benchports.h"

namespace {
class TGivenPort : public TBenchPorts {
public:
    explicit TGivenPort(const QString& name) : Name(name) {}

    bool RunsFind() const override { return false; }
    QStringList Boxes(int count) override {
        // There is one device, so any other count fails, zero included.
        if (count == 1)
            return {Name};
        return Fail(QStringLiteral("%1 boxes asked for, one port given").arg(count));
    }
    QStringList Silent(int) override { return Fail(QStringLiteral("no silent port given")); }
    QStringList Remote() override { return Fail(QStringLiteral("no remote port given")); }
    QStringList Stalled(int) override { return Fail(QStringLiteral("no stalled server given")); }

private:
    QStringList Fail(const QString& problem) {
        Problem = problem;
        return {};
    }

    // Handed out as given: nothing here checks that the port exists.
    QString Name;
};
} // namespace

std::unique_ptr<TBenchPorts> GivenPort(const QString& name) {
    return std::make_unique<TGivenPort>(name);
}
