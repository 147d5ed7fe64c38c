// The search worker: started by the main program with the mode letter, its
// worker number and its branch of the first turn; writes its answer and its
// marker into the temporary folder and ends.

#include "common/version.h"
#include "protocol/workerjob.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
#ifdef VARNEX_EIGHTEEN_WAY
    constexpr auto variant = varnex::Variant::Eighteen;
    constexpr char name[] = "varnex_mtx2";
#else
    constexpr auto variant = varnex::Variant::Nine;
    constexpr char name[] = "varnex_mt";
#endif
    if (varnex::answerVersion(argc, argv, name))
        return 0;
    QCoreApplication app(argc, argv);
    return varnex::runWorker(variant, app.arguments().mid(1));
}
