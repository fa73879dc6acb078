#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <exception>

// One port's discovery result.
struct TPortReply {
    QString PortName;       // as ListSerialPorts gave it
    qint32 Baud = 0;        // the baud rate a reply was taken at; 0 when none was
    bool Available = false; // passed the availability test and opened, armed and sent
    // From ProbePorts: the text the port's matcher caught. From FindBoxes: the Orbilite's
    // address (type letter and serial) when its answer was valid; empty otherwise.
    QString Identity;
    // The error that kept the port from being opened, armed or sent on; null when none did.
    std::exception_ptr Refusal{};
    // Not opened at all: the program had no file descriptor left when its turn came.
    bool Untried = false;
    // The matcher caught a text between the start and end strings, valid or not: a port whose
    // Identity stays empty answered with damaged frames rather than not at all.
    bool Answered = false;
};

using TPortsReplies = QList<TPortReply>;

// Opens every available port with a matcher of its own, sends `text` on all of them, waits
// `waitTicks` once for all together and collects what each matcher caught (the text between
// `startText` and `endText`). One entry per listed port; with no ports, `replies` is left as
// it was. Each port is opened once, and that opening is its availability test: a port held
// by another program or gone is reported unavailable; errors while opening, arming or
// sending stay with their port. Remote ports connect side by side, so servers that do not
// answer cost one connect timeout together, not one each. A failure to list the ports (a port
// error) passes to the caller before anything is opened.
void ProbePorts(const QByteArray& text, const QByteArray& startText, const QByteArray& endText,
                qint32 baud, int waitTicks, TPortsReplies& replies);

// The identity broadcast on every port; `replies` receives one entry per port, holding the
// Orbilite's address where a valid identity answer came back. With onlyAnswered, ports that
// were unavailable or caught nothing are left out.
void FindBoxes(bool onlyAnswered, TPortsReplies& replies);

// The address part of an identity answer as the matcher delivers it (between ":" and CR):
// "?####Q", 5 to 8 identity characters and their checksum in upper-case digits. Empty when
// the answer does not have exactly that form.
QString AddressFromIdentityAnswer(const QString& answer);
