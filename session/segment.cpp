// Segmenter: gathers tokens into a segment and decides where it ends, sets
// aside untranslated stretches, keeps the pending text for the driver, and
// holds back what a stop or the 100-token cut would otherwise drop.
#include "session/segment.h"

#include <cwchar>

#include "base/list.h"
#include "base/output.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/wordlists.h"
#include "base/wstr.h"
#include "morph/morph.h"
#include "session/markup.h"
#include "session/segheld.h"
#include "session/textin.h"
#include "session/token.h"
#include "session/tokenize.h"

namespace qx {

namespace {

enum Stop { ST_NONE, ST_STOR, ST_LENGTH, ST_NOTOKEN, ST_UNJOINED, ST_ENDWITH, ST_WIKI };

struct Gather {
  sgh* g;
  TextIn* t;
  int strflag;
  wchar_t* ls;
  wchar_t** pos;
  list* head = nullptr;
  list** link = &head;
  int n = 0;
  int weighted = 0;
  int afteropen = 0;
  int prevhook = 0;
  int status = 0;
  int* boundary = nullptr;
  token* unjoined = nullptr;  // the token that did not join (pending text)
  bool closing = false;       // step past ")" switched on the closing rule
};

bool linemode(sgh* g) { return sgflag(g, SG_linemode) != 0; }

int weight(const token* k) {
  int w = 1;
  for (cst p = k->word; *p; ++p)
    if (*p == L'-' || *p == L'/' || *p == L'\'') ++w;
  return w;
}

void join(Gather& s, token* k) {
  *s.link = Mklist(&s.g->ptStorage, k, nullptr);
  s.link = &(*s.link)->next;
  ++s.n;
  s.weighted += weight(k);
  *s.boundary = 0;
  TextIn* t = s.t;
  if (t->laststruct[0]) {
    nstrcpy(t->prevtag1, t->laststruct, kTagBuf);
    nstrcpy(t->prevtag2, t->laststruct, kTagBuf);
    t->laststruct[0] = 0;
  }
  s.afteropen = (k->type == lbrktok || k->type == lhili) ? 1 : 0;
}

token* next_token(Gather& s) {
  sgh* g = s.g;
  int hook = 0;
  if (token* k = take_lead(g, &s.status)) {
    s.prevhook = 0;
    return k;
  }
  wchar_t* ls = s.t->strmode || s.strflag ? s.ls : g->linebuf;
  token* k = gettoken(g, s.strflag, s.afteropen, &s.status, ls, s.pos, s.n, sgflag(g, SG_doindices), s.prevhook, &hook);
  s.prevhook = hook;
  return k;
}

// "(a)", "()", "3)" or a lone "*" at the start of a segment.
bool is_enumerator(cst w) {
  auto al = [](wchar_t c) { return c && (Lizalpha(c) || (c >= L'0' && c <= L'9')); };
  if (w[0] == L'(' && al(w[1]) && w[2] == L')' && !w[3]) return true;
  if (w[0] == L'(' && w[1] == L')' && !w[2]) return true;
  if (al(w[0]) && w[1] == L')' && !w[2]) return true;
  return w[0] == L'*' && !w[1];
}

bool has_lower(cst w) {
  for (; *w; ++w)
    if (Lizlower(*w)) return true;
  return false;
}

bool is_display(int type) { return type >= disptag && type <= ehdisptag; }

DisplayState& display_of(TextIn* t, int type) {
  int kind = (type == disptag || type == edisptag) ? DISP_MAIN : (type == disp2tag || type == edisp2tag) ? DISP_SECOND : DISP_HIDDEN;
  return t->disp[kind];
}

// Step 7: display tags open and close their state.
void display_tag(Gather& s, token* k) {
  TextIn* t = s.t;
  DisplayState& d = display_of(t, k->type);
  bool opening = k->type == disptag || k->type == disp2tag || k->type == hdisptag;
  if (opening) {
    if (!d.active) {
      nstrcpy(d.key, k->tagname, kTagBuf);
      if (s.n == 0) d.active = 1;
      else d.startpend = 1;
      if (k->type != disp2tag) nstrcpy(t->segendtag, t->laststruct, kTagBuf);
    }
  } else if (d.key[0] && k->tagname[0] && std::wcscmp(k->tagname + 1, d.key) == 0) {
    if (s.n == 0) d.active = 0;
    else d.endpend = 1;
    d.key[0] = 0;
    *s.boundary = 0;
  }
}

bool untranslated(sgh* g, TextIn* t) {
  return (t->disp[DISP_MAIN].active && !sgflag(g, SG_dodisplays)) || t->disp[DISP_SECOND].active ||
         t->disp[DISP_HIDDEN].active || t->xqaspan || t->xqas;
}

// Step 13: does the text after an abbreviation-like word end the sentence?
bool upper_start(cst q) {
  if (Lizupper(*q)) return true;
  return (*q == L'"' || *q == L'(') && Lizupper(q[1]);
}

bool ends_after_abbrev(Gather& s, token* k) {
  cst q = *s.pos;
  if (!isprefabbrev(k->word)) {
    if (!*q) return true;
    bool paren = *q == L')';
    if (paren) ++q;
    bool one = qx_iswspace(q[0]) != 0;
    if (one && !q[1]) return true;
    if (one && qx_iswspace(q[1]) && (!q[2] || upper_start(q + 2))) {
      if (paren) s.closing = true;
      return true;
    }
  }
  if (endabbrev(k->word)) {
    q = *s.pos;
    if (!*q) return true;
    if (qx_iswspace(q[0]) && (!q[1] || upper_start(q + 1))) return true;
  }
  return false;
}

bool abbrev_like(token* k) {
  if (k->type != wordtok && k->type != symtok) return false;
  wchar_t c = lastchar(k->word);
  return c == L'.' || c == L'!' || c == L'?';
}

// Question or exclamation mark inside quoted speech: ?" followed by a
// lower-case word goes on.
bool quoted_go_on(Gather& s, token* k) {
  if (k->word[0] != L'?' && k->word[0] != L'!') return false;
  cst q = *s.pos;
  return q[0] == L'"' && q[1] == L' ' && Lizlower(q[2]);
}

// Step 14: a token that ends the segment may take one closing mark along.
void end_with(Gather& s, token* k) {
  join(s, k);
  if (!(s.status == TS_GLUED || s.closing)) return;
  token* x = next_token(s);
  if (!x) return;
  if (x->type == rbrktok || x->type == rhili || x->type == quotetok) {
    join(s, x);
    return;
  }
  bool closes_display = x->type == edisptag || x->type == edisp2tag || x->type == ehdisptag;
  if (closes_display) {
    DisplayState& d = display_of(s.t, x->type);
    if (d.key[0] && std::wcscmp(x->tagname + 1, d.key) == 0) {
      d.endpend = 1;
      d.key[0] = 0;
    }
    s.unjoined = x;
    return;
  }
  // Any other token begins the next segment instead of being lost.
  hold_lead(s.g, x, s.t->lastprefix, s.status);
}

// The gathering loop; answers why it stopped.
Stop gather(Gather& s) {
  sgh* g = s.g;
  TextIn* t = s.t;
  for (;;) {
    if (!okstor(g)) return ST_STOR;
    token* k = next_token(s);
    if (!k) return ST_NOTOKEN;
    // The English-source library gathers to the natural end.
    if (kSpanishSource && s.weighted > 99 &&
        (sgflag(g, SG_tokparse) || (!g->hooks.long_segment && !g->hooks.unparsed))) {
      // Kept for the next segment: the length stop must not drop text.
      hold_lead(g, k, t->lastprefix, s.status);
      return ST_LENGTH;
    }
    int type = k->type;
    if (s.n == 0 && !linemode(g) && is_enumerator(k->word)) return s.unjoined = k, ST_UNJOINED;
    if (type == wordtok && has_lower(k->word)) g->ucseg = 0;
    if (is_display(type)) {
      display_tag(s, k);
      // In line mode the tag joins the line, unless it made the display
      // active at once: a segment read under it is never written.
      if (!linemode(g) || untranslated(g, t)) return s.unjoined = k, ST_UNJOINED;
      join(s, k);
      continue;
    }
    if (untranslated(g, t)) {
      if (sgflag(g, SG_echosegext)) Prst(g, k->spword);
      continue;
    }
    if (type == lonetag || type == nomtag || type == prdlsstag) {
      if (s.n > 0) nstrcpy(t->segendtag, t->laststruct, kTagBuf);
      if (k->id == 88) t->lineblock = 1;
      if (k->id == 89 || k->id == 90) t->lineblock = 0;
      *s.boundary = 0;
      if (g->hooks.tok_hook10) g->hooks.tok_hook10(g, k);
      if (g->hooks.tok_hook11) g->hooks.tok_hook11(g, k);
      if (!linemode(g)) return s.unjoined = k, ST_UNJOINED;
      join(s, k);
      continue;
    }
    if (type == lhili && g->hooks.tok_hook12) {
      g->hooks.tok_hook12(g, k);
      join(s, k);
      continue;
    }
    cst opener = nullptr;
    if (s.n == 0 && !linemode(g) && endmarkup(g, k, &opener, /*clear=*/0)) {
      *s.boundary = 0;
      return s.unjoined = k, ST_UNJOINED;
    }
    s.closing = false;
    bool ends = (type == termtok && !linemode(g) && !quoted_go_on(s, k)) || (abbrev_like(k) && ends_after_abbrev(s, k));
    if (ends) {
      if (linemode(g)) {
        join(s, k);
        continue;
      }
      end_with(s, k);
      return ST_ENDWITH;
    }
    if (kSpanishSource && sgflag(g, SG_wiki) && s.n > 0 &&
        (std::wcsncmp(k->word, L"}}", 2) == 0 || std::wcsncmp(k->word, L"==", 2) == 0)) {
      join(s, k);
      return ST_WIKI;
    }
    join(s, k);
  }
}

}  // namespace

list* getsegment(sgh* g, int strflag, wchar_t* linestart, wchar_t** pos, int* count, int* boundary) {
  *count = 0;
  *boundary = 1;
  TextIn* t = textin(g);
  if (!t) return nullptr;
  t->pnflag = 0;
  g->ucseg = 1;  // until a word with a small letter is read
  // What the last cut left over comes first, as segments of its own.
  if (list* rest = take_tail(g, kMaxSegTokens, count)) {
    *boundary = 0;
    return rest;
  }
  Gather s{g, t, strflag, linestart, pos};
  s.boundary = boundary;
  t->heldtail = 0;
  Stop stop = gather(s);
  bool strmode = strflag || t->strmode;
  // A token too near the end of a continued text: the whole segment waits.
  if (t->heldtail && g->contin && !g->flush) {
    g->endofinput = 1;
    return nullptr;
  }
  if (stop == ST_NOTOKEN) {
    if (strmode && s.status != TS_BREAK) g->endofinput = 1;
    if (g->contin && !g->flush && g->endofinput) return nullptr;
  }
  if (s.unjoined && sgflag(g, SG_echosegext)) {
    t->pending = s.unjoined->spword;
    t->pendingid = s.unjoined->id;
  }
  // Set-aside text after the last token (white space, a comment) would
  // vanish otherwise.
  st trail = gettoken_trail(g);
  if (trail && *trail && !s.unjoined && sgflag(g, SG_echosegext)) t->pending = trail, t->pendingid = 0;
  list* toks = s.head;
  if (!t->segfilemode) toks = segfinal(g, toks);
  // The cut keeps parsing bounded; the rest follows as the next segment(s).
  if (kSpanishSource && length(toks) > kMaxSegTokens) {
    list* l = toks;
    for (int i = 1; i < kMaxSegTokens; ++i) l = l->next;
    hold_tail(g, l->next);
    l->next = nullptr;
  }
  place_lead_prefix(g);
  *count = length(toks);
  return toks;
}

list* Tokenize(sgh* g, cst s) {
  if (!s || !*s) return nullptr;
  TextIn* t = textin(g);
  if (!t) return nullptr;
  auto* p = const_cast<wchar_t*>(s);
  wchar_t* ls = p;
  list* head = nullptr;
  list** link = &head;
  int prevhook = 0, hook = 0, status = 0;
  long line = g->lineno;
  while (*p) {
    token* k = gettoken(g, 1, 0, &status, ls, &p, 0, 0, prevhook, &hook);
    prevhook = hook;
    if (!k) {
      // A blank-line break is no end of the string.
      if (status == TS_BREAK && *p) continue;
      break;
    }
    *link = Mklist(&g->ptStorage, k, nullptr);
    link = &(*link)->next;
  }
  g->lineno = line;
  return head;
}

int inmorph(sgh* g, cst word) {
  wchar_t* sfree = g->stStorage.free;
  char* pfree = g->ptStorage.free;
  list* a = cmorph(g, 0, word);
  g->stStorage.free = sfree;
  g->ptStorage.free = pfree;
  return a ? 1 : 0;
}

cst pending_text(sgh* g, int* id) {
  TextIn* t = g->textin;
  if (id) *id = t ? t->pendingid : 0;
  return t && t->pending ? t->pending : kEmpty;
}

void clear_pending(sgh* g) {
  if (TextIn* t = g->textin) {
    t->pending = emptyst();
    t->pendingid = 0;
  }
}

}  // namespace qx
