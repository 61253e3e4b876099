// Transformation files: the session's table, the text reader with its load
// check, the compiler to a lexicon file set and the loads at session start.
//
// The file is outside input. Every message names the file and the entry and
// goes to standard error, never into a translation's output; an entry that
// cannot be used is dropped and the rest of the file loads.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

#include "base/atname.h"
#include "base/atom.h"
#include "base/files.h"
#include "base/langblock.h"
#include "base/langcode.h"
#include "base/latin1.h"
#include "base/list.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/sgl.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/termimage.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "transfer/trnpriv.h"

namespace qx {

namespace {

int not_aborted(sgh*) { return 0; }

inline bool trn_ws(wchar_t c) { return c == L' ' || (c >= 9 && c <= 13); }

// The temporary regions as they stand, put back once an entry is read (the
// reader's tokens and first cells are not needed after the copy).
struct TempMark {
  sgh* g;
  wchar_t* s;
  char* p;
  explicit TempMark(sgh* h) : g(h), s(h->stStorage.free), p(h->ptStorage.free) {}
  ~TempMark() {
    if (!g->stStorage.overflowed && !g->ptStorage.overflowed && g->stStorage.free >= s && g->ptStorage.free >= p)
      g->stStorage.free = s, g->ptStorage.free = p;
  }
};

// A copy of a read term in the permanent storage, variables included
// (Termcopy shares them, and the reader made them in temporary storage).
term* perm_copy(BRegion* cr, WRegion* sr, const term* t) {
  if (!t) return nullptr;
  term* head = nullptr;
  term** tail = &head;
  for (; ispair(t); t = cdr(t)) {
    term* c = Cons(cr, perm_copy(cr, sr, car(t)), nullptr);
    *tail = c;
    tail = &c->cdr;
  }
  if (!t) return head;
  term* c = rnew<term>(cr);
  *c = *t;
  if (isstring(t)) c->s = Mkst(sr, t->s);
  *tail = c;
  return head;
}

// One body text read as a term into the given storage (the session's
// permanent storage, or the process-wide bodies). *whole is set when the
// text was one well-formed term and nothing else.
term* read_body_into(sgh* g, BRegion* cr, WRegion* sr, cst text, int* whole) {
  TempMark mark(g);
  cst p = text;
  term* t = nullptr;
  int ok = Sdt_to_term(g, PR(g), SR(g), &p, &t, 1, 1, 1);
  if (ok) {
    while (trn_ws(*p)) ++p;
    *whole = *p == 0;
  } else {
    *whole = 0;
    t = St_fterm(g, PR(g), SR(g), text);
  }
  return perm_copy(cr, sr, t);
}

term* read_body(sgh* g, cst text, int* whole) { return read_body_into(g, &g->PptStorage, &g->PstStorage, text, whole); }

// The bodies of the process-wide compiled transformations, read once by
// the session that loads them and shared read-only (as the term values of
// a compiled lexicon are), with the atoms their reading added. A later
// session adds those atoms in the same order: its numbers then agree with
// the bodies', and only the predicate definitions are its own work.
struct SharedBodies {
  const lexicon* lex = nullptr;
  BRegion cells;
  WRegion strs;
  std::vector<term*> bodies;
  int atbase = 0;                  // the session's atom count before the reading
  std::vector<std::wstring> atoms;  // the atoms the reading and its definitions added
};
SharedBodies* g_bodies = nullptr;     // made under the load mutex, then read-only
bool g_sharing = false;               // trn_shared_load is reading the process-wide file
const lexicon* g_loading = nullptr;   // that file's lexicon, while it is consulted

constexpr long kBodyCellBytesPerChar = 96;  // far above what a parsed character takes

// The storage for the lexicon's bodies, sized so that it never spills.
SharedBodies* new_bodies(const lexicon* lex) {
  long chars = 0;
  for (int i = 0; i < lex->count; ++i)
    if (lex->values && lex->values[i]) chars += static_cast<long>(std::wcslen(lex->values[i])) + 16;
  auto* b = new (std::nothrow) SharedBodies;
  if (!b) return nullptr;
  if (!region_alloc(&b->cells, (chars + 1024) * kBodyCellBytesPerChar) || !region_alloc(&b->strs, 2 * chars + 1024)) {
    region_free(&b->cells);
    region_free(&b->strs);
    delete b;
    return nullptr;
  }
  b->lex = lex;
  return b;
}

void free_made(SharedBodies* b) {
  region_free(&b->cells);
  region_free(&b->strs);
  delete b;
}

void free_bodies() {
  if (g_bodies) free_made(g_bodies);
  g_bodies = nullptr;
}

// The shared bodies for this session, once it has added their atoms with
// the numbers they were read with; null when they cannot serve it.
const SharedBodies* shared_bodies(sgh* g, const lexicon* lex) {
  const SharedBodies* b = g_bodies;
  if (!b || b->lex != lex || g->atcount != b->atbase) return nullptr;
  for (size_t i = 0; i < b->atoms.size(); ++i)
    if (adatom(g, b->atoms[i].c_str()) != b->atbase + static_cast<int>(i)) return nullptr;
  return b;
}

std::string narrow(cst s) { return to_latin1(s ? s : L""); }

// The reader's state over one file.
struct Reader {
  sgh* g = nullptr;
  int mode = 0;
  std::string file;
  std::wstring text;     // the open transformation
  bool open = false;
  bool oversize = false;
  long line = 0, first = 0;  // line numbers for the messages
  // Run numbering of the load check.
  std::wstring prev;
  int run = 0;
  bool named = false;  // the file's name line of the check was printed
  // Compile mode's collection.
  std::vector<std::wstring> keys, values;
  bool failed = false;
};

int entry_count(const Reader& r) {
  return r.mode == 0 ? trantable(r.g)->count : static_cast<int>(r.keys.size());
}

// The check's messages follow one line naming the file.
void check_header(Reader& r) {
  if (r.named) return;
  r.named = true;
  std::fprintf(stderr, "*** Load check of transformation file %s:\n", r.file.c_str());
}

void check_msg(Reader& r, const std::string& msg) {
  check_header(r);
  std::fputs(msg.c_str(), stderr);
  if (TranTable* t = trantable(r.g)) {
    if (!t->checked++) t->checkline = r.first;
  }
}

std::string entry_tag(const std::wstring& name, int run) { return narrow(name.c_str()) + "." + std::to_string(run); }

// The load check of one stored entry; it reports and never refuses.
void load_check(Reader& r, const std::wstring& name, term* body, int whole) {
  sgh* g = r.g;
  TempMark mark(g);
  std::string tag = entry_tag(name, r.run);
  if (!whole) check_msg(r, "Parentheses are unbalanced in transformation: " + tag + "\n");
  for (term* l = body; ispair(l); l = cdr(l)) {
    term* e = car(l);
    st s = isatomic(e) ? Term_st(g, SR(g), e) : nullptr;
    if ((s && std::wcscmp(s, L")") == 0) || (isstring(e) && std::wcscmp(t_s(e), L")") == 0)) {
      check_msg(r, "Check (left) parentheses in transformation: " + tag + "\n");
      return;
    }
  }
  if (!ispair(body)) {
    check_msg(r, "Check (right) parentheses in transformation: " + tag + "\n");
    return;
  }
  static const int kControl[] = {a_op_and, a_op_or, a_op_xor, a_if, a_cond, a_u, a_d};
  TranTable* t = trantable(g);
  const int controls[] = {t->atoms[TA_tvars], t->atoms[TA_cutonfailure], t->atoms[TA_dl], t->atoms[TA_dr]};
  for (term* l = body; ispair(l); l = cdr(l)) {
    term* form = car(l);
    term* head = ispair(form) ? car(form) : form;
    int a = t_a(head);
    bool control = false;
    for (int c : kControl) control = control || (a >= 0 && a == c);
    for (int c : controls) control = control || (a >= 0 && a == c);
    if (control) continue;
    int count = a >= 0 ? trn_numargs(t, a) : -1;
    std::string op = narrow(Term_st(g, SR(g), head));
    if (count < 0) {
      check_msg(r, "Unknown transformation operation in transformation " + tag + ": " + op +
                       "(But may be SGL predicate.)\n");
      continue;
    }
    int n = tlength(form) - 1;
    if (n == count - 1 || n == count) continue;
    char buf[120];
    std::snprintf(buf, sizeof buf, "   Has %d arguments, but should have %d or %d.\n", n, count - 1, count);
    check_msg(r, "Wrong number of arguments in transformation " + tag + " for operation: " + op + buf);
  }
}

// Stores one entry in the table (load mode). 0 when a definition is refused.
int store_entry(Reader& r, const std::wstring& name, const std::wstring& bodytext) {
  sgh* g = r.g;
  TranTable* t = trantable(g);
  int whole = 0;
  term* body = read_body(g, bodytext.c_str(), &whole);
  st pname = Mkst(&g->PstStorage, name.c_str());
  t->names[t->count] = pname;
  t->bodies[t->count] = body;
  ++t->count;
  t->names[t->count] = emptyst();
  int type = 0;
  if (ispair(body) && sgltype(body, &type)) {
    if (!defpred(g, pname, body)) {
      std::fprintf(stderr, "*** Transformation file %s: the definition %s (line %ld) is refused.\n", r.file.c_str(),
                   narrow(pname).c_str(), r.first);
      return 0;
    }
    return 1;
  }
  if (name != L"TraceOn" && name != L"TraceOff") load_check(r, name, body, whole);
  return 1;
}

// Closes the open transformation. 0 when the load must fail.
int close_entry(Reader& r) {
  if (!r.open) return 1;
  r.open = false;
  std::wstring text;
  text.swap(r.text);
  size_t k = 0;
  while (k < text.size() && !trn_ws(text[k])) ++k;
  std::wstring name = text.substr(0, k);
  if (r.oversize) {
    r.oversize = false;
    std::fprintf(stderr, "*** Transformation file %s: transformation %s (line %ld) reaches %d characters and is skipped.\n",
                 r.file.c_str(), narrow(name.c_str()).c_str(), r.first, kTrnTextMax);
    return 1;
  }
  if (entry_count(r) >= kMaxTransforms) {
    std::fputs("*** Insufficient memory for transformations.\n", stderr);
    std::fprintf(stderr, "*** Transformation file %s: transformation %s (line %ld) is past the limit of %d entries.\n",
                 r.file.c_str(), narrow(name.c_str()).c_str(), r.first, kMaxTransforms);
    return 0;
  }
  std::wstring body = (name == L"TraceOn" || name == L"TraceOff") ? L"(u)" : L"(" + text.substr(k) + L")";
  if (r.mode > 0) {
    r.keys.push_back(name);
    r.values.push_back(body);
    return 1;
  }
  r.run = name == r.prev ? r.run + 1 : 1;
  r.prev = name;
  return store_entry(r, name, body);
}

void append_text(Reader& r, cst s, size_t n) {
  if (r.oversize) return;
  if (r.text.size() + n >= static_cast<size_t>(kTrnTextMax)) {
    r.oversize = true;  // dropped at its close; its name stays for the message
    return;
  }
  r.text.append(s, n);
}

// One line (or one piece of a long line) of the file.
int read_line(Reader& r, cst buf) {
  size_t n = std::wcslen(buf);
  if (n && buf[n - 1] == L'\n') --n;
  if (buf[0] == L'/' && buf[1] == L'*') return 1;
  if (buf[0] == 26) return 1;
  if (trn_ws(buf[0])) {
    size_t i = 0;
    while (i < n && trn_ws(buf[i])) ++i;
    if (i == n || (buf[i] == L'/' && i + 1 < n && buf[i + 1] == L'*') || !r.open) return 1;
    append_text(r, L" ", 1);
    append_text(r, buf + i, n - i);
    return 1;
  }
  if (!close_entry(r)) return 0;
  r.open = true;
  r.first = r.line;
  r.text.clear();
  append_text(r, buf, n);
  return 1;
}

// A lexicon record over the collected names and texts (compile mode),
// named after the file with the extension "tr".
int make_lexicon(sgh* g, Reader& r, cst file, lexicon** out) {
  size_t n = r.keys.size(), kc = 0, vc = 0;
  for (size_t i = 0; i < n; ++i) kc += r.keys[i].size() + 1, vc += r.values[i].size() + 1;
  auto* keys = static_cast<st*>(safemalloc((n + 1) * sizeof(st)));
  auto* vals = static_cast<st*>(safemalloc((n + 1) * sizeof(st)));
  auto* ktext = static_cast<wchar_t*>(safemalloc((kc + 1) * sizeof(wchar_t)));
  auto* vtext = static_cast<wchar_t*>(safemalloc((vc + 1) * sizeof(wchar_t)));
  if (!keys || !vals || !ktext || !vtext) {
    safefree(keys), safefree(vals), safefree(ktext), safefree(vtext);
    std::fprintf(stderr, "*** Insufficient memory for transformations %s in read_tran.\n", r.file.c_str());
    return 0;
  }
  wchar_t *kp = ktext, *vp = vtext;
  for (size_t i = 0; i < n; ++i) {
    keys[i] = kp;
    std::wmemcpy(kp, r.keys[i].c_str(), r.keys[i].size() + 1);
    kp += r.keys[i].size() + 1;
    vals[i] = vp;
    std::wmemcpy(vp, r.values[i].c_str(), r.values[i].size() + 1);
    vp += r.values[i].size() + 1;
  }
  keys[n] = vals[n] = emptyst();
  st dir, base, ext;
  flnmsplit(g, file, &dir, &base, &ext);
  lexicon w{};
  w.dir = dir;
  w.base = base;
  w.ext = Mkst(&g->PstStorage, L"tr");
  w.sep = 0;
  w.count = w.capacity = static_cast<int>(n);
  w.keys = keys;
  w.values = vals;
  w.keytext = ktext;
  w.valtext = vtext;
  w.ownarrays = 1;
  w.vsize = -1;
  *out = Mklexicon(nullptr, w);
  return 1;
}

bool text_wanted(sgh* g) {
  LangBlock* lb = langblock(g);
  return lb && lb->textlex;
}

// The compiled file set's name: the file's directory and base with "tr".
std::wstring compiled_name(sgh* g, cst file) {
  st dir, base, ext;
  flnmsplit(g, file, &dir, &base, &ext);
  return std::wstring(dir) + base + L".tr";
}

}  // namespace

int inita_tran(sgh* g) {
  auto* t = static_cast<TranTable*>(safemalloc(sizeof(TranTable)));
  if (!t) {
    std::fputs("*** transf: Insufficient memory.\n", stderr);
    return 0;
  }
  const int* counts = trnumargs_table();
  for (int i = 0; i < kTranOps; ++i) t->trnumargs[i] = counts[i];
  for (int& a : t->atoms) a = -1;
  t->firstop = t->lastop = -1;
  t->nstray = 0;
  t->names[0] = emptyst();
  t->file = emptyst();
  t->aborted = not_aborted;
  t->running = -1;
  t->checked = 0;
  t->checkline = 0;
  g->tran = t;
  // The language's atoms now, right after the target features, so that
  // they get the same numbers in every session (init_trop adds the pair's
  // atom file later; names already there keep their numbers).
  trn_addatoms(g);
  return 1;
}

// Reads the file line by line as 8-bit text, 499 characters at most per
// read (a longer line comes in pieces, each a line of its own).
int read_tran(sgh* g, int mode, cst file, lexicon** lex) {
  if (lex && mode > 0) *lex = nullptr;
  TranTable* t = trantable(g);
  if (mode == 0 && !t) return 0;
  FILE* f = file ? sgopen(g, file, "rb") : nullptr;
  if (!f) {
    std::fprintf(stderr, "*** Transformation file %s not found.\n", narrow(file).c_str());
    return 0;
  }
  Reader r;
  r.g = g;
  r.mode = mode;
  r.file = narrow(file);
  if (mode == 0) t->file = Mkst(&g->PstStorage, file);
  wchar_t buf[500];
  int ok = 1;
  while (ok && f_getws(buf, 500, f)) {
    ++r.line;
    ok = read_line(r, buf);
  }
  std::fclose(f);
  if (ok) ok = close_entry(r);
  if (!ok) return 0;
  if (mode > 0) return lex ? make_lexicon(g, r, file, lex) : 1;
  return 1;
}

int trncompile(sgh* g, int mode, cst file, cst outdir) {
  // Term images hold atom numbers: the language's atoms must be in place.
  init_trop(g);
  lexicon* lex = nullptr;
  if (!read_tran(g, mode, file, &lex) || !lex) return 0;
  int flags = mode == 1 ? LX_CIPHER : LX_CIPHER | LX_TERMS | LX_COMPACT;
  // Key slot 0 is a build setting; a build without it writes plain files.
  if (!cipher_key(g, 0)) flags &= ~LX_CIPHER;
  int ok = mklexfiles(g, flags, 0, 0, lex, nullptr, outdir);
  freelex(lex);
  return ok;
}

int inittrnlex(sgh* g, cst file, lexicon** lex) {
  if (text_wanted(g) && sgopenable(g, file, "rb")) return 1;
  std::wstring name = compiled_name(g, file);
  if (!lexconsult(g, name.c_str(), lex, 2)) return 0;
  if (g_sharing) g_loading = *lex;
  LexSession* ls = g->lexset;  // never made here
  TranTable* t = trantable(g);
  if (ls && ls->shared && t) {
    t->lex = *lex;
    t->file = Mkst(&g->PstStorage, name.c_str());
    init_trop(g);
    return trnconsult(g);
  }
  return 1;
}

int initb_tran(sgh* g, cst file) {
  init_trop(g);
  if (text_wanted(g) && sgopenable(g, file, "rb")) return read_tran(g, 0, file, nullptr);
  TranTable* t = trantable(g);
  if (t && file && (!t->file || !*t->file)) t->file = Mkst(&g->PstStorage, compiled_name(g, file).c_str());
  return trnconsult(g);
}

int trnconsult(sgh* g) {
  TranTable* t = trantable(g);
  if (!t) return 0;
  lexicon* lex = t->lex;
  t->count = 0;
  t->names[0] = emptyst();
  for (TrnFirst& f : t->first) f.body = nullptr;  // bodies read anew may stand where old ones stood
  t->ncode = 0;
  if (!lex) return 1;
  if (lex->count > kMaxTransforms) {
    std::fprintf(stderr, "*** Compiled transformations %s hold %d entries, more than %d.\n",
                 narrow(t->file).c_str(), lex->count, kMaxTransforms);
    return 0;
  }
  bool terms = (lex->flags & LX_TERMS) && (lex->flags & LX_COMPACT) && lex->valueterms;
  const SharedBodies* shared = terms ? nullptr : shared_bodies(g, lex);
  SharedBodies* making = nullptr;
  if (!terms && !shared && lex == g_loading && !g_bodies && (making = new_bodies(lex))) making->atbase = g->atcount;
  for (int i = 0; i < lex->count; ++i) {
    term* body;
    cst text = lex->values && lex->values[i] ? lex->values[i] : L"";
    if (terms) {
      body = lex->valueterms[i];
    } else if (shared) {
      body = shared->bodies[static_cast<size_t>(i)];
    } else if (making) {
      int whole = 0;
      body = read_body_into(g, &making->cells, &making->strs, text, &whole);
      making->bodies.push_back(body);
    } else {
      int whole = 0;
      body = read_body(g, text, &whole);
    }
    t->names[i] = lex->keys[i];
    t->bodies[i] = body;
    t->count = i + 1;
    t->names[i + 1] = emptyst();
    int type = 0;
    if (ispair(body) && sgltype(body, &type) && !defpred(g, lex->keys[i], body)) {
      if (making) free_made(making);
      return 0;
    }
  }
  if (making) {
    for (int a = making->atbase; a < g->atcount; ++a) making->atoms.emplace_back(atint_st(g, a));
    g_bodies = making;
  }
  return 1;
}

int end_tran(sgh* g) {
  TranTable* t = trantable(g);
  if (!t) return 1;
  LexSession* ls = g->lexset;  // never made here
  if (t->lex && !t->sharedlex && !(ls && ls->shared)) freelex(t->lex);
  std::free(t->code);
  safefree(t);
  g->tran = nullptr;
  return 1;
}

}  // namespace qx

