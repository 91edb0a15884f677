// Code page 437: the byte codes the program's texts are made of, and the Unicode character
// each one shows (the graphic forms for the control codes 1-31 and 127).
#pragma once

namespace lambro {

// Unicode character shown for each code-page-437 byte; byte 0 shows nothing (U+0000).
extern const char32_t Cp437ToUnicode[256];

// The code-page-437 byte for a Unicode character, or -1 when the code page has none.
// Also maps the Greek small beta and the Angstrom sign onto the bytes that show them.
int UnicodeToCp437(char32_t ch);

} // namespace lambro
