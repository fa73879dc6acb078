#pragma once

#include "clicontext.h"

#include <QCommandLineOption>
#include <QList>
#include <functional>

// One subcommand of lanterno-cli. Each lives in its own cmd_*.cpp file and is listed in
// CliCommands(); the shared options (--port, --serial, --json, ...) are parsed before its
// handler runs. A command takes one positional argument when it names one, else none.
struct TCliCommand {
    QString Name{};
    QString Summary{};                   // one line, for the command list
    QList<QCommandLineOption> Options{}; // the command's own options
    QStringList Required{};              // those of them that must be given, by name
    QString Argument{};                  // the one positional argument ("FILE"), if any
    QString ArgumentHelp{};
    bool ArgumentOptional = false; // the argument may be left out
    QString ExitStatus{};   // the command's own exit statuses, for its help; empty: the usual
    bool NeedsPort = false; // refuse to run without --port (usage error)
    // Takes --serial, the Orbilite to address; the others refuse it (usage error).
    bool AddressesBox = false;
    // The argument stands in for the Orbilite: given, the command takes no --port or --serial.
    bool ArgumentInPlaceOfPort = false;
    // Lists the machine's ports and the added ones (--add-port, --no-system-ports).
    bool ListsPorts = false;
    // Opens ports without --port (so --log has frames to write).
    bool OpensPorts = false;
    // Draws with QtGui (fonts), so the program starts a QGuiApplication for it.
    bool Draws = false;
    // Draws only when this option is given (audit's --out): empty when Draws alone decides.
    QString DrawsWith{};
    std::function<int(TCliContext&)> Run{};
};

const QList<TCliCommand>& CliCommands();
const TCliCommand* FindCliCommand(const QString& name);

TCliCommand PortsCommand();
TCliCommand FindCommand();
TCliCommand SetPasswordCommand();
TCliCommand AdvancedReadCommand();
TCliCommand AdvancedSaveCommand();
TCliCommand InstrumentReadCommand();
TCliCommand InstrumentSaveCommand();
TCliCommand TriggerReadCommand();
TCliCommand TriggerSaveCommand();
TCliCommand BackupCommand();
TCliCommand DiffCommand();
TCliCommand RestoreCommand();
TCliCommand SheetCommand();
TCliCommand AuditCommand();
TCliCommand ApplyCommand();
