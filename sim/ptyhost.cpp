#include "ptyhost.h"

#include "simfaults.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {
constexpr int ReconnectPollMs = 50;
// Closing the master discards what the client has not read yet: give it time to read the
// last reply first.
constexpr int HangUpGraceMs = 200;

QString SystemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

// The slave side's line settings: raw bytes both ways, 9600 baud, 8N1. The slave keeps them
// after this descriptor closes, as long as the master stays open.
bool MakeSlaveRaw(const QString& device, QString& error) {
    const int slave = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        error = SystemError("open slave");
        return false;
    }
    termios tio{};
    bool ok = ::tcgetattr(slave, &tio) == 0;
    if (ok) {
        ::cfmakeraw(&tio);
        ::cfsetispeed(&tio, B9600);
        ::cfsetospeed(&tio, B9600);
        ok = ::tcsetattr(slave, TCSANOW, &tio) == 0;
    }
    if (!ok)
        error = SystemError("raw mode");
    ::close(slave);
    return ok;
}

void Log(const char* direction, const QByteArray& bytes) {
    QByteArray shown = bytes;
    shown.replace('\r', "\\r");
    std::fprintf(stderr, "%s %s\n", direction, shown.constData());
}
} // namespace

TPtyHost::TPtyHost(TSimState& state, TSimFaults faults, QObject* parent)
    : QObject(parent), State(state), Faults(std::move(faults)) {
    Clock.start();
    SendTimer.setSingleShot(true);
    SendTimer.setTimerType(Qt::PreciseTimer);
    connect(&SendTimer, &QTimer::timeout, this, &TPtyHost::SendDue);
    ReconnectPoll.setInterval(ReconnectPollMs);
    connect(&ReconnectPoll, &QTimer::timeout, this, &TPtyHost::CheckReconnected);
}

TPtyHost::~TPtyHost() {
    ClosePty();
}

bool TPtyHost::Start(QString& error) {
    return OpenPty(error);
}

bool TPtyHost::OpenPty(QString& error) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) {
        error = SystemError("posix_openpt");
        return false;
    }
    const char* name = nullptr;
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || !(name = ::ptsname(master))) {
        error = SystemError("pseudo-terminal set-up");
        ::close(master);
        return false;
    }
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    const QString device = QString::fromLocal8Bit(name);
    if (!MakeSlaveRaw(device, error)) {
        ::close(master);
        return false;
    }
    Master = master;
    Device = device;
    Responder = std::make_unique<TSimResponder>(State, Faults);
    HangUpPending = false;
    ReadNotifier = new QSocketNotifier(Master, QSocketNotifier::Read, this);
    connect(ReadNotifier, &QSocketNotifier::activated, this, &TPtyHost::OnReadable);
    // Nobody has the slave open yet: wait for a client as after a close.
    Disconnected();
    return true;
}

void TPtyHost::ClosePty() {
    SendTimer.stop();
    ReconnectPoll.stop();
    Queue.clear();
    delete ReadNotifier;
    ReadNotifier = nullptr;
    if (Master >= 0)
        ::close(Master);
    Master = -1;
}

void TPtyHost::OnReadable() {
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(Master, buffer, sizeof buffer);
        if (n > 0) {
            Answer(QByteArray(buffer, n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return;
        // EIO: the last client closed the slave side.
        Disconnected();
        return;
    }
}

void TPtyHost::Answer(const QByteArray& bytes) {
    if (Verbose)
        Log("<-", bytes);
    if (HangUpPending)
        return;
    const qint64 now = Clock.elapsed();
    // Replies follow each other on the line, never interleaved.
    const qint64 base = Queue.isEmpty() ? now : qMax(now, Queue.last().DueMs);
    qint64 last = base;
    for (const QByteArray& frame : Responder->Feed(bytes)) {
        for (const TTimedChunk& chunk : ShapeReply(frame, Faults)) {
            last = base + chunk.AtMs;
            Enqueue(last, chunk.Bytes, false);
        }
    }
    if (Faults.HangUpAfterFrames > 0 && Responder->FramesAnswered() >= Faults.HangUpAfterFrames) {
        HangUpPending = true;
        Enqueue(last + HangUpGraceMs, {}, true);
    }
}

void TPtyHost::Enqueue(qint64 dueMs, const QByteArray& bytes, bool hangUp) {
    Queue.append({dueMs, bytes, hangUp});
    // Always from the timer, never from inside a read: a hang-up replaces the notifier.
    if (!SendTimer.isActive())
        SendTimer.start(int(qMax<qint64>(0, dueMs - Clock.elapsed())));
}

void TPtyHost::SendDue() {
    const qint64 now = Clock.elapsed();
    while (!Queue.isEmpty() && Queue.first().DueMs <= now) {
        const TOutgoing out = Queue.takeFirst();
        if (out.HangUp) {
            HangUp();
            return;
        }
        Write(out.Bytes);
    }
    if (!Queue.isEmpty())
        SendTimer.start(int(Queue.first().DueMs - now));
}

void TPtyHost::Write(const QByteArray& bytes) {
    // Characters sent while no client has the port open are lost, as on a real line.
    if (ClientGone())
        return;
    if (Verbose)
        Log("->", bytes);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(Master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // the client does not read: the rest is lost
        done += n;
    }
}

void TPtyHost::HangUp() {
    if (Verbose)
        std::fprintf(stderr, "hanging up %s\n", qPrintable(Device));
    // The fresh device opens before the old one closes, so it can never get the old number.
    const int oldMaster = Master;
    QSocketNotifier* oldNotifier = ReadNotifier;
    Master = -1;
    ReadNotifier = nullptr;
    SendTimer.stop();
    ReconnectPoll.stop();
    Queue.clear();
    QString error;
    const bool opened = OpenPty(error);
    delete oldNotifier;
    if (oldMaster >= 0)
        ::close(oldMaster);
    if (!opened) {
        emit Failed(error);
        return;
    }
    emit DeviceChanged(Device);
}

void TPtyHost::Disconnected() {
    // The master reads EIO for as long as nobody has the slave open; poll slowly meanwhile.
    ReadNotifier->setEnabled(false);
    Queue.removeIf([](const TOutgoing& out) { return !out.HangUp; });
    ReconnectPoll.start();
}

void TPtyHost::CheckReconnected() {
    if (ClientGone())
        return;
    ReconnectPoll.stop();
    ReadNotifier->setEnabled(true);
    OnReadable();
}

bool TPtyHost::ClientGone() const {
    pollfd p{Master, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLHUP);
}
