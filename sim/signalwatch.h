#pragma once

#include <QList>
#include <QObject>
#include <initializer_list>

class QSocketNotifier;

// Turns POSIX signals into a Qt signal on the main thread (through a self-pipe), so a
// program can shut down cleanly from its event loop.
class TSignalWatch : public QObject {
    Q_OBJECT
public:
    explicit TSignalWatch(std::initializer_list<int> signalNumbers, QObject* parent = nullptr);
    ~TSignalWatch() override;

signals:
    void Caught(int signal);

private:
    void OnPipe();
    QSocketNotifier* Notifier = nullptr;
    QList<int> Watched;
};
