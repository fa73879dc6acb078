#pragma once

#include <QString>

class QWidget;

// Where the window's messages go: modal boxes in the program, a recorder in tests.
class TMessageSink {
public:
    virtual ~TMessageSink() = default;
    // A plain message box with an OK button; returns once it is closed.
    virtual void ShowMessage(const QString& text) = 0;
    // An information box with its caption and an OK button, opened while an operation may
    // be waiting on the link: returns at once and leaves the box open until the user closes
    // it, so that no loop of its own holds up the operation's waits.
    virtual void ShowInformation(const QString& caption, const QString& text) = 0;
};

// Shows each message in a box over `parent`: messages modal, information boxes window-modal
// without waiting for them.
class TBoxMessageSink : public TMessageSink {
public:
    explicit TBoxMessageSink(QWidget* parent = nullptr) : Parent(parent) {}
    void SetParent(QWidget* parent) { Parent = parent; }
    void ShowMessage(const QString& text) override;
    void ShowInformation(const QString& caption, const QString& text) override;

private:
    QWidget* Parent;
};
