// Work items run in worker processes: each item in a child process of its own, a given number
// of them at once, their standard output and error kept apart and handed back in the order of
// the items, and the items' last steps (putting files in place) taken in that order too.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace lambro {

// What one item's process left: its exit status (128 + the signal number when a signal ended
// it), the signal (0 when it ended by itself) and what it wrote on standard output and error.
struct WorkerResult {
    int status = 0;
    int signal = 0;
    std::string out, err;
};

// The processors this process may run on (its affinity set; at least 1).
int AvailableProcessors();

// Runs work(i) for every i below count, each in a forked child whose return value is its exit
// status, at most jobs of them computing at once. A child that reaches AwaitWorkerTurn waits
// there until every earlier item's process has ended, so that the items finish in their
// order; done(i, result) is called here, in the parent, for i = 0, 1, ... as each ends. The
// ending signals are passed on to the children. Fails (false, with a message) only when no
// process or pipe can be had; the items already started are finished first.
bool RunInWorkers(std::size_t count, int jobs, const std::function<int(std::size_t)>& work,
                  const std::function<void(std::size_t, const WorkerResult&)>& done,
                  std::string& failure);

// In a worker: waits until every earlier item has ended. False when the parent is gone (the
// item must then leave everything as it was). Outside a worker true at once.
bool AwaitWorkerTurn();

} // namespace lambro
