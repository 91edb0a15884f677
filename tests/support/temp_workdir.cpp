/*
 * Gives each test a fresh, uniquely named directory under the system temp folder and makes it
 * current. The destructor switches back to the previous directory and deletes the tree. The file
 * helpers build every path from path_, and SourcePath points into the source tree that the build
 * names.
 */
#include "support/temp_workdir.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace lambro::testing {

TempWorkdir::TempWorkdir() {
    previous_ = fs::current_path();
    std::string templ = (fs::temp_directory_path() / "lambro-test-XXXXXX").string();
    std::vector<char> buffer(templ.begin(), templ.end());
    buffer.push_back('\0');
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated buffer rather
    // than the string's own storage.
    if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot create temporary directory");
    path_ = buffer.data();
    fs::current_path(path_);
}

TempWorkdir::~TempWorkdir() {
    std::error_code ec;
    // The error_code overloads keep the destructor from throwing. Switching back first means the
    // process does not stay inside the directory being removed.
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
}

void TempWorkdir::MakeProgramDirectories() const {
    for (const char* d : {"CELL", "SYSTEM", "REPORT", "PS", "ASCII", "PPF", "DIFF"})
        fs::create_directories(path_ / d);
}

void TempWorkdir::CopyShipped(const std::string& sub, const std::string& name) const {
    // copy_file does not create missing parent directories, so the sub-directory is made first.
    // overwrite_existing lets a repeated copy replace the file.
    fs::create_directories(path_ / sub);
    fs::copy_file(SourcePath("data/" + sub + "/" + name), path_ / sub / name,
                  fs::copy_options::overwrite_existing);
}

void TempWorkdir::WriteFile(const std::string& relative, const std::string& bytes) const {
    fs::path p = path_ / relative;
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    // Binary mode writes "\r\n" and all other bytes unchanged.
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

std::string TempWorkdir::ReadFile(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    // A missing file and an empty file both give "", so callers cannot tell them apart.
    if (!in) return "";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string SourcePath(const std::string& relative) {
    return std::string(LAMBRO_SOURCE_DIR) + "/" + relative;
}

} // namespace lambro::testing
