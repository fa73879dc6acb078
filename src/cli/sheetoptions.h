#pragma once

#include "assheet.h"
#include "clicontext.h"

// The options of the commands that write a PDF sheet (sheet, and audit's site report): the
// notes printed on it, its paper, and where it goes.

extern const QCommandLineOption SheetForceOption;
extern const QCommandLineOption SheetSiteOption;
extern const QCommandLineOption SheetTechnicianOption;
extern const QCommandLineOption SheetNoteOption;
extern const QCommandLineOption SheetPaperOption;

// The site, technician and note as given (each within what the page holds) and the paper; a
// usage error for a text too long or a paper unknown.
TSheetNotes SheetNotesFromOptions(const TCliContext& ctx);
// The file `out` names: a usage error when it is empty, cannot be written there, or is taken
// and --force is not given.
QString SheetTarget(const TCliContext& ctx, const QCommandLineOption& out);
