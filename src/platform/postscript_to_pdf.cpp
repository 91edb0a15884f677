#include "platform/postscript_to_pdf.h"

#include "platform/temporary_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace lambro {

namespace {

constexpr const char* ScratchPrefix = "lambro-pdf-";
constexpr const char* ScratchFiles[] = {"/page.ps", "/page.pdf", "/messages.txt"};

std::string ScratchBase() {
    const char* base = std::getenv("TMPDIR");
    return base && *base ? base : "/tmp";
}

// Removes the scratch directories ("lambro-pdf-<process>-XXXXXX") of conversions whose process
// no longer exists (a run ended by kill -9), with the files the conversion puts there.
void RemoveStaleScratch() {
    DIR* dir = ::opendir(ScratchBase().c_str());
    if (!dir) return;
    const std::size_t prefix = std::strlen(ScratchPrefix);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix, ScratchPrefix) != 0) continue;
        const long process = std::strtol(name.c_str() + prefix, nullptr, 10);
        if (process <= 0 || !ProcessGone(process)) continue;
        const std::string path = ScratchBase() + "/" + name;
        for (const char* file : ScratchFiles) ::unlink((path + file).c_str());
        ::rmdir(path.c_str());
    }
    ::closedir(dir);
}

// A private scratch directory under TMPDIR (or /tmp), named after this process, removed with
// what it holds; noted with its files, so that a signal that ends the run removes them.
struct ScratchDirectory {
    std::string path;
    ScratchDirectory() {
        RemoveStaleScratch();
        std::string pattern = ScratchBase() + "/" + ScratchPrefix +
                              std::to_string(static_cast<long>(::getpid())) + "-XXXXXX";
        if (!::mkdtemp(pattern.data())) return;
        path = pattern;
        NoteTemporary(path);
        for (const char* file : ScratchFiles) NoteTemporary(path + file);
    }
    ~ScratchDirectory() {
        if (path.empty()) return;
        for (const char* file : ScratchFiles) {
            std::remove((path + file).c_str());
            ForgetTemporary(path + file);
        }
        ::rmdir(path.c_str());
        ForgetTemporary(path);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
};

bool WriteAll(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

bool ReadAll(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The first line of what the converter said, for the message.
std::string FirstLine(const std::string& text) {
    const std::size_t end = text.find('\n');
    return text.substr(0, end == std::string::npos ? text.size() : end);
}

} // namespace

PdfConversion PostScriptToPdf(std::string_view postscript) {
    PdfConversion result;
    ScratchDirectory scratch;
    if (scratch.path.empty()) {
        result.failure = "no scratch directory for the PDF conversion";
        return result;
    }
    const std::string input = scratch.path + "/page.ps";
    const std::string output = scratch.path + "/page.pdf";
    const std::string messages = scratch.path + "/messages.txt";
    if (!WriteAll(input, postscript)) {
        result.failure = "the page cannot be handed to ps2pdf";
        return result;
    }
    // ps2pdf reads and writes only the files named; -dSAFER keeps the page from opening
    // others. The page keeps the orientation it sets: left to itself, ps2pdf turns a page by
    // the direction most of its text runs (the diffractogram's labels run upward). Its
    // messages go to a file, standard input is closed off.
    std::vector<std::string> args = {
        PdfConverterProgram,       "-dSAFER",        "-dBATCH", "-dNOPAUSE",
        "-dAutoRotatePages=/None", "-sPAPERSIZE=a4", input,     output};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The ending signals wait from before the start until the converter is noted (so that one
    // cannot miss it); the converter starts with the signals as they were.
    const sigset_t ending = EndingSignalSet();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &ending, &before);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &before);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) NoteWorkerProcess(pid);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    if (spawned != 0) {
        result.failure = spawned == ENOENT
                             ? "ps2pdf is missing: install Ghostscript to save PDF files"
                             : std::string("ps2pdf cannot be started: ") + std::strerror(spawned);
        return result;
    }
    // An ending signal is passed on to the converter, which is waited for.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ForgetWorkerProcess(pid);
    std::string said;
    (void)ReadAll(messages, said);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        result.failure = "ps2pdf is missing: install Ghostscript to save PDF files";
        return result;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !ReadAll(output, result.pdf) ||
        result.pdf.compare(0, 5, "%PDF-") != 0) {
        result.pdf.clear();
        result.failure = "ps2pdf could not convert the page";
        if (!said.empty()) result.failure += ": " + FirstLine(said);
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace lambro
