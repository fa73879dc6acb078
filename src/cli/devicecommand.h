#pragma once

#include "bandrun.h"
#include "clicontext.h"

#include <QJsonObject>
#include <optional>

// What the device commands share beside their opening (deviceopening.h): strict option
// values, and how a band's result becomes output and an exit status.

// The option's value as a whole number in [low, high], digits only (no sign, no blanks); a
// usage error otherwise. nullopt when the option was not given.
std::optional<int> IntOption(const TCliContext& ctx, const QCommandLineOption& option, int low,
                             int high);
// The option's value, which must be given.
QString RequiredOption(const TCliContext& ctx, const QCommandLineOption& option);
// "--name" for messages.
QString OptionFlag(const QCommandLineOption& option);

// Prints the result (JSON with its message, or text lines) and returns the exit status:
// 0 when the band did all it was asked, 3 for a port error, 1 otherwise.
int Finish(TCliContext& ctx, const TBandResult& result, QJsonObject json, const QStringList& lines);
// A refusal of `kind` (ErrorKind) with the command's JSON: prints it as Finish does a failure
// and returns ExitRefused.
int FinishRefused(TCliContext& ctx, const QString& kind, const QString& message, QJsonObject json);
// A value for JSON: the text, or null when empty.
QJsonValue TextOrNull(const QString& text);
