/*
 * Forwards port calls to a backend chosen by name at each Open. Before the first Open, Write
 * throws, while Close and DiscardInput do nothing.
 */
#include "choosingbackend.h"

#include "porterrors.h"

TChoosingBackend::TChoosingBackend(TChooser choose) : Choose(std::move(choose)) {}

void TChoosingBackend::Open(const QString& name, qint32 baud) {
    Inner = Choose(name);
    // Connected before the inner backend opens, so that bytes or a hang-up during opening are
    // passed on.
    connect(Inner.get(), &TPortBackend::BytesArrived, this, &TPortBackend::BytesArrived);
    connect(Inner.get(), &TPortBackend::HungUp, this, &TPortBackend::HungUp);
    Inner->Open(name, baud);
}

void TChoosingBackend::Close() {
    if (Inner)
        Inner->Close();
}

bool TChoosingBackend::IsOpen() const {
    return Inner && Inner->IsOpen();
}

void TChoosingBackend::Write(const QByteArray& bytes) {
    if (!Inner)
        throw EPortError(QStringLiteral("port not open"));
    Inner->Write(bytes);
}

void TChoosingBackend::DiscardInput() {
    if (Inner)
        Inner->DiscardInput();
}
