#include "shell/batch_progress.h"

#include <cstdio>
#include <unistd.h>

namespace lambro {

namespace {

using Clock = std::chrono::steady_clock;

// Work shorter than this shows nothing; the line is rewritten at this pace.
constexpr auto QuietTime = std::chrono::seconds(1);
constexpr auto RedrawTime = std::chrono::milliseconds(250);

} // namespace

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

BatchProgress::BatchProgress(bool enabled) : start_(Clock::now()) {
    if (enabled) thread_ = std::thread([this] { Run(); });
}

BatchProgress::~BatchProgress() { Stop(); }

void BatchProgress::Step(const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex_);
    step_ = what;
}

void BatchProgress::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BatchProgress::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, RedrawTime, [this] { return stopping_; })) {
        const auto elapsed = Clock::now() - start_;
        if (elapsed < QuietTime) continue;
        const long seconds =
            static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
        // "\r" returns to the start of the line, ESC [ K clears what an earlier step left.
        std::fprintf(stderr, "\rlambro-batch: %s ... %ld s\033[K", step_.c_str(), seconds);
        std::fflush(stderr);
        shown_ = true;
    }
    if (shown_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
}

} // namespace lambro
