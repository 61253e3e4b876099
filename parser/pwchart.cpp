// The word chart of a session and its accessors.
//
// Stand-in: until the parse driver keeps its chart in the session handle,
// the word chart of a session is found in a small table keyed by the
// handle, under a lock (sessions on other threads have their own entries).
#include "parser/pwchart.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "session/token.h"

namespace qx {

namespace {
std::mutex chart_lock;
std::unordered_map<sgh*, WordChart*>& charts() {
  static std::unordered_map<sgh*, WordChart*> m;
  return m;
}
}  // namespace

WordChart* wchart(sgh* g) {
  std::lock_guard<std::mutex> lk(chart_lock);
  WordChart*& c = charts()[g];
  if (!c) c = static_cast<WordChart*>(std::calloc(1, sizeof(WordChart)));
  if (!c) std::abort();  // a few kilobytes; nothing sensible is left to do
  return c;
}

void wchart_free(sgh* g) {
  std::lock_guard<std::mutex> lk(chart_lock);
  auto it = charts().find(g);
  if (it == charts().end()) return;
  std::free(it->second);
  charts().erase(it);
}

void wchart_clear(sgh* g) { std::memset(wchart(g), 0, sizeof(WordChart)); }

token* cw_tok(sgh* g, int n) {
  WordChart* c = wchart(g);
  return n >= 1 && n <= c->n ? c->tok[n] : nullptr;
}

list* cw_after(sgh* g, int b) { return b >= 0 && b <= kMaxWords ? wchart(g)->after[b] : nullptr; }

list** cw_wphs(sgh* g, int n) {
  thread_local list* none = nullptr;
  if (n < 1 || n > kMaxWords) {
    none = nullptr;
    return &none;
  }
  return &wchart(g)->wph[n];
}

phrase* cw_first(sgh* g, int n) {
  list* l = *cw_wphs(g, n);
  return l ? static_cast<phrase*>(l->p) : nullptr;
}

int cw_wordpf(sgh* g, int p, int pos, int f) {
  if (p < 1 || p > cw_n(g)) return 0;
  for (list* l = *cw_wphs(g, p); l; l = l->next) {
    phrase* r = static_cast<phrase*>(l->p);
    if (feapos(&r->fea) == pos && Hasffea(g, &r->fea, f)) return 1;
  }
  return 0;
}

int cw_npuncid(sgh* g, int p, int id) {
  if (p > kMaxWords) return 0;
  for (list* l = cw_after(g, p); l; l = l->next)
    if (static_cast<token*>(l->p)->id == id) return 1;
  return 0;
}

int cw_lbpunc(sgh* g, int id, const phrase* p) { return p && cw_npuncid(g, p->lb, id); }

int cw_quoted(sgh* g, const phrase* p) { return 0; }

}  // namespace qx
