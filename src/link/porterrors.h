#pragma once

#include <QString>
#include <stdexcept>

// Why the system refused a port, where it said so in a way a user can act on.
enum class TPortCause { Unstated, PermissionDenied };

// Errors of the port layer. Front ends tell EBadId (cannot be accessed) and EAlreadyOpen
// (in use) apart by KindName(); every other kind is shown with its name and message.
class EPortError : public std::runtime_error {
public:
    explicit EPortError(const QString& message, TPortCause cause = TPortCause::Unstated);
    virtual QString KindName() const { return QStringLiteral("EPortError"); }
    QString Message() const { return QString::fromUtf8(what()); }
    TPortCause Cause() const { return CauseGiven; }

private:
    TPortCause CauseGiven;
};

class EBadId : public EPortError {
public:
    using EPortError::EPortError;
    QString KindName() const override { return QStringLiteral("EBadId"); }
};

class EAlreadyOpen : public EPortError {
public:
    using EPortError::EPortError;
    QString KindName() const override { return QStringLiteral("EAlreadyOpen"); }
};

// A serial-port map entry whose port number does not read as an integer.
class EConvertError : public EPortError {
public:
    using EPortError::EPortError;
    QString KindName() const override { return QStringLiteral("EConvertError"); }
};
