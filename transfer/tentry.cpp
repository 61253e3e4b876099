// Transfer entries as text: the target group or if/else chain after a
// part's sense term, variables standing for elements of the source sense
// term, the default target of a part, and the regrouping of compound
// chains.
#include <cwchar>
#include <deque>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/atname.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "transfer/tgen.h"
#include "transfer/tlex.h"
#include "transfer/tlexpriv.h"

namespace qx {

namespace {

// ---- Strings in double quotes ----
// Entries write a multiword target as a string in double quotes ("next
// to"); the term reader cuts tokens at blanks and keeps the quotes, so the
// pieces of a quoted string are joined again here, without the quotes.

bool opens_quote(const term* t) { return isstring(t) && t->s[0] == L'"'; }
bool closes_quote(const term* t, bool first) {
  if (!isstring(t)) return false;
  size_t n = std::wcslen(t->s);
  return n >= (first ? 2u : 1u) && t->s[n - 1] == L'"';
}

// Appends the text of one piece; 1 when it closes the string.
bool add_piece(sgh* g, std::wstring& w, const term* t, bool first) {
  cst s = isstring(t) ? t->s : Aterm_st(g, 1, SR(g), t);
  if (!first) w += L' ';
  w += s;
  return closes_quote(t, first);
}

term* quoted_string(sgh* g, std::wstring w) {
  if (w.size() >= 2 && w.front() == L'"' && w.back() == L'"') w = w.substr(1, w.size() - 2);
  std::wstring esc;  // S_t drops a backslash before any character
  for (wchar_t c : w) {
    if (c == L'\\') esc += L'\\';
    esc += c;
  }
  return S_t(PR(g), SR(g), esc.c_str());
}

// The list with the pieces of its quoted strings joined, nested lists too.
term* join_quoted(sgh* g, term* t) {
  if (!ispair(t)) return opens_quote(t) && closes_quote(t, true) ? quoted_string(g, t->s) : t;
  term *head = nullptr, **tail = &head;
  for (term* l = t; ispair(l); l = l->cdr) {
    term* e = l->car;
    if (opens_quote(e)) {
      std::wstring w;
      bool done = add_piece(g, w, e, true);
      while (!done && ispair(l->cdr) && isatomic(l->cdr->car)) {
        l = l->cdr;
        done = add_piece(g, w, l->car, false);
      }
      e = done ? quoted_string(g, w) : e;
    } else {
      e = join_quoted(g, e);
    }
    *tail = Cons(PR(g), e, nullptr);
    tail = &(*tail)->cdr;
  }
  return head;
}

// One term of the entry text; 0 at its end. A quoted string standing alone
// is taken here whole: the reader would make "if" the keyword atom.
int read_term(sgh* g, cst* text, term** out) {
  cst p = *text;
  while (p && (*p == L' ' || *p == L'\t')) ++p;
  if (p && *p == L'"') {
    cst q = std::wcschr(p + 1, L'"');
    if (q && q > p + 1 && (!q[1] || q[1] == L' ' || q[1] == L'\t' || q[1] == L'(' || q[1] == L')')) {
      *out = quoted_string(g, std::wstring(p, q + 1));
      *text = q + 1;
      return 1;
    }
  }
  if (!Sdt_to_term(g, PR(g), SR(g), text, out, 0, 1, 1)) return 0;
  *out = join_quoted(g, *out);
  return 1;
}

// Only the bare atoms: a target written "if" is the English word.
int is_keyword(sgh* g, const term* t) { return isatom(t) && (isname(g, t, L"if") || isname(g, t, L"else")); }

// Skips terms up to the next if or else: that keyword's atom or -1 at the end.
int skip_to_keyword(sgh* g, cst* text) {
  term* t = nullptr;
  while (read_term(g, text, &t))
    if (is_keyword(g, t)) return isname(g, t, L"if") ? a_if : a_else;
  return -1;
}

int is_condlist(sgh* g, const term* c) {
  return ispair(c) && (isname(g, c->car, L"slts") || isname(g, c->car, L"cond"));
}

// A condition as it is tested: a slot-frame list as read, else with its
// negations and conjunctions bound.
term* cond_form(sgh* g, term* c, bool condlist) { return condlist ? c : bind_and(g, bind_not(g, c)); }

int form_holds(sgh* g, phrase* ph, term* f, bool condlist, transres* r) {
  return condlist ? sltst_met(g, ph, f, r) : test_met(g, ph, f, r);
}

int cond_holds(sgh* g, phrase* ph, term* c, transres* r) {
  bool condlist = is_condlist(g, c);
  return form_holds(g, ph, cond_form(g, c, condlist), condlist, r);
}

}  // namespace

// ---- The session's if/else chains ----
// Reading an entry's conditions is most of the cost of choosing a target,
// and the same entries come back segment after segment. So a chain is read
// once per session: its steps keep the conditions, copied out of the
// segment's regions, and where each target's text begins (targets are read
// afresh each time: the caller may change them). A name reads as an atom
// once the table has it, so the chains are dropped when the table grows.

// One step of a chain: an if with its condition or the else, and the offset
// in the entry text of the target after it; kw -1 is an if whose condition
// cannot be read (the chain ends there with no target).
struct ChainStep {
  int kw;
  term* cond;
  bool condlist;
  size_t target;
};

// The parts of one key in one lexicon; found is 0 when it has no value.
struct KeptParts {
  int found;
  std::vector<LexPart> parts;
};

struct TEntryCache {
  int atcount = -1;
  // Keyed by the entry text; the keys view `texts`.
  std::unordered_map<std::wstring_view, std::vector<ChainStep>> chains;
  std::deque<std::wstring> texts;
  std::deque<term> cells;
  std::deque<std::wstring> strings;
  // The lexicons' parts, valid while the atom table and every lexicon stay
  // as they were (each lexicon made, edited or freed bumps the edit count);
  // the keys, texts and senses live in `ptexts`.
  int patcount = -1;
  unsigned plexedits = 0;
  size_t nparts = 0;
  std::unordered_map<const lexicon*, std::unordered_map<std::wstring_view, KeptParts>> parts;
  std::deque<std::wstring> ptexts;
};

namespace {

// Bounds the memory of a session that meets very many conditional entries.
constexpr size_t kMaxChains = 1 << 16;

void release_entry_cache(sgh* g) {
  delete g->tentries;
  g->tentries = nullptr;
  reset_block_ops(g, BLK_TENTRY);
}

// The session's chains, emptied when the atom table has grown; null when
// no memory can be had.
TEntryCache* entry_cache(sgh* g) {
  if (!g->tentries) {
    g->tentries = new (std::nothrow) TEntryCache;
    if (!g->tentries) return nullptr;
    g->blockops[BLK_TENTRY] = BlockOps{[](sgh*) {}, release_entry_cache};
  }
  TEntryCache* c = g->tentries;
  if (c->atcount != g->atcount || c->chains.size() >= kMaxChains) {
    c->chains.clear();
    c->texts.clear();
    c->cells.clear();
    c->strings.clear();
    c->atcount = g->atcount;
  }
  return c;
}

cst keep_text(TEntryCache* c, cst s) { return c->ptexts.emplace_back(s).c_str(); }

// The parts of key in lex read as match_parts reads them: each text and the
// sense of its first term.
KeptParts read_parts(sgh* g, TEntryCache* c, cst key, lexicon* lex) {
  KeptParts k{0, {}};
  list* v = llooklex(g, key, lex);
  k.found = v != nullptr;
  for (list* l = v; l; l = l->next) {
    LexPart part{keep_text(c, l->s), nullptr, 0};
    cst text = l->s;
    term* s = nullptr;
    if (Sdt_to_term(g, PR(g), SR(g), &text, &s, 0, 1, 1)) {
      part.sense = keep_text(c, part_sense(g, s));
      part.rest = static_cast<size_t>(text - l->s);
    }
    k.parts.push_back(part);
  }
  return k;
}

// t copied into the cache (a deque never moves its elements); *ok cleared
// when t holds a cell kind that the reader never makes.
term* keep_term(TEntryCache* c, const term* t, bool* ok) {
  if (!t) return nullptr;
  term& k = c->cells.emplace_back(*t);
  if (ispair(t)) {
    k.car = keep_term(c, t->car, ok);
    k.cdr = keep_term(c, t->cdr, ok);
  } else if (isstring(t)) {
    k.s = c->strings.emplace_back(t->s).data();
  } else if (!isatom(t) && !isint(t) && !isxint(t) && !isdouble(t) && !isvar(t)) {
    *ok = false;
  }
  return &k;
}

// Reads the chain after the if that ends at text + at; false when a
// condition holds a cell that cannot be kept.
bool read_chain(sgh* g, TEntryCache* c, cst text, cst at, std::vector<ChainStep>* steps) {
  cst p = at;
  for (int kw = a_if; kw >= 0; kw = skip_to_keyword(g, &p)) {
    if (kw == a_else) {
      steps->push_back({a_else, nullptr, false, static_cast<size_t>(p - text)});
      return true;
    }
    term* cnd = nullptr;
    if (!read_term(g, &p, &cnd)) {
      steps->push_back({-1, nullptr, false, 0});
      return true;
    }
    bool condlist = is_condlist(g, cnd);
    bool ok = true;
    term* kept = keep_term(c, cond_form(g, cnd, condlist), &ok);
    if (!ok) return false;
    steps->push_back({a_if, kept, condlist, static_cast<size_t>(p - text)});
  }
  return true;
}

const std::vector<ChainStep>* cached_chain(sgh* g, cst text) {
  TEntryCache* c = entry_cache(g);
  if (!c) return nullptr;
  auto it = c->chains.find(std::wstring_view(text));
  return it == c->chains.end() ? nullptr : &it->second;
}

// Reads and keeps the chain of text, whose if ends at at; null when it
// cannot be kept.
const std::vector<ChainStep>* add_chain(sgh* g, cst text, cst at) {
  TEntryCache* c = entry_cache(g);
  if (!c) return nullptr;
  std::vector<ChainStep> steps;
  if (!read_chain(g, c, text, at, &steps)) return nullptr;
  const std::wstring& key = c->texts.emplace_back(text);
  return &c->chains.emplace(std::wstring_view(key), std::move(steps)).first->second;
}

// The chain's group for ph, as make_if_tlist chooses it.
term* run_chain(sgh* g, phrase* ph, cst text, const std::vector<ChainStep>& steps, transres* r) {
  for (const ChainStep& s : steps) {
    r->actions = nullptr;  // deletions of a failed condition are dropped
    if (s.kw < 0) return nullptr;
    if (s.kw == a_if && !form_holds(g, ph, s.cond, s.condlist, r)) continue;
    cst p = text + s.target;
    return make_tlist(g, ph, nullptr, &p);
  }
  return nullptr;
}

// ---- Variables ----

// The number kind of a sense-term element (strings of digits count as num).
int elem_kind(sgh* g, phrase* ph, term* e) {
  int k = get_num_type(g, ph, e);
  if (k >= 0) return k;
  if (isstring(e) && qx_iswdigit(e->s[0])) return a_num;
  return -1;
}

// The i-th word (from 1) of the citation form, words cut at blanks and
// hyphens, 100 characters at most; null when there is none.
st cit_word(sgh* g, cst cit, int i) {
  wchar_t buf[101];
  for (int k = 1; cit && *cit; ++k) {
    while (*cit == L' ' || *cit == L'-') ++cit;
    if (!*cit) break;
    size_t n = 0;
    while (*cit && *cit != L' ' && *cit != L'-') {
      if (n < 100) buf[n++] = *cit;
      ++cit;
    }
    buf[n] = 0;
    if (k == i) return Mkst(SR(g), buf);
  }
  return nullptr;
}

st lcfirst(sgh* g, cst s) {
  st c = Mkst(SR(g), s);
  if (c[0]) c[0] = static_cast<wchar_t>(Ltlower(c[0]));
  return c;
}

// The parts of key in the first transfer lexicon that has any.
list* first_parts(sgh* g, cst key) {
  LexSession* ls = lexsession(g);
  for (list* l = ls ? ls->tlexes : nullptr; l; l = l->next) {
    list* v = llooklex(g, key, static_cast<lexicon*>(l->p));
    if (usesup_on(g)) {
      list* sup = tsuplook(g, key);
      if (!sup && !v) sup = tsuplook(g, lcfirst(g, key));
      if (sup) v = Conc(PR(g), sup, v);
    }
    if (v) return v;
  }
  return nullptr;
}

term* word_term(sgh* g, cst w) { return Sdt_term(g, PR(g), SR(g), w, 0, 1, 0); }

// A variable's replacement, or null to keep it.
term* var_target(sgh* g, phrase* ph, term* e, int i) {
  int k = elem_kind(g, ph, e);
  if (numswitch_on(g) && (k == a_num || k == a_lnum || k == a_olnum)) {
    int one = 0;
    return gen_num(g, e, k, &one);
  }
  st w = cit_word(g, ph->head->cit, i);
  if (!w) return nullptr;
  if (qx_iswdigit(w[0]) || k == a_special) return word_term(g, w);
  st key = lcfirst(g, tname(g, ispair(e) ? car(e) : e));
  for (size_t n = std::wcslen(key); n > 0 && qx_iswdigit(key[n - 1]); --n) key[n - 1] = 0;
  list* parts = *key ? first_parts(g, key) : nullptr;
  term* t = parts ? default_target(g, parts, e) : nullptr;
  return t ? t : word_term(g, w);
}

term* regroup_term_rest(sgh* g, term* l) {
  if (!ispair(l)) return l;
  term* a = regroup_term(g, l->car);
  term* d = regroup_term_rest(g, l->cdr);
  return a == l->car && d == l->cdr ? l : Cons(PR(g), a, d);
}

int is_chain_op(sgh* g, const term* t) {
  return isname(g, t, L"+") || isname(g, t, L":") || isname(g, t, L"++");
}

}  // namespace

st part_sense(sgh* g, term* t) {
  while (ispair(t)) t = t->car;
  if (isatom(t) || isstring(t)) return tname(g, t);
  return t ? Aterm_st(g, 1, SR(g), t) : emptyst();
}

term* make_tlist(sgh* g, phrase*, term* first, cst* text) {
  term* head = first ? Cons(PR(g), first, nullptr) : nullptr;
  term* tail = head;
  for (;;) {
    cst at = *text;
    term* t = nullptr;
    if (!read_term(g, text, &t)) break;
    if (is_keyword(g, t)) {
      *text = at;
      break;
    }
    term* c = Cons(PR(g), t, nullptr);
    if (tail)
      tail->cdr = c;
    else
      head = c;
    tail = c;
  }
  return head;
}

term* make_if_tlist(sgh* g, phrase* ph, int kw, cst* text, transres* r) {
  while (kw >= 0) {
    r->actions = nullptr;  // deletions of a failed condition are dropped
    if (kw == a_else) return make_tlist(g, ph, nullptr, text);
    term* c = nullptr;
    if (!read_term(g, text, &c)) return nullptr;
    if (cond_holds(g, ph, c, r)) return make_tlist(g, ph, nullptr, text);
    kw = skip_to_keyword(g, text);
  }
  return nullptr;
}

term* get_targ_list(sgh* g, phrase* ph, cst text, transres* r) {
  if (!text) return nullptr;
  if (const std::vector<ChainStep>* steps = cached_chain(g, text)) return run_chain(g, ph, text, *steps, r);
  cst p = text;
  term* t = nullptr;
  if (!read_term(g, &p, &t)) return nullptr;
  if (!is_keyword(g, t)) return make_tlist(g, ph, t, &p);
  if (!isname(g, t, L"if")) return nullptr;
  if (const std::vector<ChainStep>* steps = add_chain(g, text, p)) return run_chain(g, ph, text, *steps, r);
  return make_if_tlist(g, ph, a_if, &p, r);
}

int kept_parts(sgh* g, cst key, lexicon* lex, const LexPart** parts, size_t* n) {
  TEntryCache* c = entry_cache(g);
  if (!c) return -1;
  unsigned edits = lexedit_count();
  if (c->patcount != g->atcount || c->plexedits != edits || c->nparts >= kMaxChains) {
    c->parts.clear();
    c->ptexts.clear();
    c->nparts = 0;
    c->patcount = g->atcount;
    c->plexedits = edits;
  }
  auto& keys = c->parts[lex];
  auto it = keys.find(std::wstring_view(key));
  if (it == keys.end()) {
    KeptParts k = read_parts(g, c, key, lex);
    // A lookup cut short by full storage is not kept.
    if (!okstor(g) || lexedit_count() != edits) return -1;
    it = keys.emplace(std::wstring_view(c->ptexts.emplace_back(key)), std::move(k)).first;
    ++c->nparts;
  }
  *parts = it->second.parts.data();
  *n = it->second.parts.size();
  return it->second.found;
}

term* tlookup(sgh* g, phrase* ph, term* var) {
  int i = var->n - kVarBase;
  term* s = ph && ph->head ? ph->head->senseterm : nullptr;
  term* e = s;
  for (int k = 1; k < i && ispair(e); ++k) e = e->cdr;
  if (i < 1 || !ispair(e)) return var;
  term* t = var_target(g, ph, e->car, i);
  return t ? t : var;
}

term* subst_vars(sgh* g, phrase* ph, term* t) {
  if (issvar(t)) return tlookup(g, ph, t);
  if (!ispair(t)) return t;
  return Cons(PR(g), subst_vars(g, ph, t->car), subst_vars(g, ph, t->cdr));
}

term* default_target(sgh* g, list* parts, term* sense) {
  st want = lcfirst(g, tname(g, ispair(sense) ? car(sense) : sense));
  for (list* l = parts; l; l = l->next) {
    cst text = l->s;
    term* s = nullptr;
    if (!read_term(g, &text, &s) || std::wcscmp(lcfirst(g, part_sense(g, s)), want)) continue;
    term* t = nullptr;
    if (!read_term(g, &text, &t)) return nullptr;
    if (!is_keyword(g, t)) return t;
    if (!isname(g, t, L"if")) return nullptr;
    for (int kw = skip_to_keyword(g, &text); kw >= 0; kw = skip_to_keyword(g, &text))
      if (kw == a_else) return read_term(g, &text, &t) ? t : nullptr;
    return nullptr;
  }
  return nullptr;
}

term* regroup_term(sgh* g, term* t) {
  if (!ispair(t)) return t;
  if (tlength(t) >= 5 && is_chain_op(g, cadr(t))) {
    term* rest = regroup_term(g, cddr(t));
    return Cons(PR(g), regroup_term(g, t->car), Cons(PR(g), cadr(t), Cons(PR(g), rest, nullptr)));
  }
  // Rebuilt only where an element changed, so a term without chains
  // stays the very term (a date list is recognised by identity later).
  term* a = regroup_term(g, t->car);
  term* d = regroup_term_rest(g, t->cdr);
  return a == t->car && d == t->cdr ? t : Cons(PR(g), a, d);
}

}  // namespace qx
