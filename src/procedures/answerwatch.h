#pragma once

// What a front end tells while a Read or Save waits on an Orbilite: how far it has got, and,
// once the first attempts in a row got nothing back, that the box is not answering. Both front
// ends follow the same rule: the window in its caption, the terminal on stderr.

#include <QObject>
#include <QString>

class TZoOrbilite;

// Attempts in a row without any reply packet before the hint shows (about 5 s for requests to
// the Orbilite, 9 s for requests through it to the instrument).
inline constexpr int UnansweredAttemptsBeforeHint = 2;

// "No answer yet - check power and cable".
QString NoAnswerYetText();

// "Reading trigger levels (3 of 15)": the request under way of all a Read makes; the step alone
// when the count is not known (total 0).
QString CountedStepText(const QString& step, int ended, int total);

// Watches one box's requests while an operation runs.
class TAnswerWatch : public QObject {
    Q_OBJECT
public:
    explicit TAnswerWatch(TZoOrbilite& box);

    // The hint holds: the last attempts went unanswered.
    bool NoAnswerYet() const { return Unanswered >= UnansweredAttemptsBeforeHint; }
    // Requests (each with its attempts) ended since the watch began.
    int RequestsEnded() const { return Ended; }

signals:
    // The hint starts or stops holding.
    void NoAnswerYetChanged(bool holds);
    // A request ended.
    void RequestEnded(int ended);

private:
    void AttemptEnded(bool answered);

    int Unanswered = 0;
    int Ended = 0;
};
