#pragma once

#include "portbackend.h"

#include <functional>

// Creates the backend that fits the port's name when the port is opened, and passes its data
// and hang-ups on.
class TChoosingBackend : public TPortBackend {
    Q_OBJECT
public:
    using TChooser = std::function<std::unique_ptr<TPortBackend>(const QString& name)>;

    explicit TChoosingBackend(TChooser choose);
    void Open(const QString& name, qint32 baud) override;
    void Close() override;
    bool IsOpen() const override;
    void Write(const QByteArray& bytes) override;
    void DiscardInput() override;

private:
    TChooser Choose;
    std::unique_ptr<TPortBackend> Inner;
};
