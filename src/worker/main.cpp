// The search worker: started by the main program with the mode letter, its
// worker number and its branch of the first turn; writes its answer and its
// marker into the temporary folder and ends.

#include "common/version.h"
#include "protocol/builtvariant.h"
#include "protocol/workerjob.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    if (varnex::answerVersion(argc, argv, varnex::workerProgramName(varnex::BuiltVariant).toLatin1().constData()))
        return 0;
    QCoreApplication app(argc, argv);
    return varnex::runWorker(varnex::BuiltVariant, app.arguments().mid(1));
}
