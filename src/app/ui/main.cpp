/*
 * Makes the Qt application, installs the message boxes ahead of the start-up sequence, then runs
 * the event loop.
 */
#include "app/ui/start.h"
#include "common/random.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnex"));
    QApplication::setApplicationVersion(QStringLiteral("2.00"));
    varnex::installMessageBoxes();
    varnex::VarnexApp varnex;
    varnex.Main();
    return app.exec();
}
