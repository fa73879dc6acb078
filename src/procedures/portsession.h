#pragma once

class TZoOrbilite;

// Keeps the box's port open across several procedures, so that one user action that runs
// them one after another (a command-line command) opens and closes the port once. The first
// procedure opens the port as it always does, with its pause and its error message; while the
// session lasts no procedure closes it; the session closes it, with its pause, when it ends,
// on every path. Without a session each procedure opens and closes the port itself, as the
// window's buttons do. A session belongs to the thread that runs its box's device work.
class TPortSession {
public:
    explicit TPortSession(TZoOrbilite& box);
    ~TPortSession();
    TPortSession(const TPortSession&) = delete;
    TPortSession& operator=(const TPortSession&) = delete;

    // Whether a session keeps this box's port open.
    static bool Holds(const TZoOrbilite& box);

private:
    TZoOrbilite& Box;
    bool Outermost; // a session inside another leaves the closing to the outer one
};
