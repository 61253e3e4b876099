// ISO-8859-1 narrowing of text output. Every printer, text-file writer and
// API conversion that turns wide text into bytes goes through isobyte, so a
// character outside the byte range never comes out as its low byte.
#pragma once

#include <cstddef>
#include <string>

namespace qx {

// The single-byte code that stands for a character kept in the byte range
// (U+20AC gives 0x80; the English-to-Spanish library maps seven more
// Windows-1252 characters), or -1 when c has none.
int isomapcode(wchar_t c);
// The character that a code in 0x80..0x9F stands for, or 0 when none.
wchar_t isomapwide(int code);
// The byte for c in ISO-8859-1 output: c itself up to 0xFF, a mapped
// character's code, anything else "?".
unsigned char isobyte(wchar_t c);
// Wide text as ISO-8859-1 bytes through isobyte, at most max of them
// (file names, messages, lexicon text); null gives "".
std::string to_latin1(const wchar_t* s, size_t max = std::string::npos);

}  // namespace qx
