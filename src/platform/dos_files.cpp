#include "platform/dos_files.h"

#include "platform/temporary_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace lambro {

namespace {

std::vector<std::string> SplitComponents(const std::string& name) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The entries found by reading a directory for a name without regard to case (the program's
// "system\..." is SYSTEM on disk): the next look-up of the same name tries the entry found
// before it reads the directory again (a run looks SYSTEM up a dozen times). Names are looked
// up on the program's main thread only, as the note of tables is.
std::map<std::pair<std::string, std::string>, std::string> Matches;

// The entry of dir whose name equals component without regard to case; an exact match wins.
std::string MatchComponent(const fs::path& dir, const std::string& component) {
    if (component == "." || component == "..") return component;
    std::error_code ec;
    if (fs::exists(dir / component, ec)) return component;
    const std::pair<std::string, std::string> key{dir.string(), component};
    if (auto found = Matches.find(key); found != Matches.end()) {
        if (fs::exists(dir / found->second, ec)) return found->second;
        Matches.erase(found);
    }
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
    if (ec) return component;
    for (const auto& entry : it) {
        std::string n = entry.path().filename().string();
        if (EqualNoCase(n, component)) {
            Matches[key] = n;
            return n;
        }
    }
    return component;
}

bool WildcardFrom(const std::string& p, std::size_t pi, const std::string& s, std::size_t si) {
    while (pi < p.size()) {
        char pc = p[pi];
        if (pc == '*') {
            for (std::size_t k = si; k <= s.size(); ++k)
                if (WildcardFrom(p, pi + 1, s, k)) return true;
            return false;
        }
        if (si >= s.size()) return false;
        if (pc != '?' && std::tolower(static_cast<unsigned char>(pc)) !=
                             std::tolower(static_cast<unsigned char>(s[si])))
            return false;
        ++pi;
        ++si;
    }
    return si == s.size();
}

// Opens a regular file for reading; a directory or a missing file is none.
bool OpenRegularFile(const std::string& hostPath, std::ifstream& in) {
    struct stat st {};
    if (::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    in.open(hostPath, std::ios::binary);
    return static_cast<bool>(in);
}

// The bytes of a file; false when it cannot be read. Read in one piece of the file's size (a
// file that grows meanwhile is read to its end all the same).
bool ReadBytesOf(const std::string& hostPath, std::string& bytes) {
    bytes.clear();
    std::ifstream in;
    if (!OpenRegularFile(hostPath, in)) return false;
    try {
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        if (size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            in.read(bytes.data(), size);
            bytes.resize(static_cast<std::size_t>(in.gcount()));
            if (in.gcount() < size && !in.eof()) return false;
            in.clear(in.rdstate() & ~(std::ios::failbit | std::ios::eofbit));
        }
        char more[4096];
        while (in.read(more, sizeof more) || in.gcount() > 0)
            bytes.append(more, static_cast<std::size_t>(in.gcount()));
    } catch (const std::ios_base::failure&) {
        return false;
    }
    return !in.bad();
}

// The lines of a file, LF or CR LF ends taken off. False (no lines) when it cannot be read.
// The file is read whole and cut at its line ends (the table files have thousands of lines).
bool ReadLinesOf(const std::string& hostPath, std::vector<std::string>& lines) {
    lines.clear();
    std::string bytes;
    if (!ReadBytesOf(hostPath, bytes)) return false;
    lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos) end = bytes.size();
        if (end > start && bytes[end - 1] == '\r') --end;
        lines.emplace_back(bytes, start, end - start);
        start = next;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Whole-file writes through a temporary beside the target
// ---------------------------------------------------------------------------------------

// The host path a write replaces: a symbolic link is followed to the file it names.
std::string WriteTarget(const std::string& dosName) {
    std::string host = HostPath(dosName);
    std::error_code ec;
    if (fs::is_symlink(host, ec)) {
        fs::path real = fs::weakly_canonical(host, ec);
        if (!ec) return real.string();
    }
    return host;
}

// True when a new file may take the target's place: nothing is there, or a regular file
// that may be written (a write-protected file stays protected; a directory, a device, a pipe
// or a socket is never replaced by a file).
bool MayReplace(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISREG(st.st_mode)) return false;
    return ::access(target.c_str(), W_OK) == 0;
}

// Each temporary has a name of its own ("<target>.<process>.<count><suffix>"), also when
// one target is written twice while an earlier write is held.
// The temporary is noted, so that a signal that ends the process removes it.
std::string TemporaryBeside(const std::string& target, const char* suffix) {
    static unsigned long count = 0;
    std::string temporary = target + "." + std::to_string(static_cast<long>(::getpid())) + "." +
                            std::to_string(++count) + suffix;
    NoteTemporary(temporary);
    return temporary;
}

void RemoveQuietly(const std::string& hostPath) {
    if (hostPath.empty()) return;
    ::unlink(hostPath.c_str());
    ForgetTemporary(hostPath);
}

// Renames a temporary over its target; once in place it is no longer a temporary.
bool RenameInPlace(const std::string& temporary, const std::string& target) {
    if (std::rename(temporary.c_str(), target.c_str()) != 0) return false;
    ForgetTemporary(temporary);
    return true;
}

FileGroup* HeldWrites = nullptr;

// The staged file of a held write to target, or nullptr.
FileGroup::Staged* HeldFileFor(const std::string& target) {
    if (!HeldWrites) return nullptr;
    for (FileGroup::Staged& file : HeldWrites->staged)
        if (file.target == target) return &file;
    return nullptr;
}

// Where a name is read: the staged temporary of a held write, or the file itself.
std::string ReadPath(const std::string& dosName) {
    if (HeldWrites) {
        if (const FileGroup::Staged* held = HeldFileFor(WriteTarget(dosName)))
            return held->temporary;
    }
    return HostPath(dosName);
}

// The temporary takes the permissions of the file it replaces.
void TakePermissions(const std::string& temporary, const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) ::chmod(temporary.c_str(), st.st_mode & 07777);
}

// Writes the temporary of target with write(out); false (and no temporary) on failure.
bool WriteTemporary(const std::string& target, const std::string& temporary,
                    const std::function<void(std::ostream&)>& write) {
    if (!MayReplace(target)) {
        ForgetTemporary(temporary);
        return false;
    }
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) {
            write(out);
            out.close();
        }
        if (!out) {
            RemoveQuietly(temporary);
            return false;
        }
    }
    TakePermissions(temporary, target);
    return true;
}

