#pragma once

#include <QString>
#include <QStringList>

// lanterno's command line. The window itself takes no arguments; these serve testing,
// support and trying the program without hardware.
struct TAppOptions {
    QStringList AddedPorts; // --add-port (repeatable), then the setting ExtraPorts
    bool NoSystemPorts = false;
    QString LogFile;          // --log: user actions, shown messages and frames
    bool Demo = false;        // --demo: a simulated Orbilite listed beside the real ports
    bool FindAtStart = false; // --find: Find at start and select the first Orbilite listed
    QString ScreenshotFile;   // --screenshot: save a picture of the window and quit
};

// Parses the arguments (program name first). On a usage error returns false with `error`
// set; --help and --version are handled by the caller through `helpText` / `wantsVersion`.
struct TAppCommandLine {
    TAppOptions Options;
    bool WantsHelp = false;
    bool WantsVersion = false;
    QString Error;
    QString HelpText;
};
TAppCommandLine ParseAppCommandLine(const QStringList& arguments);

// The arguments without the options that Qt's window application takes for itself (-platform,
// -style, -geometry, ... with their values), so that the rest can be judged before a window
// application, which needs a display, exists.
QStringList WithoutGuiOptions(const QStringList& arguments);
