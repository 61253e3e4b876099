// Tokenizer: the set-aside loop, the choice of token start, the derivation
// of word, lcword and tagname, classification into token types and special
// ids, and the token's span.
#include "session/tokenize.h"

#include <cwchar>

#include "base/list.h"
#include "base/output.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/wstr.h"
#include "morph/semtype.h"
#include "session/lineread.h"
#include "session/markup.h"
#include "session/specwords.h"
#include "session/tokread.h"

namespace qx {

// ---- Shared helpers (tokread.h).

bool tk_letter(wchar_t c) { return c && Lizalpha(c); }
bool tk_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool tk_cinit(cst key, cst text) {
  for (; *key; ++key, ++text)
    if (!*text || Ltlower(*text) != Ltlower(*key)) return false;
  return true;
}

void tk_setaside(Rd& r, cst s, long n) {
  if (r.ntoks > 0) {
    for (long i = 0; i < n; ++i) radd(&r.g->stStorage, s[i]);
  } else if (sgflag(r.g, SG_echosegext)) {
    tin_echo(r.g, s, n);
  }
}

void tk_consume(Rd& r, long n) {
  tk_setaside(r, r.p, n);
  r.p += n;
}

void tk_take(Rd& r, long n) {
  for (long i = 0; i < n && *r.p; ++i) radd(&r.g->stStorage, *r.p++);
}

bool tk_nextline(Rd& r, int keepbreak) {
  if (r.strmode) return false;
  if (!sggetline(r.g, keepbreak, r.strflag, r.ntoks, &r.p, &r.ls)) return false;
  ++r.linesread;
  return true;
}

bool tk_emailchat(sgh* g) { return actsa(g, L"email") || actsa(g, L"chat"); }

int tk_specpeek(sgh* g, cst text, int* len, int* sep) {
  TokSt* ts = tokst(g);
  int depth = ts->brkdepth;
  *sep = 0;
  int ok = specsymbol(g, text, len, sep);
  ts->brkdepth = depth;
  return ok;
}

namespace {

// ---- The set-aside loop.

enum Aside { A_TOKEN, A_NONE, A_BREAK, A_HOLD };

// Consumes text up to and including `mark` (case-insensitive), across
// lines. False when the text ends first.
bool consume_through(Rd& r, cst mark) {
  size_t n = std::wcslen(mark);
  for (;;) {
    if (!*r.p) {
      if (!tk_nextline(r, 0)) return false;
      continue;
    }
    if (tk_cinit(mark, r.p)) {
      tk_consume(r, static_cast<long>(n));
      return true;
    }
    tk_consume(r, 1);
  }
}

void consume_line(Rd& r) { tk_consume(r, static_cast<long>(std::wcslen(r.p))); }

// A skip-tag element: the tag, its content and the end tag to its ">".
bool consume_skiptag(Rd& r, cst name) {
  wchar_t mark[kTagName + 3] = L"</";
  std::wcsncat(mark, name, kTagName);
  if (!consume_through(r, mark)) return false;
  return consume_through(r, L">");
}

// A "<" with no ">" in the rest of a continued text: the driver keeps it.
bool unfinished_tag(Rd& r) {
  sgh* g = r.g;
  return *r.p == L'<' && r.strmode && g->contin && !g->flush && !std::wcschr(r.p, L'>');
}

// The blank-line rule: a line break after another with only white space
// between them ends the segment under spacelinecut.
bool blank_line(Rd& r) {
  if (*r.p != L'\n' || !sgflag(r.g, SG_spacelinecut)) return false;
  for (cst q = r.p - 1; q >= r.ls; --q) {
    if (*q == L'\n') return true;
    if (!tk_space(*q)) return false;
  }
  return false;
}

// A text in memory has no lines of its own: under linemode or linemodesep
// every line break ends the segment, as the end of a read line does.
bool line_break(Rd& r) {
  sgh* g = r.g;
  return *r.p == L'\n' && (sgflag(g, SG_linemode) || sgflag(g, SG_linemodesep));
}

// The refid= value after a colon revision tag's name, lower-cased into
// permanent storage; "none" when absent.
st rev_refid(Rd& r, cst q) {
  sgh* g = r.g;
  while (tk_space(*q)) ++q;
  if (!tk_cinit(L"refid=", q)) return Mkst(&g->PstStorage, L"none");
  q += 6;
  if (*q == L'\'') ++q;
  wchar_t* out = g->PstStorage.free;
  for (; *q && *q != L'\'' && *q != L'.'; ++q) radd(&g->PstStorage, static_cast<wchar_t>(Ltlower(*q)));
  return rterm(&g->PstStorage, out);
}

// Revision bookkeeping of the colon-tag markup: open and closing revisions.
void colon_revision(Rd& r, bool open, cst id) {
  TokSt* ts = r.ts;
  if (!stmember(id, ts->revids)) return;
  if (open) ts->openrevs = Mklist(&r.g->PptStorage, const_cast<wchar_t*>(id), ts->openrevs);
  else if (r.ntoks > 0) ts->closerevs = Mklist(&r.g->PptStorage, const_cast<wchar_t*>(id), ts->closerevs);
  else delstelem(id, &ts->openrevs);
}

// Colon tags ":rev" and ":erev": consumed with their attributes to the
// next "." and the white space after it. Each is read by its own name.
bool rev_colontag(Rd& r) {
  if (*r.p != L':' || !(tk_cinit(L":rev", r.p) || tk_cinit(L":erev", r.p))) return false;
  bool open = tk_cinit(L":rev", r.p);
  cst q = r.p + (open ? 4 : 5);
  if (tk_letter(*q)) return false;
  if (r.ts->markupon && r.ts->revmode) colon_revision(r, open, rev_refid(r, q));
  while (*r.p && *r.p != L'.') tk_consume(r, 1);
  if (*r.p) tk_consume(r, 1);
  while (tk_space(*r.p)) tk_consume(r, 1);
  return true;
}

// End of the current line inside the loop: answers whether to go on.
Aside end_of_line(Rd& r, int index_flag) {
  sgh* g = r.g;
  TextIn* t = r.t;
  if (g->endofinput || r.strflag) return A_NONE;
  if (r.linesread > 0 && r.ntoks > 0 && sgflag(g, SG_spacelinecut)) return A_NONE;
  if (r.ntoks > 0 && (t->lineblock || sgflag(g, SG_linemode) || sgflag(g, SG_linemodesep) ||
                      t->disp[DISP_SECOND].active || t->disp[DISP_HIDDEN].active))
    return A_NONE;
  // Only inside a segment: an empty segment must move on to the next line.
  if (r.ntoks > 0 && t->disp[DISP_MAIN].active && sgflag(g, SG_displinecut)) return A_NONE;
  if (r.strmode) {
    g->endofinput = 1;
    return A_NONE;
  }
  if (!tk_nextline(r, 0)) return A_NONE;
  return A_TOKEN;
}

// Sets aside everything before the next token. A_TOKEN: a token starts at
// r.p; A_NONE: no token; A_BREAK: status 2; A_HOLD: left for the next chunk.
Aside set_aside(Rd& r, int index_flag) {
  sgh* g = r.g;
  bool sgml = sgflag(g, SG_sgml), bookie = sgflag(g, SG_bookie);
  for (;;) {
    wchar_t c = *r.p;
    if (!c) {
      Aside a = end_of_line(r, index_flag);
      if (a != A_TOKEN) return a;
      continue;
    }
    if (tk_space(c)) {
      bool brk = r.strmode && r.ntoks > 0 && (blank_line(r) || line_break(r));
      tk_consume(r, 1);
      if (brk) return A_BREAK;
      continue;
    }
    if (index_flag && sgflag(g, SG_orqiddoc)) {
      cst q = r.p;
      if (adindex(g, &q, r.ntoks > 0, sgflag(g, SG_echosegext))) {
        r.p = const_cast<wchar_t*>(q);
        continue;
      }
    }
    cst skip = nullptr;
    if (skipstr(g, r.p, &skip)) {
      long n = static_cast<long>(std::wcslen(skip));
      tk_setaside(r, skip, n);
      r.p += n;
      continue;
    }
    if (sgml && r.ntoks == 0) {
      cst q = r.p;
      if (bskipstr(g, sgflag(g, SG_echosegext), &q)) {
        r.p = const_cast<wchar_t*>(q);
        continue;
      }
    }
    if (sgml && unfinished_tag(r)) return A_HOLD;
    if (sgml && std::wcsncmp(r.p, L"<!--", 4) == 0) {
      if (!consume_through(r, L"-->")) return A_NONE;
      continue;
    }
    if (kSpanishSource && sgflag(g, SG_wiki) && tk_cinit(L"&lt;ref", r.p)) {
      cst q = r.p;
      for (int n = 0; *q && n < 1001 && !tk_cinit(L"&lt;/ref&gt;", q); ++n) ++q;
      if (tk_cinit(L"&lt;/ref&gt;", q)) {
        r.p = const_cast<wchar_t*>(q) + 12;  // dropped: neither echoed nor collected
        continue;
      }
    }
    if (r.p == r.ls && c == L'/' && r.p[1] == L'*') {
      consume_line(r);
      continue;
    }
    if (bookie && r.p == r.ls && c == L'.' && (tk_letter(r.p[1]) || r.p[1] == L'*')) {
      consume_line(r);
      continue;
    }
    cst name = nullptr, after = nullptr;
    bool tag = (sgml || bookie) && taginit(g, r.p, &name, &after);
    if (sgml && tag && isskiptag(name)) {
      wchar_t key[kTagName];
      nstrcpy(key, name, kTagName - 1);
      if (!consume_skiptag(r, key)) return A_NONE;
      continue;
    }
    if (sgml && tag && issptag(name)) {
      if (!consume_through(r, L">")) return A_NONE;
      continue;
    }
    if (tag && isindtag(name) && (sgml || r.p == r.ls)) {
      consume_line(r);
      continue;
    }
    if (sgml && c == L'<' && r.p[1] == L'?') {
      if (!consume_through(r, L">")) return A_NONE;
      continue;
    }
    if (bookie && rev_colontag(r)) return A_TOKEN;
    return A_TOKEN;
  }
}

// ---- Token start (first rule that applies decides the token's extent).

bool is_aposts_start(Rd& r, int prevhook) {
  cst p = r.p;
  if (!((p[0] == L'\'' || p[0] == 0x92) && p[1] == L's')) return false;
  if (!(p[2] == 0 || tk_space(p[2]) || p[2] == L'<')) return false;
  return p == r.ls || prevhook || p[-1] == L'>' || p[-1] == L'.' || tk_space(p[-1]);
}

// A special word, refused when exactly one letter follows it.
bool special_word(Rd& r, int* len) {
  if (!lookspec(r.g, r.p, len) || *len <= 0) return false;
  cst q = r.p + *len;
  return !(tk_letter(q[0]) && !tk_letter(q[1]));
}

TokKind read_start(Rd& r, int prevhook) {
  sgh* g = r.g;
  cst p = r.p;
  bool sgml = sgflag(g, SG_sgml), bookie = sgflag(g, SG_bookie);
  int len = 0, sep = 0;
  wchar_t ch;
  if (sgml && p[0] == L'<' && (tk_letter(p[1]) || (p[1] && std::wcschr(L"/!?", p[1])))) return tk_readtag(r);
  if (bookie && p[0] == L':' && tk_letter(p[1])) return tk_readcolontag(r);
  if ((sgml || bookie) && p[0] == L'&' && (tk_letter(p[1]) || tk_digit(p[1]) || p[1] == L'#') &&
      !ischarentity(g, p, &len, &ch))
    return tk_readentity(r);
  if (is_aposts_start(r, prevhook)) {
    if (p[0] == 0x92) r.decode = true;
    tk_take(r, 2);
    return K_WORD;
  }
  if (r.ntoks == 0 && tk_emailchat(g) && enumsymbol(g, p, &len) && len > 0) {
    tk_take(r, len);
    return K_TERMTOK;
  }
  if (special_word(r, &len)) {
    tk_take(r, len);
    return K_WORD;
  }
  if (long n = literal_run(p)) {
    tk_take(r, n);
    return K_LITERAL;
  }
  if ((specsymbol(g, p, &len, &sep) || specasymbol(g, p, &len)) && len > 0) {
    tk_take(r, len);
    return K_SYMBOL;
  }
  if (p[0] == L',') return tk_take(r, 1), K_SEPTOK;
  if (p[0] == L'-' && ((p > r.ls && p[-1] == L'"') || prevhook)) return tk_take(r, 1), K_SEPTOK;
  if (p[0] == L'-' && p[1] == L'\'' && tk_digit(p[2])) return tk_take(r, 1), K_SEPTOK;
  if (p[0] == 0xBF || p[0] == 0xA1) return tk_take(r, 1), K_BEGTOK;
  if (tk_letter(p[0]) && p[1] == L':' && p[2] == L' ' && tk_letter(p[3])) return tk_take(r, 2), K_SYMBOL;
  if (p[0] == L'*' && tk_emailchat(g)) {
    TokSt* ts = r.ts;
    if (!ts->emphopen && tk_letter(p[1])) {
      ts->emphopen = 1;
      return tk_take(r, 1), K_LHILI;
    }
    if (ts->emphopen && p > r.ls && tk_letter(p[-1])) {
      ts->emphopen = 0;
      return tk_take(r, 1), K_RHILI;
    }
  }
  return tk_readword(r);
}

// ---- word from the token text.

// Decodes character entities, U+0092 and the back quote, "&hyphen;", and
// drops processing instructions.
st decode_word(Rd& r, cst text) {
  sgh* g = r.g;
  wchar_t* out = g->stStorage.free;
  for (cst q = text; *q;) {
    int len = 0;
    wchar_t ch = 0;
    if (*q == L'&' && ischarentity(g, q, &len, &ch) && len > 0) {
      radd(&g->stStorage, ch);
      q += len;
    } else if (std::wcsncmp(q, L"&hyphen;", 8) == 0) {
      radd(&g->stStorage, L'-');
      q += 8;
    } else if (q[0] == L'<' && q[1] == L'?') {
      while (*q && *q != L'>') ++q;
      if (*q) ++q;
    } else {
      radd(&g->stStorage, (*q == 0x92 || *q == L'`') ? L'\'' : *q);
      ++q;
    }
  }
  return rterm(&g->stStorage, out);
}

// ---- Classification.

bool closes_token(Rd& r) {
  sgh* g = r.g;
  wchar_t c = *r.p;
  if (!c || tk_space(c) || isclosechr(c) || isuniquote(c)) return true;
  // An inverted mark opens the next sentence: "Hola.¿Vienes?"
  if (c == 0xBF || c == 0xA1) return true;
  if (kSpanishSource && c == L'|' && sgflag(g, SG_wiki)) return true;
  int len, sep;
  return tk_specpeek(g, r.p, &len, &sep) && sep;
}

bool all_of(cst s, wchar_t c, size_t atleast) {
  size_t n = 0;
  for (; *s; ++s, ++n)
    if (*s != c) return false;
  return n >= atleast;
}

const wchar_t* const kLoneRefs[] = {
    L"&#149;", L"&#167;", L"&#174;", L"&#182;", L"&#183;", L"&#167", L"&#174", L"&#182", L"&#183", L"&#8226;",
#ifndef QX_SRC_ES
    L"&raquo;", L"&rsaquo;",
#endif
};

bool is_lone(Rd& r, const token& k) {
  sgh* g = r.g;
  if (std::wcscmp(k.tagname, L"sstep") == 0) return true;
  if (k.word[0] && !k.word[1] && islonechr(g, k.word[0])) return true;
  for (cst s : kLoneRefs)
    if (std::wcscmp(k.word, s) == 0) return true;
  return kSpanishSource && sgflag(g, SG_html) && (std::wcscmp(k.word, L"&lt;") == 0 || std::wcscmp(k.word, L"&gt;") == 0);
}

// Element tags (pn-class and literal) arm the next call to read the
// element's content whole.
void arm_element(Rd& r, int* flag, cst name) {
  *flag = 1;
  nstrcpy(r.t->elemkey, name, kTagName - 1);
}

// The tag classes, start tag then end tag, in their order of precedence.
int tag_class(Rd& r, token& k) {
  sgh* g = r.g;
  TextIn* t = r.t;
  cst n = k.tagname;
  bool end = isetag(g, n) != 0;
  cst b = end ? n + 1 : n;
  if (isnoptag(g, n)) return hdisptag;
  if (end && isnoptag(g, b)) return ehdisptag;
  if (ispntag(g, n)) return arm_element(r, &t->pnflag, n), lhili;
  if ((end && ispntag(g, b)) || (kSpanishSource && std::wcscmp(n, L"]]") == 0)) return t->pnflag = 0, rhili;
  if (islittag(g, n)) return arm_element(r, &t->litflag, n), lhili;
  if (end && islittag(g, b)) return t->litflag = 0, rhili;
  if (std::wcscmp(n, L"cit") == 0) return std::wcsstr(k.lcword, L"bibid") ? nametag : lhili;
  if (ishili(g, n)) return lhili;
  if (end && ishili(g, b)) return rhili;
  if (isstickl(g, n)) return stickl;
  if (isstickr(g, n)) return stickr;
  if (isreftag(n)) return nametag;
  if (isnomtag(n)) return nomtag;
  if (isplstag(g, n)) return prdlsstag;
  if (std::wcscmp(n, L"rev") == 0) return revtag;
  if (end && std::wcscmp(b, L"rev") == 0) return erevtag;
  if (isindtag(n)) return indtag;
  if (isdtag(g, n)) return disptag;
  if (end && isdtag(g, b)) return edisptag;
  if (isd2tag(n)) return disp2tag;
  if (end && isd2tag(b)) return edisp2tag;
  return -1;
}

int kind_type(TokKind kind) {
  switch (kind) {
    case K_WORD: return wordtok;
    case K_NUMBER: return numtok;
    case K_BEGTOK: return begtok;
    case K_TERMTOK: return termtok;
    case K_SEPTOK: return septok;
    case K_LHILI: return lhili;
    case K_RHILI: return rhili;
    case K_TAG: return lonetag;
    case K_ENTITY: return nametag;
    case K_LITERAL: return littok;
    default: return symtok;
  }
}

// Gives the token its type and id; the first rule that applies decides.
void classify(Rd& r, token& k, TokKind kind, int afteropen) {
  sgh* g = r.g;
  cst w = k.word;
  if (kind == K_SYMBOL && iswordst(g, w)) kind = K_WORD;
  else if (kind == K_SYMBOL && isnumst(g, w)) kind = K_NUMBER;
  if (kind == K_WORD || kind == K_NUMBER || kind == K_LITERAL) {
    k.type = kind_type(kind), k.id = 0;
    return;
  }
  if (kind == K_BEGTOK) {
    k.type = begtok, k.id = w[0] == 0xBF ? 3 : 5;
    return;
  }
  int id = stoklook(g, k.tagname);
  k.id = id;
  if (id == 3 || id == 5) return void(k.type = begtok);
  if (id == 9 || id == 10) {
    bool term = sgflag(g, SG_colonsep) && !(sgflag(g, SG_linemode) && sgflag(g, SG_lncolonsep)) && !afteropen &&
                closes_token(r);
    return void(k.type = term ? termtok : septok);
  }
  if (id >= 1 && id <= 8 && closes_token(r)) {
    bool wikibar = kSpanishSource && id == 6 && sgflag(g, SG_wiki);
    bool opened = afteropen == 1 && !(id == 1 && r.ntoks < 3);
    if (!wikibar && !opened) return void(k.type = termtok);
  }
  if (std::wcschr(L".?!", w[0]) && w[0] && w[1] && std::wcschr(L".?!", w[1]) && !all_of(w, L'.', 1)) {
    k.type = termtok;
    k.id = std::wcschr(w, L'?') ? 2 : std::wcschr(w, L'!') ? 4 : 1;
    return;
  }
  if (std::wcscmp(w, L"..") == 0) return void((k.type = termtok, k.id = 1));
  if (id == 12 && sgflag(g, SG_semicolonsep) && !sgflag(g, SG_linemode)) return void(k.type = termtok);
  // The dash references keep the ids of their hyphen runs.
  if (!std::wcscmp(k.tagname, L"#150")) return void((k.type = septok, k.id = 20));
  if (!std::wcscmp(k.tagname, L"#151")) return void((k.type = septok, k.id = 21));
  if (id >= 11 && id <= 40) return void(k.type = septok);
  if (all_of(k.lcword, L'-', 3)) return void((k.type = septok, k.id = 21));
  if (all_of(k.lcword, L'.', 3)) return void((k.type = septok, k.id = 14));
  if (kSpanishSource && std::wcscmp(k.lcword, L"{{") == 0) return void(k.type = lhili);
  if (kSpanishSource && std::wcscmp(k.lcword, L"}}") == 0) return void(k.type = rhili);
  cst tn = k.tagname;
  if (!std::wcscmp(tn, L"#147") || !std::wcscmp(tn, L"#0147") || !std::wcscmp(tn, L"#148") || !std::wcscmp(tn, L"#0148"))
    return void((k.type = quotetok, k.id = 56));
  if (!std::wcscmp(tn, L"hyphen")) return void((k.type = septok, k.id = 13));
  if (id >= 55 && id <= 87) return void(k.type = quotetok);
  if (id >= 41 && id <= 47) return void(k.type = lbrktok);
  if (id >= 48 && id <= 54) return void(k.type = rbrktok);
  if (is_lone(r, k)) return void(k.type = lonetag);
  if (kind == K_ENTITY) return void(k.type = nametag);
  bool wikipn = kSpanishSource && (!std::wcscmp(tn, L"[[") || !std::wcscmp(tn, L"]]"));
  if (kind == K_TAG || wikipn) {
    int ty = tag_class(r, k);
    if (ty >= 0) return void(k.type = ty);
  }
  k.type = kind_type(kind);
}

bool is_structural(int type) {
  return type == lonetag || type == nomtag || type == disptag || type == hdisptag || type == prdlsstag;
}

// Final punctuation glued to the following text gives status 1.
bool glued(Rd& r) {
  wchar_t c = *r.p;
  if (!c || tk_space(c)) return false;
  if (c == L'<' && tk_letter(r.p[1])) return false;
  cst skip;
  if (skipstr(r.g, r.p, &skip)) return false;
  if (tk_cinit(L"</xqa:s", r.p)) return false;
  int len, sep;
  return !(tk_specpeek(r.g, r.p, &len, &sep) && sep);
}

void after_classify(Rd& r, token& k, int* status) {
  sgh* g = r.g;
  if (is_structural(k.type)) {
    nstrcpy(r.t->laststruct, k.tagname, kTagName - 1);
    g->lasttag = r.t->laststruct;  // read by the held-output flush
  }
  if (k.type == termtok && glued(r)) *status = TS_GLUED;
  if (sgflag(g, SG_html) && r.t->prevtag1[0] && (k.id == 20 || k.id == 21)) {
    cst q = r.p;
    while (tk_space(*q)) ++q;
    if (q > r.p && Lizupper(*q)) k.type = termtok;
  }
  cst lc = k.lcword;
  if (!std::wcscmp(lc, L"'s") || ((lc[0] == 0x92 || lc[0] == 0x2019) && lc[1] == L's' && !lc[2])) {
    k.word = k.lcword = Mkst(&g->stStorage, L"aposts");
  }
}

// The session's token hook claims the input from here to the end it gives.
token* hook_token(Rd& r, wchar_t* spstart, int* hookout) {
  sgh* g = r.g;
  long eline = 0, ecol = 0, extra = 0;
  int sline = static_cast<int>(g->lineno), scol = static_cast<int>(r.p - r.ls);
  if (!g->hooks.token_hook(g, g->lineno, scol, &eline, &ecol, &extra)) return nullptr;
  long pre = ropenlen(&g->stStorage, spstart);
  for (int n = 0; n < 5000;) {
    if (g->lineno > eline || (g->lineno == eline && r.p - r.ls >= ecol)) break;
    if (!*r.p) {
      if (!tk_nextline(r, 1)) break;
      continue;
    }
    tk_take(r, 1);
    ++n;
  }
  st sp = rterm(&g->stStorage, spstart);
  st word = sp + pre;
  r.t->lastprefix = pre;
  st lc = lUncapitalize(&g->stStorage, word);
  span* s = Mkspan(&g->ptStorage, sline, scol, static_cast<int>(g->lineno), static_cast<int>(r.p - r.ls));
  token* k = Mktoken(&g->ptStorage, pntok, 0, word, lc, sp, lc, s);
  if (extra) k->extra = Mkst(&g->stStorage, reinterpret_cast<cst>(extra));
  *hookout = 1;
  return k;
}

// The most text the segment rules look at after a token.
constexpr size_t kLookahead = 8;

bool near_end(cst p) {
  for (size_t i = 0; i < kLookahead; ++i)
    if (!p[i]) return true;
  return false;
}

token* element_token(Rd& r, wchar_t* spstart) {
  sgh* g = r.g;
  int sline = static_cast<int>(g->lineno), scol = static_cast<int>(r.p - r.ls);
  tk_readelement(r);
  r.t->lastprefix = 0;
  st text = rterm(&g->stStorage, spstart);
  st lc = lUncapitalize(&g->stStorage, text);
  span* s = Mkspan(&g->ptStorage, sline, scol, static_cast<int>(g->lineno), static_cast<int>(r.p - r.ls));
  int type = r.t->pnflag ? pntok : littok;
  r.t->pnflag = r.t->litflag = 0;
  return Mktoken(&g->ptStorage, type, 0, text, lc, text, lc, s);
}

}  // namespace

// One token per call; the steps run in the order of the comments below.
token* gettoken(sgh* g, int strflag, int afteropen, int* status, wchar_t* linestart, wchar_t** pos,
                int ntoks, int indexflag, int prevhook, int* hookout) {
  TextIn* t = textin(g);
  TokSt* ts = tokst(g);
  *status = TS_NORMAL;
  *hookout = 0;
  if (!t || !ts) return nullptr;
  t->trail = nullptr;
  Rd r{g, t, ts, strflag, strflag || t->strmode, ntoks, *pos, linestart ? linestart : *pos, 0, false, false};
  wchar_t* spstart = g->stStorage.free;
  ts->tagbuf[0] = 0;
  token* k = nullptr;
  if (t->litflag || t->pnflag) {
    k = element_token(r, spstart);
    *pos = r.p;
    return k;
  }
  Aside a = set_aside(r, indexflag);
  if (a == A_TOKEN && ntoks > 0 && sgflag(g, SG_rvk) && !sgflag(g, SG_linemode)) {
    cst name, after;
    if (taginit(g, r.p, &name, &after) && isalttag(name)) a = A_BREAK;
  }
  if (a != A_TOKEN) {
    if (a == A_BREAK) *status = TS_BREAK;
    if (ntoks > 0 && ropenlen(&g->stStorage, spstart) > 0) t->trail = rterm(&g->stStorage, spstart);
    *pos = r.p;
    return nullptr;
  }
  if (g->hooks.token_hook && (k = hook_token(r, spstart, hookout))) {
    *pos = r.p;
    return k;
  }
  // Token text: copied behind the set-aside prefix in one open string.
  int sline = static_cast<int>(g->lineno), scol = static_cast<int>(r.p - r.ls);
  long pre = ropenlen(&g->stStorage, spstart);
  TokKind kind = read_start(r, prevhook);
  // What follows a token decides its type and the segment's end (a ":"
  // or "." before a letter, an abbreviation before a capital): near the end
  // of a continued text that is not known yet, so the segment waits for the
  // next piece, and any cut gives what one call gives.
  if (r.strmode && g->contin && !g->flush && near_end(r.p)) {
    t->heldtail = 1;
    *pos = r.p;
    return nullptr;
  }
  int eline = static_cast<int>(g->lineno), ecol = static_cast<int>(r.p - r.ls);
  st sp = rterm(&g->stStorage, spstart);
  st text = sp + pre;
  t->lastprefix = pre;
  token tk{};
  tk.spword = sp;
  if (kind == K_BEGTOK && text[0] == L'&') tk.word = Chst(&g->stStorage, (ts->tagbuf[1] == L'q' || !std::wcscmp(ts->tagbuf, L"#191") || !std::wcscmp(ts->tagbuf, L"#0191")) ? 0xBF : 0xA1);
  else tk.word = r.decode ? decode_word(r, text) : text;
  tk.lcword = lUncapitalize(&g->stStorage, tk.word);
  tk.tagname = (kind == K_TAG || kind == K_ENTITY || kind == K_BEGTOK) && ts->tagbuf[0] ? Mkst(&g->stStorage, ts->tagbuf)
                                                                                        : tk.lcword;
  classify(r, tk, kind, afteropen);
  after_classify(r, tk, status);
  span* s = Mkspan(&g->ptStorage, sline, scol, eline, ecol);
  k = Mktoken(&g->ptStorage, tk.type, tk.id, tk.word, tk.lcword, tk.spword, tk.tagname, s);
  t->tokstatus = *status;
  *pos = r.p;
  return k;
}

st gettoken_trail(sgh* g) { return g->textin ? g->textin->trail : nullptr; }

}  // namespace qx
