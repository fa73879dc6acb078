#pragma once

#include <QString>

class QWidget;

// Where the window's messages go: modal boxes in the program, a recorder in tests.
class TMessageSink {
public:
    virtual ~TMessageSink() = default;
    // A plain message box with an OK button; returns once it is closed.
    virtual void ShowMessage(const QString& text) = 0;
    // An information box with its caption and an OK button; returns once it is closed.
    virtual void ShowInformation(const QString& caption, const QString& text) = 0;
};

// Shows each message in a modal box over `parent`.
class TBoxMessageSink : public TMessageSink {
public:
    explicit TBoxMessageSink(QWidget* parent = nullptr) : Parent(parent) {}
    void SetParent(QWidget* parent) { Parent = parent; }
    void ShowMessage(const QString& text) override;
    void ShowInformation(const QString& caption, const QString& text) override;

private:
    QWidget* Parent;
};
