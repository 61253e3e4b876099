// Fillers of the English relative clause after a noun: with a relative
// word (the man who I saw), a contact clause (the book she wrote) and the
// clause whose own subject stands first (the book the man read).
#include <cwchar>
#include <initializer_list>

#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "grammar_en/ensyn.h"
#include "grammar_en/fillers.h"
#include "grammar_en/nounph.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

namespace {

using namespace nounph;
bool pronoun(sgh* g, const phrase* p) { return pos(p) == a_noun && ph(g, p, a_pron); }

// The leftmost left modifier of p and the slot it fills (-1 when none).
phrase* leftmost(const phrase* p, int* slotat = nullptr) {
  mod* m = nullptr;
  phrase* x = nullptr;
  if (!p || !mfirstlmod(p, &m, &x)) {
    if (slotat) *slotat = -1;
    return nullptr;
  }
  if (slotat) *slotat = m->slotat;
  return x;
}
phrase* leftmost_in(const phrase* p, int s) {
  int at = -1;
  phrase* x = leftmost(p, &at);
  return at == s ? x : nullptr;
}

// The second word of a split contraction (who's, that'd) carries no tag
// name: alone it is no clause.
bool contraction_part(sgh* g, phrase* F, const feaset* f) {
  st t = nullptr;
  return Phtagname(g, F, &t) && (!t || !*t) && !has(g, f, a_ri1);
}

bool share_number(sgh* g, const feaset* a, const feaset* b) {
  return (has(g, a, a_sg) && has(g, b, a_sg)) || (has(g, a, a_pl) && has(g, b, a_pl));
}

bool indefpron(sgh* g, const phrase* H, const feaset* h) {
  return pos(H) == a_noun && has(g, h, a_pron) && has(g, h, a_indef);
}

// The fronted relative phrase W of option fin. 0 refuses.
int relword(sgh* g, int punct, phrase* W, phrase* H, const feaset* h, double* c) {
  if (same(cite(W), L"what")) return 0;
  if (same(cite(W), L"when") && !has(g, h, a_tm)) return 0;
  if (citein(W, {L"who", L"whom"})) {
    // five who came: a number takes no who-clause, "one" does.
    if (has(g, h, a_num) && !same(cite(H), L"one")) return 0;
    if (punct != 0 && !has(g, h, a_h) && !Isa(g, H, L"h")) *c += 1.0;
    return 1;
  }
  phrase* d = leftmost_in(W, a_ndet);
  if (d && ph(g, d, a_wh) && !same(cite(d), L"whose")) return 0;
  if (pos(W) == a_noun && ph(g, W, a_cn) && punct == 0 && !has(g, h, a_ri1) && !has(g, h, a_pl)) {
    if (!ph(g, W, a_le1)) *c += 3.0;
    else if (ph(g, W, a_ri1) && !has(g, h, a_le1)) *c += 2.0;
    return 1;
  }
  phrase* o = nullptr;
  if (pos(W) == a_prep && rmodph(W, a_objprep, &o) && !pronoun(g, o)) {
    // the car in whose boot: the object needs its own wh determiner.
    if (ph(g, o, a_gen)) return 0;
    phrase* od = leftmost_in(o, a_ndet);
    if (!od || pos(od) != a_det || !ph(g, od, a_wh)) return 0;
    *c += 1.0;
  }
  return 1;
}

// Option fin: a clause opened by a relative word. 0 refuses.
int relfin(sgh* g, int punct, phrase* F, phrase* H, feaset* f, feaset* h, double* c) {
  if (contraction_part(g, F, f)) return 0;
  int wslot = -1;
  phrase* W = leftmost(F, &wslot);
  if (W && !relword(g, punct, W, H, h, c)) return 0;
  if (has(g, f, a_comcord)) {
    if (!Hasrealconj(g, F)) return 0;
    *c += 1.0;
  }
  if (has(g, h, a_tma) || eobslot(H, a_objprep)) return 0;
  if (has(g, h, a_loc) && has(g, h, a_def) && has(g, h, a_pron)) *c += 2.0;
  // the men who runs: the relative subject agrees with the noun.
  if (wslot == a_subj && !share_number(g, f, h)) *c += 5.0;
  if (!has(g, h, a_ri1) && (indefpron(g, H, h) || same(cite(H), L"one"))) *c -= 1.0;
  if (has(g, h, a_perspron)) *c += 1.0;
  if (same(cite(F), L"be") && !has(g, f, a_ri1)) *c += 4.0;
  if (haslmod(F, a_vnfvp)) *c += 3.0;
  return 1;
}

// Option bfin: a contact clause, its subject first and no relative word.
// 0 refuses.
int relbare(sgh* g, int punct, phrase* F, phrase* H, feaset* f, feaset* h, double* c) {
  if (punct != 0) return 0;
  if (has(g, h, a_tma) && !has(g, h, a_pron)) return 0;
  int sslot = -1;
  phrase* S = leftmost(F, &sslot);
  if (sslot != a_subj || pos(S) != a_noun || Lbpf(g, F, a_noun, a_tm)) return 0;
  if (contraction_part(g, F, f)) return 0;
  if (hasrmodopt(H, a_nrel, a_bfin)) return 0;
  int hslot = -1;
  phrase* d = leftmost(H, &hslot);
  if (hslot == a_ndet && !same(sense(d), L"a") && !Headpos(g, H, a_adj)) {
    if (!ph(g, d, a_indef)) *c -= 1.0;
  } else if (!(hslot == a_nadj && ph(g, d, a_detadj)) && !(hslot == a_ndet && same(cite(d), L"the")) &&
             !has(g, h, a_tmrel)) {
    return 0;
  }
  if (H->head && same(H->head->word, L"Times") && g->chart.lcseg) *c += 2.0;
  if (has(g, h, a_ri1)) *c += 2.0;
  if (Lbpf(g, F, a_noun, a_cn)) {
    // the book people read: the subject may be the noun's compound.
    *c += 1.0;
    if (!has(g, h, a_ri1) && has(g, h, a_cn) && has(g, h, a_sg)) *c += 2.0;
  }
  return 1;
}

}  // namespace

