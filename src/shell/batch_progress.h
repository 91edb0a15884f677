// What lambro-batch shows on standard error while it works: once a run has taken more than
// a second, one line naming the step under way and the seconds so far, rewritten in place
// and cleared when the run ends. Shown only when standard error is a terminal.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace lambro {

class BatchProgress {
  public:
    // Starts the clock; shows nothing unless enabled (standard error is a terminal).
    explicit BatchProgress(bool enabled);
    // Stop().
    ~BatchProgress();
    BatchProgress(const BatchProgress&) = delete;
    BatchProgress& operator=(const BatchProgress&) = delete;

    // The step under way ("Calculating Structure Factors").
    void Step(const std::string& what);
    // Ends the showing and clears the line, so that the run's own output follows cleanly.
    void Stop();

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::string step_;
    bool stopping_ = false;
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_;
    std::thread thread_;
};

// True when standard error is a terminal.
bool StandardErrorIsTerminal();

} // namespace lambro
