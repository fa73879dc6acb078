#include "drawingplatform.h"

#include <QGuiApplication>

namespace {
QtMessageHandler Previous = nullptr;

// QtGui looks for the desktop's portals in the session's runtime folder at start and warns
// where there is none (a container, a service); a sheet uses no portal, so that note is dropped.
void WithoutRuntimeFolderNote(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    if (!message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        Previous(type, context, message);
}
} // namespace

// Offscreen takes its fonts from fontconfig and never opens a display, so a sheet is made the
// same over SSH as at a desktop.
std::unique_ptr<QCoreApplication> NewDrawingApplication(int& argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Previous = qInstallMessageHandler(WithoutRuntimeFolderNote);
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(Previous);
    return app;
}
