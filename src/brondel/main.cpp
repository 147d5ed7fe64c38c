// brondel NAME: ends every running process of this user whose executable is
// the file NAME in brondel's own folder, and nothing else. Exits 0 also when
// there was nothing to end. The manager starts it to end the workers that
// are still searching once the final answer is known. `brondel --version`
// prints its name and version instead.

#include "common/version.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::string readLink(const std::string &path)
{
    std::vector<char> buffer(4096);
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size() - 1);
    if (n < 0)
        return {};
    return std::string(buffer.data(), size_t(n));
}

// A bare file name: no folder part, nothing that walks out of the folder.
bool isPlainName(const std::string &name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name)
        if (c == '/' || c == '\0')
            return false;
    return true;
}

struct Target {
    std::string path;
    bool haveId = false;
    dev_t dev = 0;
    ino_t ino = 0;
};

// True when process `pid` belongs to this user and runs the target file.
bool runsTarget(pid_t pid, const Target &target)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    struct stat owner {};
    if (::stat(proc.c_str(), &owner) != 0 || owner.st_uid != ::getuid())
        return false;
    const std::string exe = proc + "/exe";
    if (readLink(exe) == target.path)
        return true;
    // The same file reached by another path (a hard link or a link in the
    // folder's own path).
    struct stat running {};
    return target.haveId && ::stat(exe.c_str(), &running) == 0 && running.st_dev == target.dev
           && running.st_ino == target.ino;
}

std::vector<pid_t> findTargets(const Target &target)
{
    std::vector<pid_t> pids;
    DIR *dir = ::opendir("/proc");
    if (!dir)
        return pids;
    const pid_t self = ::getpid();
    while (const dirent *entry = ::readdir(dir)) {
        char *end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (*end != '\0' || pid <= 0 || pid == self)
            continue;
        if (runsTarget(pid_t(pid), target))
            pids.push_back(pid_t(pid));
    }
    ::closedir(dir);
    return pids;
}

} // namespace

int main(int argc, char *argv[])
{
    if (varnex::answerVersion(argc, argv, "brondel"))
        return 0;
    if (argc != 2 || !isPlainName(argv[1])) {
        std::fprintf(stderr, "usage: brondel NAME (a program name of brondel's own folder)\n");
        return 2;
    }
    const std::string self = readLink("/proc/self/exe");
    const size_t slash = self.rfind('/');
    if (slash == std::string::npos) {
        std::fprintf(stderr, "brondel: cannot find its own folder\n");
        return 1;
    }
    Target target;
    target.path = self.substr(0, slash + 1) + argv[1];
    struct stat st {};
    if (::stat(target.path.c_str(), &st) == 0) {
        target.haveId = true;
        target.dev = st.st_dev;
        target.ino = st.st_ino;
    }

    std::vector<pid_t> pids = findTargets(target);
    for (const pid_t pid : pids)
        ::kill(pid, SIGTERM);
    // A process that outlives the polite request is ended for good; it is
    // checked again first, in case its number was reused meanwhile.
    for (int wait = 0; wait < 20 && !pids.empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::vector<pid_t> alive;
        for (const pid_t pid : pids)
            if (runsTarget(pid, target))
                alive.push_back(pid);
        pids.swap(alive);
    }
    for (const pid_t pid : pids)
        if (runsTarget(pid, target))
            ::kill(pid, SIGKILL);
    return 0;
}