// Puts a complete temporary in place of its target, or stages it while writes are held
// (a later write of the same target replaces the staged one).
bool RenameOver(const std::string& temporary, const std::string& target,
                const std::string& dosName) {
    if (HeldWrites) {
        if (FileGroup::Staged* held = HeldFileFor(target)) {
            RemoveQuietly(held->temporary);
            held->temporary = temporary;
        } else {
            HeldWrites->staged.push_back({dosName, target, temporary});
        }
        return true;
    }
    if (RenameInPlace(temporary, target)) return true;
    RemoveQuietly(temporary);
    return false;
}

// Writes the whole file through its temporary.
bool WriteWhole(const std::string& dosName, const std::function<void(std::ostream&)>& write) {
    const std::string target = WriteTarget(dosName);
    const std::string temporary = TemporaryBeside(target, TemporaryEnd);
    return WriteTemporary(target, temporary, write) && RenameOver(temporary, target, dosName);
}

void PutLines(std::ostream& out, const std::vector<std::string>& lines) {
    for (const auto& line : lines) out << line << "\r\n";
}

} // namespace

std::string HostPath(const std::string& dosName) {
    if (!dosName.empty() && dosName[0] == '/') return dosName;
    fs::path result;
    for (const auto& component : SplitComponents(dosName)) {
        result /= MatchComponent(result, component);
    }
    return result.string();
}

