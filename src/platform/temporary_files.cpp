#include "platform/temporary_files.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <signal.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lambro {

namespace {

// A fixed table, so that the signal handler reads it without allocating: a slot's path is
// written while the slot is free and the slot taken afterwards. The flags stand apart from
// the paths, so that looking for a slot touches one page and not one page per slot (a fresh
// page costs the process a fault).
constexpr int NoteSlots = 64;
std::atomic<bool> Taken[NoteSlots];
char NotedPaths[NoteSlots][4096];
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The worker processes, a fixed table for the signal handler as the temporaries are; a free
// slot holds 0.
constexpr int WorkerSlots = 1024;
std::atomic<int> Workers[WorkerSlots];

void RemoveAndEnd(int signal) {
    // The workers end first (each removes its own temporaries), then this process.
    for (std::atomic<int>& worker : Workers)
        if (const int process = worker.load(); process > 0) ::kill(process, signal);
    for (std::atomic<int>& worker : Workers)
        if (const int process = worker.load(); process > 0) {
            int status = 0;
            while (::waitpid(process, &status, 0) < 0 && errno == EINTR) {
            }
        }
    RemoveNotedTemporaries();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

void NoteTemporary(const std::string& hostPath) {
    if (hostPath.size() >= sizeof NotedPaths[0]) return;
    for (int slot = 0; slot < NoteSlots; ++slot) {
        if (Taken[slot].load()) continue;
        std::memcpy(NotedPaths[slot], hostPath.c_str(), hostPath.size() + 1);
        Taken[slot].store(true);
        return;
    }
}

void ForgetTemporary(const std::string& hostPath) {
    for (int slot = 0; slot < NoteSlots; ++slot)
        if (Taken[slot].load() && hostPath == NotedPaths[slot]) Taken[slot].store(false);
}

void RemoveNotedTemporaries() {
    // Files first, then the (now empty) folders among them.
    for (int slot = 0; slot < NoteSlots; ++slot)
        if (Taken[slot].load()) ::unlink(NotedPaths[slot]);
    for (int slot = 0; slot < NoteSlots; ++slot)
        if (Taken[slot].load()) ::rmdir(NotedPaths[slot]);
}

void NoteWorkerProcess(int process) {
    for (std::atomic<int>& worker : Workers) {
        int free = 0;
        if (worker.compare_exchange_strong(free, process)) return;
    }
}

// Both look before they write: a slot is written only when it holds a process, so that a
// worker just forked does not copy the table's page for slots that are free already.
void ForgetWorkerProcess(int process) {
    for (std::atomic<int>& worker : Workers) {
        int noted = process;
        if (worker.load(std::memory_order_relaxed) == process)
            worker.compare_exchange_strong(noted, 0);
    }
}

void ForgetAllWorkerProcesses() {
    for (std::atomic<int>& worker : Workers)
        if (worker.load(std::memory_order_relaxed) != 0) worker.store(0);
}

void RemoveTemporariesOnSignals() {
    for (int signal : EndingSignals) std::signal(signal, RemoveAndEnd);
}

sigset_t EndingSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : EndingSignals) sigaddset(&set, signal);
    return set;
}

namespace {
thread_local int HeldDepth = 0;
sigset_t Before;
} // namespace

SignalsHeld::SignalsHeld() {
    if (HeldDepth++ == 0) {
        const sigset_t set = EndingSignalSet();
        ::sigprocmask(SIG_BLOCK, &set, &Before);
    }
}

SignalsHeld::~SignalsHeld() {
    if (--HeldDepth == 0) ::sigprocmask(SIG_SETMASK, &Before, nullptr);
}

bool ProcessGone(long process) {
    return ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

bool IsTemporaryName(const std::string& fileName, long& process) {
    // The last dot-separated parts, from the end: tmp, lambro, count, process or old, lambro,
    // i, count, process; a name of the target stands before them.
    std::vector<std::string> parts;
    std::size_t end = fileName.size();
    while (parts.size() < 5 && end > 0) {
        const std::size_t dot = fileName.rfind('.', end - 1);
        if (dot == std::string::npos || dot == 0) break;
        parts.push_back(fileName.substr(dot + 1, end - dot - 1));
        end = dot;
    }
    if (parts.size() < 2 || parts[1] != "lambro") return false;
    std::size_t at;
    if (parts.size() >= 4 && parts[0] == "tmp")
        at = 3;
    else if (parts.size() >= 5 && parts[0] == "old" && AllDigits(parts[2]))
        at = 4;
    else
        return false;
    if (!AllDigits(parts[at]) || !AllDigits(parts[at - 1]) || parts[at].size() > 9) return false;
    process = std::stol(parts[at]);
    return process > 0;
}

int RemoveStaleTemporaries(const std::vector<std::string>& hostDirectories) {
    namespace fs = std::filesystem;
    int removed = 0;
    for (const std::string& directory : hostDirectories) {
        std::error_code ec;
        for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
            long process = 0;
            if (!IsTemporaryName(it->path().filename().string(), process)) continue;
            if (!it->is_regular_file(ec)) continue;
            if (ProcessGone(process) && ::unlink(it->path().c_str()) == 0) ++removed;
        }
    }
    return removed;
}

int RemoveStaleWorkdirTemporaries() {
    namespace fs = std::filesystem;
    std::vector<std::string> directories = {"."};
    std::error_code ec;
    for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory(ec) || it->is_symlink(ec)) continue;
        const std::string name = it->path().filename().string();
        for (const char* written : {"CELL", "SYSTEM", "REPORT", "PS", "ASCII", "PPF", "DIFF"})
            if (::strcasecmp(name.c_str(), written) == 0)
                directories.push_back(it->path().string());
    }
    return RemoveStaleTemporaries(directories);
}

} // namespace lambro
