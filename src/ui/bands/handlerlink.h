#pragma once

#include <QObject>
#include <functional>

// One change or click handler that can be attached to and detached from its control's
// event at run time, as the device handlers do while they fill the controls themselves.
class THandlerLink {
public:
    using TConnect = std::function<QMetaObject::Connection()>;
    THandlerLink() = default;
    explicit THandlerLink(TConnect connect) : Connect(std::move(connect)) {}

    void Attach() {
        if (!Attached())
            Connection = Connect();
    }
    void Detach() {
        if (Attached())
            QObject::disconnect(Connection);
        Connection = {};
    }
    void SetAttached(bool attached) { attached ? Attach() : Detach(); }
    bool Attached() const { return bool(Connection); }

private:
    TConnect Connect;
    QMetaObject::Connection Connection;
};
