// Markup: the tag-class lists, tag starts, skip strings, entities and index
// terms, the pairing of quotes, brackets and highlights, and the tag stack.
#include "session/markup.h"

#include <cstring>
#include <cwchar>

#include "base/list.h"
#include "base/output.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/wstr.h"

namespace qx {

namespace {

using Names = const wchar_t* const[];

// The array length is deduced from the argument, so a list can gain or lose names without a
// separate count to update. The comparison is exact, so callers pass a name that is already
// lower-case, as taginit returns it. A null name is in no list.
template <size_t N>
int inlist(cst name, const wchar_t* const (&names)[N]) {
  if (!name) return 0;
  for (size_t i = 0; i < N; ++i)
    if (std::wcscmp(name, names[i]) == 0) return 1;
  return 0;
}

// Exists for the static_asserts below, which stop the build when an edit changes the size of a
// checked list.
template <size_t N>
constexpr size_t count(const wchar_t* const (&)[N]) { return N; }

#ifdef QX_SRC_ES
constexpr Names kPnHtml = {L"ch", L"pn", L"ne", L"code", L"[[", L"samp", L"var"};
constexpr Names kPnDoc = {L"ch", L"pn", L"ne", L"[["};
#else
constexpr Names kPnHtml = {L"ch", L"pn", L"ne", L"code", L"samp", L"var"};
constexpr Names kPnDoc = {L"ch", L"pn", L"ne"};
#endif
constexpr Names kPnOther = {L"ch", L"pn", L"ne", L"samp"};

constexpr Names kD2Tags = {L"ldescs", L"notloc"};

constexpr Names kNopBookie = {L"script", L"address", L"server", L"cgraphic",
                              L"pr", L"protect", L"sem", L"style"};
constexpr Names kNopHtml = {L"script", L"address", L"server", L"pr", L"protect", L"sem", L"style"};
constexpr Names kNopOther = {L"script", L"address", L"server", L"annot", L"author", L"cgraphic",
                             L"code", L"critdates", L"docnum", L"orqdocnum", L"kwd", L"litdata",
                             L"pr", L"protect", L"sem", L"style"};

constexpr Names kDispHtml = {L"screen", L"pre", L"xmp", L"direct", L"fig", L"syntax"};
constexpr Names kDispOther = {L"screen", L"xmp", L"direct", L"syntax", L"table", L"release", L"version"};

constexpr Names kSkipTags = {L"script", L"i1", L"i2", L"i3", L"ih1", L"ih2", L"ih3",
                             L"idxterm", L"cmt", L"comment"};
constexpr Names kAltTags = {L"applet", L"area", L"embed", L"img", L"input", L"param"};
constexpr Names kIndTags = {L"i1", L"i2", L"i3", L"ih1", L"ih2", L"ih3", L"idxterm"};

constexpr Names kPlsSgml = {
    L"c", L"cap", L"date", L"defn", L"defnhd", L"dentry", L"dlentry", L"dt", L"dthd", L"dd",
    L"ddhd", L"fle", L"gt", L"gd", L"isplstag", L"keyword", L"msgnum", L"parm", L"pd", L"pt",
    L"sem", L"tce1", L"tce2", L"tce3", L"tce4", L"tce5", L"tce6", L"tec", L"term", L"textalt",
    L"title", L"tle"};
static_assert(count(kPlsSgml) == 32);
constexpr Names kPlsOther = {
    L"address", L"c", L"cap", L"date", L"defn", L"defnhd", L"dentry", L"dlentry", L"dt",
    L"dthd", L"dd", L"ddhd", L"fle", L"gt", L"gd", L"keyword", L"msgnum", L"parm", L"pd",
    L"pt", L"sem", L"tce1", L"tce2", L"tce3", L"tce4", L"tce5", L"tce6", L"tec", L"term",
    L"textalt", L"title", L"tle"};
static_assert(count(kPlsOther) == 32);

constexpr Names kStickl = {L"r", L"sp"};

constexpr Names kNomTags = {
    L"h0", L"h1", L"h2", L"h3", L"h4", L"h5", L"h6", L"d", L"isnomtag", L"subject",
    L"preface", L"figcap", L"vnhd", L"qff", L"eqff", L"aline", L"author", L"cdates",
    L"docnum", L"lblbox", L"partnum", L"tcap", L"title", L"tline", L"version"};
static_assert(count(kNomTags) == 25);

constexpr Names kRefTags = {L"ansref", L"ciref", L"cit", L"figref", L"fnref", L"hdref", L"iref",
                            L"liref", L"qref", L"spotref", L"stepref", L"tref", L"xref"};

constexpr Names kHili = {
    L"a", L"abbr", L"abbrev", L"acronym", L"apl", L"arg", L"b", L"bibentry", L"big", L"bin",
    L"blink", L"char", L"cit", L"cite", L"cmd", L"dec", L"dfn", L"doctitle", L"em", L"frl",
    L"font", L"wf", L"sat", L"hex", L"hp0", L"hp1", L"hp2", L"hp3", L"hp4", L"hp5",
    L"hp6", L"hp7", L"hp8", L"hp9", L"i", L"orqbibentry", L"ilink", L"kbd", L"l", L"xqa:w",
    L"link", L"lq", L"md", L"mv", L"nobr", L"num", L"oct", L"person", L"ph", L"pk",
    L"pv", L"q", L"refkey", L"rk", L"s", L"seg", L"small", L"span", L"strike", L"strong",
    L"sub", L"sup", L"term", L"tp", L"tt", L"u", L"var", L"xph", L"human", L"earth",
    L"enamex", L"coref", L"timex", L"numex",
#ifdef QX_SRC_EN
    L"head",
#endif
};
// The list differs by one name between the builds: "head" is compiled in only under QX_SRC_EN,
// hence 75 there and 74 for a Spanish source.
static_assert(count(kHili) == (kSpanishSource ? 74 : 75));
constexpr Names kHiliSgml = {L"date", L"f", L"synph", L"titleblk", L"tm"};

constexpr Names kFontyTags = {L"b", L"big", L"code", L"em", L"font", L"i", L"q", L"s",
                              L"small", L"span", L"strike", L"strong", L"sub", L"sup",
                              L"u", L"var"};

constexpr Names kDhrsTags = {
    L"applet", L"blockquote", L"body", L"br", L"caption", L"center", L"dd", L"div", L"dl",
    L"dt", L"h1", L"h2", L"h3", L"h4", L"h5", L"h6", L"head", L"hr", L"html", L"img",
    L"input", L"li", L"menu", L"noscript", L"ol", L"option", L"p", L"select", L"sp",
    L"table", L"td", L"th", L"title", L"tr", L"ul"};

// HTML 4 names of the Latin-1 letters U+00C0..U+00FF (no U+00D7, U+00F7).
struct EntityRow {
  // The name stands without "&" and ";"; ischarentity checks both itself.
  const wchar_t* name;
  wchar_t c;
};
// No name here is the beginning of another, so ischarentity may stop at the first name that fits.
// Case matters: "Eacute" and "eacute" are different letters.
constexpr EntityRow kLetterEntities[] = {
    {L"Agrave", 0xC0}, {L"Aacute", 0xC1}, {L"Acirc", 0xC2}, {L"Atilde", 0xC3},
    {L"Auml", 0xC4}, {L"Aring", 0xC5}, {L"AElig", 0xC6}, {L"Ccedil", 0xC7},
    {L"Egrave", 0xC8}, {L"Eacute", 0xC9}, {L"Ecirc", 0xCA}, {L"Euml", 0xCB},
    {L"Igrave", 0xCC}, {L"Iacute", 0xCD}, {L"Icirc", 0xCE}, {L"Iuml", 0xCF},
    {L"ETH", 0xD0}, {L"Ntilde", 0xD1}, {L"Ograve", 0xD2}, {L"Oacute", 0xD3},
    {L"Ocirc", 0xD4}, {L"Otilde", 0xD5}, {L"Ouml", 0xD6}, {L"Oslash", 0xD8},
    {L"Ugrave", 0xD9}, {L"Uacute", 0xDA}, {L"Ucirc", 0xDB}, {L"Uuml", 0xDC},
    {L"Yacute", 0xDD}, {L"THORN", 0xDE}, {L"szlig", 0xDF}, {L"agrave", 0xE0},
    {L"aacute", 0xE1}, {L"acirc", 0xE2}, {L"atilde", 0xE3}, {L"auml", 0xE4},
    {L"aring", 0xE5}, {L"aelig", 0xE6}, {L"ccedil", 0xE7}, {L"egrave", 0xE8},
    {L"eacute", 0xE9}, {L"ecirc", 0xEA}, {L"euml", 0xEB}, {L"igrave", 0xEC},
    {L"iacute", 0xED}, {L"icirc", 0xEE}, {L"iuml", 0xEF}, {L"eth", 0xF0},
    {L"ntilde", 0xF1}, {L"ograve", 0xF2}, {L"oacute", 0xF3}, {L"ocirc", 0xF4},
    {L"otilde", 0xF5}, {L"ouml", 0xF6}, {L"oslash", 0xF8}, {L"ugrave", 0xF9},
    {L"uacute", 0xFA}, {L"ucirc", 0xFB}, {L"uuml", 0xFC}, {L"yacute", 0xFD},
    {L"thorn", 0xFE}, {L"yuml", 0xFF},
};
// U+00C0 to U+00FF is 64 codes, less the two that are not letters.
static_assert(sizeof(kLetterEntities) / sizeof(kLetterEntities[0]) == 62);

// Closing entity references and their openers, both ways.
constexpr St2Row kEntityPairs[] = {
    {L"#145", L"#146"}, {L"#0145", L"#0146"}, {L"#8216", L"#8217"}, {L"#147", L"#148"},
    {L"#0147", L"#0148"}, {L"#8220", L"#8221"}, {L"#171", L"#187"}, {L"#0171", L"#0187"},
};
// Read by endtagof only. These openers share their closers with "#147" and "#0147", so in the
// table above they would give endmarkup a second opener for the same closer, and its loop keeps
// the last match.
constexpr St2Row kOpenEntityExtra[] = {{L"#132", L"#148"}, {L"#0132", L"#0148"}};

// Tests whether text begins with lit. Only text is folded, so lit must be written in lower case.
// The end of text counts as a mismatch, so nothing is read past its terminator.
bool ascii_ieq(cst text, const char* lit) {
  for (; *lit; ++text, ++lit)
    if (!*text || tuLower(*text) != *lit) return false;
  return true;
}

bool isletter(wchar_t c) { return c && Lizalpha(c); }

// Lower-cases name characters [p, end) into the tag-name buffer, cut at 29.
cst settagbuf(TokSt* t, cst p, cst end) {
  // The session has one such buffer, so the name from an earlier taginit is overwritten by the
  // next one that asks for a name. A caller that needs it longer must copy it.
  int n = 0;
  for (; p < end && n < kTagName - 1; ++p) t->tagbuf[n++] = static_cast<wchar_t>(Ltlower(*p));
  t->tagbuf[n] = 0;
  return t->tagbuf;
}

}  // namespace

int islittag(sgh* g, cst name) { return name && std::wcscmp(name, L"lit") == 0; }
int ispntag(sgh* g, cst name) {
  // The order of the tests decides when several flags are set: html wins over orqiddoc, and the
  // last list serves when neither is on.
  if (sgflag(g, SG_html)) return inlist(name, kPnHtml);
  if (sgflag(g, SG_orqiddoc)) return inlist(name, kPnDoc);
  return inlist(name, kPnOther);
}
int isd2tag(cst name) { return inlist(name, kD2Tags); }
int isnoptag(sgh* g, cst name) {
  // Bookie is tested before html, so its list, which adds "cgraphic", is used if both flags are
  // on.
  if (sgflag(g, SG_bookie)) return inlist(name, kNopBookie);
  if (sgflag(g, SG_html)) return inlist(name, kNopHtml);
  return inlist(name, kNopOther);
}
int isdtag(sgh* g, cst name) {
  return sgflag(g, SG_html) ? inlist(name, kDispHtml) : inlist(name, kDispOther);
}
int issptag(cst name) { return 0; }  // the sp-tag list is empty
int isskiptag(cst name) { return inlist(name, kSkipTags); }
int isalttag(cst name) { return inlist(name, kAltTags); }
int isindtag(cst name) { return inlist(name, kIndTags); }
int isplstag(sgh* g, cst name) {
  return sgflag(g, SG_sgml) ? inlist(name, kPlsSgml) : inlist(name, kPlsOther);
}
int isstickr(sgh* g, cst name) { return 0; }  // the stick-right list is empty
int isstickl(sgh* g, cst name) { return inlist(name, kStickl); }
int isnomtag(cst name) { return inlist(name, kNomTags); }
int isreftag(cst name) { return inlist(name, kRefTags); }

int ishili(sgh* g, cst name) {
  // The common names count in every dialect; the tests after this only add to them.
  if (inlist(name, kHili)) return 1;
  // The html format sets the sgml flag too, so html has to be settled first. Otherwise the names
  // in kHiliSgml would count as highlights in HTML as well.
  if (sgflag(g, SG_html)) {
#ifdef QX_SRC_ES
    if (sgflag(g, SG_wiki)) return name && std::wcscmp(name, L"title") == 0;
#endif
    return 0;
  }
  return sgflag(g, SG_sgml) ? inlist(name, kHiliSgml) : 0;
}

int fontytag(sgh* g, cst name, st* endname) {
  if (!inlist(name, kFontyTags)) return 0;
  // The end name is built in string storage, so the caller does not free it. When the tag is not
  // in the list, *endname keeps its old value.
  if (endname) *endname = Stcat(SR(g), L"/", name);
  return 1;
}

int isdhrstag(cst name) { return inlist(name, kDhrsTags); }

int isetag(sgh* g, cst name) {
  // Only the first character is looked at: this tells the form of a name, not whether a matching
  // start tag was seen.
  if (!name) return 0;
  if (sgflag(g, SG_sgml) && name[0] == L'/') return 1;
  return sgflag(g, SG_bookie) && name[0] == L'e';
}

int taginit(sgh* g, cst text, cst* name, cst* after) {
  TokSt* t = tokst(g);
  if (!t || !text) return 0;
  // Steps over the "<" or ":" that opens the tag; the character is checked in the two branches
  // below.
  cst p = text + 1, q;
  if (sgflag(g, SG_sgml) && text[0] == L'<' && isletter(text[1])) {
    // A slash ends the name too, so "<br/>" yields "br". End tags do not get here, because a
    // letter must follow the "<".
    for (q = p; *q && *q != L'>' && *q != L'/' && !qx_iswspace(*q); ++q) {
    }
    // Attributes are passed over, not parsed. For "<P ALIGN=left>Text" the name is "p" and *after
    // points at "Text". If no ">" follows, *after points at the terminator and the result is still
    // 1.
    cst e = q;
    while (*e && *e != L'>') ++e;
    if (name) *name = settagbuf(t, p, q);
    if (after) *after = *e ? e + 1 : e;
    return 1;
  }
  // The same scan for the colon form, where a period closes the tag: ":H1.Title" gives "h1" with
  // *after at "Title".
  if (sgflag(g, SG_bookie) && text[0] == L':' && isletter(text[1])) {
    for (q = p; *q && *q != L'.' && !qx_iswspace(*q); ++q) {
    }
    cst e = q;
    while (*e && *e != L'.') ++e;
    if (name) *name = settagbuf(t, p, q);
    if (after) *after = *e ? e + 1 : e;
    return 1;
  }
  return 0;
}

// "&#9" stands for a tab only when no further digit follows: "&#97;" is
// the letter a, not a tab and "7;".
int skipstr(sgh* g, cst text, cst* out) {
  if (!text) return 0;
  if (sgflag(g, SG_sgml)) {
    // The input may be in either case and may lack its semicolon. *out repeats whether the
    // semicolon was there, so its length is also the number of characters matched in text.
    if (ascii_ieq(text, "&nbsp")) {
      *out = text[5] == L';' ? L"&nbsp;" : L"&nbsp";
      return 1;
    }
    if (ascii_ieq(text, "&#9") && !qx_iswdigit(text[3])) {
      *out = text[3] == L';' ? L"&#9;" : L"&#9";
      return 1;
    }
  }
  // Here the period is part of the string, so it must be present for a match.
  if (sgflag(g, SG_bookie) && ascii_ieq(text, "&rbl.")) {
    *out = L"&rbl.";
    return 1;
  }
  return 0;
}

int bskipstr(sgh* g, int echo, cst* pos) {
  // Nothing is echoed or moved unless at least one complete "&gt;" stands at *pos.
  if (!sgflag(g, SG_sgml) || !pos || !*pos || !ascii_ieq(*pos, "&gt;")) return 0;
  cst p = *pos;
  while (ascii_ieq(p, "&gt;")) {
    // Prints the characters as they stand in the input, so "&GT;" keeps its capitals.
    if (echo)
      for (int i = 0; i < 4; ++i) Prc(g, p[i]);
    // Four characters per entity: from "&gt;&gt; Hi" the position ends up at the blank before
    // "Hi".
    p += 4;
  }
  *pos = p;
  return 1;
}

int ischarentity(sgh* g, cst text, int* len, wchar_t* c) {
  if (!sgflag(g, SG_sgml) || !text || text[0] != L'&') return 0;
  if (text[1] == L'#') {
    // k is the index of the first digit that counts, 2 without the leading zero and 3 with it, and
    // the length is k + 4. "&#233;" gives length 6 and "&#0233;" length 7, both for U+00E9.
    int k = 2;
    if (text[k] == L'0') ++k;  // one leading zero
    int v = 0, d = 0;
    for (; d < 3 && qx_iswdigit(text[k + d]); ++d) v = v * 10 + (text[k + d] - L'0');
    // Exactly three digits and a semicolon are required, and the two codes in the range that are
    // signs and not letters are refused. The outputs are untouched on refusal.
    if (d != 3 || text[k + 3] != L';' || v < 0xC0 || v > 0xFF || v == 0xD7 || v == 0xF7) return 0;
    *len = k + 4;
    *c = static_cast<wchar_t>(v);
    return 1;
  }
  for (const EntityRow& e : kLetterEntities) {
    size_t n = std::wcslen(e.name);
    if (std::wcsncmp(text + 1, e.name, n) == 0) {
      // No other name can fit once this one has, so a missing semicolon ends the search. A match
      // covers the name plus "&" and ";": "&eacute;" has length 6 + 2 = 8.
      if (text[1 + n] != L';') return 0;
      *len = static_cast<int>(n) + 2;
      *c = e.c;
      return 1;
    }
  }
  return 0;
}

// The whole markup is checked before anything is collected or echoed, so a
// refusal leaves nothing behind.
int adindex(sgh* g, cst* pos, int collect, int echo) {
  if (!sgflag(g, SG_orqiddoc) || !pos || !*pos) return 0;
  cst p = *pos;
  // The character after the name must end it, so a longer name such as "<idxterms>" is not taken
  // for this tag.
  if (!ascii_ieq(p, "<idxterm") || (p[8] != L'>' && !qx_iswspace(p[8]))) return 0;
  // The start tag has to close before a line break; the term text after it may run on.
  cst q = p + 8;
  while (*q && *q != L'>' && *q != L'\n') ++q;
  if (*q != L'>') return 0;
  while (*q && *q != L'<') ++q;
  // The first "<" after the start tag must open the end tag, so a term with other markup inside is
  // refused.
  if (!ascii_ieq(q, "</idxterm>")) return 0;
  // Ten is the length of "</idxterm>", which leaves q just past the whole markup.
  q += 10;
  // Collecting takes precedence when both flags are set. With neither, the markup is just skipped.
  if (collect) {
    for (cst r = p; r < q; ++r) radd(SR(g), *r);
  } else if (echo) {
    for (cst r = p; r < q; ++r) Prc(g, *r);
  }
  *pos = q;
  return 1;
}

int begmarkup(sgh* g, const token* t) {
  TokSt* s = tokst(g);
  if (!s || !t) return 0;
  // The first three kinds use one token for both opening and closing, so a flag in the session
  // tells which is meant. With the flag set the result is 0, and endmarkup then accepts the same
  // token as the closer.
  switch (t->id) {
    case stok::dquote:
      if (s->dqopen) return 0;
      return s->dqopen = 1;
    case stok::quot:
      if (s->quotopen) return 0;
      return s->quotopen = 1;
    case stok::squote:
      // A quotation opened by a bquote is also closed by an squote, so either flag means that this
      // token closes.
      if (s->sqopen || s->bqopen) return 0;
      return s->sqopen = 1;
    case stok::bquote:
      return s->bqopen = 1;
    // These tokens can only open, so no state is kept for them.
    case stok::dbquote: case stok::ocsquote: case stok::locdquote: case stok::ocdquote:
    case stok::oadquote:
      return 1;
  }
#ifdef QX_SRC_ES
  if (t->word && (std::wcscmp(t->word, L"[[") == 0 || std::wcscmp(t->word, L"{{") == 0)) return 1;
#endif
  return t->type == lbrktok || t->type == lhili;
}

// Finds the opener that t closes; the caller gets its name to look for. With clear at 0 the quote
// flags stay as they are, so a caller can ask first and close later.
int endmarkup(sgh* g, const token* t, cst* opener, int clear) {
  TokSt* s = tokst(g);
  if (!s || !t) return 0;
  cst tag = t->tagname ? t->tagname : kEmpty;
  cst o = nullptr;
  if (kSpanishSource && std::wcscmp(tag, L"]]") == 0) {
    o = L"[[";
  } else if (kSpanishSource && std::wcscmp(tag, L"}}") == 0) {
    o = L"{{";
  } else if (t->type == rhili) {
    // Drops the end mark, so "/b" becomes "b" and "ehp1" becomes "hp1". An empty name stays empty.
    o = *tag ? tag + 1 : tag;
  } else if (t->type == rbrktok && t->id >= stok::rparen && t->id <= stok::rbrc) {
    // Each closing bracket's id is 7 above that of its opener; endtagof adds the same 7. The ids
    // in token.h must keep this spacing.
    o = stoktext(g, t->id - 7);
  } else if (t->id == stok::dquote && s->dqopen) {
    // Opener and closer look alike here, so the token's own name is the opener's name.
    o = tag;
    if (clear) s->dqopen = 0;
  } else if (t->id == stok::quot && s->quotopen) {
    o = tag;
    if (clear) s->quotopen = 0;
  } else if (t->id == stok::squote && (s->sqopen || s->bqopen)) {
    o = tag;
    // One closer ends either form, so both flags go down together.
    if (clear) s->sqopen = s->bqopen = 0;
  } else {
    switch (t->id) {
      case stok::dsquote: o = L"``"; break;
      case stok::ccsquote: o = L"\u0091"; break;
      case stok::ccdquote: o = L"\u0093"; break;
      case stok::cadquote: o = L"\u00AB"; break;
      case stok::uccsquote: o = L"\u2018"; break;
      case stok::csq: o = L"osq"; break;
      case stok::cdq: o = L"odq"; break;
      default:
        // What remains may be an entity reference, found by its closing name: "#8221" gives
        // "#8220".
        for (const St2Row& r : kEntityPairs)
          if (std::wcscmp(tag, r.b) == 0) o = r.a;
    }
  }
  // A token that closes nothing leaves *opener unchanged.
  if (!o) return 0;
  if (opener) *opener = o;
  return 1;
}

cst endtagof(sgh* g, const token* t) {
  if (!t) return kEmpty;
  cst tag = t->tagname ? t->tagname : kEmpty;
#ifdef QX_SRC_ES
  if (std::wcscmp(tag, L"[[") == 0) return L"]]";
  if (std::wcscmp(tag, L"{{") == 0) return L"}}";
#endif
  // The reverse of what endmarkup strips: "b" becomes "/b" under sgml and "hp1" becomes "ehp1"
  // otherwise. This result lies in string storage.
  if (t->type == lhili) return Stcat(SR(g), sgflag(g, SG_sgml) ? L"/" : L"e", tag);
  if (t->type == lbrktok)
    return t->id >= stok::lparen && t->id <= stok::lbrc ? stoktext(g, t->id + 7) : kEmpty;
  switch (t->id) {
    case stok::bquote: return L"'";
    case stok::dbquote: return L"''";
    case stok::ocsquote: return L"\u0092";
    case stok::locdquote: case stok::ocdquote: return L"\u0094";
    case stok::uocsquote: return L"\u2019";
    case stok::uocdquote: return L"\u201D";
    case stok::oadquote: return L"\u00BB";
    case stok::osq: return L"csq";
    case stok::odq: return L"cdq";
  }
  // Entity openers are looked up by name, in the two-way pairs first and then in the extra
  // openers.
  for (const St2Row& r : kEntityPairs)
    if (std::wcscmp(tag, r.a) == 0) return r.b;
  for (const St2Row& r : kOpenEntityExtra)
    if (std::wcscmp(tag, r.a) == 0) return r.b;
  // Whatever is left closes with its own name, as the quotes with one form for both ends do.
  return tag;
}

int tagpush(sgh* g, cst name, int flag) {
  TokSt* t = tokst(g);
  // Both the entry count and the name store are limited. A refused push returns 0 and changes
  // nothing, so the caller must not pop for it.
  if (!t || !name || t->ntags >= kTagStack || t->storeused >= kTagStore) return 0;
  int off = t->storeused;
  // A name too long for the remaining room is cut, not refused.
  int room = kTagStore - off - 1;  // keep the end mark
  int n = 0;
  for (; name[n] && n < room; ++n) t->tagstore[off + n] = name[n];
  t->tagstore[off + n] = 0;
  // Names lie end to end in the store: "ul" at offset 0 takes three places with its end mark, and
  // the next name starts at 3.
  t->storeused = off + n + 1;
  t->tags[t->ntags++] = TagEntry{off, flag};
  return 1;
}

int tagpop(sgh* g, cst* name, int* flag) {
  TokSt* t = tokst(g);
  if (!t || t->ntags <= 0) return 0;
  const TagEntry& e = t->tags[--t->ntags];
  if (name) *name = t->tagstore + e.off;
  if (flag) *flag = e.flag;
  // The store shrinks back to where this name began, which works because names are released in the
  // reverse order of the pushes. The text itself is not erased, so *name can still be read.
  t->storeused = e.off;
  return 1;
}

int istagon(sgh* g) {
  TokSt* t = tokst(g);
  if (!t || !t->markupon) return 0;
  // The whole stack is searched, so an unflagged inner tag does not hide a flagged outer one.
  for (int i = 0; i < t->ntags; ++i)
    if (t->tags[i].flag) return 1;
  return 0;
}

int cdumphrs(sgh* g, cst s) {
  if (!sgflag(g, SG_holdrs) || !s) return 1;
  // Only the first "<" in s is examined, and text may stand before it.
  cst p = std::wcschr(s, L'<');
  if (!p) return 1;
  ++p;
  // An end tag flushes as its start tag does: "</p>" and "<p>" both give "p".
  if (*p == L'/') ++p;
  wchar_t name[kTagName];
  int n = 0;
  for (; *p && !qx_iswspace(*p) && *p != L'/' && *p != L'>'; ++p) {
    if (n == kTagName - 1) return 1;  // longer than any block tag
    name[n++] = static_cast<wchar_t>(Ltlower(*p));
  }
  name[n] = 0;
  if (isdhrstag(name)) dumphrs(g);
  return 1;
}

}  // namespace qx
