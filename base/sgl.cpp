// The sgl rule language: definitions, rule files, goal evaluation and the
// built-in predicates.
#include "base/sgl.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <string>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/files.h"
#include "base/list.h"
#include "base/output.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/wstr.h"

namespace qx {

// ---- lexicons of lextables (process-wide) ----

namespace {

struct SglLex {
  st base;  // heap copy of the lexicon's base name
  lexicon* lex;
};

// Guards the lexicon list and both hooks, which all sessions of the process share.
std::mutex sgllex_mutex;
list* sgllexes = nullptr;  // SglLex entries, heap nodes; live for the process
SglLexLoad lexload_hook = nullptr;
SglLexLook looklex_hook = nullptr;

// Each wide character is cut to one char, so only text within the single-byte range prints
// unchanged; a null s prints as empty. fmt must take exactly one string argument.
void narrow_print(cstr fmt, cst s) {
  std::string n;
  for (; s && *s; ++s) n += static_cast<char>(*s);
  std::fprintf(stderr, fmt, n.c_str());
}

// The lexicon for a lextable, loaded once per process by its base name.
lexicon* sgl_lexicon(sgh* g, cst name) {
  st dir = nullptr, base = nullptr, ext = nullptr;
  flnmsplit(g, name, &dir, &base, &ext);
  // The lock stays held while the load hook runs, so two sessions asking for the same name cannot
  // both load it. The mutex is not recursive: a load hook that called sgl_lexhooks,
  // sgl_getlexhooks or sgl_lex would deadlock.
  std::lock_guard<std::mutex> lock(sgllex_mutex);
  for (list* l = sgllexes; l; l = l->next) {
    auto* e = static_cast<SglLex*>(l->p);
    if (std::wcscmp(e->base, base) == 0) return e->lex;
  }
  lexicon* lex = nullptr;
  if (!lexload_hook || !lexload_hook(g, name, &lex, 2) || !lex) return nullptr;
  auto* e = static_cast<SglLex*>(safemalloc(sizeof(SglLex)));
  st copy = newstr(base);
  // A null node stands for a failure of any of the three allocations, so the one test below covers
  // them all.
  list* node = e && copy ? newlist(nullptr, e, sgllexes) : nullptr;
  if (!node) {  // still usable by this definition, just not remembered
    safefree(e);
    safefree(copy);
    return lex;
  }
  e->base = copy;
  e->lex = lex;
  sgllexes = node;
  return lex;
}

// Null both for an atom that has no definition and for one outside the table, so callers need no
// range check of their own.
term* deftab(sgh* g, int atom) {
  if (atom < 0 || atom >= g->atcount || !g->atdefs) return nullptr;
  return g->atdefs[atom];
}

}  // namespace

void sgl_lexhooks(SglLexLoad load, SglLexLook look) {
  std::lock_guard<std::mutex> lock(sgllex_mutex);
  lexload_hook = load;
  looklex_hook = look;
}

void sgl_getlexhooks(SglLexLoad* load, SglLexLook* look) {
  std::lock_guard<std::mutex> lock(sgllex_mutex);
  *load = lexload_hook;
  *look = looklex_hook;
}

// ---- definitions ----

int cdefpred(sgh* g, int atom, sglop op) {
  // The definition array must exist and cover the atom already; nothing here grows it.
  if (atom < 0 || atom >= g->atcount || !g->atdefs) return 0;
  BRegion* r = &g->PptStorage;
  // The function pointer travels as an untyped pointer; sgl_def casts it back to sglop when the
  // tag is a_cpredicate, so tag and pointer must always be stored together.
  g->atdefs[atom] = iCons(r, a_cpredicate, U_t(r, 1, reinterpret_cast<void*>(op)));
  return 1;
}

// On 0 *type is left as it was, which is what lets defpred preset its default.
int sgltype(term* d, int* type) {
  term* h = car(d);
  if (ateq(h, a_predicate) || ateq(h, a_table) || ateq(h, a_lextable)) {
    *type = h->n;
    return 1;
  }
  return 0;
}

int defpred(sgh* g, cst name, term* d) {
  int atom = adatom(g, name);
  if (atom < 0) return 0;
  BRegion* r = &g->PptStorage;
  // A definition with no leading type word is a rule predicate: sgltype then leaves this value
  // alone and d is not advanced.
  int type = a_predicate;
  if (sgltype(d, &type)) d = cdr(d);
  term* body = nullptr;
  if (type == a_predicate) {
    term* marker = nullptr;
    if (ateq(car(d), a_rec)) {
      marker = car(d);
      d = cdr(d);
    }
    term* goals = cdr(d);
    // The parameters have to come first in the binding list, because sgl_app hands out arguments
    // by position from its front.
    term* bl = mkalist(g, r, car(d), goals);
    // The body is (marker bindings . goals), with a null marker unless "rec" was given. sgl_app
    // takes it apart with car, cadr and cddr, so the two must change together.
    body = Cons(r, marker, Cons(r, bl, goals));
  } else if (type == a_table) {
    body = d;
  } else {
    // A lextable definition names its file in its first term; the file is opened now, at
    // definition time, and not at the first call.
    st file = Term_st(g, SR(g), car(d));
    lexicon* lex = sgl_lexicon(g, file);
    if (!lex) {
      narrow_print("*** defpred.  Cannot open file %s.\n", file);
      return 0;
    }
    body = U_t(r, a_lextable, lex);
  }
  // Stored only after the body is complete, so a lextable that cannot be loaded leaves any earlier
  // definition in force; otherwise a new definition replaces the old one.
  g->atdefs[atom] = iCons(r, type, body);
  return 1;
}

int readpred(sgh* g, cst text) {
  while (*text && qx_iswspace(*text)) ++text;
  if (!*text) return 1;  // nothing to define (an empty rule file)
  // "preds a b c": the names become atoms.
  if (std::wcsncmp(text, L"preds", 5) == 0 && (!text[5] || qx_iswspace(text[5]))) {
    for (list* l = St_list(PR(g), SR(g), text + 5); l; l = l->next)
      if (adatom(g, l->s) < 0) return 0;
    return 1;
  }
  cst p = text;
  while (*p && !qx_iswspace(*p)) ++p;
  // The name is only scratch text, unlike the terms below, which go to permanent storage because
  // the definition keeps pointing at them.
  st name = tiestr(SR(g), text, p);
  if (adatom(g, name) < 0) return 0;
  term* d = nullptr;
  // tail addresses the link to fill next, so terms are appended in reading order without walking
  // the list again.
  term** tail = &d;
  term* t = nullptr;
  while (St_to_term(g, &g->PptStorage, &g->PstStorage, &p, &t)) {
    *tail = Cons(&g->PptStorage, t, nullptr);
    tail = &(*tail)->cdr;
  }
  defpred(g, name, d);
  return 1;
}

namespace {

inline constexpr int kSglLine = 10000;  // 9,999 bytes a line

// One physical line (pieces of an over-long line joined); 0 at the end.
int getline_w(std::wstring& out, st buf, FILE* f) {
  // A line of 25,000 bytes with its newline arrives in pieces of 9,999, 9,999 and 5,002; only the
  // last ends in a newline, and that ends the loop.
  out.clear();
  while (f_getws(buf, kSglLine, f)) {
    out += buf;
    if (!out.empty() && out.back() == L'\n') {
      out.pop_back();
      return 1;
    }
  }
  // A last line without a newline still counts. A blank line has already returned 1 above with out
  // empty, so it is not taken for the end.
  return !out.empty();
}

}  // namespace

// A line starting in the first column opens a definition and indented lines continue it. "foo (x)"
// followed by "  (bar x)" is read as "foo (x) (bar x)". The text is handed to readpred only when
// the next definition starts or the file ends.
int read_sgl(sgh* g, cst file) {
  FILE* f = sgopen(g, file, "r");
  if (!f) {
    narrow_print("*** read_sgl: file %s not found.\n", file);
    return 0;
  }
  auto* buf = static_cast<st>(safemalloc(kSglLine * sizeof(wchar_t)));
  if (!buf) {
    std::fclose(f);
    g->err |= ERR_MEMORY;
    std::fputs("*** read_sgl: Insufficient memory.\n", stderr);
    return 0;
  }
  // Scratch storage is wound back to these marks after each definition, so a long file needs no
  // more of it than its largest definition. def lives on the heap and is not affected.
  wchar_t* stmark = SR(g)->free;
  char* ptmark = PR(g)->free;
  std::wstring line, def;
  auto process = [&] {
    readpred(g, def.c_str());
    SR(g)->free = stmark;
    PR(g)->free = ptmark;
  };
  while (getline_w(line, buf, f)) {
    cst s = line.c_str();
    if (std::wcsncmp(s, L"/*", 2) == 0) continue;
    if (!*s || qx_iswspace(*s)) {
      while (*s && qx_iswspace(*s)) ++s;
      // Blank lines and indented comment lines are dropped without ending the definition being
      // gathered.
      if (!*s || std::wcsncmp(s, L"/*", 2) == 0) continue;
      def += L' ';
      def += s;
      continue;
    }
    // For the first definition def is still empty, and readpred accepts that as nothing to define.
    process();
    def = line;
  }
  // No later line follows the last definition to trigger its processing, so it is done here.
  process();
  std::fclose(f);
  safefree(buf);
  return 1;
}

// ---- evaluation ----

int sgl_body(sgh* g, term* goals, term* e, void* c1, void* c2) {
  for (; ispair(goals); goals = goals->cdr)
    if (!sgl1(g, goals->car, e, c1, c2)) return 0;
  return 1;
}

namespace {

int sgl_def(sgh* g, term* h, term* args, term* e, void* c1, void* c2) {
  term* def = deftab(g, h->n);
  // Calling an undefined predicate simply fails, without a message.
  if (!def) return 0;
  term* body = icdr(def);
  switch (icar(def)) {
    case a_cpredicate:
      return reinterpret_cast<sglop>(t_u(body))(g, args, e, c1, c2);
    case a_predicate:
      return sgl_app(g, body, args, e, c1, c2);
    case a_table:
      return sgl_table(g, body, args, e);
    case a_lextable:
      return sgl_lex(g, static_cast<lexicon*>(t_u(body)), args, e);
    default:
      Prst(g, atint_st(g, h->n));
      Prs(g, " has bad predicate type.");
      Nl(g);
      return 0;
  }
}

// sgl1 has already made sure that goal is a pair. The connectives are handled before definitions
// are looked up, so defining one of their atoms as a predicate has no effect.
int sgl_goal(sgh* g, term* goal, term* e, void* c1, void* c2) {
  term* h = goal->car;
  if (!isatom(h)) return 0;
  term* args = goal->cdr;
  switch (h->n) {
    case a_op_and:
      return sgl_body(g, args, e, c1, c2);
    case a_op_or:
      for (; ispair(args); args = args->cdr)
        if (sgl1(g, args->car, e, c1, c2)) return 1;
      return 0;
    // The first clause whose test succeeds decides the result through its remaining goals; if
    // those fail, later clauses are not tried. With no matching clause the goal succeeds.
    case a_cond:
      for (; ispair(args); args = args->cdr)
        if (sgl1(g, car(args->car), e, c1, c2)) return sgl_body(g, cdr(args->car), e, c1, c2);
      return 1;
    // Succeeds when none of the goals does, so with one goal it is negation and with no goals it
    // succeeds.
    case a_op_xor:
      for (; ispair(args); args = args->cdr)
        if (sgl1(g, args->car, e, c1, c2)) return 0;
      return 1;
    default:
      return sgl_def(g, h, args, e, c1, c2);
  }
}

// The binding lists of non-rec predicates under evaluation.
int isactive(sgh* g, term* bl) {
  for (int i = 0; i < g->gtabs->nactive; ++i)
    if (g->gtabs->active[i] == bl) return 1;
  return 0;
}

}  // namespace

int sgl1(sgh* g, term* goal, term* e, void* c1, void* c2) {
  if (!goal) return 0;
  if (!ispair(goal)) return 1;
  // A refused entry must not be paired with sgl_leave; every granted one is, whatever the goal
  // returns.
  if (!sgl_enter(g)) return 0;
  int r = sgl_goal(g, goal, e, c1, c2);
  sgl_leave(g);
  return r;
}

// A rule predicate. With "rec" every call binds a fresh copy of the
// binding list. Without it the stored list itself is the environment, so a
// call nested in another call of the same predicate shares its bindings.
// The stored list outlives the segment whose terms it was last bound to;
// an outermost call therefore clears it first, so no value left by an
// earlier call (possibly in temporary storage since reset) is ever read.
int sgl_app(sgh* g, term* body, term* args, term* e, void* c1, void* c2) {
  term* bl = cadr(body);
  term* goals = cddr(body);
  if (ateq(car(body), a_rec)) {
    term* nb = nullptr;
    term** tail = &nb;
    for (term* b = bl; ispair(b); b = b->cdr) {
      term* v = nullptr;
      if (ispair(args)) {
        // The argument is stored with the caller's environment, so its variables keep their
        // meaning inside the callee, whose own variables may have the same names.
        v = eCons(PR(g), args->car, e);
        args = args->cdr;
      }
      *tail = Cons(PR(g), iCons(PR(g), icar(b->car), v), nullptr);
      tail = &(*tail)->cdr;
    }
    // Surplus arguments make the call fail; missing ones leave their parameters without a value.
    if (ispair(args)) return 0;
    return sgl_body(g, goals, nb, c1, c2);
  }
  // Checked before anything is changed, and it also keeps b below from running off the end of the
  // binding list.
  if (tlength(args) > tlength(bl)) return 0;
  if (!g->gtabs && !init_gramtabs(g)) return 0;
  bool pushed = false;
  if (!isactive(g, bl)) {
    for (term* b = bl; ispair(b); b = b->cdr) irplacd(b->car, nullptr);
    if (g->gtabs->nactive < kSglMaxActive) {
      g->gtabs->active[g->gtabs->nactive++] = bl;
      pushed = true;
    }
  }
  term* b = bl;
  // Only the parameters that receive an argument are overwritten. In a nested call the others keep
  // the values of the outer call.
  for (; ispair(args); args = args->cdr, b = b->cdr) irplacd(b->car, eCons(PR(g), args->car, e));
  int r = sgl_body(g, goals, bl, c1, c2);
  // Calls end in the reverse order of their start, so dropping the top entry removes the one
  // pushed here.
  if (pushed) --g->gtabs->nactive;
  return r;
}

int sgl_table(sgh* g, term* rows, term* args, term* e) {
  // The argument list is matched against the row as a whole, and the order of rows decides which
  // match wins.
  for (; ispair(rows); rows = rows->cdr)
    if (tmatch(g, args, e, rows->car, e)) return 1;
  return 0;
}

int sgl_lex(sgh* g, lexicon* lex, term* args, term* e) {
  // The hook is copied and the lock released before the lookup, so lookups do not wait for each
  // other here.
  SglLexLook look;
  {
    std::lock_guard<std::mutex> lock(sgllex_mutex);
    look = looklex_hook;
  }
  if (!look || !lex) return 0;
  st key = Term_st(g, SR(g), tinst(g, car(args), e));
  st value = look(g, key, lex);
  if (!value) return 0;
  // The entry's text becomes a list of terms, so one lookup can supply several of the remaining
  // arguments at once.
  term* vals = St_lterm(g, PR(g), SR(g), value);
  return tmatch(g, vals, e, cdr(args), e);
}

int sgl(sgh* g, term* goals, void* c1, void* c2) {
  // The environment lives in temporary storage and is not returned, so callers learn only whether
  // the goals succeeded.
  term* e = nullptr;
  mkalistb(g, PR(g), &e, goals);
  return sgl_body(g, goals, e, c1, c2);
}

int sglst(sgh* g, cst text) { return sgl(g, St_lterm(g, PR(g), SR(g), text), nullptr, nullptr); }

// Succeeds even for an empty list, so a printing goal never stops the rule that contains it.
int tprt(sgh* g, term* l, term* e) {
  for (; ispair(l); l = l->cdr) Printt(g, tinst(g, l->car, e));
  return 1;
}

int tprtnl(sgh* g, term* l, term* e) {
  for (; ispair(l); l = l->cdr) Printm(g, tinst(g, l->car, e));
  return 1;
}

}  // namespace qx
