#include "restoreplan.h"

TRestorePlan PlanRestore(const TBoxRecord& record, const TRecordReadResult& box,
                         bool writeIdentity) {
    TRestorePlan plan;
    plan.Differences = RecordDifferences(record, box.Record, box.Unread);
    if (!box.Unread.isEmpty()) {
        plan.Problem = QStringLiteral("The Orbilite could not be read in full, so what differs "
                                      "is not known; nothing was written.");
        return plan;
    }
    plan.Steps = RestoreSteps(plan.Differences);
    plan.IdentityDiffers =
        !plan.Steps.isEmpty() && plan.Steps.constLast().Write == TDeviceWrite::Identity;
    if (plan.IdentityDiffers && !writeIdentity)
        plan.Withheld.append(plan.Steps.takeLast());
    // Checked on what is about to be written only: a record may hold values no command writes
    // (a fresh box's empty poll string), and those that equal the box's are not written.
    if (const QString problem = RestoreProblem(record, plan.Steps); !problem.isEmpty())
        plan.Problem = problem + QStringLiteral(" Nothing was written.");
    return plan;
}
