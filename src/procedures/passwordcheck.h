#pragma once

#include "advancedpassword.h"

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <optional>

// Tells whether a typed text opens the advanced setup without holding up the thread that asks.
// A salted hash costs about a tenth of a second of CPU per text, too long for a keystroke, so
// it is derived on a worker thread and the answer comes back through Checked, on the thread
// that owns this object. Edge cases:
// - a cheap answer (no password, the coded form, an empty text, the text last answered) comes
//   back from Check at once, and Checked is not raised for it;
// - one derivation runs at a time; texts asked for meanwhile replace each other, and only the
//   newest is derived next, so a burst of keystrokes costs two derivations, not one a key;
// - Checked names the text it answers: the caller applies it only while that text is still
//   the one typed.
// The typed texts are secrets: never print or log them.
class TPasswordCheck : public QObject {
    Q_OBJECT
public:
    explicit TPasswordCheck(const TAdvancedPassword& password, QObject* parent = nullptr);
    ~TPasswordCheck() override; // waits for a running derivation

    bool Usable() const { return Password.Usable(); }
    // The answer when it is known now; otherwise empty, and Checked follows.
    std::optional<bool> Check(const QString& typed);

signals:
    void Checked(const QString& typed, bool matches);

private:
    void Derive(const QString& typed);
    void Derived(const QString& typed, bool matches);

    const TAdvancedPassword Password;
    QThreadPool Worker;
    bool Running = false;
    std::optional<QString> Waiting;
    std::optional<QString> LastTyped;
    bool LastMatches = false;
};
