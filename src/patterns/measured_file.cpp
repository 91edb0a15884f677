#include "patterns/measured_file.h"

#include <xylib/xylib.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <istream>
#include <iterator>
#include <memory>
#include <string>

namespace lambro {

namespace {

// The columns of the first block as a pattern: 2 theta, counts and, when there is a third
// column in a plain text file, the uncertainties.
MeasuredPattern PatternOfBlock(const xylib::Block& block, const std::string& format,
                               const std::string& name) {
    MeasuredPattern p;
    p.name = name;
    const int n = block.get_point_count();
    const int columns = block.get_column_count();
    if (n <= 0 || columns < 2) return p;
    const xylib::Column& x = block.get_column(1);
    const xylib::Column& y = block.get_column(2);
    const bool withSigma = columns >= 3 && (format == "text" || format == "csv");
    const std::size_t count = static_cast<std::size_t>(n);
    p.two_theta.reserve(count);
    p.counts.reserve(count);
    for (int i = 0; i < n; ++i) {
        p.two_theta.push_back(x.get_value(i));
        p.counts.push_back(y.get_value(i));
    }
    if (withSigma) {
        const xylib::Column& s = block.get_column(3);
        p.sigma.reserve(count);
        for (int i = 0; i < n; ++i) p.sigma.push_back(s.get_value(i));
    }
    return p;
}

// True when the text holds "LAMMPS (": xylib's text reader takes such a file (whatever ends
// its lines) for a LAMMPS log and never returns from one that is not a complete log.
bool HasLammpsLine(std::istream& in) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return text.find("LAMMPS (") != std::string::npos;
}

} // namespace

bool MeasuredFormatKnown(const std::string& format) {
    return xylib_get_format_by_name(format.c_str()) != nullptr;
}

Outcome ReadMeasuredFile(const std::string& hostPath, const std::string& shownName,
                         const std::string& format, MeasuredPattern& pattern) {
    if (!format.empty() && !MeasuredFormatKnown(format))
        return Failed(shownName + ": unknown data format \"" + format + "\"");
    {
        std::ifstream probe(hostPath, std::ios::binary);
        if (!probe) return Failed(shownName + ": cannot be opened (" + std::strerror(errno) + ")");
        if (probe.peek() == std::ifstream::traits_type::eof())
            return Failed(shownName + ": the file is empty");
    }
    MeasuredPattern read;
    try {
        // The data set is made here and owned at once, so that a file xylib refuses half way
        // leaves nothing behind (its own load_file loses the set when reading throws).
        std::ifstream in(hostPath, std::ios::binary);
        const xylib::FormatInfo* info =
            format.empty()
                ? xylib::guess_filetype(hostPath, in, nullptr)
                : static_cast<const xylib::FormatInfo*>(xylib_get_format_by_name(format.c_str()));
        if (!info || !info->ctor) return Failed(shownName + ": unknown data format");
        in.clear();
        in.seekg(0);
        if (std::string(info->name) == "text" && HasLammpsLine(in))
            return Failed(shownName + ": a LAMMPS log, not a powder pattern");
        in.clear();
        in.seekg(0);
        const std::unique_ptr<xylib::DataSet> data(info->ctor());
        data->load_data(in, hostPath.c_str());
        if (data->get_block_count() < 1 || !data->get_block(0))
            return Failed(shownName + ": no data points");
        read = PatternOfBlock(*data->get_block(0), info->name, shownName);
    } catch (const std::exception& error) {
        return Failed(shownName + ": " + error.what());
    }
    if (Outcome checked = CheckMeasuredPattern(read); !checked.ok()) return checked;
    pattern = std::move(read);
    return Succeeded();
}

} // namespace lambro
