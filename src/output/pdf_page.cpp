/*
 * Derives the PDF and PNG names from a typed page name and converts a written PostScript page into
 * a PDF file. WritePageAsPdf reads the page, converts it in memory, then writes the result,
 * stopping at the first step that fails.
 */
#include "output/pdf_page.h"

#include "base/text_format.h"
#include "platform/dos_files.h"
#include "platform/postscript_to_pdf.h"

namespace lambro {

namespace {

// The typed name under PS\ with its extension replaced (a name typed with a directory keeps
// it).
std::string NameWithExtension(const std::string& typedName, const std::string& extension) {
    std::string name = TrimBlanks(typedName);
    const std::size_t slash = name.find_last_of("\\/");
    const std::size_t dot = name.rfind('.');
    // A dot counts as an extension only after the last separator, so in "DIR.X\page" the
    // directory's dot is kept.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
    if (slash == std::string::npos) name = "PS\\" + name;
    return UpperText(name + extension);
}

} // namespace

std::string PdfPageName(const std::string& typedName) {
    return NameWithExtension(typedName, ".PDF");
}

std::string PngPictureName(const std::string& typedName) {
    return NameWithExtension(typedName, ".PNG");
}

Outcome WritePageAsPdf(const std::string& psDosName, const std::string& pdfDosName) {
    std::string page;
    // An empty page is refused like an unreadable one, so the converter is never handed no input.
    if (!ReadFileBytes(psDosName, page) || page.empty())
        return Failed("Cannot read PostScript file " + psDosName);
    const PdfConversion pdf = PostScriptToPdf(page);
    if (!pdf.ok) return Failed(pdf.failure);
    if (!WriteFileBytes(pdfDosName, pdf.pdf))
        return Failed("Cannot create file " + pdfDosName + " !");
    return Succeeded();
}

} // namespace lambro