std::string FileNamePart(const std::string& name) {
    std::size_t slash = name.find_last_of("\\/");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

bool FileExists(const std::string& dosName) {
    std::error_code ec;
    return fs::is_regular_file(ReadPath(dosName), ec);
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    return WildcardFrom(pattern, 0, name, 0);
}

std::vector<std::string> FindFiles(const std::string& dosPattern) {
    std::vector<std::string> parts = SplitComponents(dosPattern);
    std::vector<std::string> names;
    if (parts.empty()) return names;
    std::string pattern = parts.back();
    parts.pop_back();
    std::string dirName;
    if (!dosPattern.empty() && dosPattern[0] == '/') dirName = "/";
    for (std::size_t i = 0; i < parts.size(); ++i) dirName += (i ? "\\" : "") + parts[i];
    fs::path dir = dirName.empty() ? fs::path(".") : fs::path(HostPath(dirName));
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return names;
    for (const auto& entry : it) {
        std::error_code fec;
        if (!entry.is_regular_file(fec)) continue;
        std::string n = entry.path().filename().string();
        if (WildcardMatch(pattern, n)) names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool ReadTextLines(const std::string& dosName, std::vector<std::string>& lines) {
    if (!ReadLinesOf(ReadPath(dosName), lines)) return false;
    for (std::string& line : lines)
        if (line.size() > MaxTextLength) line.resize(MaxTextLength);
    return true;
}

bool ReadWholeTextLines(const std::string& dosName, std::vector<std::string>& lines) {
    return ReadLinesOf(ReadPath(dosName), lines);
}

namespace {

// What tells one state of a file from another: the file itself, its size and the times of
// its last change.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};
    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

bool IdentityOf(const std::string& hostPath, FileIdentity& id) {
    struct stat st {};
    if (::stat(hostPath.c_str(), &st) != 0) return false;
    id = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    return true;
}

struct TableRead {
    FileIdentity identity;
    std::shared_ptr<const std::vector<std::string>> lines;
};

bool TablesKept = false;

} // namespace

void KeepTableReads() { TablesKept = true; }

std::shared_ptr<const std::vector<std::string>> ReadTableLines(const std::string& dosName) {
    static std::map<std::string, TableRead> tables;
    const std::string hostPath = ReadPath(dosName);
    FileIdentity before;
    const bool known = TablesKept && IdentityOf(hostPath, before);
    if (known)
        if (auto it = tables.find(hostPath); it != tables.end() && it->second.identity == before)
            return it->second.lines;
    auto lines = std::make_shared<std::vector<std::string>>();
    if (!ReadLinesOf(hostPath, *lines)) return nullptr;
    // Kept only when the file stayed as it was while it was read.
    FileIdentity after;
    if (known && IdentityOf(hostPath, after) && after == before) tables[hostPath] = {before, lines};
    return lines;
}

bool WriteTextLines(const std::string& dosName, const std::vector<std::string>& lines) {
    return WriteWhole(dosName, [&](std::ostream& out) { PutLines(out, lines); });
}

bool AppendTextLines(const std::string& dosName, const std::vector<std::string>& lines) {
    PendingFile file;
    if (!OpenPendingFile(file, dosName, true)) return false;
    PutLines(file.out, lines);
    return CommitPendingFile(file);
}

bool ReadFileBytes(const std::string& dosName, std::string& bytes) {
    return ReadBytesOf(ReadPath(dosName), bytes);
}

bool WriteFileBytes(const std::string& dosName, std::string_view bytes) {
    return WriteWhole(dosName, [&](std::ostream& out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
}

bool OpenPendingFile(PendingFile& file, const std::string& dosName, bool append) {
    DiscardPendingFile(file);
    file.dos_name = dosName;
    file.target = WriteTarget(dosName);
    file.temporary = TemporaryBeside(file.target, TemporaryEnd);
    std::string old;
    const std::string source = ReadPath(dosName);
    if (!MayReplace(file.target) ||
        (append && ::access(source.c_str(), F_OK) == 0 && !ReadBytesOf(source, old))) {
        ForgetTemporary(file.temporary);
        file.temporary.clear();
        return false;
    }
    file.out.open(file.temporary, std::ios::binary | std::ios::trunc);
    if (!file.out.is_open()) {
        file.out.clear();
        ForgetTemporary(file.temporary);
        file.temporary.clear();
        return false;
    }
    file.out << old;
    return true;
}

bool PendingFileIsOpen(const PendingFile& file) { return file.out.is_open(); }

bool CommitPendingFile(PendingFile& file) {
    if (!file.out.is_open()) return false;
    file.out.close();
    bool written = !file.out.fail();
    file.out.clear();
    const std::string temporary = std::move(file.temporary);
    file.temporary.clear();
    if (!written) {
        RemoveQuietly(temporary);
        return false;
    }
    TakePermissions(temporary, file.target);
    return RenameOver(temporary, file.target, file.dos_name);
}

void DiscardPendingFile(PendingFile& file) {
    if (file.out.is_open()) file.out.close();
    file.out.clear();
    RemoveQuietly(file.temporary);
    file.temporary.clear();
}

bool CommitFileGroup(FileGroup& group, std::string& failedDosName) {
    // Each target that exists is kept under a second name (a hard link, or a copy where
    // links cannot be made) until every file is in place, so that all can be put back.
    struct Done {
        std::string target;
        std::string kept; // "" when the target did not exist
    };
    std::vector<Done> done;
    // A signal that ends the run waits until the group is in place or put back.
    const SignalsHeld held;
    auto putBack = [&] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (it->kept.empty())
                RemoveQuietly(it->target);
            else
                RenameInPlace(it->kept, it->target);
        }
    };
    for (std::size_t i = 0; i < group.staged.size(); ++i) {
        const FileGroup::Staged& file = group.staged[i];
        std::string kept;
        bool ok = MayReplace(file.target);
        if (ok && ::access(file.target.c_str(), F_OK) == 0) {
            kept = TemporaryBeside(file.target, ("." + std::to_string(i) + KeptFileEnd).c_str());
            RemoveQuietly(kept);
            std::error_code ec;
            fs::create_hard_link(file.target, kept, ec);
            if (ec) fs::copy_file(file.target, kept, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                RemoveQuietly(kept);
                ok = false;
            }
        }
        if (ok && !RenameInPlace(file.temporary, file.target)) {
            RemoveQuietly(kept);
            ok = false;
        }
        if (!ok) {
            putBack();
            failedDosName = file.dos_name;
            DiscardFileGroup(group);
            return false;
        }
        done.push_back({file.target, kept});
    }
    for (const Done& d : done) RemoveQuietly(d.kept);
    group.staged.clear();
    return true;
}

void DiscardFileGroup(FileGroup& group) {
    for (const FileGroup::Staged& file : group.staged) RemoveQuietly(file.temporary);
    group.staged.clear();
}

void HoldWrites(FileGroup* group) { HeldWrites = group; }

bool RemoveFile(const std::string& dosName) {
    std::error_code ec;
    return fs::remove(HostPath(dosName), ec) && !ec;
}

bool RenameFile(const std::string& fromDosName, const std::string& toDosName) {
    std::error_code ec;
    fs::rename(HostPath(fromDosName), HostPath(toDosName), ec);
    return !ec;
}

} // namespace lambro
