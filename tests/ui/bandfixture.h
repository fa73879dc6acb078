#pragma once

#include "windowfixture.h"

#include <QComboBox>
#include <QTimer>
#include <functional>

// The window with the simulated Orbilite V1234 found and selected, so the bands are usable.
struct TBandFixture : TWindowFixture {
    TBandFixture() {
        FindAndSelect();
        Sim->Received.clear();
    }

    void OpenAdvanced() {
        FindControl<QLineEdit>(W(), "AdvPassEdit")->setText(Password);
        FindControl<TBitBtn>(W(), "AdvancedBitBtn")->click();
    }
    // Chooses a row of the type list as the user does.
    void ChooseType(int row) {
        FindControl<QComboBox>(W(), "InstTypeCB")->setCurrentIndex(row);
        emit FindControl<QComboBox>(W(), "InstTypeCB")->activated(row);
    }
    // KRA, the simulator's instrument 0042, instant readings: a valid poll string.
    void SetPollInputs() {
        ChooseType(0);
        FindControl<TMaskedEdit>(W(), "InstSerialME")->setText(QStringLiteral("0042"));
        FindControl<QRadioButton>(W(), "DisplayRB")->click();
    }
    // Runs `step` from the event loop while the next device handler waits for the box.
    static void DuringNextWait(const std::function<void()>& step) { QTimer::singleShot(0, step); }
    // Runs `step` once, from the event loop, as soon as `ready` holds (checked every
    // millisecond, also while a device handler waits).
    void When(const std::function<bool()>& ready, const std::function<void()>& step) {
        auto* poll = new QTimer(Form.get());
        poll->setInterval(1);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, ready, step] {
            if (!ready())
                return;
            poll->stop();
            poll->deleteLater();
            step();
        });
        poll->start();
    }
    // As When, once the box has received `frames` frames since the fixture was set up (or
    // Received was last cleared).
    void OnceSent(int frames, const std::function<void()>& step) {
        When([this, frames] { return Sim->Received.size() >= frames; }, step);
    }

    QString Entry() const { return FindControl<TPortsListBox>(*Form, "PortsLB")->item(0)->text(); }
    QStringList Messages() const { return Sink.Messages; }
    // The six Read/Save buttons' states, in window order, as "1" and "0".
    QString Buttons() const {
        QString states;
        for (QWidget* button :
             {static_cast<QWidget*>(FindControl<TBitBtn>(*Form, "AdvReadBitBtn")),
              static_cast<QWidget*>(FindControl<TBitBtn>(*Form, "AdvSaveBitBtn")),
              static_cast<QWidget*>(FindControl<TBitBtn>(*Form, "PollReadBitBtn")),
              static_cast<QWidget*>(FindControl<TBitBtn>(*Form, "PollSaveBitBtn")),
              static_cast<QWidget*>(FindControl<TBitBtn>(*Form, "TrigReadBitBtn")),
              static_cast<QWidget*>(FindControl<TBitBtn>(*Form, "TrigSaveBitBtn"))})
            states += button->isEnabled() ? u'1' : u'0';
        return states;
    }
};
