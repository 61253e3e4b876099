// Tokenizer, token-text readers: tags, colon tags, entities, element
// content and words or numbers. Each copies the token's source text into
// the open string behind the set-aside prefix.
#include <cwchar>
#include <string>

#include "base/list.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/wordlists.h"
#include "base/wstr.h"
#include "session/drivers.h"
#include "session/markup.h"
#include "session/specwords.h"
#include "session/tokread.h"

namespace qx {

namespace {

void tagname_add(TokSt* ts, int* n, wchar_t c) {
  if (*n < kTagName - 1) ts->tagbuf[(*n)++] = static_cast<wchar_t>(Ltlower(c));
  ts->tagbuf[*n] = 0;
}

// Reads "!doctype ..." to the ">" that closes it, counting nested brackets
// outside quotes.
void read_doctype(Rd& r) {
  int depth = 1;
  wchar_t quote = 0;
  while (depth > 0) {
    wchar_t c = *r.p;
    if (!c) {
      if (!tk_nextline(r, 1)) return;
      continue;
    }
    if (quote) {
      if (c == quote) quote = 0;
      else if (c == L'>' && r.strmode) --depth;
    } else if (c == L'"' || c == L'\'') {
      quote = c;
    } else if (c == L'<') {
      ++depth;
    } else if (c == L'>') {
      --depth;
    }
    tk_take(r, 1);
  }
}

const wchar_t* const kAposEntities[] = {L"&csq;", L"&apos;", L"&hyphen;", L"&#39;", L"&#039;",
                                        L"&#146;", L"&#0146;", L"&#8217;"};

// An apostrophe entity (or "&hyphen;") that stays inside the word.
int apos_entity(Rd& r) {
  if (*r.p != L'&') return 0;
  sgh* g = r.g;
  if (sgflag(g, SG_bookie) && std::wcsncmp(r.p, L"&csq.", 5) == 0 && natlet0(g, r.p[5])) return 5;
  if (!sgflag(g, SG_sgml)) return 0;
  for (cst e : kAposEntities) {
    size_t n = std::wcslen(e);
    if (std::wcsncmp(r.p, e, n) == 0 && natlet0(g, r.p[n])) return static_cast<int>(n);
  }
  return 0;
}

// "&" + letter or "#" ends the word when its terminator comes before white
// space or a special symbol (it is then an entity token of its own).
bool entity_ends_word(Rd& r) {
  sgh* g = r.g;
  wchar_t term = sgflag(g, SG_sgml) ? L';' : L'.';
  for (cst q = r.p + 1; *q && !tk_space(*q); ++q) {
    if (*q == term) return true;
    int len, sep;
    if (tk_specpeek(g, q, &len, &sep)) return false;
  }
  return false;
}

bool star_ends_word(Rd& r, wchar_t last) {
  if (r.ts->emphopen) return true;
  wchar_t n = r.p[1];
  return tk_letter(last) && (!n || tk_space(n) || std::wcschr(L".,;:')]}*\"", n));
}

bool revision_marking(Rd& r) { return r.ts->markupon && r.ts->revmode; }

// An attribute value at q (after "name="): quoted or up to white space or
// ">". Answers its length in the input and copies at most `max` characters.
long attr_value(cst q, std::wstring* v, size_t max) {
  cst p = q;
  wchar_t quote = (*p == L'"' || *p == L'\'') ? *p++ : 0;
  while (*p && (quote ? *p != quote : !(tk_space(*p) || *p == L'>'))) {
    if (v->size() < max) *v += *p;
    ++p;
  }
  if (quote && *p == quote) ++p;
  return static_cast<long>(p - q);
}

// rev= inside a start tag: a value that is a revision to mark flags the tag.
void read_rev_attr(Rd& r, int* flag) {
  std::wstring v;
  attr_value(r.p + 4, &v, 130);
  for (auto& c : v) c = static_cast<wchar_t>(Ltlower(c));
  if (stmember(v.c_str(), r.ts->revids)) *flag = 1;
}

// At the tag's end: a start tag is pushed; an end tag pops to its match. A
// flagged entry popped inside a segment marks a revision boundary.
void track_tag(Rd& r, cst name, int flag) {
  sgh* g = r.g;
  if (tk_letter(name[0])) {
    tagpush(g, name, flag);
    return;
  }
  if (name[0] != L'/') return;
  cst popped = nullptr;
  int pflag = 0;
  while (tagpop(g, &popped, &pflag)) {
    if (pflag && r.ntoks > 0) r.t->revboundary = 1;
    if (std::wcscmp(popped, name + 1) == 0) break;
  }
}

// alt= and title= of an image-like tag are translated in place. The value
// is kept as it stands when no translation comes back.
void translate_attr(Rd& r, long vlen) {
  sgh* g = r.g;
  cst q = r.p;
  wchar_t quote = (*q == L'"' || *q == L'\'') ? *q : 0;
  std::wstring v;
  attr_value(q, &v, 5000);
  if (v.empty()) return;
  // The nested run shares this session: keep what it would overwrite.
  TextIn* save = static_cast<TextIn*>(safemalloc(sizeof(TextIn)));
  if (!save) return;
  *save = *r.t;
  r.t->tail = nullptr, r.t->ntail = r.t->tailpos = r.t->tailcap = 0, r.t->haslead = 0;
  r.t->strmode = 1;
  wchar_t tagbuf[kTagName];
  std::wmemcpy(tagbuf, r.ts->tagbuf, kTagName);
  int depth = r.ts->brkdepth;
  int prefnp = sgflag(g, SG_prefnp), echoseg = sgflag(g, SG_echoseg), holdrs = sgflag(g, SG_holdrs);
  long lineno = g->lineno;
  sgflag(g, SG_prefnp) = 1, sgflag(g, SG_echoseg) = 0, sgflag(g, SG_holdrs) = 0;
  wchar_t* out = nullptr;
  int ok = sgdo_spec(g, v.c_str(), &out);
  sgflag(g, SG_prefnp) = prefnp, sgflag(g, SG_echoseg) = echoseg, sgflag(g, SG_holdrs) = holdrs;
  g->lineno = lineno;
  held_clear(g);
  *r.t = *save;
  safefree(save);
  std::wmemcpy(r.ts->tagbuf, tagbuf, kTagName);
  r.ts->brkdepth = depth;
  std::wstring tr;
  for (cst o = ok ? out : nullptr; o && *o && *o != L'\n'; ++o) tr += *o;
  safefree(out);
  while (!tr.empty() && tk_space(tr.back())) tr.pop_back();
  if (tr.empty()) return;  // tk_readtag copies the value itself
  if (quote) radd(&g->stStorage, quote);
  for (wchar_t c : tr) radd(&g->stStorage, c);
  if (quote) radd(&g->stStorage, quote);
  r.p += vlen;
}

bool attr_at(Rd& r, cst name) { return (r.p == r.ls || tk_space(r.p[-1])) && tk_cinit(name, r.p); }

}  // namespace

TokKind tk_readtag(Rd& r) {
  sgh* g = r.g;
  TokSt* ts = r.ts;
  int n = 0;
  ts->tagbuf[0] = 0;
  tk_take(r, 1);
  bool endtag = *r.p == L'/';
  if (endtag) {
    tagname_add(ts, &n, L'/');
    tk_take(r, 1);
  }
  while (*r.p && *r.p != L'>' && *r.p != L'/' && !tk_space(*r.p)) {
    tagname_add(ts, &n, *r.p);
    tk_take(r, 1);
  }
  cst name = ts->tagbuf;
  bool xqaspan = std::wcscmp(name, L"xqa:span") == 0, xqas = std::wcscmp(name, L"xqa:s") == 0;
  if (sgflag(g, SG_zjo) && std::wcscmp(name, L"!doctype") == 0) {
    read_doctype(r);
    return K_TAG;
  }
  bool alt = sgflag(g, SG_rvk) && !r.t->segfilemode && !endtag && isalttag(name);
  int revflag = 0;
  for (;;) {
    wchar_t c = *r.p;
    if (!c) {
      if (!endtag && (sgflag(g, SG_linemode) || sgflag(g, SG_linemodesep))) break;
      if (!tk_nextline(r, 1)) break;
      continue;
    }
    if ((xqaspan || xqas) && tk_cinit(L"tran=\"no\"", r.p)) (xqaspan ? r.t->xqaspan : r.t->xqas) = 1;
    if (!endtag && revision_marking(r) && attr_at(r, L"rev=")) read_rev_attr(r, &revflag);
    if (alt && (attr_at(r, L"alt=") || attr_at(r, L"title="))) {
      long n = r.p[0] == L'a' || r.p[0] == L'A' ? 4 : 6;
      tk_take(r, n);
      std::wstring v;
      translate_attr(r, attr_value(r.p, &v, 5000));
      continue;
    }
    tk_take(r, 1);
    if (c == L'>') break;
  }
  if (revision_marking(r)) track_tag(r, name, revflag);
  if (std::wcscmp(name, L"/xqa:span") == 0) r.t->xqaspan = 0;
  if (std::wcscmp(name, L"/xqa:s") == 0) r.t->xqas = 0;
  return K_TAG;
}

TokKind tk_readcolontag(Rd& r) {
  TokSt* ts = r.ts;
  int n = 0;
  ts->tagbuf[0] = 0;
  tk_take(r, 1);
  while (*r.p && *r.p != L'.' && !tk_space(*r.p)) {
    tagname_add(ts, &n, *r.p);
    tk_take(r, 1);
  }
  bool quoted = false;
  for (;;) {
    wchar_t c = *r.p;
    if (!c) {
      if (!tk_nextline(r, 1)) break;
      continue;
    }
    if (c == L'\'') quoted = !quoted;
    if (!quoted && c == L':') break;
    if (!quoted && c == L'.') {
      if (r.p != r.ls) tk_take(r, 1);
      break;
    }
    tk_take(r, 1);
  }
  return K_TAG;
}

TokKind tk_readentity(Rd& r) {
  sgh* g = r.g;
  TokSt* ts = r.ts;
  int n = 0;
  ts->tagbuf[0] = 0;
  tk_take(r, 1);
  if (sgflag(g, SG_sgml)) {
    while (*r.p && !tk_space(*r.p) && *r.p != L';' && !std::wcschr(L"<>,.?!:\"'/(){}[]+=-*&^%$@~`", *r.p)) {
      tagname_add(ts, &n, *r.p);
      tk_take(r, 1);
    }
    if (*r.p == L';') tk_take(r, 1);
  } else {
    while (tk_letter(*r.p) || tk_digit(*r.p) || *r.p == L'_') {
      if (n < kTagName - 1) ts->tagbuf[n++] = *r.p;
      ts->tagbuf[n] = 0;
      tk_take(r, 1);
    }
    if (*r.p == L'.') tk_take(r, 1);
  }
  static const wchar_t* const kBeg[] = {L"iquest", L"iexcl", L"#161", L"#191", L"#0161", L"#0191"};
  for (cst b : kBeg)
    if (std::wcscmp(ts->tagbuf, b) == 0) {
      r.decode = true;
      return K_BEGTOK;
    }
  return K_ENTITY;
}

void tk_readelement(Rd& r) {
  sgh* g = r.g;
  cst key = r.t->elemkey;
  size_t klen = std::wcslen(key);
  bool sgml = sgflag(g, SG_sgml), bookie = sgflag(g, SG_bookie);
  bool linemode = sgflag(g, SG_linemode) || sgflag(g, SG_linemodesep);
  for (long n = 0; n < 1001;) {
    wchar_t c = *r.p;
    if (!c) {
      if (r.strmode || linemode || !tk_nextline(r, 1)) return;
      continue;
    }
    if (sgml && c == L'<' && r.p[1] == L'/' && klen && cicmp(key, r.p + 2, /*prefix=*/1) == 0) return;
    if (bookie && c == L':' && (r.p[1] == L'e' || r.p[1] == L'E') && klen && cicmp(key, r.p + 2, 1) == 0) return;
    if (kSpanishSource && c == L']' && r.p[1] == L']') return;
    tk_take(r, 1);
    ++n;
  }
}

bool inverted_mark(wchar_t c) { return c == 0xBF || c == 0xA1; }

// Words and numbers: one long scan whose stop rules are tried in order.
TokKind tk_readword(Rd& r) {
  sgh* g = r.g;
  cst wstart = r.p;  // the word's text is copied verbatim from here
  TokKind kind = K_SYMBOL;
  int len = 0;
  wchar_t ch = 0;
  if (ischarentity(g, r.p, &len, &ch)) {
    tk_take(r, len);
    r.decode = true;
  } else if (kSpanishSource && std::wcschr(L"dDlLoO", r.p[0]) && r.p[0] && r.p[1] == L'\'' && tk_space(r.p[2])) {
    tk_take(r, 2);
    return kind;
  } else {
    if (r.p[0] == 0x92 || r.p[0] == L'`') r.decode = true;
    ch = r.p[0];
    tk_take(r, 1);
  }
  int ndig = tk_digit(ch) ? 1 : 0;
  wchar_t last = ch;
  for (;;) {
    wchar_t c = *r.p;
    if (c == L' ' && ndig >= 1 && ndig <= 3 && tk_digit(last) && okblksnum(r.p + 1)) {
      tk_take(r, 2);
      ndig = 1;
      last = r.p[-1];
      continue;
    }
    if (!c || tk_space(c)) break;
    // An inverted mark always opens a new sentence or clause, and the
    // sentence mark before it is not part of the word.
    if (inverted_mark(c) || ((c == L'.' || c == L'!' || c == L'?') && inverted_mark(r.p[1]))) break;
    if (c == L'%' && tk_space(r.p[1])) {
      tk_take(r, 1);
      kind = K_SYMBOL;
      break;
    }
    if (ndig > 0 && tk_digit(c)) {
      tk_take(r, 1);
      ++ndig;
      last = c;
      continue;
    }
    if (ndig > 0 && c == L',' && r.p[1] == L'-') {
      tk_take(r, 2);
      ndig = 0;
      last = L'-';
      continue;
    }
    if (c == L'.' && isabbrev(wstart, r.p, r.p + 1)) {
      tk_take(r, 1);
      if ((r.p[0] == L'\'' || r.p[0] == 0x92) && r.p[1] == L's') {
        if (r.p[0] == 0x92) r.decode = true;
        tk_take(r, 2);
      }
      kind = K_WORD;
      break;
    }
    if ((c == L'\'' || c == 0x92 || c == 0x2019 || c == L'`') && natlet(g, r.p[1])) {
      if (c == 0x92 || c == L'`') r.decode = true;
      tk_take(r, 1);
      ndig = 0;
      last = c;
      continue;
    }
    if (ischarentity(g, r.p, &len, &ch)) {
      tk_take(r, len);
      r.decode = true;
      ndig = 0;
      last = ch;
      continue;
    }
    if (tk_letter(c) && r.p[1] == L'.' && r.p[2] && std::wcschr(L";?!", r.p[2])) {
      tk_take(r, 2);
      kind = K_SYMBOL;
      break;
    }
    int sl, sep;
    if (tk_specpeek(g, r.p, &sl, &sep)) break;
    if (c == L'*' && star_ends_word(r, last)) break;
    if (sgflag(g, SG_bookie) && c == L':' && tk_letter(r.p[1])) break;
    if (int n = apos_entity(r)) {
      if (r.p[1] == L'h') r.decode = true;  // "&hyphen;" reads as "-"
      tk_take(r, n);
      ndig = 0;
      last = L'\'';
      continue;
    }
    if ((sgflag(g, SG_sgml) || sgflag(g, SG_bookie)) && c == L'&' && (tk_letter(r.p[1]) || r.p[1] == L'#')) {
      if (entity_ends_word(r)) break;
      tk_take(r, 1);
      ndig = 0;
      last = c;
      continue;
    }
    if (sgflag(g, SG_sgml) && c == L'<' && r.p[1] == L'?') {
      while (*r.p && *r.p != L'>') tk_take(r, 1);
      if (*r.p) tk_take(r, 1);
      r.decode = r.hadpi = true;
      continue;
    }
    if (sgflag(g, SG_sgml) && c == L'<' && (tk_letter(r.p[1]) || r.p[1] == L'/' || r.p[1] == L'!')) break;
    tk_take(r, 1);
    ndig = tk_digit(c) ? ndig + 1 : 0;
    last = c;
  }
  return kind;
}

}  // namespace qx
