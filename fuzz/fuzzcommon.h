#pragma once
// Shared by the fuzz targets: messages go nowhere, and an internal error
// reached from input that a reader accepted is a finding (the process
// aborts, so the fuzzer keeps the input).

#include "common/messages.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace varnex::fuzz {

inline void quiet()
{
    static const bool done = [] {
        setMessageHandler([](const Message &) {});
        setInternalErrorsThrow(true);
        return true;
    }();
    (void)done;
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Runs the step the program takes with accepted input; an internal error
// there is a fault of the reader that let the input through.
template <class F>
void acceptedStep(const char *what, F step)
{
    try {
        step();
    } catch (const InternalError &e) {
        std::fprintf(stderr, "internal error %s after accepted input (%s)\n", qPrintable(e.place), what);
        std::abort();
    }
}

} // namespace varnex::fuzz
