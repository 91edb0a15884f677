// lambro-batch run as a program from a test: in the current (temporary) working directory,
// optionally under shell settings such as a file-size limit, with its exit status and what
// it printed; and a snapshot of every file under a directory, to show what a run changed.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace lambro::testing {

struct BatchResult {
    int status = -1; // exit status; -1 when the program did not end normally
    std::string out; // standard output
    std::string err; // standard error
};

// Runs "lambro-batch <args>" through the shell; shellPrefix comes before it on the command
// line ("ulimit -f 2;"). Output goes to files outside the working directory.
BatchResult RunBatch(const std::string& args, const std::string& shellPrefix = "");

// Every file and directory under root with its content ("<dir>" for a directory).
std::map<std::string, std::string> FileTree(const std::filesystem::path& root);

} // namespace lambro::testing
