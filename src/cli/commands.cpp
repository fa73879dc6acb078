/*
 * Builds the table of subcommands once, on first use, and looks a command up in it by its exact,
 * case-sensitive name.
 */
#include "commands.h"

const QList<TCliCommand>& CliCommands() {
    static const QList<TCliCommand> commands{
        PortsCommand(),        FindCommand(),           AdvancedReadCommand(),
        AdvancedSaveCommand(), InstrumentReadCommand(), InstrumentSaveCommand(),
        TriggerReadCommand(),  TriggerSaveCommand(),    BackupCommand(),
        DiffCommand(),         RestoreCommand(),        SheetCommand(),
        AuditCommand(),        ApplyCommand(),          SetPasswordCommand(),
    };
    return commands;
}

const TCliCommand* FindCliCommand(const QString& name) {
    // The list is static and const, so the address of an element stays valid after the return.
    for (const TCliCommand& command : CliCommands())
        if (command.Name == name)
            return &command;
    return nullptr;
}
