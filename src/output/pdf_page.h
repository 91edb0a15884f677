// The PostScript page of a pattern saved as a PDF document beside it: the page is read (a
// held write's staged content included), converted by ps2pdf and written as every file of
// the program is, through a temporary beside the target.
#pragma once

#include "base/outcome.h"

#include <string>

namespace lambro {

// "PS\<name>.PDF" for a typed name: the name with any extension replaced by ".PDF".
std::string PdfPageName(const std::string& typedName);
// "PS\<name>.PNG" in the same way.
std::string PngPictureName(const std::string& typedName);

// Converts the page psDosName into pdfDosName; the failure names the file or says that
// ps2pdf is missing.
Outcome WritePageAsPdf(const std::string& psDosName, const std::string& pdfDosName);

} // namespace lambro
