/*
 * Decides whether the files a run names collide with each other or lie in a forbidden place; no
 * file is read or written. FileNameKeys turns each name into keys: its upper-cased resolved path
 * and, when the file exists, its device and inode. Two names are one file when they share a key.
 * CheckRunFileNames first compares outputs with inputs and earlier outputs, and only then asks
 * OutputPlaceProblem about each output.
 */
#include "base/run_file_names.h"

#include "base/text_format.h"
#include "platform/dos_files.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace lambro {

namespace fs = std::filesystem;

namespace {

// The absolute host path with the links of its existing part followed.
fs::path ResolvedPath(const std::string& name) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(HostPath(name), ec);
    // When no absolute path can be formed, the plain host path is used.
    if (ec) return HostPath(name);
    const fs::path resolved = fs::weakly_canonical(absolute, ec);
    // weakly_canonical follows the links of the part that exists and keeps the rest; if it fails,
    // the absolute path is only tidied lexically.
    return ec ? absolute.lexically_normal() : resolved;
}

// True when the path lies in the working directory's folder (a DOS name) or below it.
bool LiesIn(const fs::path& path, const char* folder) {
    std::error_code ec;
    const fs::path held = fs::weakly_canonical(fs::absolute(HostPath(folder), ec), ec);
    if (ec) return false;
    const fs::path relative = path.lexically_relative(held);
    // A result that is empty, starts with ".." or is "." lies outside the folder or is the folder
    // itself; CELL/A.CEL gives "A.CEL" and counts.
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

// Why the output may not be written where it lies, or "".
std::string OutputPlaceProblem(const std::string& output) {
    const fs::path path = ResolvedPath(output);
    struct stat st {};
    // A name that does not exist yet passes; stat follows links, so a link to a device is caught.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return output + " is not a regular file (a device, pipe, socket or folder is never "
                        "replaced)";
    for (const char* folder : {"CELL", "SYSTEM"})
        if (LiesIn(path, folder))
            return output + " lies in " + folder + ", which holds the program's inputs";
    return "";
}

} // namespace

std::vector<std::string> FileNameKeys(const std::string& name) {
    const fs::path path = ResolvedPath(name);
    // Upper-casing makes "a.ps" and "A.PS" one key.
    std::vector<std::string> keys = {"path " + UpperText(path.string())};
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        keys.push_back("file " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino));
    return keys;
}

bool SameFileName(const std::string& a, const std::string& b) {
    const std::vector<std::string> ka = FileNameKeys(a), kb = FileNameKeys(b);
    for (const std::string& key : ka)
        if (std::find(kb.begin(), kb.end(), key) != kb.end()) return true;
    return false;
}

Outcome CheckRunFileNames(const std::vector<std::string>& outputs,
                          const std::vector<std::string>& inputs) {
    // Each name is looked up once (the look-up reads directories); then only keys compare.
    auto keysOf = [](const std::vector<std::string>& names) {
        std::vector<std::vector<std::string>> keys;
        for (const std::string& name : names) keys.push_back(FileNameKeys(name));
        return keys;
    };
    auto shared = [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
        for (const std::string& key : a)
            if (std::find(b.begin(), b.end(), key) != b.end()) return true;
        return false;
    };
    const std::vector<std::vector<std::string>> out = keysOf(outputs), in = keysOf(inputs);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = 0; j < inputs.size(); ++j)
            if (shared(out[i], in[j]))
                return Failed(outputs[i] + " is the input " + inputs[j] + " of the run");
        // Only earlier outputs are compared, so each pair is tested once.
        for (std::size_t j = 0; j < i; ++j)
            if (shared(out[i], out[j]))
                return Failed(outputs[i] + " is the output " + outputs[j] + " of the run");
    }
    for (const std::string& output : outputs)
        if (std::string problem = OutputPlaceProblem(output); !problem.empty())
            return Failed(problem);
    return Succeeded();
}

} // namespace lambro
