// The export template: the size counted beforehand is the size written,
// and a template beyond the bound is never built.
#include "files/exporter.h"
#include "fuzzcommon.h"

using namespace varnex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quiet();
    if (size < 1)
        return 0;
    // The first byte chooses the length of the history, up to the full 500.
    std::vector<TurnTriple> rows;
    const int count = data[0] * 2;
    for (int i = 0; i < count && i < 500; ++i)
        rows.push_back(TurnTriple{int16_t(i % 3 + 1), int16_t(i % 3 - 1), int16_t(i % 2 ? 1 : -1)});
    const QByteArray templateText = fuzz::bytes(data + 1, size - 1);
    const qsizetype expected = exportSize(templateText, rows);
    if (expected > ExportSizeLimit)
        return 0;
    if (fillExportTemplate(templateText, rows).size() != expected)
        std::abort();
    return 0;
}
