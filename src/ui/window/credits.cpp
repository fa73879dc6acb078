#include "mainform.h"
#include "messagesink.h"
#include "programinfo.h"

namespace {
const QString CreditsText = QStringLiteral(
    "Lanterno\r\n\r\nA tool for configuring Orbilite relay boxes for a traffic-light "
    "particulate alarm system.\r\n\r\nButton pictures: drawn by Lanterno's own code at run "
    "time; no icon set and no picture from another program is used.");
} // namespace

// The credits, then the version and where to find the project and report a problem.
void TMainForm::ShowCredits() {
    const QString about = QStringLiteral("\n\nVersion %1\nHomepage: %2\nReport a problem: %3")
                              .arg(ProgramVersion(), ProgramHomepage(), ProblemReportAddress());
    Sink.ShowInformation(
        QStringLiteral("Information"),
        QString(CreditsText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + about);
}
