// Compiling the session's user dictionaries into the user lexicon pair: a
// source lexicon of sense lists (put first on the main list) and a target
// lexicon of transfer texts (put first on the transfer list), keyed alike.
// System senses the user did not redefine are copied into each user entry,
// since lookup along the main list stops at the first lexicon with the word.
#include <cwchar>
#include <string>
#include <vector>

#include "base/atom.h"
#include "base/files.h"
#include "base/latin1.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "lexicon/userdict.h"

namespace qx {

namespace {

using ws = std::wstring;

inline cst skipb(cst p) {
  while (*p && qx_iswspace(*p)) ++p;
  return p;
}
inline bool begins(cst p, cst pre) { return std::wcsncmp(p, pre, std::wcslen(pre)) == 0; }

// Region positions at the start of the compilation, restored when it
// ends and after each entry (nothing kept in the regions outlives it).
struct Mark {
  wchar_t* s;
  char* p;
};
Mark mark(sgh* g) { return {g->stStorage.free, g->ptStorage.free}; }
void restore(sgh* g, Mark m) {
  if (m.s >= g->stStorage.base && m.s <= g->stStorage.end) g->stStorage.free = m.s;
  if (m.p >= g->ptStorage.base && m.p <= g->ptStorage.end) g->ptStorage.free = m.p;
}

void free_entry(UlxTables* t, int i) {
  safefree(t->skeys[i]);
  safefree(t->svals[i]);
  safefree(t->tkeys[i]);
  safefree(t->tvals[i]);
  t->skeys[i] = t->svals[i] = t->tkeys[i] = t->tvals[i] = nullptr;
}

void free_tables(UlxTables* t, int from) {
  if (t->skeys)
    for (int i = from; i < t->total; ++i) free_entry(t, i);
  if (from == 0) {
    safefree(t->skeys), safefree(t->svals), safefree(t->tkeys), safefree(t->tvals);
    t->skeys = t->svals = t->tkeys = t->tvals = nullptr;
  }
  safefree(t->scap), safefree(t->tcap);
  t->scap = t->tcap = nullptr;
}

// A line holding nothing but its end.
bool empty_line(cst l) {
  for (; *l; ++l)
    if (*l != L'\n' && *l != L'\r') return false;
  return true;
}

// Entries of one open dictionary (header already read) into the tables.
void read_entries(sgh* g, UlxTables* t, FILE* f, int d, int* next, st keybuf, st tbuf, Mark m) {
  std::vector<wchar_t> line(kUlxLine + 2), out(kUlxLine + 2);
  int cut, nul;
  t->line = 1;
  bool have = false;
  // The first entry line; an empty line right after the header ends the file.
  while (ulx_readline(f, line.data(), &cut, &nul)) {
    ++t->line;
    if (empty_line(line.data())) return;
    if (!qx_iswspace(line[0])) {
      have = true;
      break;
    }
  }
  UlxJoin j{};
  j.out = out.data();
  while (have && *next < t->total) {
    long first = t->line;
    bool bad = nul, longline = cut;
    join_first(&j, line.data());
    have = false;
    while (ulx_readline(f, line.data(), &cut, &nul)) {
      ++t->line;
      if (line[0] && !qx_iswspace(line[0])) {
        have = true;
        break;
      }
      bad = bad || nul;
      longline = longline || cut;
      join_cont(&j, line.data());
    }
    join_end(&j);
    long lastline = t->line;
    t->line = first;
    std::string key = to_latin1(std::wstring(j.out, std::min<size_t>(std::wcslen(j.out), 60)).c_str());
    if (bad) {
      std::fprintf(stderr, "*** create_userlex: user dictionary %s line %ld: entry \"%s\" skipped: not text.\n",
                   to_latin1(t->names[d]).c_str(), first, key.c_str());
    } else {
      if (longline || j.cut)
        std::fprintf(stderr,
                     "*** create_userlex: user dictionary %s line %ld: entry \"%s\" cut at %d characters.\n",
                     to_latin1(t->names[d]).c_str(), first, key.c_str(), kUlxLine);
      if (create_defs(g, t, *next, j.out, keybuf, tbuf, d)) {
        std::wcscpy(t->skeys[*next], keybuf);
        std::wcscpy(t->tkeys[*next], keybuf);
        t->last[d] = *next;
        ++*next;
      }
    }
    t->line = have ? lastline : lastline + 1;
    restore(g, m);
  }
}

// Sorts the pair together by (key, source value, target value), so that
// entry i of one stays entry i of the other, and drops exact repeats.
int sort_pair(UlxTables* t, int n) {
  auto gt = [&](int a, int b) {
    int c = std::wcscmp(t->skeys[a], t->skeys[b]);
    if (!c) c = std::wcscmp(t->svals[a], t->svals[b]);
    if (!c) c = std::wcscmp(t->tvals[a], t->tvals[b]);
    return c > 0;
  };
  auto swap = [&](int a, int b) {
    std::swap(t->skeys[a], t->skeys[b]);
    std::swap(t->svals[a], t->svals[b]);
    std::swap(t->tkeys[a], t->tkeys[b]);
    std::swap(t->tvals[a], t->tvals[b]);
    std::swap(t->scap[a], t->scap[b]);
    std::swap(t->tcap[a], t->tcap[b]);
  };
  for (int gap = n / 2; gap > 0; gap /= 2)
    for (int i = gap; i < n; ++i)
      for (int j = i; j >= gap && gt(j - gap, j); j -= gap) swap(j, j - gap);
  if (n == 0) return 0;
  int kept = 1;
  for (int i = 1; i < n; ++i) {
    int k = kept - 1;
    if (!std::wcscmp(t->skeys[i], t->skeys[k]) && !std::wcscmp(t->svals[i], t->svals[k]) &&
        !std::wcscmp(t->tvals[i], t->tvals[k])) {
      free_entry(t, i);
      continue;
    }
    if (kept != i) swap(kept, i);
    ++kept;
  }
  return kept;
}

lexicon* make_lex(st* keys, st* values, int n) {
  auto* lex = static_cast<lexicon*>(safemalloc(sizeof(lexicon)));
  if (!lex) return nullptr;
  lexedit_note();
  static wchar_t kUdf[] = L"udf";
  lex->sep = L'<';
  lex->dir = lex->ext = emptyst();
  lex->base = kUdf;
  lex->count = lex->capacity = n;
  lex->keys = keys;
  lex->values = values;
  lex->vsize = -1;
  return lex;
}

// Copies into entry k the system senses of its word that no user sense
// redefines, with their transfer parts.
void add_system_senses(sgh* g, UlxTables* t, int k, LexSession* ls) {
  list* sys = lookup_base(g, t->skeys[k], ls ? ls->mlexes : nullptr);
  if (!sys) return;
  list* trn = lookup_base(g, t->skeys[k], ls ? ls->tlexes : nullptr);
  if (!trn) return;
  list* user = splitlexval(g, t->svals[k], '<');
  for (list* s = sys; s; s = s->next) {
    bool hidden = false;
    for (list* u = user; u && !hidden; u = u->next) hidden = samecontext(g, u->s, s->s);
    if (hidden) continue;
    for (list* x = trn; x; x = x->next) {
      int r = same_sense(g, s->s, x->s);
      if (r <= 0) continue;
      if (r == 3) {
        long ns = static_cast<long>(std::wcslen(t->svals[k]) + 1 + std::wcslen(s->s));
        long nt = static_cast<long>(std::wcslen(t->tvals[k]) + 1 + std::wcslen(x->s));
        // Values never outgrow their arrays: a sense that does not fit is left out.
        if (ulx_room(t, 0, k, ns) && ulx_room(t, 1, k, nt)) {
          std::wcscat(t->svals[k], L"<"), std::wcscat(t->svals[k], s->s);
          std::wcscat(t->tvals[k], L"<"), std::wcscat(t->tvals[k], x->s);
        }
      } else {
        merge_defs(g, t, t->skeys[k], k, s->s, x->s);
      }
      break;
    }
  }
}

}  // namespace

int samesname(cst name, cst text) {
  if (!name || !text) return 0;
  size_t n = std::wcslen(name);
  return std::wcsncmp(text, name, n) == 0 && text[n] >= L'0' && text[n] <= L'9';
}

int merge_defs(sgh* g, UlxTables* t, cst key, int m, cst a, cst b) {
  int counter = 300 + length(splitlexval(g, t->svals[m], '<'));
  size_t klen = std::wcslen(key);
  int renumbered = 0;
  list* la = splitlexval(g, a, '<');
  list* lb = splitlexval(g, b, '<');
  for (; la && lb; la = la->next, lb = lb->next) {
    if (!*la->s || !*lb->s) break;
    cst sn = std::wcsstr(la->s, L"(sn ");
    if (!sn) continue;
    ws na, nb;
    bool renum = samesname(key, sn + 4);
    if (renum) {
      ws num = std::to_wstring(counter + 1);
      na = ws(static_cast<cst>(la->s), sn + 4) + key + num + L")";
      cst p = skipb(lb->s);
      if (std::wcsncmp(p, key, klen) == 0) p += klen;
      while (*p >= L'0' && *p <= L'9') ++p;
      nb = ws(key) + num + L" " + skipb(p);
    } else {
      na = la->s;
      nb = lb->s;
    }
    long ns = static_cast<long>(std::wcslen(t->svals[m]) + 1 + na.size());
    long nt = static_cast<long>(std::wcslen(t->tvals[m]) + 1 + nb.size());
    if (ns >= 11981 || nt >= 11981) continue;
    if (!ulx_room(t, 0, m, ns > 1150 ? kUlxBigVal : ns) || !ulx_room(t, 1, m, nt > 1150 ? kUlxBigVal : nt)) continue;
    if (renum) ++counter, renumbered = 1;
    std::wcscat(t->svals[m], L"<"), std::wcscat(t->svals[m], na.c_str());
    std::wcscat(t->tvals[m], L"<"), std::wcscat(t->tvals[m], nb.c_str());
  }
  return renumbered;
}

namespace {

// An atom, or a string the reader made of a name that is no atom yet.
bool atom_named(sgh* g, const term* x, std::initializer_list<cst> names) {
  if (!isatom(x) && !isstring(x)) return false;
  cst n = isatom(x) ? atint_st(g, x->n) : x->s;
  for (cst s : names)
    if (std::wcscmp(n, s) == 0) return true;
  return false;
}

const std::initializer_list<cst> kCtxSlots = {L"subj",  L"obj1",  L"iobj1", L"comp1", L"pred1", L"auxcomp1",
                                              L"p1",    L"pt1",   L"lo1",   L"nobj1", L"nid1",  L"aobj1",
                                              L"avobj1", L"pobj1", L"objprep1"};
const std::initializer_list<cst> kGenders = {L"m", L"f", L"nt", L"mf"};

std::vector<const term*> context_of(sgh* g, const term* l) {
  std::vector<const term*> c;
  if (!l) return c;
  c.push_back(car(l));
  const term* rest = cdr(l);
  if (atom_named(g, car(l), {L"sup"}) && rest) {
    c.push_back(car(rest));
    rest = cdr(rest);
  }
  for (; rest; rest = cdr(rest)) {
    const term* x = car(rest);
    if (atom_named(g, x, kCtxSlots) || (ispair(x) && atom_named(g, car(x), kCtxSlots))) c.push_back(x);
  }
  return c;
}

// Compares the first group that begins with pre in both texts: 1 equal,
// 0 different, -1 when exactly one text has it, 2 when neither has.
int trms_match(sgh* g, cst a, cst b, cst pre) {
  cst x = std::wcsstr(a, pre), y = std::wcsstr(b, pre);
  if (!x && !y) return 2;
  if (!x || !y) return -1;
  auto group = [](cst p) {
    cst e = find_end(p);
    return *e ? ws(p, e + 1) : ws(p);
  };
  term* tx = St_term(g, PR(g), SR(g), group(x).c_str());
  term* ty = St_term(g, PR(g), SR(g), group(y).c_str());
  return term_eq(tx, ty) ? 1 : 0;
}

}  // namespace

int samecontext(sgh* g, cst a, cst b) {
  if (!a || !b) return 0;
  term* la = St_lterm(g, PR(g), SR(g), a);
  term* lb = St_lterm(g, PR(g), SR(g), b);
  auto ca = context_of(g, la), cb = context_of(g, lb);
  if (ca.size() != cb.size()) return 0;
  for (size_t i = 0; i < ca.size(); ++i)
    if (!term_eq(ca[i], cb[i])) return 0;
  int sa = trms_match(g, a, b, L"(sa ");
  if (sa == 0 || sa == -1) return 0;
  if (trms_match(g, a, b, L"(mor ") == 0) return 0;
  auto genders = [&](const term* l) {
    std::vector<ws> v;
    for (; l; l = cdr(l))
      if (atom_named(g, car(l), kGenders)) v.push_back(isatom(car(l)) ? atint_st(g, car(l)->n) : car(l)->s);
    return v;
  };
  auto ga = genders(la), gb = genders(lb);
  if (ga.empty() || gb.empty()) return 1;
  auto in = [](const std::vector<ws>& v, const ws& x) {
    for (auto& y : v)
      if (y == x) return true;
    return false;
  };
  for (auto& x : ga)
    if (!in(gb, x)) return 0;
  for (auto& x : gb)
    if (!in(ga, x)) return 0;
  return 1;
}

int same_sense(sgh* g, cst s, cst t) {
  (void)g;
  if (!s || !t) return 0;
  if (cst sn = std::wcsstr(s, L"(sn ")) {
    cst b = skipb(sn + 4), e = b;
    while (*e && *e != L')') ++e;
    while (e > b && qx_iswspace(e[-1])) --e;
    ws name(b, e);
    cst p = skipb(t);
    size_t n = name.size();
    if (n == 0 || std::wcsncmp(p, name.c_str(), n) != 0) return 0;
    return qx_iswspace(p[n]) && p[n - 1] != L'\\' ? 1 : 0;
  }
  for (cst grp : {L"(ving ", L"(ven ", L"(veden ", L"(ved "}) {
    cst ps = std::wcsstr(s, grp);
    if (!ps) continue;
    cst pt = std::wcsstr(t, grp);
    return pt && std::wcscmp(ps, pt) == 0 ? 3 : 0;
  }
  return 0;
}

// Kept whole: the ten steps share the working tables and their clean-up.
void create_userlex(sgh* g) {
  LexSession* ls = g ? g->lexset : nullptr;
  if (!ls || !ls->ulxnames || !*ls->ulxnames) return;
  free_userlex(g);
  // 1. The names, at most 20, each shorter than 128 characters.
  std::vector<ws> names;
  cst names0 = ls->ulxnames;
  while (*names0 == L',' || qx_iswspace(*names0)) ++names0;
  for (cst p = names0; *p && names.size() < static_cast<size_t>(kUlxDicts);) {
    cst e = p;
    while (*e && *e != L',') ++e;
    if (e - p >= kUlxNameMax) break;
    names.emplace_back(p, e);
    p = e;
    while (*p == L',' || qx_iswspace(*p)) ++p;
  }
  UlxTables t{};
  t.ndicts = static_cast<int>(names.size());
  // 2. First pass: headers and counts.
  long total = 0;
  for (int i = 0; i < t.ndicts; ++i) {
    t.first[i] = 0, t.last[i] = -1;
    FILE* f = names[i].empty() ? nullptr : sgopen(g, names[i].c_str(), "r");
    int count = -1;
    if (f) {
      count = ulx_header(f);
      std::fclose(f);
      if (count < 0)
        std::fprintf(stderr, "*** create_userlex: %s is not a user dictionary for %s.\n",
                     to_latin1(names[i].c_str()).c_str(), kSpanishSource ? "esen" : "enes");
    } else if (!names[i].empty()) {
      std::fprintf(stderr, "*** create_userlex: Cannot open file %s.\n", to_latin1(names[i].c_str()).c_str());
    }
    if (count <= 0) names[i].clear();  // keeps its position
    else total += count;
    t.names[i] = names[i].empty() ? nullptr : names[i].c_str();
  }
  if (total <= 0 || total > 10000000) return;
  // 3. Working tables.
  Mark m = mark(g);
  t.total = static_cast<int>(total);
  std::vector<wchar_t> keybuf(kUlxKey + 1), tbuf(kUlxBigVal + 1);
  t.scap = static_cast<int*>(safemalloc(sizeof(int) * t.total));
  t.tcap = static_cast<int*>(safemalloc(sizeof(int) * t.total));
  if (!t.scap || !t.tcap || !get_lex_space(t.total, &t.skeys, &t.svals, &t.tkeys, &t.tvals)) {
    std::fputs("*** create_userlex: Insufficient memory for the user dictionaries.\n", stderr);
    free_tables(&t, 0);
    return;
  }
  for (int i = 0; i < t.total; ++i) t.scap[i] = t.tcap[i] = kUlxVal;
  // 4. Second pass: the entries.
  int next = 0;
  for (int i = 0; i < t.ndicts && next < t.total; ++i) {
    if (names[i].empty()) continue;
    FILE* f = sgopen(g, names[i].c_str(), "r");
    if (!f) continue;
    std::vector<wchar_t> hdr(kUlxLine + 2);
    int cut, nul;
    ulx_readline(f, hdr.data(), &cut, &nul);
    t.first[i] = next, t.last[i] = next - 1;
    read_entries(g, &t, f, i, &next, keybuf.data(), tbuf.data(), m);
    std::fclose(f);
  }
  // 5. The unused tail.
  for (int i = next; i < t.total; ++i) free_entry(&t, i);
  int n = next;
  if (n == 0 || !okstor(g)) {
    free_tables(&t, 0);
    restore(g, m);
    return;
  }
  // 6. A later dictionary's entry joins the earlier one with its key.
  for (int i = 0; i < t.ndicts; ++i)
    for (int j = i + 1; j < t.ndicts; ++j) {
      if (t.last[i] < t.first[i]) continue;
      for (int k = t.first[j]; k <= t.last[j]; ++k) {
        if (t.svals[k][0] == L'z') continue;
        int d = find_def(t.skeys, t.skeys[k], t.first[i], t.last[i]);
        if (d < 0 || t.svals[d][0] == L'z') continue;
        merge_defs(g, &t, t.skeys[k], d, t.svals[k], t.tvals[k]);
        t.svals[k][0] = L'z';
        restore(g, m);
      }
    }
  // 7. Joined entries sort to the end under "zzzz1".
  for (int k = 0; k < n; ++k)
    if (t.svals[k][0] == L'z') std::wcscpy(t.skeys[k], L"zzzz1"), std::wcscpy(t.tkeys[k], L"zzzz1");
  // 8. Sort the pair together and drop the joined entries from the end.
  t.total = n;
  n = sort_pair(&t, n);
  while (n > 0 && std::wcscmp(t.skeys[n - 1], L"zzzz1") == 0) free_entry(&t, --n);
  for (int i = n; i < t.total; ++i) free_entry(&t, i);
  t.total = n;
  if (n == 0) {
    free_tables(&t, 0);
    return;
  }
  // 9. System senses the user did not redefine.
  for (int k = 0; k < n; ++k) {
    add_system_senses(g, &t, k, ls);
    restore(g, m);
  }
  if (!okstor(g)) {
    free_tables(&t, 0);
    restore(g, m);
    return;
  }
  // 10. Install.
  lexicon* src = make_lex(t.skeys, t.svals, n);
  lexicon* tgt = make_lex(t.tkeys, t.tvals, n);
  auto* ns = static_cast<list*>(safemalloc(sizeof(list)));
  auto* nt = static_cast<list*>(safemalloc(sizeof(list)));
  if (!src || !tgt || !ns || !nt || !ls) {
    safefree(src), safefree(tgt), safefree(ns), safefree(nt);
    free_tables(&t, 0);
    return;
  }
  safefree(t.scap), safefree(t.tcap);
  ns->p = src, ns->next = ls->mlexes, ls->mlexes = ns;
  nt->p = tgt, nt->next = ls->tlexes, ls->tlexes = nt;
  ls->ulexsrc = ns;
  ls->ulextgt = nt;
  restore(g, m);
}

}  // namespace qx
