// Session start and end: the first stage (handle, storage, tables, language
// block, hooks), the second stage (grammar tables and the shared data,
// loaded once per process under the load mutex), the undoing of a failed
// start and the order of the session end.
#include "session/start.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "base/atom.h"
#include "base/gbuf.h"
#include "base/list.h"
#include "base/region.h"
#include "base/sgl.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "lexicon/lexset.h"
#include "lexicon/userdict.h"
#include "morph/morph.h"
#include "morph/semtype.h"
#include "parser/parser.h"
#include "session/drivers.h"
#include "session/hook.h"
#include "session/specwords.h"
#include "session/textin.h"
#include "session/token.h"
#include "session/wordlog.h"
#include "transfer/thooks.h"
#include "transfer/tmodule.h"
#include "transfer/trn.h"

namespace qx {

namespace {

#ifdef QX_SRC_ES
constexpr const wchar_t* kPair = L"esen";
#else
constexpr const wchar_t* kPair = L"enes";
#endif

constexpr const wchar_t* kLinkPrefix = L"http://quotes.invalid/forex?update";

// HTML 4 entity names and code page 437 bytes of U+00BF..U+00FF.
const wchar_t* const kHtmls[65] = {
    L"&iquest;", L"&Agrave;", L"&Aacute;", L"&Acirc;",  L"&Atilde;", L"&Auml;",   L"&Aring;",  L"&AElig;",
    L"&Ccedil;", L"&Egrave;", L"&Eacute;", L"&Ecirc;",  L"&Euml;",   L"&Igrave;", L"&Iacute;", L"&Icirc;",
    L"&Iuml;",   L"&ETH;",    L"&Ntilde;", L"&Ograve;", L"&Oacute;", L"&Ocirc;",  L"&Otilde;", L"&Ouml;",
    L"&times;",  L"&Oslash;", L"&Ugrave;", L"&Uacute;", L"&Ucirc;",  L"&Uuml;",   L"&Yacute;", L"&THORN;",
    L"&szlig;",  L"&agrave;", L"&aacute;", L"&acirc;",  L"&atilde;", L"&auml;",   L"&aring;",  L"&aelig;",
    L"&ccedil;", L"&egrave;", L"&eacute;", L"&ecirc;",  L"&euml;",   L"&igrave;", L"&iacute;", L"&icirc;",
    L"&iuml;",   L"&eth;",    L"&ntilde;", L"&ograve;", L"&oacute;", L"&ocirc;",  L"&otilde;", L"&ouml;",
    L"&divide;", L"&oslash;", L"&ugrave;", L"&uacute;", L"&ucirc;",  L"&uuml;",   L"&yacute;", L"&thorn;",
    L"&yuml;"};
const unsigned char kCp437[65] = {
    0xA8, 'A',  'A',  'A',  'A',  0x8E, 0x8F, 0x92, 0x80, 'E',  0x90, 'E',  'E',  'I',  'I',  'I',  'I',
    ' ',  0xA5, 'O',  'O',  'O',  'O',  0x99, ' ',  ' ',  'U',  'U',  'U',  0x9A, 'Y',  ' ',  0xE1, 0x85,
    0xA0, 0x83, 'a',  0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B, ' ',  0xA4,
    0x95, 0xA2, 0x93, 'o',  0x94, 0xF6, ' ',  0x97, 0xA3, 0x96, 0x81, 'y',  ' ',  0x98};

const char* const kTfeas[] = {
    "formal", "familiar", "vbnoun", "ptcl", "punc_end", "punc_beg", "Clitic", "opr", "inf_p", "cmp", "stmt",
    "excl", "cmd", "vact", "vmid", "dep", "indep", "posi", "vobj", "ping", "attrib", "attribving", "attribven",
    "zero", "wk", "strng", "fm", "png", "slts", "self", "nhead", "xf", "sxf", "lxact", "aux", "fea", "pos",
    "spth", "pth", "sf", "--u", "--d", "--dr", "--dl", "phr", "del", "del1", "pcase", "var_", "udf", "ui", "//",
    ":", ":+", "::", ":::", "++", "_", "_+", "Cap_z", "lowerc", "mimics", "lowerc_mid", "upperc_mid",
    "mimics_mid", "TName", "POS", "Person", "Formality", "Number", "Gender", "Case", "Mood", "VInfl", "Tense",
    "Voice", "Utter", "ClLev", "NClass", "VClass", "AClass", "CClass", "NType", "AType", "DType", "PType",
    "WK_ST", "Definite", "PCS", "Attrib", "IsCoord", "IsZero", "HasWh", "SSlot", "SSlotOpt", "Ctxn",
    "BaseInfl", "SSem", "Paradigm"};
static_assert(sizeof(kTfeas) / sizeof(kTfeas[0]) == 99);

// Process-wide data. The load runs under g_startmu; g_initialized is read
// once without it and set only after every loader has published its data.
std::mutex g_startmu;
std::atomic<int> g_initialized{0};
std::atomic<int> g_loads{0};
constexpr int kMaxLoaders = 16;
// The lexicon set, the transfer lexicons and the transformations load by
// default; tests and tools may register others or remove these.
const SharedLoader* g_loaders[kMaxLoaders] = {&kLexiconLoader, &kTransferLoader, &kTrnLoader, &kTsupLoader};
int g_nloaders = 4;
std::wstring g_base_ulx;  // base user dictionary names (under g_startmu)
std::wstring g_base_path;  // the lexicon path they were named along (under g_startmu)

std::atomic<int> g_lexmem{0};
std::atomic<int> g_meta{0};
std::mutex g_namemu;
std::wstring g_lexnames[4];

wchar_t* heap_wcs(cst s) {
  size_t n = s ? std::wcslen(s) : 0;
  auto* p = static_cast<wchar_t*>(safemalloc((n + 1) * sizeof(wchar_t)));
  if (p && n) std::wmemcpy(p, s, n);
  return p;
}

st pcopy(sgh* g, cst s) { return Mkst(&g->PstStorage, s ? s : L""); }

}  // namespace

ApiSt* apist(sgh* g) { return g ? g->api : nullptr; }


// The lexicon block of a handle made by session start; null for a bare one,
// so the user-dictionary selection leaves a bare handle alone.
static LexSession* ulxblock(sgh* g) { return langblock(g) ? lexsession(g) : nullptr; }

void set_lex_mem(int v) { g_lexmem.store(v); }
int lex_mem() { return g_lexmem.load(); }
void set_metacontent(int v) { g_meta.store(v); }
int metacontent() { return g_meta.load(); }

void set_lexname(LexNameKind k, cst name) {
  std::lock_guard<std::mutex> lk(g_namemu);
  g_lexnames[k] = name ? name : L"";
}

st get_lexname(WRegion* r, LexNameKind k) {
  std::lock_guard<std::mutex> lk(g_namemu);
  return Mkst(r, g_lexnames[k].c_str());
}

int set_session_lexname(sgh* g, LexNameKind k, cst name) {
  ApiSt* a = apist(g);
  if (!a || k > LN_TRANSFER) return 0;
  wchar_t* n = heap_wcs(name ? name : L"");
  if (!n) return 0;
  safefree(a->lexopt[k]);
  a->lexopt[k] = n;
  return 1;
}

// The session's own name when its options gave one, else the process-wide.
static st session_lexname(sgh* g, LexNameKind k) {
  ApiSt* a = apist(g);
  if (a && k <= LN_TRANSFER && a->lexopt[k]) return Mkst(&g->PstStorage, a->lexopt[k]);
  return get_lexname(&g->PstStorage, k);
}

// After a successful load the names it used are the process's.
static void publish_lexnames(sgh* g) {
  ApiSt* a = apist(g);
  if (!a) return;
  std::lock_guard<std::mutex> lk(g_namemu);
  for (int k = LN_MAIN; k <= LN_TRANSFER; ++k)
    if (a->lexopt[k]) g_lexnames[k] = a->lexopt[k];
}

// ---- Shared data ----

int register_shared_loader(const SharedLoader* l) {
  std::lock_guard<std::mutex> lk(g_startmu);
  for (int i = 0; i < g_nloaders; ++i)
    if (g_loaders[i] == l) return 1;
  if (g_nloaders >= kMaxLoaders) return 0;
  g_loaders[g_nloaders++] = l;
  return 1;
}

void unregister_shared_loader(const SharedLoader* l) {
  std::lock_guard<std::mutex> lk(g_startmu);
  for (int i = 0; i < g_nloaders; ++i)
    if (g_loaders[i] == l) {
      for (int j = i + 1; j < g_nloaders; ++j) g_loaders[j - 1] = g_loaders[j];
      --g_nloaders;
      return;
    }
}

const SharedLoader kLexiconLoader = {"lexicons", load_shared_lexicons, attach_shared_lexicons,
                                     [] {
                                       closelexicons();
                                       zeroglex();
                                     },
                                     nullptr};

// ---- Transfer lexicons ----

namespace {

list* g_tlexlist = nullptr;  // the process-wide transfer lexicons (under g_startmu)

list* heap_node(void* p) {
  auto* n = static_cast<list*>(safemalloc(sizeof(list)));
  if (n) n->p = p;
  return n;
}

// The names of tlexnames, separated by commas and white space.
std::vector<std::wstring> split_lexnames(cst names) {
  std::vector<std::wstring> v;
  std::wstring cur;
  for (cst p = names; p && *p; ++p) {
    if (*p == L',' || *p == L' ' || *p == L'\t' || *p == L'\n') {
      if (!cur.empty()) v.push_back(cur);
      cur.clear();
    } else {
      cur += *p;
    }
  }
  if (!cur.empty()) v.push_back(cur);
  return v;
}

void release_transfer() {
  while (g_tlexlist) {
    list* n = g_tlexlist;
    g_tlexlist = n->next;
    freelex(static_cast<lexicon*>(n->p));
    safefree(n);
  }
}

int load_transfer(sgh* g) {
  st names = nullptr, trn = nullptr;
  init_tnames(g, &names, &trn);
  LangBlock* lb = langblock(g);
  list** tail = &g_tlexlist;
  for (auto& n : split_lexnames(names)) {
    lexicon* lex = nullptr;
    int ok = lb && lb->textlex ? filetolex(g, n.c_str(), &lex) : lexload(g, n.c_str(), &lex, 1, g_lexmem.load(), 2);
    list* node = ok && lex ? heap_node(lex) : nullptr;
    if (!node) {
      if (lex) freelex(lex);
      release_transfer();
      return 0;
    }
    *tail = node;
    tail = &node->next;
  }
  return 1;
}

// Every session reads the shared list, or private copies of the lexicons
// when they are not held whole in memory.
int attach_transfer(sgh* g) {
  LexSession* lb = ulxblock(g);
  if (!lb) return 0;
  if (sgflag(g, SG_mlexcore)) {
    lb->tlexes = g_tlexlist;
    return 1;
  }
  list *head = nullptr, **tail = &head;
  LexSession* ls = lexsession(g);
  for (list* n = g_tlexlist; n; n = n->next) {
    lexicon* c = nullptr;
    if (!fcopylex(g, static_cast<lexicon*>(n->p), &c)) return 0;
    if (ls && c != n->p) ls->copies = Mklist(&g->PptStorage, c, ls->copies);  // closed at session end
    *tail = Mklist(&g->PptStorage, c, nullptr);
    tail = &(*tail)->next;
  }
  lb->tlexes = head;
  return 1;
}

}  // namespace

const SharedLoader kTransferLoader = {"transfer lexicons", load_transfer, attach_transfer, release_transfer,
                                      nullptr};
// ---- The Spanish morphology lexicon (a Spanish target only) ----

namespace {

list* g_tsuplist = nullptr;  // "esmrf.lx", process-wide (under g_startmu)
constexpr wchar_t kTsupName[] = L"esmrf.lx";

void release_tsup() {
  while (g_tsuplist) {
    list* n = g_tsuplist;
    g_tsuplist = n->next;
    freelex(static_cast<lexicon*>(n->p));
    safefree(n);
  }
}

int load_tsup(sgh* g) {
  if (g->tgtlang != 21) return 1;
  LangBlock* lb = langblock(g);
  lexicon* lex = nullptr;
  int ok = lb && lb->textlex ? filetolex(g, kTsupName, &lex) : lexload(g, kTsupName, &lex, 1, 1, 2);
  list* node = ok && lex ? heap_node(lex) : nullptr;
  if (!node) {
    if (lex) freelex(lex);
    return 0;
  }
  g_tsuplist = node;
  return 1;
}

// Read-only after the load: every session reads the one list.
int attach_tsup(sgh* g) {
  LangBlock* lb = langblock(g);
  if (!lb) return 0;
  lb->tsuplist = g_tsuplist;
  return 1;
}

}  // namespace

const SharedLoader kTsupLoader = {"Spanish morphology lexicon", load_tsup, attach_tsup, release_tsup,
                                  "*** Cannot load the Spanish morphology lexicon esmrf.lx.\n"};

// The pair's compiled transformations (their load prints its own message).
const SharedLoader kTrnLoader = {"transformations", trn_shared_load, trn_shared_attach, trn_shared_release,
                                 nullptr};

int shared_loads() { return g_loads.load(); }
int shared_loaded() { return g_initialized.load(std::memory_order_acquire); }

// Sessions that attached (or are attaching) to the shared data; guarded
// by g_startmu. Freeing the data under an open session would leave it
// reading freed lexicons.
int g_open_sessions = 0;

int closemtlexes_impl() {
  std::lock_guard<std::mutex> lk(g_startmu);
  if (g_open_sessions > 0) return 0;
  for (int i = g_nloaders - 1; i >= 0; --i)
    if (g_loaders[i]->release) g_loaders[i]->release();
  g_base_ulx.clear();
  // Cleared, not left set: a later session start loads the data again
  // instead of attaching to freed lexicons.
  g_initialized.store(0, std::memory_order_release);
  return 1;
}

static void base_ulx_locked(sgh* g);

// The guarded load (first session of the process). Called with g_startmu.
static int load_shared(sgh* g) {
  sgflag(g, SG_mlexcore) = g_lexmem.load();
  sgflag(g, SG_alexcore) = g_lexmem.load();
  // What the loaders make with Mkgst/Mkglist is for every session: it goes
  // to the process-wide buffers, which only this load writes.
  use_shared_gbufs(g, true);
  int done = 0;
  for (; done < g_nloaders; ++done) {
    const SharedLoader* l = g_loaders[done];
    if (l->load && !l->load(g)) {
      if (l->failmsg) std::fputs(l->failmsg, stderr);
      break;
    }
  }
  use_shared_gbufs(g, false);
  if (done < g_nloaders) {
    // Nothing half-loaded survives: the next session tries again.
    for (int i = done - 1; i >= 0; --i)
      if (g_loaders[i]->release) g_loaders[i]->release();
    return 0;
  }
  base_ulx_locked(g);
  publish_lexnames(g);
  g_loads.fetch_add(1);
  g_initialized.store(1, std::memory_order_release);
  return 1;
}

// ---- First stage ----

static int initsgm(sgh* g) {
  if (!tallocate_storage(g)) return 0;
  if (!pallocate_storage(g)) return 0;
  g->linebuf = static_cast<wchar_t*>(safemalloc(80000));
  g->linecap = 80000 / long(sizeof(wchar_t));
  g->lineptr = g->linebuf;
  auto* a = static_cast<ApiSt*>(safemalloc(sizeof(ApiSt)));
  g->api = a;
  if (a) a->segtext = static_cast<wchar_t*>(safemalloc((kSegTextMax + 2) * sizeof(wchar_t)));
  if (!g->linebuf || !a || !a->segtext) {
    g->err |= ERR_MEMORY;
    std::fputs("*** Insufficient memory for working storage.\n", stderr);
    return 0;
  }
  // Read along ZJOPATH now; failing that, along the lexicon path once the
  // options have set it (init2a_sgh).
  a->specread = adspecfile(g, specfilename());
  if (!initamorph(g)) {
    g->err |= ERR_MEMORY;
    return 0;
  }
#ifdef QX_SRC_EN
  // The morphology's word substitutions (b4 -> before); without the table
  // the words stay as written.
  initsubst(g, morphsubst());
#endif
  if (!init_atomtab(g) || !init_stoks(g) || !setlex(g)) {
    g->err |= ERR_MEMORY;
    std::fputs("*** Insufficient memory for working storage.\n", stderr);
    return 0;
  }
  sgflag(g, SG_doshowstat) = 0;  // mode 4
  close_out(g);
  clear_storage(g);
  // The rule language's built-in predicates are atom definitions, so the
  // atom table must be complete before them.
  if (!init_sgl(g)) {
    g->err |= ERR_MEMORY;
    std::fputs("*** Insufficient memory for working storage.\n", stderr);
    return 0;
  }
  return 1;
}

int init_tfeas(sgh* g) {
  for (const char* n : kTfeas) {
    wchar_t w[16];
    size_t i = 0;
    for (; n[i] && i < 15; ++i) w[i] = static_cast<unsigned char>(n[i]);
    w[i] = 0;
    adatom(g, w);
  }
  return 1;
}

static void set_api_flags(sgh* g) {
  static const struct {
    SgFlag f;
    int v;
  } kFlags[] = {{SG_echoseg, 0},    {SG_echosegext, 1}, {SG_usealex, 1}, {SG_longlineout, 1}, {SG_syn, 0},
                {SG_printsentno, 0}, {SG_shownumsent, 0}, {SG_timit, 0}, {SG_all, 0},          {SG_rvk, 1},
                {SG_dosenses, 1},   {SG_capprop, 1},    {SG_capng, 0},   {SG_html, 0},         {SG_otext, 0},
                {SG_sgml, 1},       {SG_bookie, 0},     {SG_dotime, 0}};
  for (auto& e : kFlags) sgflag(g, e.f) = e.v;
}

static int init_langblock(sgh* g) {
  auto* lb = static_cast<LangBlock*>(safemalloc(sizeof(LangBlock)));
  if (!lb) return 0;
  g->lang = lb;
  LexSession* ls = lexsession(g);
  if (!ls) return 0;
  ls->answer = static_cast<wchar_t*>(safemalloc(kAnswerBytes));
  g->lexpath = static_cast<wchar_t*>(safemalloc((kLexPathMax + 1) * sizeof(wchar_t)));
  if (!ls->answer || !g->lexpath) return 0;
  std::swprintf(g->lexpath, kLexPathMax, L"%ls;", kPair);
  lb->installed = 1;
  lb->link = kLinkPrefix;
  lb->linkcolor = L"FF0000";
  lb->w592 = 2;
  lb->fwdisp = 1;
  for (int i = 0; i < 65; ++i) {
    lb->entities[i] = kHtmls[i];
    lb->cpbytes[i] = kCp437[i];
  }
  return 1;
}

sgh* init1_sgh(long stcap, long ptsize, int sentlen) {
  sgh* g = getsgh();
  if (!g) return nullptr;
  g->stStorage.size = stcap;
  g->ptStorage.size = ptsize;
  if (!initsgm(g)) {
    cleanup(g);
    return nullptr;
  }
  if (sentlen > 0) g->maxsentlen = sentlen;
  // The target module names its language and sets up its morphology before
  // the language block exists.
  init_tlang_code(g);
  if (!init_tmorph(g)) {
    cleanup(g);
    return nullptr;
  }
  if (!init_langblock(g)) {
    g->err |= ERR_MEMORY;
    std::fputs("*** Insufficient memory for working storage.\n", stderr);
    cleanup(g);
    return nullptr;
  }
  if (!init_parser(g)) {
    cleanup(g);
    return nullptr;
  }
  set_parser_session(g);
  g->hooks.flag_hook2 = islflag0;
  init_tfeas(g);
  if (!inita_tran(g)) {
    cleanup(g);
    return nullptr;
  }
  trantable(g)->aborted = session_aborted;
  set_api_flags(g);
  g->hooks.per_parse = rvkhook;
  set_tranops(g, transfer_table());
  g->hooks.long_segment = longhk0;
  g->nopath = 0;
  set_subjects(g, "", 2);

  LexSession* ls = lexsession(g);
  if (!ls) {
    cleanup(g);
    return nullptr;
  }
  std::wstring mlex = std::wstring(kPair) + L"s.lx";
  {
    std::lock_guard<std::mutex> lk(g_namemu);
    if (g_lexnames[LN_MAIN].empty()) g_lexnames[LN_MAIN] = mlex;
    if (g_lexnames[LN_ONTOLOGY].empty()) g_lexnames[LN_ONTOLOGY] = L"ont.lx";
    ls->mlexnames = pcopy(g, g_lexnames[LN_MAIN].c_str());
    ls->alexnames = pcopy(g, g_lexnames[LN_ADDENDA].c_str());
    ls->ontname = pcopy(g, g_lexnames[LN_ONTOLOGY].c_str());
  }
  return g;
}

// The pair's default lexicon (kind "s" main, "t" transfer) followed by the
// bulk vocabulary the build imported, when it is there: a lexicon found
// first wins, so the core stays in front. (Callers leave names an option
// gave as they are.)
static st with_bulk(sgh* g, st names, cst kind) {
  std::wstring dflt = std::wstring(kPair) + kind + L".lx";
  std::wstring bulk = std::wstring(kPair) + kind + L"b.lx";
  // Any file of the bulk lexicon brings it in, so that one missing or
  // damaged file fails the load with its name instead of leaving the
  // vocabulary out unnoticed; none at all is a build without it.
  bool any = lexfindable(g, bulk.c_str());
  for (cst ext : {L"i", L"v"}) any = any || lexfindable(g, (bulk + ext).c_str());
  if (!names || dflt != names || !any) return names;
  return pcopy(g, (dflt + L"," + bulk).c_str());
}

void init_tnames(sgh* g, st* tlexnames, st* trnfile) {
  std::wstring p(kPair);
  *trnfile = pcopy(g, (p + L".trn").c_str());
  st t = session_lexname(g, LN_TRANSFER);
  *tlexnames = (t && *t) ? t : with_bulk(g, pcopy(g, (p + L"t.lx").c_str()), L"t");
}

// ---- Second stage ----

// The base user dictionaries become this session's own user lexicon pair,
// in front of its main and transfer lists. Each session compiles its pair:
// the pair's arrays and list nodes belong to one compilation and session,
// so no session can free a pair another one still reads.
static void compile_base_ulx(sgh* g) {
  LexSession* lb = ulxblock(g);
  if (!lb || !lb->baseulx || !*lb->baseulx) return;
  // The files are found along the path of the session that named them.
  st keep = lb->ulxnames;
  wchar_t* path = g->lexpath;
  std::wstring base = g_base_path;
  if (!base.empty()) g->lexpath = base.data();
  lb->ulxnames = heap_wcs(lb->baseulx);
  if (lb->ulxnames) create_userlex(g);
  safefree(lb->ulxnames);
  lb->ulxnames = keep;
  g->lexpath = path;
}

// The special-word list is part of the pair's data: a session without it
// would keep no abbreviation whole, so it does not start.
static int need_specwords(sgh* g) {
  ApiSt* a = apist(g);
  if (!a || a->specread) return 1;
  if ((a->specread = adspecfile(g, specfilename()))) return 1;
  std::fprintf(stderr, "*** The special-word list %s cannot be found or read.\n", specfilename());
  return 0;
}

int init2a_sgh(sgh* g, cst tlexnames, cst trnfile) {
  (void)tlexnames;
  (void)trnfile;
  if (!need_specwords(g)) return 0;
  if (!init_language(g)) return 0;
  LexSession* lb = ulxblock(g);
  if (!lb) return 0;
  clear_storage(g);
  // Options may have named other main or addenda lexicons.
  lb->mlexnames = session_lexname(g, LN_MAIN);
  bool named = apist(g) && apist(g)->lexopt[LN_MAIN];
  if (!named) lb->mlexnames = with_bulk(g, lb->mlexnames, L"s");
  lb->alexnames = session_lexname(g, LN_ADDENDA);
  // The bulk multiword senses are addenda: their heads are often words the
  // core has, whose senses they must join rather than hide behind.
  std::wstring mw = std::wstring(kPair) + L"smw.lx";
  if (!named && (!lb->alexnames || !*lb->alexnames) && lexfindable(g, mw.c_str())) lb->alexnames = pcopy(g, mw.c_str());
  lb->shared = 1;
  std::lock_guard<std::mutex> lk(g_startmu);
  if (ApiSt* a = apist(g); a && !a->usesshared) {
    a->usesshared = 1;
    ++g_open_sessions;
  }
  if (!g_initialized.load(std::memory_order_acquire) && !load_shared(g)) return 0;
  // Every session: its own copy of the base names, its active list, and the
  // shared data attached with private handles.
  safefree(lb->baseulx);
  lb->baseulx = g_base_ulx.empty() ? nullptr : heap_wcs(g_base_ulx.c_str());
  set_active_ulx(g);
  safefree(lb->ulxnames);
  lb->ulxnames = nullptr;
  for (int i = 0; i < g_nloaders; ++i)
    if (g_loaders[i]->attach && !g_loaders[i]->attach(g)) return 0;
  // The source language's accent lexicons: without them no session starts.
  if (!initbmorph(g)) return 0;
  if (!trn_session_load(g)) return 0;
  compile_base_ulx(g);
  return 1;
}

// ---- Subject areas and user dictionaries ----

void set_subjects(sgh* g, cstr text, int mode) {
  if (!text) return;
  if (!*text) {
    if (mode != 1) setsa(g, L"");
    return;
  }
  std::wstring w;
  bool colon = false;
  for (const char* p = text; *p && *p != '*'; ++p) {
    char c = *p;
    if (c == ',') {
      colon = false;
      w += L' ';
    } else if (c == ':' || colon) {
      colon = true;
      w += L' ';
    } else {
      w += static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
  }
  if (mode == 1)
    addsa(g, w.c_str());
  else
    setsa(g, w.c_str());
}

int set_ulxnames(sgh* g, cst names) {
  LexSession* lb = ulxblock(g);
  if (!lb) return 0;
  wchar_t* n = (names && *names) ? heap_wcs(names) : nullptr;
  if (names && *names && !n) return 0;
  safefree(lb->ulxnames);
  lb->ulxnames = n;
  return 1;
}

// The base names from the session's names; the caller holds g_startmu.
static void base_ulx_locked(sgh* g) {
  LexSession* lb = ulxblock(g);
  if (!lb) return;
  g_base_ulx = (lb->ulxnames && *lb->ulxnames) ? lb->ulxnames : L"";
  g_base_path = g->lexpath ? g->lexpath : L"";
  safefree(lb->baseulx);
  lb->baseulx = g_base_ulx.empty() ? nullptr : heap_wcs(g_base_ulx.c_str());
}

void init_base_ulx(sgh* g) {
  std::lock_guard<std::mutex> lk(g_startmu);
  base_ulx_locked(g);
}

int find_idx(sgh* g, cst name, cst names) {
  (void)g;
  if (!name || !*name || !names || !*names) return -1;
  size_t n = 0;
  while (name[n] && name[n] != L',') ++n;
  int idx = 0;
  for (cst p = names;; ++idx) {
    cst e = p;
    while (*e && *e != L',') ++e;
    if (static_cast<size_t>(e - p) == n && std::wcsncmp(p, name, n) == 0) return idx;
    if (!*e) return -1;
    p = e + 1;
  }
}

void set_active_ulx(sgh* g) {
  LexSession* lb = ulxblock(g);
  if (!lb) return;
  int k = 0;
  for (cst p = lb->ulxnames; p && *p && k < kMaxActiveUdf;) {
    int i = find_idx(g, p, lb->baseulx);
    if (i >= 0) lb->active[k++] = i;
    cst e = std::wcschr(p, L',');
    if (!e) break;
    p = e + 1;
  }
  lb->active[k] = -1;
}

int active_udf(sgh* g, int index) {
  LexSession* lb = ulxblock(g);
  if (!lb) return 0;
  for (int i = 0; i < kMaxActiveUdf && lb->active[i] >= 0; ++i)
    if (lb->active[i] == index) return 1;
  return 0;
}

void free_base_ulx(sgh* g) {
  LexSession* lb = ulxblock(g);
  {
    std::lock_guard<std::mutex> lk(g_startmu);
    g_base_ulx.clear();
  }
  if (lb) {
    safefree(lb->baseulx);
    lb->baseulx = nullptr;
  }
}

// ---- Session end ----

void end_rvk(sgh* g) {
  if (!g) return;
  safefree(g->lexpath);
  g->lexpath = nullptr;
  LangBlock* lb = langblock(g);
  if (!lb) return;
  if (lb->hooks.end_language) lb->hooks.end_language(g);
  free_userlex(g);
  safefree(lb);
  g->lang = nullptr;
}

static void free_blocks(sgh* g) {
  closemorph(g);
  free_parser(g);
  tokst_free(g);
  textin_free(g);
  // Before the lexicon session goes: it says whether the table's lexicon is shared.
  end_tran(g);
  end_lexsession(g);
  g->lexset = nullptr;
  if (ApiSt* a = apist(g)) {
    if (a->usesshared) {
      std::lock_guard<std::mutex> lk(g_startmu);
      --g_open_sessions;
    }
    safefree(a->segtext);
    for (wchar_t* n : a->lexopt) safefree(n);
    safefree(a);
    g->api = nullptr;
  }
}

void cleanup(sgh* g) {
  if (!g) return;
  end_rvk(g);
  free_blocks(g);
  sghfree(g);
}

void end_session(sgh* g) {
  if (!g) return;
  end_rvk(g);
  free_blocks(g);
  free_storage(g);
  WordlogWrite(nullptr, 0);  // flushes the word log
}

}  // namespace qx
