// Record text: every kind of value, in any order, until the end; a number
// read writes back to a number that reads the same.
#include "common/recordtext.h"
#include "fuzzcommon.h"

#include <cmath>

using namespace varnex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quiet();
    if (size == 0)
        return 0;
    const int pattern = data[0];
    RecordReader in(fuzz::bytes(data + 1, size - 1));
    for (int i = 0; !in.atEnd() && i < 4096; ++i) {
        switch ((pattern >> (2 * (i % 4))) & 3) {
        case 0:
            // Strings have no escape for a quote, and bytes that are not
            // UTF-8 are replaced on reading: only the reading is checked.
            in.readString();
            break;
        case 1:
            if (const auto v = in.readInteger()) {
                RecordWriter w;
                w.integer(*v).endRecord();
                if (RecordReader(w.bytes()).readInteger() != v)
                    std::abort();
            }
            break;
        case 2:
            if (const auto v = in.readReal(); v && std::isfinite(*v)) {
                RecordWriter w;
                w.real(*v).endRecord();
                const auto back = RecordReader(w.bytes()).readReal();
                if (!back || *back != *v)
                    std::abort();
            }
            break;
        default:
            in.readBoolean();
            break;
        }
    }
    return 0;
}
