/*
 * Starts the window program and turns each way it can end into an exit status. main first lets
 * AnsweredWithoutWindow deal with help, version and usage errors, then builds the QApplication,
 * parses the arguments again, opens the log, collects the added ports and picks the advanced-setup
 * password. The demo and added-ports-only providers are installed before the form is built, and
 * each is declared ahead of the scope object that installs it, so the scope object is destroyed
 * first. The run ends with a screenshot or with the event loop.
 */
#include "addedportsonly.h"
#include "appoptions.h"
#include "comport.h"
#include "demoports.h"
#include "logfile.h"
#include "mainform.h"
#include "messagesink.h"
#include "platformdefaults.h"
#include "programinfo.h"
#include "remoteportname.h"
#include "screenshot.h"

#include <QApplication>
#include <QSettings>
#include <cstdio>
#include <memory>
#include <optional>

namespace {
void PrintLine(FILE* stream, const QString& text) {
    std::fputs(qPrintable(text + '\n'), stream);
    // Flushed at once, because the event loop may keep the program running long after the line was
    // printed.
    std::fflush(stream);
}

// Help, the version and usage errors are answered before the window's application exists: it
// needs a display, and these must work without one (over ssh, in scripts). The GUI's own
// options (-platform, -style) are left to the window's application.
std::optional<int> AnsweredWithoutWindow(int argc, char** argv) {
    // Destroyed when this function returns, before main builds its QApplication: Qt allows one
    // application object at a time.
    const QCoreApplication console(argc, argv);
    const TAppCommandLine commandLine = ParseAppCommandLine(WithoutGuiOptions(console.arguments()));
    if (!commandLine.Error.isEmpty()) {
        PrintLine(stderr, commandLine.Error + QStringLiteral("\nTry 'lanterno --help'."));
        return 2;
    }
    if (!(commandLine.WantsHelp || commandLine.WantsVersion))
        return std::nullopt;
    PrintLine(stdout, commandLine.WantsHelp ? commandLine.HelpText
                                            : QStringLiteral("lanterno ") + ProgramVersion());
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = AnsweredWithoutWindow(argc, argv))
        return *status;
    // Has to precede the QApplication, which reads QT_QPA_PLATFORM while it is constructed.
    ApplyPlatformDefaults(argc, argv);
    QApplication app(argc, argv);
    // Set before the QSettings below, whose default constructor finds its store by these names.
    QCoreApplication::setOrganizationName(QStringLiteral("Lanterno"));
    QCoreApplication::setApplicationName(QStringLiteral("Lanterno"));
    QCoreApplication::setApplicationVersion(ProgramVersion());
    // Lets the desktop match the window to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lanterno.lanterno"));

    // QApplication has by now removed its own options from the arguments, so they need no
    // WithoutGuiOptions here.
    const TAppCommandLine commandLine = ParseAppCommandLine(app.arguments());
    if (!commandLine.Error.isEmpty()) {
        PrintLine(stderr, commandLine.Error + QStringLiteral("\nTry 'lanterno --help'."));
        return 2;
    }
    const TAppOptions& options = commandLine.Options;
    if (!options.LogFile.isEmpty() &&
        !StartLogFile(options.LogFile,
                      {QStringLiteral("lanterno.ui"), QStringLiteral("lanterno.link")},
                      QStringLiteral("lanterno.ui.info=true\nlanterno.link.debug=true"))) {
        PrintLine(stderr, QStringLiteral("Cannot open the log file %1: %2.")
                              .arg(options.LogFile, LogFileOpenError()));
        return 2;
    }

    QSettings settings;
    for (const QString& port : options.AddedPorts)
        AddExtraPort(port);
    // A bad entry in the settings is reported and skipped, and the window still opens with the
    // others.
    for (const QString& port : settings.value(QStringLiteral("ExtraPorts")).toStringList()) {
        if (const QString problem = RemotePortNameError(port); !problem.isEmpty())
            PrintLine(stderr, QStringLiteral("The setting ExtraPorts: %1 Left out.").arg(problem));
        else
            AddExtraPort(port);
    }
    std::unique_ptr<TDemoPorts> demoPorts;
    std::optional<TScopedPortProvider> useDemoPorts;
    TAdvancedPassword password = TAdvancedPassword::FromSettings(settings);
    if (password.Damaged())
        PrintLine(stderr,
                  QStringLiteral("Advanced setup stays disabled: ") + password.DamageText());
    if (options.Demo) {
        demoPorts = std::make_unique<TDemoPorts>();
        useDemoPorts.emplace(demoPorts.get());
        const TDemoPassword demoPassword = MakeDemoPassword();
        // Takes the place of the password from the settings for the form below, so a damaged
        // stored one does not hinder a demo.
        password = TAdvancedPassword::FromCode(demoPassword.Code);
        PrintLine(stdout, QStringLiteral("Demo: a simulated Orbilite is listed as \"%1\".")
                              .arg(TDemoPorts::DemoPortName));
        PrintLine(stdout, QStringLiteral("Demo: advanced-setup password for this run: %1")
                              .arg(demoPassword.Password));
    }
    std::unique_ptr<TAddedPortsOnlyProvider> addedOnly;
    std::optional<TScopedPortProvider> useAddedOnly;
    if (options.NoSystemPorts) {
        addedOnly = std::make_unique<TAddedPortsOnlyProvider>();
        useAddedOnly.emplace(addedOnly.get());
    }

    TBoxMessageSink sink;
    // Declared after the sink it is given, so the form is destroyed first.
    TMainForm form(password, sink);
    sink.SetParent(&form);
    form.show();
    if (options.FindAtStart)
        FindAndSelectFirstOrbilite(form);
    // Ends without entering the event loop: 0 when the picture was saved, 1 when it was not.
    if (!options.ScreenshotFile.isEmpty())
        return TakeScreenshot(form, options.ScreenshotFile) ? 0 : 1;
    const int status = app.exec();
    // A log that failed during the run turns status 0 into 2, while a status of 3 stays 3.
    if (!LogFileError().isEmpty()) {
        PrintLine(stderr, QStringLiteral("The log file '%1' could not be written: %2")
                              .arg(options.LogFile, LogFileError()));
        return status == 0 ? 2 : status;
    }
    return status;
}
