#include "base/text_block_file.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace lambro {

void AppendLine(std::string& text, const std::string& line) {
    text += line;
    text += "\r\n";
}

std::string JoinedLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) AppendLine(text, line);
    return text;
}

bool WriteTextBlock(const std::string& dosName, const std::string& text) {
    return WriteFileBytes(dosName, text);
}

bool OpenTextBlockWriter(TextBlockWriter& w, const std::string& dosName, bool append) {
    w.text.clear();
    w.text.reserve(TextBlockSize + 4096);
    return OpenPendingFile(w.file, dosName, append);
}

void WriteFullBlock(TextBlockWriter& w) {
    if (w.text.size() < TextBlockSize) return;
    if (PendingFileIsOpen(w.file))
        w.file.out.write(w.text.data(), static_cast<std::streamsize>(w.text.size()));
    w.text.clear();
}

namespace {

// Below this many lines a second thread costs more than it saves.
constexpr std::size_t LinesWorthAThread = 8192;
// The lines of one chunk: small enough that its text (about 150 KB of a reflection report)
// stays in the processor's cache and its buffer is reused, never fresh memory.
constexpr std::size_t ChunkLines = 2048;

void WriteAll(TextBlockWriter& w, const std::string& text) {
    if (PendingFileIsOpen(w.file))
        w.file.out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A count to wait on: acquire waits until it is above zero and takes one.
struct Signal {
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
    void release() {
        {
            std::lock_guard<std::mutex> hold(mutex);
            ++count;
        }
        changed.notify_one();
    }
    void acquire() {
        std::unique_lock<std::mutex> hold(mutex);
        changed.wait(hold, [this] { return count > 0; });
        --count;
    }
};

// The chunks of a long file: chunk c holds the items first(c)..first(c + 1)-1.
struct Chunks {
    std::size_t count, chunks;
    std::size_t first(std::size_t c) const { return c * count / chunks; }
};

} // namespace

void AddLineRanges(TextBlockWriter& w, std::size_t count, const LineRange& lines) {
    if (count < LinesWorthAThread) {
        lines(w.text, 0, count);
        WriteFullBlock(w);
        return;
    }
    WriteAll(w, w.text);
    w.text.clear();
    const Chunks cut{count, (count + ChunkLines - 1) / ChunkLines};
    // The even chunks are made and written here, the odd ones made by a second thread into
    // two buffers in turn (made[k % 2].text for its k-th chunk) and written here in their place.
    // Each thread's text in cache lines of its own: a string's length changes with every line,
    // and two threads writing into one cache line made every line half as slow again.
    struct alignas(64) Own {
        std::string text;
        char room[64]; // nothing else in the cache lines of text
    };
    Own made[2], mine;
    Signal filled[2], emptied[2];
    emptied[0].count = emptied[1].count = 1;
    std::atomic<bool> stop{false};
    std::exception_ptr failed;
    std::thread beside;
    try {
        beside = std::thread([&] {
            for (std::size_t c = 1, k = 0; c < cut.chunks; c += 2, ++k) {
                emptied[k % 2].acquire();
                if (stop) return;
                made[k % 2].text.clear();
                try {
                    lines(made[k % 2].text, cut.first(c), cut.first(c + 1));
                } catch (...) {
                    failed = std::current_exception();
                    filled[k % 2].release();
                    return;
                }
                filled[k % 2].release();
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: every chunk is made here.
        lines(w.text, 0, count);
        WriteAll(w, w.text);
        w.text.clear();
        return;
    }
    try {
        for (std::size_t c = 0, k = 0; c < cut.chunks; c += 2, ++k) {
            lines(mine.text, cut.first(c), cut.first(c + 1));
            WriteAll(w, mine.text);
            mine.text.clear();
            if (c + 1 == cut.chunks) break;
            filled[k % 2].acquire();
            if (failed) break;
            WriteAll(w, made[k % 2].text);
            emptied[k % 2].release();
        }
    } catch (...) {
        stop = true;
        emptied[0].release();
        emptied[1].release();
        beside.join();
        throw;
    }
    beside.join();
    if (failed) std::rethrow_exception(failed);
}

bool CloseTextBlockWriter(TextBlockWriter& w) {
    if (!PendingFileIsOpen(w.file)) {
        DiscardPendingFile(w.file);
        return false;
    }
    w.file.out.write(w.text.data(), static_cast<std::streamsize>(w.text.size()));
    w.text.clear();
    return CommitPendingFile(w.file);
}

} // namespace lambro
