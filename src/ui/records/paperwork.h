#pragma once

#include "paperworkhost.h"

#include <QObject>
#include <optional>

class QPoint;
class QWidget;
class TAdvancedPanel;
class TAdvancedPassword;
class TBoxMenu;
class TFindPanel;
class TPaperworkAsker;
class TZoOrbilite;
struct TBoxRecord;
struct TRecordReadResult;

// The chosen box's menu on the ports list and what its items do: the record as found, a
// comparison and a restore from a record, and the as-left sheet. Each reads the box first
// through the window (TPaperworkHost); files and questions go to the asker.
class TPaperwork : public QObject {
    Q_OBJECT
public:
    // `box` is the window's box (its port names the chosen one); the find band lists the
    // boxes, the advanced band tells whether its password has opened it.
    TPaperwork(TPaperworkHost host, TZoOrbilite& box, TFindPanel& find, TAdvancedPanel& advanced,
               const TAdvancedPassword& password, TPaperworkAsker& asker, QWidget* window);

    void SetAsker(TPaperworkAsker& asker);

    void OpenBoxMenu(const QPoint& at);
    void RecordAsFound();
    void CompareWithRecord();
    void RestoreFromRecord();
    void MakeAsLeftSheet();
    void AuditSite();

private:
    // Why the box menu's items may not run now (empty when they may); the chosen box read
    // into a record as a device handler; a record file the user picks.
    QString BoxMenuBlock() const;
    // Why the audit of every listed box may not run now: as BoxMenuBlock, no box chosen.
    QString SiteBlock() const;
    TRecordReadResult ReadChosenBox(bool withChannels);
    std::optional<TBoxRecord> PickRecord(const QString& caption, QString& path);
    void ReportMessage(const QString& text);

    TPaperworkHost Host;
    TZoOrbilite* Box;
    TFindPanel* Find;
    TAdvancedPanel* Advanced;
    const TAdvancedPassword& AdvancedPassword;
    TPaperworkAsker* Asker;
    TBoxMenu* BoxMenu;
    class TSiteWork* SiteWork;
};
