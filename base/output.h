// The session output layer: printers that write either to the session's
// output stream or into the growable result buffer rsbuf, the held-text
// buffer hrsbuf, stream printers, number formatting into strings and the
// error word. Printers answer 1; a buffer that cannot grow drops the text
// (error bit 1 and a message) but the printer still answers 1. Only
// formatting and writing: nothing that decides what a translation shows.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/types.h"

namespace qx {

struct token;
struct span;
struct feaset;

// Room in rsbuf / hrsbuf for n more characters. 1, or 0 with error bit 1.
int chkrs(sgh* g, long n);
int chkhrs(sgh* g, long n);

// Session printers (output stream, or rsbuf when g->rsmode is set).
int Prc(sgh* g, wchar_t c);
int Pb(sgh* g);
int Nl(sgh* g);
int Prs(sgh* g, cstr s);
int Pnls(sgh* g, cstr s);
int Prst(sgh* g, cst s);
int Pnl(sgh* g, cst s);
int Prstdq(sgh* g, cst s);  // "\" before every double quote
int Prpt(sgh* g, cst s, int n);
int Prstpad(sgh* g, cst s, int width);
int Pri(sgh* g, int i);
int Prx(sgh* g, int i);
int Prf(sgh* g, double d);
// printf formats with one argument; the output is never cut short.
int Prfmts(sgh* g, cstr fmt, cstr s);
int Prfmtst(sgh* g, cstr fmt, cst s);
int Prfmtx(sgh* g, cstr fmt, unsigned x);
int Prfmtf(sgh* g, cstr fmt, double d);
int Prfmti(sgh* g, cstr fmt, int i);
int prstwrap(sgh* g, cst s, int width);

// Held text: into hrsbuf while the SG flag holdrs is on, else as Prc/Prst.
int hPrc(sgh* g, wchar_t c);
int hPrst(sgh* g, cst s);
int hPnl(sgh* g, cst s);
// Writes the held text (after a title, or in a span element) and empties
// it; 1 when something was flushed.
int dumphrs(sgh* g);

// Stream printers: every code point is written as its ISO-8859-1 byte
// (isobyte: up to 0xFF itself, a mapped character's code, else "?").
int fputststr(cst s, FILE* f);
int fputstdq(cst s, FILE* f);
int fprpt(FILE* f, cst s, int n);
int fprptnl(FILE* f, cst s, int n);
int outstar(sgh* g, const wchar_t* const* a, int n, FILE* f);
int nwrtstring(cst s, int indent, int width, cstr sep, int final, FILE* f);
int wrtstring(cst s, int indent, int width, FILE* f);
int wrpstring(cst s, int width, int nl, FILE* f);
int wfprintf(FILE* f, cst fmt, ...);
int Prlog(sgh* g, cst s);
int Prlognl(sgh* g, cst s);
int oprstlist(const list* l);  // 8-bit strings, separated by ";  "
int opnls(cstr s);
int Opnl(sgh* g, cst s);

// List and record printers (session output).
int Prstlist(sgh* g, const list* l);
int SPrstlist(sgh* g, const list* l, cst sep);
int Pstlistlist(sgh* g, const list* l);
int Pr2stlist(sgh* g, const list* l);
int Pdbllist(sgh* g, const list* l);
// The words of a feature set in hexadecimal (kFeaWords of them).
int Prfeast(sgh* g, const feaset* fs);
// A span as its four numbers (" -- nil --  " for none).
int prspan(sgh* g, const span* sp);
// Token printers; defined with the token records (session/token.cpp).
int prtoken(sgh* g, const token* t);
int prtoks(sgh* g, const list* toks);

// Formatting into caller buffers. s_printf keeps at most kSprintfMax
// characters (the buffer must hold kSprintfMax + 1); fsprintf needs
// kDoubleTextMax + 1 units.
inline constexpr int kSprintfMax = 10260;
inline constexpr int kDoubleTextMax = 330;
int s_printf(st out, cst fmt, ...);
int dsprintf(st buf, int i);
int fsprintf(st buf, double d);
int ssprintf(st buf, cst s);
int csprintf(st buf, wchar_t c);

// Appending numbers to the open string at the free pointer, and making new
// terminated strings.
int Staddint(WRegion* r, int i);
int Staddx(WRegion* r, int i);
int Staddf(WRegion* r, float f);
int Stadddouble(WRegion* r, double d);
int StaddFdouble(WRegion* r, double d, cstr fmt);
st Int_st(WRegion* r, int i);
st Doub_st(WRegion* r, double d);
st Doubf_st(WRegion* r, double d, cstr fmt);
st Sticat(WRegion* r, cst prefix, int i);

// Number text tests.
int allsdigits(cstr s);
int comint(cst s, int* out);

// The error word.
int La_error(sgh* g, unsigned bits);
int Tell_error(sgh* g, unsigned bits, cst msg);

}  // namespace qx