namespace qx {

namespace {

lexicon* g_trnlex = nullptr;  // the process-wide compiled transformations (under the load mutex)

std::wstring pair_file(sgh* g) { return std::wstring(langpair(g)) + L".trn"; }

}  // namespace

int trn_shared_load(sgh* g) {
  lexicon* lex = nullptr;
  free_bodies();
  g_sharing = true;
  bool ok = trantable(g) && inittrnlex(g, pair_file(g).c_str(), &lex);
  g_sharing = false;
  g_loading = nullptr;
  if (!ok) {
    std::fputs("*** Could not read binary transformations.\n", stderr);
    freelex(lex);
    if (TranTable* t = trantable(g)) t->lex = nullptr, t->count = 0;
    return 0;
  }
  g_trnlex = lex;
  if (TranTable* t = trantable(g)) t->sharedlex = lex != nullptr;
  return 1;
}

int trn_shared_attach(sgh* g) {
  TranTable* t = trantable(g);
  if (!t) return 0;
  t->lex = g_trnlex;
  t->sharedlex = 1;
  return 1;
}

void trn_shared_release() {
  free_bodies();
  freelex(g_trnlex);
  g_trnlex = nullptr;
}

int trn_session_load(sgh* g) {
  TranTable* t = trantable(g);
  if (!t) return 0;
  LexSession* ls = g->lexset;
  if (ls && ls->shared && t->count > 0) return 1;
  if (initb_tran(g, pair_file(g).c_str())) return 1;
  std::fputs("*** Could not read transformations.\n", stderr);
  return 0;
}

}  // namespace qx
