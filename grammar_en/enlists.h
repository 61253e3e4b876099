// English word lists that several grammar rules consult: each ends with
// an empty string. Comparisons are exact unless a test says otherwise.
#pragma once

namespace qx {

extern const wchar_t* const humtitles[];   // personal titles, no final point
extern const wchar_t* const prefabbrev[];  // abbreviations before a name, lower case
extern const wchar_t* const eabbrev[];     // abbreviations that may end a sentence
extern const wchar_t* const nbrwords[];    // cardinal number words
extern const wchar_t* const specwords[];   // abbreviations taken as one token
extern const wchar_t* const finaux[];      // auxiliaries that may be finite
extern const wchar_t* const xatname[];     // extra atoms of the grammar (none)

}  // namespace qx
