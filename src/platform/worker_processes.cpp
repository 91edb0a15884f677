#include "platform/worker_processes.h"

#include "platform/temporary_files.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace lambro {

namespace {

// A worker process runs item after item: forking one for every item cost several times the
// item itself (each child touches its memory afresh). The parent hands an item over with the
// two memory files that take the item's standard output and error, so that what an item
// wrote stays with the parent even when its worker dies.

// The worker's end of its line to the parent (-1 outside a worker) and its item.
int TurnLine = -1;
std::uint32_t CurrentItem = 0;

// The words on a line (one record each: the line keeps records apart).
constexpr char Item = 'I';  // parent: run this item (its output files come with it)
constexpr char Ready = 'R'; // worker: the item waits for its turn
constexpr char Go = 'G';    // parent: the item's turn has come
constexpr char Ended = 'E'; // worker: the item has ended, with this status

struct Message {
    char word = 0;
    std::uint32_t item = 0;
    std::int32_t status = 0;
};

bool Send(int line, const Message& m, const int* fds = nullptr, int count = 0) {
    iovec part{const_cast<Message*>(&m), sizeof m};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(2 * sizeof(int))];
    if (count > 0) {
        header.msg_control = control;
        header.msg_controllen = CMSG_SPACE(static_cast<std::size_t>(count) * sizeof(int));
        cmsghdr* c = CMSG_FIRSTHDR(&header);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(static_cast<std::size_t>(count) * sizeof(int));
        std::memcpy(CMSG_DATA(c), fds, static_cast<std::size_t>(count) * sizeof(int));
    }
    ssize_t sent;
    while ((sent = ::sendmsg(line, &header, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    return sent == static_cast<ssize_t>(sizeof m);
}

// 1 when a message came (with up to two descriptors), 0 when the other end is gone, -1 on
// failure.
int Receive(int line, Message& m, int* fds, int& count) {
    iovec part{&m, sizeof m};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(2 * sizeof(int))];
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    ssize_t got;
    while ((got = ::recvmsg(line, &header, MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR) {
    }
    count = 0;
    if (got <= 0) return got == 0 ? 0 : -1;
    for (cmsghdr* c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c))
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS) {
            const int n = static_cast<int>((c->cmsg_len - CMSG_LEN(0)) / sizeof(int));
            for (int i = 0; i < n; ++i) {
                int fd;
                std::memcpy(&fd, CMSG_DATA(c) + static_cast<std::size_t>(i) * sizeof(int),
                            sizeof fd);
                if (count < 2)
                    fds[count++] = fd;
                else
                    ::close(fd);
            }
        }
    return got == static_cast<ssize_t>(sizeof m) ? 1 : -1;
}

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

void CloseQuietly(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// An item handed over: its output files (the parent's copies) and where it stands.
struct ItemState {
    int out = -1, err = -1;
    std::size_t worker = 0; // the index of its worker
    bool ready = false;     // waits for its turn (or has ended)
    bool given = false;     // has been told its turn has come
    bool ended = false;
    int status = 0, signal = 0;
};

struct WorkerState {
    pid_t process = 0;
    int line = -1; // the parent's end of the line to the worker
    bool alive = true;
    bool busy = false;
    std::size_t item = 0;
};

// The child's part: every descriptor of the other workers and items closed, then item after
// item until the parent closes the line; never returns.
[[noreturn]] void BecomeWorker(int line, std::vector<WorkerState>& workers,
                               std::map<std::size_t, ItemState>& items,
                               const std::function<int(std::size_t)>& work,
                               const sigset_t& before) {
    // The parent's note of its workers names this worker's brothers: not ours to end.
    ForgetAllWorkerProcesses();
    for (WorkerState& other : workers) CloseQuietly(other.line);
    for (auto& [index, item] : items) {
        CloseQuietly(item.out);
        CloseQuietly(item.err);
    }
    TurnLine = line;
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    for (;;) {
        Message m;
        int fds[2];
        int count = 0;
        if (Receive(line, m, fds, count) <= 0) ::_exit(0);
        if (m.word != Item || count != 2) { // a turn word of an item that never asked for it
            for (int i = 0; i < count; ++i) ::close(fds[i]);
            continue;
        }
        ::dup2(fds[0], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        CurrentItem = m.item;
        int status = 1;
        try {
            status = work(m.item);
        } catch (...) {
            std::fputs("lambro-batch: the run ended by an unexpected error\n", stderr);
        }
        std::fflush(stdout);
        std::fflush(stderr);
        if (!Send(line, {Ended, m.item, status})) ::_exit(0);
    }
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
    if (!Send(TurnLine, {Ready, CurrentItem, 0})) return false;
    for (;;) {
        Message m;
        int fds[2];
        int count = 0;
        if (Receive(TurnLine, m, fds, count) <= 0) return false;
        for (int i = 0; i < count; ++i) ::close(fds[i]);
        if (m.word == Go && m.item == CurrentItem) return true;
        // The turn word of an earlier item that ended without asking for it.
    }
}

bool RunInWorkers(std::size_t count, int jobs, const std::function<int(std::size_t)>& work,
                  const std::function<void(std::size_t, const WorkerResult&)>& done,
                  std::string& failure) {
    if (jobs < 1) jobs = 1;
    // Items that finished early wait for their turn in their workers: a few of them ahead of
    // the oldest are enough to keep every processor busy.
    const std::size_t mostAlive = 4 * static_cast<std::size_t>(jobs);
    std::vector<WorkerState> workers;
    std::map<std::size_t, ItemState> items;
    std::size_t next = 0, turn = 0;
    int computing = 0;
    bool broken = false;

    auto startWorker = [&]() -> bool {
        int lines[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, lines) != 0) return false;
        // What this process has buffered must not be written a second time by the child.
        std::fflush(stdout);
        std::fflush(stderr);
        // A signal between the fork and the note would miss the new worker.
        const sigset_t ending = EndingSignalSet();
        sigset_t before;
        ::sigprocmask(SIG_BLOCK, &ending, &before);
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        if (child == 0) {
            // A parent ended by kill -9 cannot pass a signal on: its death ends the worker
            // (which removes its temporaries as on SIGTERM), also when it came before this line.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent) ::raise(SIGTERM);
            ::close(lines[0]);
            BecomeWorker(lines[1], workers, items, work, before);
        }
        ::close(lines[1]);
        if (child < 0) {
            ::sigprocmask(SIG_SETMASK, &before, nullptr);
            ::close(lines[0]);
            return false;
        }
        NoteWorkerProcess(child);
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        WorkerState w;
        w.process = child;
        w.line = lines[0];
        workers.push_back(w);
        return true;
    };
    auto handOver = [&](std::size_t w, std::size_t item) -> bool {
        ItemState s;
        s.out = ::memfd_create("lambro-worker-out", MFD_CLOEXEC);
        s.err = ::memfd_create("lambro-worker-err", MFD_CLOEXEC);
        const int fds[2] = {s.out, s.err};
        if (s.out < 0 || s.err < 0 ||
            !Send(workers[w].line, {Item, static_cast<std::uint32_t>(item), 0}, fds, 2)) {
            CloseQuietly(s.out);
            CloseQuietly(s.err);
            return false;
        }
        s.worker = w;
        items[item] = s;
        workers[w].busy = true;
        workers[w].item = item;
        ++computing;
        return true;
    };
    auto endItem = [&](std::size_t item, int status, int signal) {
        ItemState& s = items[item];
        if (s.ended) return;
        if (!s.ready) --computing;
        s.ready = s.ended = true;
        s.status = status;
        s.signal = signal;
    };
    // The turn is given as soon as the item's worker has it, without waiting for it to ask:
    // the word waits on the line, so an item whose turn has come goes on without a round trip
    // through this process (which on a busy machine may wait long to be scheduled).
    auto giveTurn = [&] {
        auto it = items.find(turn);
        if (it == items.end() || it->second.given || it->second.ended) return;
        it->second.given = true;
        WorkerState& w = workers[it->second.worker];
        if (w.alive) (void)Send(w.line, {Go, static_cast<std::uint32_t>(turn), 0});
    };

    while (turn < count) {
        while (!broken && next < count && computing < jobs && items.size() < mostAlive) {
            std::size_t idle = workers.size();
            for (std::size_t w = 0; w < workers.size() && idle == workers.size(); ++w)
                if (workers[w].alive && !workers[w].busy) idle = w;
            if (idle == workers.size()) {
                if (!startWorker()) {
                    failure = "no worker process could be started";
                    broken = true;
                    break;
                }
                idle = workers.size() - 1;
            }
            if (!handOver(idle, next)) {
                failure = "no worker process could be started";
                broken = true;
                break;
            }
            ++next;
        }
        if (items.empty()) break; // broken before the remaining items could start
        giveTurn();
        std::vector<pollfd> watched;
        std::vector<std::size_t> whose;
        for (std::size_t w = 0; w < workers.size(); ++w)
            if (workers[w].alive) {
                watched.push_back({workers[w].line, POLLIN, 0});
                whose.push_back(w);
            }
        if (!watched.empty() && ::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            failure = "waiting for the worker processes failed";
            broken = true;
        }
        for (std::size_t i = 0; i < watched.size(); ++i) {
            if (watched[i].revents == 0) continue;
            WorkerState& w = workers[whose[i]];
            Message m;
            int fds[2];
            int received = 0;
            const int got = Receive(w.line, m, fds, received);
            for (int f = 0; f < received; ++f) ::close(fds[f]);
            if (got == 1) {
                auto it = items.find(m.item);
                if (it == items.end() || it->second.ended) continue;
                if (m.word == Ready && !it->second.ready) {
                    it->second.ready = true;
                    --computing;
                } else if (m.word == Ended) {
                    endItem(m.item, m.status, 0);
                    w.busy = false;
                }
                continue;
            }
            // The line closed: the worker has ended, and with it the item it had.
            int raw = 0;
            while (::waitpid(w.process, &raw, 0) < 0 && errno == EINTR) {
            }
            ForgetWorkerProcess(w.process);
            CloseQuietly(w.line);
            w.alive = false;
            if (w.busy) {
                if (WIFSIGNALED(raw))
                    endItem(w.item, 128 + WTERMSIG(raw), WTERMSIG(raw));
                else
                    endItem(w.item, WEXITSTATUS(raw), 0);
                w.busy = false;
            }
        }
        // The items that ended, in their order.
        for (auto it = items.find(turn); it != items.end() && it->second.ended;
             it = items.find(turn)) {
            WorkerResult result;
            result.status = it->second.status;
            result.signal = it->second.signal;
            result.out = ReadAll(it->second.out);
            result.err = ReadAll(it->second.err);
            CloseQuietly(it->second.out);
            CloseQuietly(it->second.err);
            items.erase(it);
            done(turn, result);
            ++turn;
        }
        if (broken && items.empty()) break;
    }
    // The workers end when their lines close.
    for (WorkerState& w : workers) {
        if (!w.alive) continue;
        CloseQuietly(w.line);
        int raw = 0;
        while (::waitpid(w.process, &raw, 0) < 0 && errno == EINTR) {
        }
        ForgetWorkerProcess(w.process);
    }
    return !broken;
}

} // namespace lambro
