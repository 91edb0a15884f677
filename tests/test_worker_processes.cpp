// Work items in worker processes: at most the given number computing at once, their last
// steps and their results in the items' order whatever order they finish in, their output
// kept apart, and an item that fails or dies reported without stopping the others.
#include "platform/worker_processes.h"
#include "support/temp_workdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>

using namespace lambro;
using lambro::testing::TempWorkdir;
namespace fs = std::filesystem;

namespace {

void Append(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::app);
    out << text;
}

TEST(WorkerProcesses, LastStepsAndResultsComeInTheItemsOrder) {
    TempWorkdir dir;
    fs::create_directory("running");
    constexpr std::size_t Items = 6;
    std::vector<std::size_t> order;
    std::vector<WorkerResult> results(Items);
    std::string failure;
    const bool ran = RunInWorkers(
        Items, 2,
        [](std::size_t i) {
            // Later items finish their work sooner; the step after the turn is in order.
            const std::string mark = "running/" + std::to_string(i);
            Append(mark, "");
            std::size_t running = 0;
            for ([[maybe_unused]] const auto& e : fs::directory_iterator("running")) ++running;
            std::this_thread::sleep_for(std::chrono::milliseconds(10 * (Items - i)));
            fs::remove(mark);
            std::printf("item %zu, %zu running\n", i, running);
            std::fprintf(stderr, "note of %zu\n", i);
            std::fflush(stdout); // an item that dies keeps what it wrote
            if (!AwaitWorkerTurn()) return 9;
            Append("steps", std::to_string(i));
            if (i == 2) return 3;
            if (i == 4) std::abort();
            return 0;
        },
        [&](std::size_t i, const WorkerResult& result) {
            order.push_back(i);
            results[i] = result;
        },
        failure);
    ASSERT_TRUE(ran) << failure;
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    std::ifstream steps("steps");
    std::string taken;
    steps >> taken;
    EXPECT_EQ(taken, "012345");
    for (std::size_t i = 0; i < Items; ++i) {
        const std::string out = results[i].out;
        EXPECT_EQ(out.rfind("item " + std::to_string(i) + ", ", 0), 0u) << out;
        // Never more than two items computing at once.
        const std::size_t running = std::stoul(out.substr(out.find(", ") + 2));
        EXPECT_GE(running, 1u);
        EXPECT_LE(running, 2u) << out;
        EXPECT_EQ(results[i].err, "note of " + std::to_string(i) + "\n");
        EXPECT_EQ(results[i].status, i == 2 ? 3 : i == 4 ? 128 + SIGABRT : 0) << i;
        EXPECT_EQ(results[i].signal, i == 4 ? SIGABRT : 0) << i;
    }
}

TEST(WorkerProcesses, ItemsThatEndBeforeTheirTurnDoNotLetLaterOnesJumpIt) {
    // A worker runs item after item: an item that ends without asking for its turn (a run that
    // fails early) must not hand its turn word to the next item of the same worker.
    for (int jobs : {1, 2}) {
        SCOPED_TRACE(jobs);
        TempWorkdir dir;
        constexpr std::size_t Items = 12;
        std::vector<std::size_t> order;
        std::vector<int> status(Items, -1);
        std::string failure;
        const bool ran = RunInWorkers(
            Items, jobs,
            [](std::size_t i) {
                if (i % 3 == 1) return 5; // fails before its turn
                std::this_thread::sleep_for(std::chrono::milliseconds(i % 2 == 0 ? 8 : 1));
                if (!AwaitWorkerTurn()) return 9;
                Append("steps", std::to_string(i) + " ");
                if (i == 6) std::_Exit(7); // its worker ends; the others go on
                return 0;
            },
            [&](std::size_t i, const WorkerResult& result) {
                order.push_back(i);
                status[i] = result.status;
            },
            failure);
        ASSERT_TRUE(ran) << failure;
        ASSERT_EQ(order.size(), Items);
        for (std::size_t i = 0; i < Items; ++i) {
            EXPECT_EQ(order[i], i);
            EXPECT_EQ(status[i], i % 3 == 1 ? 5 : i == 6 ? 7 : 0) << i;
        }
        std::ifstream steps("steps");
        std::string all((std::istreambuf_iterator<char>(steps)), std::istreambuf_iterator<char>());
        EXPECT_EQ(all, "0 2 3 5 6 8 9 11 ");
    }
}

TEST(WorkerProcesses, OutsideAWorkerTheTurnIsAtOnce) { EXPECT_TRUE(AwaitWorkerTurn()); }

} // namespace
