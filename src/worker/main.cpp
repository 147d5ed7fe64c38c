// The search worker: started by the main program with the mode letter, its
// worker number and its branch of the first turn; writes its answer and its
// marker into the temporary folder and ends.

#include "protocol/workerjob.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
#ifdef VARNEX_EIGHTEEN_WAY
    constexpr auto variant = varnex::Variant::Eighteen;
#else
    constexpr auto variant = varnex::Variant::Nine;
#endif
    return varnex::runWorker(variant, app.arguments().mid(1));
}
