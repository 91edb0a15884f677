#include "base/run_file_names.h"

#include "base/text_format.h"
#include "platform/dos_files.h"

#include <filesystem>
#include <sys/stat.h>

namespace lambro {

namespace fs = std::filesystem;

namespace {

// The absolute host path with the links of its existing part followed.
fs::path ResolvedPath(const std::string& name) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(HostPath(name), ec);
    if (ec) return HostPath(name);
    const fs::path resolved = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : resolved;
}

} // namespace

bool SameFileName(const std::string& a, const std::string& b) {
    const fs::path pa = ResolvedPath(a), pb = ResolvedPath(b);
    std::error_code ec;
    if (fs::exists(pa, ec) && fs::exists(pb, ec) && fs::equivalent(pa, pb, ec)) return true;
    return UpperText(pa.string()) == UpperText(pb.string());
}

std::vector<std::string> FileNameKeys(const std::string& name) {
    const fs::path path = ResolvedPath(name);
    std::vector<std::string> keys = {"path " + UpperText(path.string())};
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        keys.push_back("file " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino));
    return keys;
}

Outcome CheckRunFileNames(const std::vector<std::string>& outputs,
                          const std::vector<std::string>& inputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (const std::string& input : inputs)
            if (SameFileName(outputs[i], input))
                return Failed(outputs[i] + " is the input " + input + " of the run");
        for (std::size_t j = 0; j < i; ++j)
            if (SameFileName(outputs[i], outputs[j]))
                return Failed(outputs[i] + " is the output " + outputs[j] + " of the run");
    }
    return Succeeded();
}

} // namespace lambro
