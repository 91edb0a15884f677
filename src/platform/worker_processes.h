// Work items run in worker processes: forked children that run item after item, a given
// number of items computing at once, each item's standard output and error kept apart and
// handed back in the order of the items, and the items' last steps (putting files in place)
// taken in that order too.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace lambro {

// What one item left: its status (what work returned, the exit status when it ended its
// worker, 128 + the signal number when a signal ended it), the signal (0 when none did) and
// what it wrote on standard output and error.
struct WorkerResult {
    int status = 0;
    int signal = 0;
    std::string out, err;
};

// The processors this process may run on (its affinity set; at least 1).
int AvailableProcessors();

// Runs work(i) for every i below count in forked workers, its return value the item's status,
// at most jobs items computing at once; a worker takes the next item when its item has ended,
// and one that dies (a crash, an exit, a signal) ends its item only. An item that reaches
// AwaitWorkerTurn waits there until every earlier item has ended, so that the items finish in
// their order (items that wait do not count as computing: more workers are started, up to
// four times jobs). done(i, result) is called here, in the parent, for i = 0, 1, ... as each
// ends. The ending signals are passed on to the workers. Fails (false, with a message) only
// when no process or line can be had; the items already started are finished first.
bool RunInWorkers(std::size_t count, int jobs, const std::function<int(std::size_t)>& work,
                  const std::function<void(std::size_t, const WorkerResult&)>& done,
                  std::string& failure);

// In a worker: waits until every earlier item has ended. False when the parent is gone (the
// item must then leave everything as it was). Outside a worker true at once.
bool AwaitWorkerTurn();

} // namespace lambro
