// The worker's command line: split, checked and, when accepted, on to
// reading the problem (an empty temporary folder here, so the worker stops
// there with its message). A command line without items or mode is an
// internal error by design ("item_split", "main").
#include "fuzzcommon.h"
#include "protocol/workerjob.h"

#include <QTemporaryDir>

using namespace varnex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quiet();
    static QTemporaryDir temp;
    static const bool set = qputenv("TEMP", temp.path().toLocal8Bit());
    (void)set;
    if (size < 1)
        return 0;
    const Variant variant = data[0] & 1 ? Variant::Eighteen : Variant::Nine;
    const QStringList arguments = QString::fromUtf8(fuzz::bytes(data + 1, size - 1)).split(QChar(0));
    try {
        const int status = runWorker(variant, arguments);
        if (status != 1)   // no problem file exists: never an answer
            std::abort();
    } catch (const InternalError &e) {
        if (e.place != QLatin1String("item_split") && e.place != QLatin1String("main"))
            std::abort();
    }
    return 0;
}
