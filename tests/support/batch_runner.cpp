/*
 * Runs lambro-batch through the shell and sends its standard output and error to two files in a
 * new temporary directory. It then reads both files back, keeps the exit status and removes the
 * directory. FileTree snapshots a directory as a map from relative path to content.
 */
#include "support/batch_runner.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace lambro::testing {

namespace {

// Reads the whole file as bytes; a file that cannot be opened reads as an empty string.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

BatchResult RunBatch(const std::string& args, const std::string& shellPrefix) {
    // The process id and this counter give each call its own output directory, so two runs in one
    // test never read each other's files.
    static int run = 0;
    const fs::path outDir =
        fs::temp_directory_path() /
        ("lambro-batch-run-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
    fs::create_directories(outDir);
    const std::string command = shellPrefix + " '" + LAMBRO_BINARY_DIR + "/lambro-batch' " + args +
                                " > '" + (outDir / "out").string() + "' 2> '" +
                                (outDir / "err").string() + "'";
    const int raw = std::system(command.c_str());
    BatchResult r;
    // A program ended by a signal reports -1 rather than a status.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(outDir / "out");
    r.err = Slurp(outDir / "err");
    fs::remove_all(outDir);
    return r;
}

std::map<std::string, std::string> FileTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        files[fs::relative(e.path(), root).string()] =
            e.is_regular_file() ? Slurp(e.path()) : "<dir>";
    return files;
}

} // namespace lambro::testing
