/*
 * Words the port layer's errors for three places: the window, a terminal and a list of ports. Each
 * function picks its text by the error's cause, its kind and, for a busy port, the holder the
 * system named. The terminal text builds on the window's text, so a change to PortErrorText shows
 * in both.
 */
#include "porterrortext.h"

namespace {
const QString NotAccessible = QStringLiteral("Port not accessible. Make sure Orbilite is on and "
                                             "cable is plugged in.");
const QString DialoutHint = QStringLiteral("On Linux, add your user to the dialout group.");

// Adds the full stop only when it is missing, so a system message that has one does not end in
// two. An empty text becomes a lone full stop.
QString Sentence(QString text) {
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

// "process 1234 (picocom)" when the system said who holds the port.
QString HolderOf(const EPortError& error) {
    // The cast is on a pointer, so an error of another type gives null and an empty holder instead
    // of throwing. Callers read empty as "holder not known".
    const auto* held = dynamic_cast<const EAlreadyOpen*>(&error);
    return held ? held->Holder() : QString();
}
} // namespace

// Looks at the kind alone; a denied port gets no mention of rights here. The switch has no
// default, so a compiler can warn when a kind is added.
QString PortErrorText(const EPortError& error) {
    switch (error.Kind()) {
    case TPortErrorKind::BadId:
        return NotAccessible;
    case TPortErrorKind::AlreadyOpen:
        return QStringLiteral("Port is already open. Make sure no other program is using it.");
    case TPortErrorKind::Other:
        break;
    }
    return QStringLiteral("Error accessing port\r\n") + error.KindName() + QStringLiteral("\r\n") +
           error.Message();
}

QString PortErrorTerminalText(const EPortError& error) {
    // The cause is tested before the kind, or a denied port would get the general text of its kind
    // and lose the hint about the group.
    if (error.Cause() == TPortCause::PermissionDenied)
        return NotAccessible +
               QStringLiteral("\nThe system denied access to the port (permission denied). ") +
               DialoutHint;
    if (error.Kind() == TPortErrorKind::Other)
        return Sentence(QStringLiteral("Error accessing port ") + error.Message());
    // Only a busy port can have a holder, so other errors pass on to the tests below.
    if (const QString holder = HolderOf(error); !holder.isEmpty())
        return PortErrorText(error) + QStringLiteral("\nIt is held by %1.").arg(holder);
    // Which port, and what the system said of it (the port layer's message names the port).
    if (error.Kind() == TPortErrorKind::BadId && !error.Message().isEmpty())
        return NotAccessible + u'\n' + Sentence(error.Message());
    return PortErrorText(error);
}

// Unlike PortErrorTerminalText, this stays on one line and starts with the port's list name,
// except for kind Other. The full stop of DialoutHint is cut off because the command in brackets
// continues the sentence.
QString PortRefusalText(const QString& portListName, const EPortError& error) {
    if (error.Cause() == TPortCause::PermissionDenied)
        return QStringLiteral("%1: the system denied access (permission denied). %2 "
                              "(sudo usermod -aG dialout $USER), then log in again.")
            .arg(portListName, DialoutHint.chopped(1));
    switch (error.Kind()) {
    case TPortErrorKind::BadId:
        return QStringLiteral("%1: missing; no such port.").arg(portListName);
    case TPortErrorKind::AlreadyOpen:
        if (const QString holder = HolderOf(error); !holder.isEmpty())
            return QStringLiteral("%1: in use by %2.").arg(portListName, holder);
        return QStringLiteral("%1: in use by another program.").arg(portListName);
    case TPortErrorKind::Other:
        break;
    }
    return Sentence(error.Message()); // the port layer names the port itself
}
