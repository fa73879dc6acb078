#pragma once

#include "bandrun.h"
#include "clicontext.h"

#include <QJsonObject>
#include <memory>
#include <optional>

// What the device commands share: a box on --port with the window's start-up values, its
// identity, the advanced-setup password, strict option values, and how a band's result
// becomes output and an exit status.
std::unique_ptr<TZoOrbilite> NewBox(const TCliContext& ctx);
// Gives the box its identity from --serial, or from whichever Orbilite answers the
// wildcard query. An exit status when that fails.
std::optional<int> IdentifyFromOptions(TCliContext& ctx, TZoOrbilite& box);
// Gives the box the identity of whichever Orbilite answers the wildcard query. An exit status
// when none does.
std::optional<int> IdentifyAnsweringBox(TCliContext& ctx, TZoOrbilite& box);
// With --serial, the identity the box just read must be that Orbilite's; an exit status (1)
// when another one answered.
std::optional<int> CheckAddressedBox(TCliContext& ctx, const TZoOrbilite& box);
// The advanced commands need the password (LANTERNO_ADVANCED_PASSWORD or asked without echo).
std::optional<int> CheckAdvancedPassword(TCliContext& ctx);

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
