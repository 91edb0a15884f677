// A temporary working directory for a test: created empty, made current, and removed
// with the previous working directory restored when the test ends.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lambro::testing {

class TempWorkdir {
  public:
    TempWorkdir();
    ~TempWorkdir();
    TempWorkdir(const TempWorkdir&) = delete;
    TempWorkdir& operator=(const TempWorkdir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Creates the program's sub-directories (CELL, SYSTEM, REPORT, PS, ASCII, PPF, DIFF).
    void MakeProgramDirectories() const;
    // Copies data/<sub>/<name> of the source tree into the working directory.
    void CopyShipped(const std::string& sub, const std::string& name) const;
    // Writes a file with the exact bytes given.
    void WriteFile(const std::string& relative, const std::string& bytes) const;
    // Reads a file's exact bytes ("" when missing).
    std::string ReadFile(const std::string& relative) const;

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// Path of a file in the source tree (data/..., tests/data/...).
std::string SourcePath(const std::string& relative);

} // namespace lambro::testing
