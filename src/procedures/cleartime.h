#pragma once

// The Orbilite keeps a hold time and a clear time; the advanced band's one sustain value shows
// the hold time and sets both. When the box held two different times, the band and the Save
// say so, so that a Save never changes the clear time unseen. Both front ends tell it with
// these texts.

#include <QString>
#include <optional>

// The hold and clear time an advanced Read got.
struct THoldClear {
    quint16 Hold = 0;
    quint16 Clear = 0;
};

// The note beside the sustain value when the times read differ ("clear 5 sec"); empty when
// they agree or were not read.
QString ClearTimeNote(const std::optional<THoldClear>& read);
// The longer words for the note's tool tip; empty with the note.
QString ClearTimeHint(const std::optional<THoldClear>& read);
// What a confirmed Save did to a clear time read unlike the hold time, when it changed it ("The
// clear time was 5 sec and is now 10 sec: ..."); empty when it did not.
QString ClearTimeChangeText(const std::optional<THoldClear>& read, quint16 savedClear);
// "hold 10 s, clear 5 s" when they differ, else "10 s": the sustain time as a line tells it.
QString SustainText(const THoldClear& times);
