#pragma once

#include "ZoOrbilite.h"

#include <QList>
#include <functional>
#include <memory>

// The box a running Read or Save works on: a copy of the window's box taken when it starts,
// on the window's port. The other bands' edits stay live while it waits, and they write into
// the window's box, so neither the address nor any value the operation sends can change under
// it. What the operation changes in its copy reaches the window's box at Publish, which the
// bands call before they show part of a result, and when the copy ends.
class TOperationBox {
public:
    explicit TOperationBox(TZoOrbilite& shown);
    ~TOperationBox();
    TOperationBox(const TOperationBox&) = delete;
    TOperationBox& operator=(const TOperationBox&) = delete;

    TZoOrbilite& Work() { return *Copy; }
    // Copies into the window's box each field the operation changed since the last Publish;
    // a field it left alone keeps whatever the user typed meanwhile.
    void Publish();
    // Keeps what the operation learns to itself from now on: nothing more reaches the window's
    // box, whose values stay those its bands show (a record's read, a restore).
    void KeepToItself() { Kept = true; }
    // The writes the Orbilite confirmed so far, in order.
    const QList<TWriteStep>& Written() const { return Confirmed; }
    // Called after each write, confirmed or not.
    void OnWriteEnded(std::function<void(const TWriteStep&)> heard);

private:
    TZoOrbilite& Shown;
    std::unique_ptr<TZoOrbilite> Copy;
    std::unique_ptr<TZoOrbilite> Published; // the copy as last published
    QList<TWriteStep> Confirmed;
    std::function<void(const TWriteStep&)> Heard;
    bool Kept = false;
};
