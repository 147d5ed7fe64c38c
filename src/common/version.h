#pragma once
// The program's version, the same for the main program and its helpers
// (workers, managers, brondel). Plain C++: brondel uses it without Qt.

#include <cstdio>
#include <cstring>

namespace varnex {

inline constexpr char ProgramVersion[] = "2.00";

// "NAME VERSION" on standard output when the only argument is --version:
// true, and the caller ends with status 0. Needs no display and no Qt, so a
// program answers before it opens any window or reads its arguments.
inline bool answerVersion(int argc, char **argv, const char *name)
{
    if (argc != 2 || std::strcmp(argv[1], "--version") != 0)
        return false;
    std::printf("%s %s\n", name, ProgramVersion);
    std::fflush(stdout);
    return true;
}

} // namespace varnex
