// Spanish word lists that several grammar rules consult: each ends with an
// empty string and is tested with memstar (exact: case and accents count).
// Entries ending in a digit or starting with "=" are citation forms of
// particular senses and multiword entries.
#pragma once

namespace qx {

extern const wchar_t* const allowrclitic[];
extern const wchar_t* const vbprepwds[];
extern const wchar_t* const ambnounvbs[];
extern const wchar_t* const sayvbs[];
extern const wchar_t* const be2wds[];
extern const wchar_t* const whenwherewds[];
extern const wchar_t* const vadjpwds[];
extern const wchar_t* const relwhowds[];
extern const wchar_t* const asmuchwds[];
extern const wchar_t* const compwds[];
extern const wchar_t* const notwds[];
extern const wchar_t* const hacerwds[];
extern const wchar_t* const pradjadvqtwds[];
extern const wchar_t* const finaux[];
extern const wchar_t* const indefdet[];
extern const wchar_t* const badprepwds[];
extern const wchar_t* const nounadvwds[];
extern const wchar_t* const nounadjwds[];
extern const wchar_t* const defdet[];
extern const wchar_t* const motionpwds[];
extern const wchar_t* const predlikevbs[];
extern const wchar_t* const demdet[];
extern const wchar_t* const nadvtmwds[];
extern const wchar_t* const coordwds[];

}  // namespace qx
