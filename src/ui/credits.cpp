/*
 * Shows the credits text as an information message through the window's sink, turning its CRLF
 * line ends into single line feeds on a copy, so the constant stays unchanged.
 */
#include "mainform.h"
#include "messagesink.h"

namespace {
const QString CreditsText = QStringLiteral(
    "Lanterno\r\n\r\nA tool for configuring Orbilite relay boxes for a traffic-light "
    "particulate alarm system.\r\n\r\nButton pictures: drawn by Lanterno's own code at run "
    "time; no icon set and no picture from another program is used.");
} // namespace

void TMainForm::ShowCredits() {
    Sink.ShowInformation(
        QStringLiteral("Information"),
        QString(CreditsText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
