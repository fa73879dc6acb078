/*
 * Drives one port through a backend that the current provider creates at each opening, and reports
 * traffic and state changes to the log and the link observer. Bytes from the backend are logged
 * and observed first and then emitted, unless a discard is running.
 */
#include "comport.h"

#include "linklog.h"
#include "openports.h"
#include "porterrors.h"
#include "portregistry.h"

#include <QScopeGuard>

TComPort::TComPort(QObject* owner) : QObject(owner) {}

TComPort::~TComPort() {
    NoteClosedPort(this);
}

bool TComPort::IsOpen() const {
    return Backend && Backend->IsOpen();
}

void TComPort::SetOpen(bool open) {
    if (open == IsOpen())
        return;
    if (open)
        Open(nullptr);
    else
        Close();
}

void TComPort::OpenWith(TRemoteHeadStart& headStart) {
    if (!IsOpen())
        Open(&headStart);
}

void TComPort::Close() {
    NoteClosedPort(this);
    ReceivedLog.Flush(Name);
    // Backend is set here, because SetOpen calls Close only while the port is open.
    Backend->Close();
    Backend.reset();
    NotifyLinkObserver(TLinkEvent::Closed, Name);
}

void TComPort::Open(TRemoteHeadStart* headStart) {
    auto backend = CurrentPortProvider().CreateBackend(headStart);
    connect(backend.get(), &TPortBackend::BytesArrived, this, [this](const QByteArray& bytes) {
        ReceivedLog.Add(Name, bytes);
        NotifyLinkObserver(TLinkEvent::Received, Name, bytes);
        if (!Discarding)
            emit BytesArrived(bytes);
    });
    connect(backend.get(), &TPortBackend::HungUp, this, [this] {
        HungUpSeen = true;
        ReceivedLog.Flush(Name);
        NotifyLinkObserver(TLinkEvent::HungUp, Name);
        emit HungUp();
    });
    HungUpSeen = false;
    // If this throws, the new backend is dropped and IsOpen stays false, since Backend is assigned
    // only afterwards.
    backend->Open(Name, BaudRate);
    Backend = std::move(backend);
    // The callback holds this object, which is why both Close and the destructor call
    // NoteClosedPort.
    NoteOpenPort(this, [this] { SetOpen(false); });
    NotifyLinkObserver(TLinkEvent::Opened, Name);
}

void TComPort::Send(const QByteArray& bytes) {
    if (!IsOpen())
        throw EPortError(QStringLiteral("%1: port is not open").arg(Name));
    LogFrame("->", Name, bytes);
    Backend->Write(bytes);
    NotifyLinkObserver(TLinkEvent::Sent, Name, bytes);
}

void TComPort::DiscardReceived() {
    if (!IsOpen())
        return;
    // Bytes handed over during DiscardInput are still logged and observed but not emitted. The
    // guard lifts the flag even when the backend throws.
    Discarding = true;
    auto restore = qScopeGuard([this] { Discarding = false; });
    Backend->DiscardInput();
}
