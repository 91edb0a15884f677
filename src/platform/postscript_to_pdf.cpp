#include "platform/postscript_to_pdf.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace lambro {

namespace {

// A private scratch directory under TMPDIR (or /tmp), removed with what it holds.
struct ScratchDirectory {
    std::string path;
    ScratchDirectory() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/lambro-pdf-XXXXXX";
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchDirectory() {
        if (path.empty()) return;
        for (const char* name : {"/page.ps", "/page.pdf", "/messages.txt"})
            std::remove((path + name).c_str());
        ::rmdir(path.c_str());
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
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.failure = spawned == ENOENT
                             ? "ps2pdf is missing: install Ghostscript to save PDF files"
                             : std::string("ps2pdf cannot be started: ") + std::strerror(spawned);
        return result;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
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
