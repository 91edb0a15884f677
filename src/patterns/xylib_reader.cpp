// The reader of measured data files: xylib behind the C functions of patterns/xylib_reader.h,
// built as a library of its own (lambro-xylib.so). Every exception of xylib or of the C++
// library under it ends here and comes back as a message.
#include "patterns/xylib_reader.h"

#include <xylib/xylib.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <istream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

void Say(char* message, std::size_t size, const std::string& text) {
    if (size > 0) std::snprintf(message, size, "%s", text.c_str());
}

// The columns of the first block: 2 theta, counts and, when there is a third column in a
// plain text file, the uncertainties. A block of no points or of one column gives none.
void HandOverBlock(const xylib::Block& block, const std::string& format, LambroXyPoints points,
                   void* context) {
    const int n = block.get_point_count();
    const int columns = block.get_column_count();
    if (n <= 0 || columns < 2) {
        points(context, 0, nullptr, nullptr, nullptr);
        return;
    }
    const std::size_t count = static_cast<std::size_t>(n);
    std::vector<double> x(count), y(count), s;
    const xylib::Column& xc = block.get_column(1);
    const xylib::Column& yc = block.get_column(2);
    for (int i = 0; i < n; ++i) {
        x[static_cast<std::size_t>(i)] = xc.get_value(i);
        y[static_cast<std::size_t>(i)] = yc.get_value(i);
    }
    if (columns >= 3 && (format == "text" || format == "csv")) {
        const xylib::Column& sc = block.get_column(3);
        s.resize(count);
        for (int i = 0; i < n; ++i) s[static_cast<std::size_t>(i)] = sc.get_value(i);
    }
    points(context, count, x.data(), y.data(), s.empty() ? nullptr : s.data());
}

// True when the text holds "LAMMPS (": xylib's text reader takes such a file (whatever ends
// its lines) for a LAMMPS log and never returns from one that is not a complete log.
bool HasLammpsLine(std::istream& in) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return text.find("LAMMPS (") != std::string::npos;
}

} // namespace

extern "C" {

int lambro_xy_format_known(const char* format) {
    return xylib_get_format_by_name(format) != nullptr ? 1 : 0;
}

int lambro_xy_read(const char* path, const char* format, LambroXyPoints points, void* context,
                   char* message, std::size_t size) {
    try {
        // The data set is made here and owned at once, so that a file xylib refuses half way
        // leaves nothing behind (its own load_file loses the set when reading throws).
        std::ifstream in(path, std::ios::binary);
        const xylib::FormatInfo* info =
            *format == '\0'
                ? xylib::guess_filetype(path, in, nullptr)
                : static_cast<const xylib::FormatInfo*>(xylib_get_format_by_name(format));
        if (!info || !info->ctor) {
            Say(message, size, "unknown data format");
            return 0;
        }
        in.clear();
        in.seekg(0);
        if (std::string(info->name) == "text" && HasLammpsLine(in)) {
            Say(message, size, "a LAMMPS log, not a powder pattern");
            return 0;
        }
        in.clear();
        in.seekg(0);
        const std::unique_ptr<xylib::DataSet> data(info->ctor());
        data->load_data(in, path);
        if (data->get_block_count() < 1 || !data->get_block(0)) {
            Say(message, size, "no data points");
            return 0;
        }
        HandOverBlock(*data->get_block(0), info->name, points, context);
        return 1;
    } catch (const std::exception& error) {
        Say(message, size, error.what());
    } catch (...) {
        Say(message, size, "the reader failed");
    }
    return 0;
}

} // extern "C"
