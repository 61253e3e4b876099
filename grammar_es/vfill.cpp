// Readers shared by the verb's fillers: neighbouring words of a phrase's
// head word, commas before a phrase, and the fillers' own word lists.
#include "grammar_es/vfill.h"

#include "base/wstr.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/punct.h"

namespace qx {

const wchar_t* const subjprefwds[] = {L"cu\u00e1nto", L""};
const wchar_t* const compenvbs[] = {L"encontrar", L"considerar", L"pensar", L"comer",
                                    L"consumir",  L"comprar",    L"dejar",  L""};
const wchar_t* const oblobjvbs[] = {L"poner", L""};
const wchar_t* const prepwds[] = {L"para", L"en", L"entre", L"bajo", L""};

namespace vf {

bool citelist(const phrase* p, const wchar_t* const* l) { return cite(p) && lmemstar(cite(p), l); }

cst lcword(sgh* g, int k) {
  if (k < 1 || k > g->chart.nwords || k >= kChartPos) return nullptr;
  token* t = g->chart.wtok[k];
  return t ? t->lcword : nullptr;
}

int wbefore(sgh* g, const phrase* p) {
  if (!p || !p->head || p->head->wid > g->chart.nwords || p->head->lb < 1) return 0;
  return p->head->lb;
}

int wafter(sgh* g, const phrase* p) {
  if (!p || !p->head || p->head->rb >= g->chart.nwords) return 0;
  return p->head->rb + 1;
}

bool befpf(sgh* g, const phrase* p, int pos, int f) {
  int k = wbefore(g, p);
  return k && Wordpf(g, k, pos, f);
}

bool aftpf(sgh* g, const phrase* p, int pos, int f) {
  int k = wafter(g, p);
  return k && Wordpf(g, k, pos, f);
}

bool prevword(sgh* g, phrase* p, cst w) {
  st x = nullptr;
  return p && Hasprevword(g, p, &x) && weq(x, w);
}

bool prevwordin(sgh* g, phrase* p, const wchar_t* const* l) {
  st x = nullptr;
  return p && Hasprevword(g, p, &x) && x && lmemstar(x, l);
}

bool commabefore(sgh* g, const phrase* p) { return p && p->lb >= 1 && Npuncid(g, p->lb, kComma); }

bool firstlmodin(const phrase* p, int s) { return p && firstmod(p, s, nullptr); }
bool firstrmodin(const phrase* p, int s) { return p && firstslrmod(p, s, nullptr); }

bool isa(sgh* g, const phrase* p, cst type) { return p && Isa(g, const_cast<phrase*>(p), type); }

}  // namespace vf
}  // namespace qx
