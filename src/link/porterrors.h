#pragma once

#include <QString>
#include <stdexcept>

// Why the system refused a port, where it said so in a way a user can act on. The program had
// no file descriptor left: TooManyOpenFiles.
enum class TPortCause { Unstated, PermissionDenied, TooManyOpenFiles };

// The port errors front ends tell apart: a port that cannot be accessed and one in use.
enum class TPortErrorKind { Other, BadId, AlreadyOpen };

// Errors of the port layer. Front ends tell EBadId and EAlreadyOpen apart by Kind(); every
// other kind is shown with its name and message.
class EPortError : public std::runtime_error {
public:
    explicit EPortError(const QString& message, TPortCause cause = TPortCause::Unstated);
    virtual TPortErrorKind Kind() const { return TPortErrorKind::Other; }
    virtual QString KindName() const { return QStringLiteral("EPortError"); }
    QString Message() const { return QString::fromUtf8(what()); }
    TPortCause Cause() const { return CauseGiven; }

private:
    TPortCause CauseGiven;
};

class EBadId : public EPortError {
public:
    using EPortError::EPortError;
    TPortErrorKind Kind() const override { return TPortErrorKind::BadId; }
    QString KindName() const override { return QStringLiteral("EBadId"); }
};

// A port another program holds; Holder() names it ("process 1234 (picocom)") when the system
// says which.
class EAlreadyOpen : public EPortError {
public:
    using EPortError::EPortError;
    EAlreadyOpen(const QString& message, const QString& holder)
        : EPortError(message), HeldBy(holder) {}
    TPortErrorKind Kind() const override { return TPortErrorKind::AlreadyOpen; }
    QString KindName() const override { return QStringLiteral("EAlreadyOpen"); }
    QString Holder() const { return HeldBy; }

private:
    QString HeldBy;
};

// A serial-port map entry whose port number does not read as an integer.
class EConvertError : public EPortError {
public:
    using EPortError::EPortError;
    QString KindName() const override { return QStringLiteral("EConvertError"); }
};
