// The lexicon set: loaded once per process by the first session (under the
// load mutex, double-checked), shared read-only afterwards; every session
// attaches it and takes private copies of lexicons read from disk.
#include <atomic>
#include <cstring>
#include <deque>
#include <string>

#include "base/latin1.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/sgl.h"
#include "base/storage.h"
#include "lexicon/lexpriv.h"
#include "lexicon/lexset.h"

namespace qx {

namespace {

// Process-wide set. Written only under the load mutex, before `g_once`.
list* g_mlexes = nullptr;
list* g_alexes = nullptr;
starlex* g_ontology = nullptr;
lexicon* g_ontwn = nullptr;
lexicon* g_domains = nullptr;
lexicon* g_lexstat = nullptr;
std::atomic<int> g_once{0};
std::atomic<int> g_loads{0};

// Nodes of process-wide lists; never freed, never move.
list* shared_node(void* v) {
  static auto* nodes = new std::deque<list>;
  nodes->push_back(list{});
  nodes->back().p = v;
  return &nodes->back();
}

void append_shared(list** head, void* v) {
  list* n = shared_node(v);
  list** l = head;
  while (*l) l = &(*l)->next;
  *l = n;
}


// Splits a name list at white space and commas.
std::deque<std::wstring> split_names(cst s, bool commas) {
  std::deque<std::wstring> out;
  std::wstring cur;
  for (const wchar_t* p = s ? s : L"";; ++p) {
    if (!*p || lx_space(*p) || (commas && *p == L',')) {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
      if (!*p) break;
    } else {
      cur.push_back(*p);
    }
  }
  return out;
}

bool openable(sgh* g, cst name) {
  FILE* f = lx_open(g, name, "r");
  if (f) std::fclose(f);
  return f != nullptr;
}

}  // namespace

int lexfindable(sgh* g, cst name) {
  if (!name || !*name) return 0;
  return openable(g, (std::wstring(name) + L"w").c_str()) || openable(g, name);
}

std::mutex& lexload_mutex() {
  static std::mutex m;
  return m;
}

LexSession* lexsession(sgh* g) {
  if (!g) return nullptr;
  if (g->lexset) return g->lexset;
  auto* ls = static_cast<LexSession*>(safemalloc(sizeof(LexSession)));
  if (!ls) return nullptr;
  ls->mlexnames = const_cast<st>(kSpanishSource ? L"es.lx" : L"en.lx");
  ls->alexnames = emptyst();
  ls->ontname = const_cast<st>(L"ont.lx");
  ls->ontwnname = const_cast<st>(L"ontwn.lx");
  ls->domname = const_cast<st>(L"dom.lx");
  ls->lexstatname = const_cast<st>(L"lstat.lx");
  ls->lexwstatname = const_cast<st>(L"lwstat.lx");
  ls->active[0] = -1;
  g->lexset = ls;
  return ls;
}

int enterword(sgh* g, cst word, cst value) {
  LexSession* ls = lexsession(g);
  if (!ls || !word || !value) return 0;
  while (*value == L' ' || *value == L'\t') ++value;
  if (*value == L'<') ++value;
  while (*value == L' ' || *value == L'\t') ++value;
  if (!*word || !*value) return 0;
  if (!ls->entered) {
    lexicon* lex = nullptr;
    auto* node = static_cast<list*>(safemalloc(sizeof(list)));
    if (!node || !mkzerolex(g, L"entered", 16, &lex)) return safefree(node), 0;
    // A node of this session's own in front of the (possibly shared) list.
    node->p = lex, node->next = ls->mlexes;
    ls->mlexes = ls->entered = node;
  }
  // A list set anew since (the lexicons reloaded) gets the node again.
  list* l = ls->mlexes;
  while (l && l != ls->entered) l = l->next;
  if (!l) ls->entered->next = ls->mlexes, ls->mlexes = ls->entered;
  return addentry(g, word, value, static_cast<lexicon*>(ls->entered->p), 0);
}

void end_lexsession(sgh* g) {
  if (!g || !g->lexset) return;
  auto* ls = g->lexset;
  for (list** at = &ls->mlexes; *at; at = &(*at)->next)
    if (*at == ls->entered) {
      *at = ls->entered->next;
      break;
    }
  if (ls->entered) freelex(static_cast<lexicon*>(ls->entered->p)), safefree(ls->entered);
  for (list* l = ls->copies; l; l = l->next) ffreelex(static_cast<lexicon*>(l->p));
  safefree(ls->ulxnames);
  safefree(ls->baseulx);
  safefree(ls->answer);
  free_valcache(ls);
  free_keyindex(ls);
  safefree(ls);
  g->lexset = nullptr;
}

int initlexicons(sgh* g) {
  LexSession* ls = lexsession(g);
  if (!ls) return 0;
  if (!ls->mlexes && ls->mlexnames && *ls->mlexnames) g_loads.fetch_add(1);
  if (!ls->mlexes) {
    int whole = sgflag(g, SG_mlexcore) || !sgflag(g, SG_rvk);
    for (auto& n : split_names(ls->mlexnames, true)) {
      lexicon* lex = nullptr;
      if (!lexload(g, n.c_str(), &lex, 1, whole, ERR_LEXMEMORY)) return 0;
      append_shared(&ls->mlexes, lex);
    }
  }
  if (sgflag(g, SG_usealex) && !ls->alexes) {
    for (auto& n : split_names(ls->alexnames, true)) {
      lexicon* lex = nullptr;
      int ok = lexload(g, n.c_str(), &lex, sgflag(g, SG_usealex), sgflag(g, SG_alexcore), ERR_FILE);
      append_shared(&ls->alexes, lex);
      if (!ok) return 0;
    }
  }
  if (ls->ontname && *ls->ontname && !ls->ontology) {
    lexicon* lex = nullptr;
    if (!lexload(g, ls->ontname, &lex, 1, 1, ERR_LEXMEMORY)) return 0;
    int ok = lex_starlex(g, lex, &ls->ontology);
    freelex(lex);
    if (!ok) return 0;
  }
  if ((sgflag(g, SG_loadontwn) || sgflag(g, SG_markontwn)) && !ls->ontwn)
    if (!lexload(g, ls->ontwnname, &ls->ontwn, 1, 1, ERR_LEXMEMORY)) return 0;
  if (ls->domname && *ls->domname && !ls->domains && openable(g, ls->domname))
    if (!filetolex(g, ls->domname, &ls->domains)) return 0;
  if (ls->lexstatname && *ls->lexstatname && !ls->lexstat && sgflag(g, SG_uselexstat))
    if (!lexload(g, ls->lexstatname, &ls->lexstat, 1, 0, ERR_LEXMEMORY)) return 0;
  if (ls->lexwstatname && *ls->lexwstatname && !ls->lexwstat && sgflag(g, SG_uselexwstat))
    if (!lexload(g, ls->lexwstatname, &ls->lexwstat, 1, 0, ERR_LEXMEMORY)) return 0;
  g_mlexes = ls->mlexes;
  g_alexes = ls->alexes;
  g_ontology = ls->ontology;
  g_ontwn = ls->ontwn;
  g_domains = ls->domains;
  g_lexstat = ls->lexstat;
  return 1;
}

void setglex(sgh* g) {
  LexSession* ls = lexsession(g);
  if (!ls) return;
  ls->mlexes = g_mlexes;
  ls->alexes = g_alexes;
  ls->ontology = g_ontology;
  ls->ontwn = g_ontwn;
  ls->domains = g_domains;
  ls->lexstat = g_lexstat;
}

void zeroglex() {
  g_once.store(0);  // a later start loads the set again
  g_mlexes = g_alexes = nullptr;
  g_ontology = nullptr;
  g_ontwn = g_domains = g_lexstat = nullptr;
}

// The process-wide fields are read only after the once flag says they are
// complete, or under the mutex: reading them before the test would race
// with the loading thread.
int initelex(sgh* g) {
  LexSession* ls = lexsession(g);
  if (!ls) return 0;
  ls->shared = 1;
  if (g_once.load(std::memory_order_acquire)) {
    setglex(g);
    return 1;
  }
  std::lock_guard<std::mutex> lock(lexload_mutex());
  setglex(g);
  if (g_once.load(std::memory_order_relaxed)) return 1;
  int ok = initlexicons(g);
  if (ok) g_once.store(1, std::memory_order_release);
  return ok;
}

int lexset_loads() { return g_loads.load(); }

int hinitlexicons(sgh* g) {
  LexSession* ls = lexsession(g);
  if (!ls) return 0;
  auto copy_list = [&](list** l) {
    list *head = nullptr, *tail = nullptr;
    for (list* n = *l; n; n = n->next) {
      lexicon* c = nullptr;
      if (!fcopylex(g, static_cast<lexicon*>(n->p), &c)) return 0;
      if (c != n->p) {
        list* k = lx_node(&g->PptStorage, c);
        k->next = ls->copies;
        ls->copies = k;
      }
      lx_append(&g->PptStorage, &head, &tail, c);
    }
    *l = head;
    return 1;
  };
  if (!sgflag(g, SG_mlexcore) && !copy_list(&ls->mlexes)) return 0;
  if (!sgflag(g, SG_alexcore) && !copy_list(&ls->alexes)) return 0;
  return 1;
}

int closelexicons() {
  int ok = 1;
  for (list* l = g_mlexes; l; l = l->next) ok = freelex(static_cast<lexicon*>(l->p));
  for (list* l = g_alexes; l; l = l->next) ok = freelex(static_cast<lexicon*>(l->p));
  freestarlex(g_ontology);
  for (lexicon* x : {g_ontwn, g_domains, g_lexstat}) ok = freelex(x);
  return ok;
}

int setlexes(sgh* g, cst names, list** out) {
  list* tail = *out;
  while (tail && tail->next) tail = tail->next;
  for (auto& n : split_names(names, false)) {
    lexicon* lex = nullptr;
    if (!lexload(g, n.c_str(), &lex, 1, 0, ERR_FILE)) {
      std::fprintf(stderr, "*** setlexes: Could not loadlexicon %s.\n", to_latin1(n.c_str()).c_str());
      continue;
    }
    lx_append(&g->PptStorage, out, &tail, lex);
  }
  return 1;
}

int inlexes(sgh* g, cst word, list* lexes) {
  (void)g;
  for (list* l = lexes; l; l = l->next)
    if (lexfind(word, static_cast<lexicon*>(l->p)) >= 0) return 1;
  return 0;
}

int einlexes(sgh* g, cst word, list* lexes) {
  for (list* l = lexes; l; l = l->next) {
    st v = looklex(g, word, static_cast<lexicon*>(l->p));
    if (v && !*v) return 1;
  }
  return 0;
}

int inlexicon(sgh* g, cst word) {
  LexSession* ls = lexsession(g);
  if (!ls) return 0;
  return inlexes(g, word, ls->mlexes) || (sgflag(g, SG_usealex) && inlexes(g, word, ls->alexes));
}

list* lookset(sgh* g, cst word) {
  LexSession* ls = lexsession(g);
  list *head = nullptr, *tail = nullptr;
  if (!ls) return nullptr;
  for (list* l = ls->mlexes; l; l = l->next)
    if (st v = looklex(g, word, static_cast<lexicon*>(l->p))) {
      lx_append(PR(g), &head, &tail, v);
      break;
    }
  if (sgflag(g, SG_usealex))
    for (list* l = ls->alexes; l; l = l->next)
      if (st v = looklex(g, word, static_cast<lexicon*>(l->p))) lx_append(PR(g), &head, &tail, v);
  return head;
}

// Called by the session start for the first session, under its own load
// guard; the lexicon load mutex is taken too, so nothing else of this
// module loads at the same time. Loads only what is missing.
int load_shared_lexicons(sgh* g) {
  LexSession* ls = lexsession(g);
  if (!ls) return 0;
  ls->shared = 1;
  std::lock_guard<std::mutex> lock(lexload_mutex());
  setglex(g);
  return initlexicons(g);
}

int attach_shared_lexicons(sgh* g) {
  setglex(g);
  LexSession* ls = lexsession(g);
  if (ls) ls->shared = 1;
  return hinitlexicons(g);
}

// The rule language's lexicon tables load through lexconsult (whole, once
// per process, searched by base name on its side) and look up with looklex.
int bind_sgl_lexicons() {
  sgl_lexhooks(lexconsult, looklex);
  return 1;
}
[[maybe_unused]] static const int g_sgl_bound = bind_sgl_lexicons();

}  // namespace qx
