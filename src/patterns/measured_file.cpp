/*
 * Reads a measured pattern through a reader library that is loaded at run time from the directory
 * of the running program. Reader() loads that library once, on its first call, and keeps the
 * result, including the reason when it could not be had; MeasuredFormatKnown and ReadMeasuredFile
 * both go through it. ReadMeasuredFile checks the reader, the format name and that the file opens
 * and is not empty. It then has the reader call TakePoints to copy the columns into a fresh
 * pattern, checks that pattern, and only then moves it into the caller's.
 */
#include "patterns/measured_file.h"

#include "patterns/xylib_reader.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace lambro {

namespace {

// The reader (patterns/xylib_reader.h), loaded from the program's own directory when first
// needed; missing says what could not be had ("" when loaded).
struct XyReader {
    LambroXyFormatKnown format_known = nullptr;
    LambroXyRead read = nullptr;
    std::string missing;
};

XyReader LoadXyReader() {
    XyReader r;
    std::error_code ec;
    // The /proc/self/exe link resolves to the running executable, so the library is looked for
    // beside the program, not in the working directory; on failure both pointers stay null and
    // missing says why.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        r.missing = "the program's directory is unknown (" + ec.message() + ")";
        return r;
    }
    const std::string path = (program.parent_path() / LAMBRO_XYLIB_READER).string();
    // RTLD_NOW resolves every symbol at load, so a library with unmet dependencies fails here
    // rather than at its first call; RTLD_LOCAL keeps its symbols out of the global namespace.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        r.missing = path + " cannot be loaded (" + (why ? why : "unknown reason") + ")";
        return r;
    }
    r.format_known =
        reinterpret_cast<LambroXyFormatKnown>(dlsym(library, "lambro_xy_format_known"));
    r.read = reinterpret_cast<LambroXyRead>(dlsym(library, "lambro_xy_read"));
    // Callers test missing before calling either pointer, so a library lacking one of the two
    // entry points is never called.
    if (!r.format_known || !r.read) r.missing = path + " is not the reader of this program";
    return r;
}

const XyReader& Reader() {
    // A function-local static runs LoadXyReader once, on first use; a failed load is kept as well,
    // so later calls report the same reason without retrying.
    static const XyReader loaded = LoadXyReader();
    return loaded;
}

// Copies the reader's points into a pattern (the reader's arrays live only during the call).
void TakePoints(void* context, std::size_t count, const double* twoTheta, const double* counts,
                const double* sigma) {
    MeasuredPattern& p = *static_cast<MeasuredPattern*>(context);
    // With no points the pattern keeps its empty columns, and CheckMeasuredPattern then refuses it
    // with "no data points".
    if (count == 0) return;
    p.two_theta.assign(twoTheta, twoTheta + count);
    p.counts.assign(counts, counts + count);
    // A null sigma leaves sigma empty, so has_sigma() is false and no uncertainties are checked.
    if (sigma) p.sigma.assign(sigma, sigma + count);
}

} // namespace

bool MeasuredFormatKnown(const std::string& format) {
    const XyReader& reader = Reader();
    // missing is tested first, so format_known is never called through a null pointer.
    return reader.missing.empty() && reader.format_known(format.c_str()) != 0;
}

Outcome ReadMeasuredFile(const std::string& hostPath, const std::string& shownName,
                         const std::string& format, MeasuredPattern& pattern) {
    const XyReader& reader = Reader();
    if (!reader.missing.empty())
        return Failed(shownName + ": measured patterns cannot be read: " + reader.missing);
    // An empty format skips this test and lets the reader guess the format.
    if (!format.empty() && !MeasuredFormatKnown(format))
        return Failed(shownName + ": unknown data format \"" + format + "\"");
    {
        std::ifstream probe(hostPath, std::ios::binary);
        if (!probe) return Failed(shownName + ": cannot be opened (" + std::strerror(errno) + ")");
        // peek() at end of file right after opening means the file holds zero bytes.
        if (probe.peek() == std::ifstream::traits_type::eof())
            return Failed(shownName + ": the file is empty");
    }
    // The file is read into a local pattern, so the caller's pattern stays unchanged when reading
    // or checking fails.
    MeasuredPattern read;
    read.name = shownName;
    // The buffer starts empty and its size goes to the reader, which writes its reason there on
    // failure.
    char message[512] = "";
    if (!reader.read(hostPath.c_str(), format.c_str(), TakePoints, &read, message, sizeof message))
        return Failed(shownName + ": " + message);
    if (Outcome checked = CheckMeasuredPattern(read); !checked.ok()) return checked;
    pattern = std::move(read);
    return Succeeded();
}

} // namespace lambro
