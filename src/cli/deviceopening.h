#pragma once

#include "clicontext.h"

#include <memory>
#include <optional>

class TZoOrbilite;
class TPortSession;

// How every device command starts: the advanced-setup password when the command needs it,
// the box on --port with the window's start-up values and one port session for all its
// steps, and the box's identity.

// Where the box's identity comes from.
enum class TIdentityFrom {
    // --serial as given, without traffic; else whichever Orbilite answers the wildcard query.
    SerialOrAnswer,
    // The command's first read asks the wildcard address itself (the advanced read, a record's
    // read), so the opening sends nothing; that read checks the answer against --serial.
    FirstRead,
};

struct TDeviceOpening {
    bool NeedsPassword = false;
    TIdentityFrom Identity = TIdentityFrom::SerialOrAnswer;
};

// A device command's Orbilite, its port kept open from the first request to the end of the
// command. Use it as a pointer to the box once Failed() is empty.
class TOpenedBox {
public:
    TOpenedBox(TCliContext& ctx, const TDeviceOpening& opening);
    ~TOpenedBox();
    TOpenedBox(const TOpenedBox&) = delete;
    TOpenedBox& operator=(const TOpenedBox&) = delete;

    // The exit status when the opening failed: the password refused, no Orbilite answering.
    std::optional<int> Failed() const { return Failure; }
    TZoOrbilite& operator*() const { return *Box; }
    TZoOrbilite* operator->() const { return Box.get(); }

private:
    std::unique_ptr<TZoOrbilite> Box;
    std::unique_ptr<TPortSession> Session; // ends before the box
    std::optional<int> Failure;
};

// The advanced-setup password, from LANTERNO_ADVANCED_PASSWORD or asked without echo; the exit
// status when it is refused or not given.
std::optional<int> CheckAdvancedPassword(TCliContext& ctx);

// With --serial, the identity the box just gave must be that Orbilite's; an exit status (1)
// when another one answered. For the commands whose first read gets the identity.
std::optional<int> CheckAddressedBox(TCliContext& ctx, const TZoOrbilite& box);
