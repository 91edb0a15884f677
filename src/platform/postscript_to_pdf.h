// Turns a PostScript page into a PDF document with Ghostscript's ps2pdf, started as a program
// of its own (an argument vector, no shell) with -dSAFER, on scratch files in a private
// directory that is removed afterwards.
#pragma once

#include <string>
#include <string_view>

namespace lambro {

struct PdfConversion {
    bool ok = false;
    std::string pdf;     // the document's bytes when ok
    std::string failure; // otherwise why not: ps2pdf missing, or its own complaint
};

// The name of the converter looked up on PATH.
inline constexpr const char* PdfConverterProgram = "ps2pdf";

PdfConversion PostScriptToPdf(std::string_view postscript);

} // namespace lambro