int nrelfun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
            phrase**, list**, list**, list**, list**, double* c, double*) {
  if (optat == a_fin) {
    if (!relfin(g, punct, F, H, f, h, c)) return 0;
  } else if (optat == a_bfin) {
    if (!relbare(g, punct, F, H, f, h, c)) return 0;
  } else if (optat == a_thatc) {
    if ((has(g, h, a_tma) && !has(g, h, a_pron)) || same(cite(H), L"then")) return 0;
    *c -= 1.0;
    if (punct != 0) *c += 1.0;
  }
  if (H->head && H->head->tokid == stok::dhyphen) *c += 3.0;
  if (punct == stok::hyphen && Npuncw(g, F->lb, L"-")) *c += 2.0;
  if (punct == stok::semicolon) return 0;
  return Satisfied(g, F);
}

int nrelafun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
             phrase**, list**, list**, list**, list**, double* c, double*) {
  int sslot = -1;
  phrase* S = leftmost(F, &sslot);
  if (punct != 0 || sslot != a_subj || pos(S) != a_noun || ph(g, S, a_le4) || S->rb - S->lb >= 6) return 0;
  if (ph(g, S, a_cn) && !ph(g, S, a_le3)) return 0;
  if (ph(g, S, a_num) && !same(cite(S), L"one")) return 0;
  if (same(cite(S), L"but") || rmodpos(S, a_verb)) return 0;
  if (same(cite(H), L"that") || !Satisfied(g, H)) return 0;
  if (has(g, h, a_ri1)) {
    phrase* x = nullptr;
    if (!onermod(H, &x) || pos(x) != a_prep) return 0;
  }
  if (contraction_part(g, F, f) || has(g, h, a_tma)) return 0;
  if (same(cite(H), L"all") && Firstw(g, F, L"the")) *c += 1.0;
  if (Lbpf(g, F, a_verb, a_ven)) *c += 2.0;
  if (has(g, h, a_cn)) {
    // A bare common noun takes such a clause only in the plural: books
    // people read.
    if (!has(g, h, a_le3) && (!has(g, h, a_pl) || has(g, h, a_cord))) return 0;
  } else if (pos(H) == a_noun && has(g, h, a_pron)) {
    if (!has(g, h, a_indef) && !same(cite(H), L"those")) return 0;
  } else {
    if (!has(g, h, a_num)) return 0;
    if (!has(g, h, a_le1) && !has(g, h, a_ri1)) {
      if (!ph(g, S, a_le3) && !pronoun(g, S)) return 0;
      if (Headpos(g, H, a_adv)) *c += 2.0;
    }
  }
  if (!Commafree(g, S)) *c += 1.0;
  slot* ext = nullptr;
  if (!satisfill(g, 1, F, &ext, c)) return 0;
  if (ext && ext->slotat == a_pred) {
    if (has(g, h, a_pron)) return 0;
    if (hasrmod(F, a_vprep)) *c += 3.0;
  }
  if (Npunct(g, F->lb, lbrktok) || Npunct(g, F->lb, rbrktok)) return 0;
  return 1;
}

}  // namespace qx
