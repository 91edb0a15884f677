/*
 * Turns lambro-batch's arguments into one run per cell name and checks the runs against each other
 * before any starts. ReadBatchList takes --jobs out, splits the names from the method and options,
 * and reads the names "-" stands for. It then parses the method and options once and copies them
 * for each name. CheckStructuresApart keys every run's files in one map and reports the first
 * clash.
 */
#include "shell/batch_list.h"

#include "base/run_file_names.h"
#include "shell/batch_pattern_run.h"
#include "state/current_structure.h"

#include <algorithm>
#include <map>
#include <set>

namespace lambro {

namespace {

constexpr const char* MethodWords[] = {"laue", "precession", "weissenberg", "powder",
                                       "diffractogram"};

bool IsMethodWord(const std::string& word) {
    return std::find(std::begin(MethodWords), std::end(MethodWords), word) != std::end(MethodWords);
}

bool IsOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

// Strips spaces, tabs and carriage returns at both ends; a line of only these gives "".
std::string Trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// Takes "--jobs N" out of args.
Outcome TakeJobs(std::vector<std::string>& args, int& jobs) {
    const auto at = std::find(args.begin(), args.end(), std::string("--jobs"));
    if (at == args.end()) return Succeeded();
    if (at + 1 == args.end()) return Failed("--jobs needs a value");
    const std::string word = *(at + 1);
    int value = 0;
    // At most four digits keeps std::stoi clear of overflow; the range check then refuses "0" and,
    // say, "300".
    bool digits = !word.empty() && word.size() <= 4;
    for (char c : word) digits = digits && c >= '0' && c <= '9';
    if (digits) value = std::stoi(word);
    if (!digits || value < 1 || value > MaxJobs)
        return Failed("--jobs " + word + ": must be a whole number in 1.." +
                      std::to_string(MaxJobs));
    jobs = value;
    // Erased first, so the second search can find only a repeated --jobs; without the option jobs
    // stays at its 0.
    args.erase(at, at + 2);
    if (std::find(args.begin(), args.end(), std::string("--jobs")) != args.end())
        return Failed("--jobs is given twice");
    return Succeeded();
}

} // namespace

Outcome ReadBatchList(std::vector<std::string> args, std::istream& in, BatchList& list) {
    list = BatchList{};
    if (Outcome jobs = TakeJobs(args, list.jobs); !jobs.ok()) return jobs;
    // The names: the first word, then every word up to the method or the first option.
    std::size_t end = args.empty() || (IsOption(args[0]) && args[0] != "-") ? 0 : 1;
    while (end < args.size() && !IsMethodWord(args[end]) && !IsOption(args[end])) ++end;
    // No method after several names: the last word stands where the method does.
    if (end > 1 && (end == args.size() || IsOption(args[end])) && !IsMethodWord(args[end - 1]) &&
        args[end - 1] != "-")
        --end;
    // E.g. "a b lauee --back": end stops at "--back" (3) and steps back to 2, so "lauee" reaches
    // ParseBatchOptions as the method and is refused as an unknown method, not run as a third
    // cell.
    std::vector<std::string> given(args.begin(), args.begin() + static_cast<long>(end));
    for (const std::string& name : given) {
        if (name != "-") {
            list.names.push_back(name);
            continue;
        }
        for (std::string line; std::getline(in, line);)
            if (const std::string read = Trimmed(line); !read.empty()) list.names.push_back(read);
    }
    // Names can be empty here with words given only when every word was "-" and the stream held no
    // name.
    if (!given.empty() && list.names.empty()) return Failed("no cell file names on standard input");
    // The method and options, read once as for the first cell, apply to every one.
    std::vector<std::string> one = {list.names.empty() ? std::string() : list.names[0]};
    // With no name (no words, or an option first) the words pass unchanged and ParseBatchOptions
    // refuses them for lacking a cell.
    if (given.empty()) one.clear();
    one.insert(one.end(), args.begin() + static_cast<long>(end), args.end());
    BatchOptions options;
    if (Outcome parsed = ParseBatchOptions(one, options); !parsed.ok()) return parsed;
    for (const std::string& name : list.names) {
        list.runs.push_back(options);
        list.runs.back().cell = name;
    }
    return Succeeded();
}

Outcome CheckStructuresApart(const BatchList& list) {
    // Names that do not change with the structure are shared by every run.
    auto sharedOf = [](const BatchOptions& options) {
        // Two made-up cell names: an output name both lists hold does not come from the structure,
        // so it is left out of the clash check.
        const std::vector<std::string> a = BatchOutputNames(options, "CELL\\lambro-a.cel");
        const std::vector<std::string> b = BatchOutputNames(options, "CELL\\lambro-b.cel");
        std::set<std::string> shared;
        for (const std::string& name : a)
            if (std::find(b.begin(), b.end(), name) != b.end()) shared.insert(name);
        return shared;
    };
    struct Owner {
        std::size_t run;
        std::string file;
        bool output;
    };
    std::map<std::string, Owner> owners; // by FileNameKeys
    for (std::size_t i = 0; i < list.runs.size(); ++i) {
        const BatchOptions& run = list.runs[i];
        const std::string cell = CellFileNameFromArgument(run.cell);
        const std::set<std::string> shared = sharedOf(run);
        std::vector<std::pair<std::string, bool>> files = {{cell, false}};
        for (const std::string& name : BatchOutputNames(run, cell))
            if (!shared.count(name)) files.push_back({name, true});
        // A file of this run may meet its own keys again; only other runs count.
        for (const auto& [file, output] : files)
            for (const std::string& key : FileNameKeys(file)) {
                // emplace keeps a key's first owner, so each clash is reported against the earlier
                // run and the first one ends the check.
                const auto [at, added] = owners.emplace(key, Owner{i, file, output});
                const Owner& other = at->second;
                if (added || other.run == i) continue;
                const std::string& a = list.names[other.run];
                const std::string& b = list.names[i];
                if (!output && !other.output)
                    return Failed(a + " and " + b + " name the same cell file " + other.file);
                if (output && other.output)
                    return Failed(a + " and " + b + " both write " + other.file);
                // A cell file meeting an output: the run with the output is named, e.g. run 0's
                // cell against run 1's output gives "names[1] writes <output>, the cell file of
                // names[0]".
                return Failed((output ? b : a) + " writes " + (output ? file : other.file) +
                              ", the cell file of " + (output ? a : b));
            }
    }
    return Succeeded();
}

} // namespace lambro
