#include "app/start.h"
#include "common/messages.h"
#include "common/version.h"
#include "model/language.h"
#include "solver/fullsolve.h"
#include "solver/optimal.h"
#include "solver/tablecache.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

namespace {

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Varnex"));
    QCoreApplication::setApplicationVersion(QLatin1String(varnex::ProgramVersion));
}

} // namespace

int main(int argc, char *argv[])
{
    // --version and --help answer without a display.
    if (varnex::asksForCommandLineAnswer(argc, argv)) {
        QCoreApplication app(argc, argv);
        nameApplication();
        varnex::answerCommandLine(app);
        return 0;
    }

    QApplication app(argc, argv);
    nameApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.varnex.Varnex"));
    varnex::installTranslation(app);
    varnex::answerCommandLine(app);   // refuses unknown options

    // Test hook: menu items to trigger, with messages on standard error
    // instead of message boxes.
    const QString testActions = qEnvironmentVariable("VARNEX_TEST_ACTIONS");
    if (testActions.isEmpty())
        varnex::installMessageBoxes();

    QString error;
    if (!varnex::enterWorkFolder(&error)) {
        varnex::showMessage(varnex::MessageIcon::Critical, QStringLiteral("error"), error);
        return 1;
    }

    // The solver's tables are kept in the user's cache folder once built,
    // so that later starts read them instead of building them again.
    varnex::setTableCacheFolder(varnex::defaultTableCacheFolder());
    // The large tables of Full Solve (a few hundred MB, built once in the
    // background): not for runs driven by the tests.
    varnex::setFullSolveLargeTables(testActions.isEmpty());
    // So are OptimalSolve's corner tables (about 44 MB each, built the
    // first time the command is used).
    varnex::setOptimalCornerTablesAllowed(testActions.isEmpty());

    varnex::VarnexApp varnex;
    varnex.Main();
    if (!testActions.isEmpty())
        varnex.runTestActions(testActions.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    return app.exec();
}
