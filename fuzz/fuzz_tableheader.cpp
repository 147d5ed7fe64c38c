// The header of a solver table file: any bytes are read without a fault,
// and an accepted header describes exactly the bytes that follow it.
#include "fuzzcommon.h"
#include "solver/tablecache.h"

#include <cstdlib>

using namespace varnex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quiet();
    TableHeader header;
    if (!readTableHeader(data, size, header))
        return 0;
    if (header.size != size - TableHeaderSize)
        std::abort();
    (void)tableChecksum(data + TableHeaderSize, size_t(header.size));
    return 0;
}
