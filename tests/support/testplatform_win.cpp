#include <QByteArray>
#include <QtGlobal>

// Wine hands a Windows program none of the QT_ variables of the environment that starts it, so
// the platform a test asks for (offscreen) comes through under a name of its own and is set
// here, before the test's application is made.
namespace {
const bool PlatformChosen = [] {
    if (qEnvironmentVariableIsSet("LANTERNO_TEST_QPA_PLATFORM") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qgetenv("LANTERNO_TEST_QPA_PLATFORM"));
    return true;
}();
} // namespace
