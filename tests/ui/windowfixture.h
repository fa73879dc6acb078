#pragma once

#include "ZoOrbilite.h"
#include "advancedpanel.h"
#include "busyindicator.h"
#include "comport.h"
#include "findpanel.h"
#include "helppanel.h"
#include "instrumentpanel.h"
#include "mainform.h"
#include "memorylink.h"
#include "messagesink.h"
#include "paperworkasker.h"
#include "scopedtick.h"
#include "triggerpanel.h"
#include "windowcontrol.h"

#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <QTest>
#include <memory>

// Records what the window would show in message boxes.
class TRecordingSink : public TMessageSink {
public:
    QStringList Messages;     // plain boxes, as shown (doubled ampersands made single)
    QStringList Informations; // information boxes: "caption|text"
    void ShowMessage(const QString& text) override { Messages << text; }
    void ShowInformation(const QString& caption, const QString& text) override {
        Informations << caption + '|' + text;
    }
};

// Answers the window's questions that the tests of the bands meet: an identity change (yes
// unless told) and a new password (none unless given), keeping what was asked. Files are
// never picked.
class TWindowAsker : public TPaperworkAsker {
public:
    bool IdentityAnswer = true;
    QStringList IdentityQuestions;
    std::optional<TNewPassword> PasswordAnswer;
    int PasswordQuestions = 0;

    QString SavePath(const QString&, const QString&, const QString&) override { return {}; }
    QString OpenPath(const QString&, const QString&) override { return {}; }
    void ShowComparison(const TComparisonView&) override {}
    std::optional<bool> ConfirmRestore(const TRestoreQuestion&) override { return std::nullopt; }
    std::optional<TSheetNotes> SheetNotes() override { return std::nullopt; }
    bool ConfirmIdentityChange(const QString& question) override {
        IdentityQuestions << question;
        return IdentityAnswer;
    }
    std::optional<TNewPassword> NewPassword() override {
        ++PasswordQuestions;
        return PasswordAnswer;
    }
    bool ConfirmSiteApply(const QString&, const TSiteApply&) override { return false; }
};

// The window, offscreen, with the ports of a TMemoryPortProvider: by default one simulated
// Orbilite V1234 (instrument T0042) on COM3. The tick is shrunk so that waits cost little.
// The advanced-setup password is "defgh" unless another is given.
struct TWindowFixture {
    static inline const QString Password = QStringLiteral("defgh");

    TScopedTick Tick;
    TMemoryPortProvider Provider;
    TScopedPortProvider UseProvider{&Provider};
    TSimulatedBox* Sim = nullptr;
    TRecordingSink Sink;
    TWindowAsker Asker;
    std::unique_ptr<TMainForm> Form;

    explicit TWindowFixture(bool withBox = true,
                            const TAdvancedPassword& password =
                                TAdvancedPassword::FromCode(QStringLiteral("0001020304"))) {
        if (withBox)
            Sim = &Provider.Add(QStringLiteral("COM3"));
        Form = std::make_unique<TMainForm>(password, Sink);
        Form->SetPaperworkAsker(Asker);
        Form->show();
    }
    ~TWindowFixture() { Form.reset(); }
    TWindowFixture(const TWindowFixture&) = delete;
    TWindowFixture& operator=(const TWindowFixture&) = delete;

    TMainForm& W() { return *Form; }
    template <typename T = QWidget> T* Control(const char* name) const {
        return Form->findChild<T*>(QString::fromLatin1(name));
    }

    // Clicks Find Orbilite and waits for the list.
    void Find() { FindControl<TBitBtn>(*Form, "FindBitBtn")->click(); }
    // Selects a row of the ports list as a mouse click does.
    void Select(int row) {
        QListWidget* list = FindControl<TPortsListBox>(*Form, "PortsLB");
        const QRect area = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, area.center());
    }
    // Finds and selects the first entry: the bands are uncovered, Box's port is chosen.
    void FindAndSelect(int row = 0) {
        Find();
        Select(row);
    }
    QString ChosenPort() const { return Form->Box->Port->PortName(); }
};
