#include "platform/worker_processes.h"

#include "platform/temporary_files.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace lambro {

namespace {

// The worker's end of its line to the parent; -1 outside a worker.
int TurnLine = -1;

constexpr char Ready = 'R', Go = 'G';

struct Worker {
    pid_t process = 0;
    int line = -1;          // the parent's end of the line to the worker
    int out = -1, err = -1; // the worker's standard output and error (memory files)
    bool ready = false;     // waits for its turn
    bool given = false;     // has its turn
    bool ended = false;
    int status = 0, signal = 0;
};

std::string ReadAll(int fd) {
    std::string text;
    if (::lseek(fd, 0, SEEK_SET) != 0) return text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

void CloseAll(Worker& w) {
    for (int* fd : {&w.line, &w.out, &w.err})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
}

// The child's part: standard output and error into its memory files, the line to the parent
// kept, every descriptor of the other workers closed; never returns.
[[noreturn]] void BecomeWorker(Worker& self, int childLine, std::map<std::size_t, Worker>& live,
                               const std::function<int(std::size_t)>& work, std::size_t item,
                               const sigset_t& before) {
    // The parent's note of its workers names this worker's brothers: not ours to end.
    ForgetAllWorkerProcesses();
    for (auto& [index, other] : live)
        if (&other != &self) CloseAll(other);
    ::close(self.line);
    ::dup2(self.out, 1);
    ::dup2(self.err, 2);
    ::close(self.out);
    ::close(self.err);
    TurnLine = childLine;
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    int status = 1;
    try {
        status = work(item);
    } catch (...) {
        std::fputs("lambro-batch: the run ended by an unexpected error\n", stderr);
    }
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(status);
}

} // namespace

int AvailableProcessors() {
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return count;
    }
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

bool AwaitWorkerTurn() {
    if (TurnLine < 0) return true;
    if (::send(TurnLine, &Ready, 1, MSG_NOSIGNAL) != 1) return false;
    char answer = 0;
    ssize_t got;
    while ((got = ::recv(TurnLine, &answer, 1, 0)) < 0 && errno == EINTR) {
    }
    return got == 1 && answer == Go;
}

bool RunInWorkers(std::size_t count, int jobs, const std::function<int(std::size_t)>& work,
                  const std::function<void(std::size_t, const WorkerResult&)>& done,
                  std::string& failure) {
    if (jobs < 1) jobs = 1;
    // Workers that finished early wait for their turn holding their memory: a few of them
    // ahead of the oldest are enough to keep every processor busy.
    const std::size_t mostAlive = 4 * static_cast<std::size_t>(jobs);
    std::map<std::size_t, Worker> live;
    std::size_t next = 0, turn = 0;
    int computing = 0;
    bool broken = false;

    auto start = [&](std::size_t item) {
        Worker w;
        int lines[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, lines) != 0) return false;
        w.line = lines[0];
        w.out = ::memfd_create("lambro-worker-out", MFD_CLOEXEC);
        w.err = ::memfd_create("lambro-worker-err", MFD_CLOEXEC);
        if (w.out < 0 || w.err < 0) {
            CloseAll(w);
            ::close(lines[1]);
            return false;
        }
        // What this process has buffered must not be written a second time by the child.
        std::fflush(stdout);
        std::fflush(stderr);
        // A signal between the fork and the note would miss the new worker.
        const sigset_t ending = EndingSignalSet();
        sigset_t before;
        ::sigprocmask(SIG_BLOCK, &ending, &before);
        Worker& placed = live[item] = w;
        const pid_t child = ::fork();
        if (child == 0) BecomeWorker(placed, lines[1], live, work, item, before);
        ::close(lines[1]);
        if (child < 0) {
            ::sigprocmask(SIG_SETMASK, &before, nullptr);
            CloseAll(placed);
            live.erase(item);
            return false;
        }
        placed.process = child;
        NoteWorkerProcess(child);
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        ++computing;
        return true;
    };
    // The turn is given as soon as the item's worker runs, without waiting for it to ask:
    // the word waits on the line, so a worker whose turn has come goes on without a round
    // trip through this process (which on a busy machine may wait long to be scheduled).
    auto giveTurn = [&] {
        auto it = live.find(turn);
        if (it == live.end() || it->second.given) return;
        it->second.given = true;
        if (::send(it->second.line, &Go, 1, MSG_NOSIGNAL) != 1) {
            // The worker is gone already; its end is seen on the line.
        }
    };

    while (turn < count) {
        while (!broken && next < count && computing < jobs && live.size() < mostAlive) {
            if (!start(next)) {
                failure = "no worker process could be started";
                broken = true;
                break;
            }
            ++next;
        }
        if (live.empty()) break; // broken before the remaining items could start
        giveTurn();
        std::vector<pollfd> watched;
        std::vector<std::size_t> items;
        for (auto& [index, w] : live)
            if (!w.ended) {
                watched.push_back({w.line, POLLIN, 0});
                items.push_back(index);
            }
        if (!watched.empty() && ::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            failure = "waiting for the worker processes failed";
            broken = true;
        }
        for (std::size_t i = 0; i < watched.size(); ++i) {
            if (watched[i].revents == 0) continue;
            Worker& w = live[items[i]];
            char word = 0;
            ssize_t got;
            while ((got = ::recv(w.line, &word, 1, 0)) < 0 && errno == EINTR) {
            }
            if (got == 1 && word == Ready && !w.ready) {
                w.ready = true;
                --computing;
                continue;
            }
            // The line closed: the worker has ended.
            int raw = 0;
            while (::waitpid(w.process, &raw, 0) < 0 && errno == EINTR) {
            }
            ForgetWorkerProcess(w.process);
            w.ended = true;
            if (!w.ready) --computing;
            w.ready = true;
            if (WIFSIGNALED(raw)) {
                w.signal = WTERMSIG(raw);
                w.status = 128 + w.signal;
            } else {
                w.status = WEXITSTATUS(raw);
            }
        }
        // The items that ended, in their order.
        for (auto it = live.find(turn); it != live.end() && it->second.ended;
             it = live.find(turn)) {
            WorkerResult result;
            result.status = it->second.status;
            result.signal = it->second.signal;
            result.out = ReadAll(it->second.out);
            result.err = ReadAll(it->second.err);
            CloseAll(it->second);
            live.erase(it);
            done(turn, result);
            ++turn;
        }
        if (broken && live.empty()) break;
    }
    return !broken;
}

} // namespace lambro
