#include "mainform.h"
#include "messagesink.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Lanterno"));
    QCoreApplication::setApplicationName(QStringLiteral("Lanterno"));
    QSettings settings;
    TBoxMessageSink sink;
    TMainForm form(TAdvancedPassword::FromSettings(settings), sink);
    sink.SetParent(&form);
    form.show();
    return app.exec();
}
