// The verb's nominal and adjectival adjuncts: vocatives set off by commas,
// a determiner or possessive before a verb phrase used as a noun ("el
// comer"), a noun before a participle or gerund, and predicative
// adjectives of finite verbs and infinitives.
#include "grammar_es/eslists.h"
#include "grammar_es/vfill.h"
#include "base/wstr.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace vf;

namespace {

// The possessive apostrophe as the token's text with the white space before
// it: only one written right after the word counts.
const wchar_t* const kApostrophes[] = {L"'", L"\u0092", L"&#39;", L"&#039;", L"&#146;", L"&#0146;", L"&csq;",
                                       L"&csq.", L""};

bool commaafter(sgh* g, const phrase* F) { return Npuncid(g, F->rb, kComma); }

// The lower-case text is used, so a word in capitals matches too. The empty test must come first,
// as the last letter is read at length - 1.
bool endsin_s(const phrase* F) {
  cst w = F->head ? F->head->lcword : nullptr;
  if (!w || !*w) return false;
  return w[std::wcslen(w) - 1] == L's';
}

bool apostrophe_after(sgh* g, const phrase* F) {
  // rb indexes chart.after, so it is held within 0 and kChartPos - 1 before the entry is read; a
  // null entry means no apostrophe.
  if (F->rb < 0 || F->rb >= kChartPos || !g->chart.after[F->rb]) return false;
  auto* t = static_cast<const token*>(g->chart.after[F->rb]->p);
  return t && t->spword && inlist<kApostrophes>(t->spword);
}

// Option n of vdetfun: a possessive noun before a gerund; 0 rejects.
int vdet_poss(sgh* g, phrase* F, feaset* f, feaset* h) {
  // An F already marked gen needs only propn or le2, and H gets le3. Without gen the possessive is
  // recognized by its spelling below.
  if (has(g, f, a_gen)) {
    if (!has(g, f, a_propn) && !has(g, f, a_le2)) return 0;
    Addffea(g, h, a_le3);
    return 1;
  }
  // Only a plural without right modifiers marked ri1 qualifies, such as "padres" with an
  // apostrophe written right after it. F then receives the gen mark it lacked, and H gets le3 or
  // le2 after F's own le3.
  if (has(g, f, a_ri1) || !has(g, f, a_pl)) return 0;
  if (!endsin_s(F) || !apostrophe_after(g, F)) return 0;
  Addffea(g, f, a_gen);
  Addffea(g, h, has(g, f, a_le3) ? a_le3 : a_le2);
  return 1;
}

// Option dt of vdetfun: an article before an infinitive or participle; 0 rejects.
int vdet_article(sgh* g, phrase* F, phrase* H, feaset* f, feaset* h, double* cost) {
  // When H is neither gerund nor participle, only an infinitive after "el" passes. It returns
  // here, so it skips the agreement test and keeps its vinf mark.
  if (!has(g, h, a_ving) && !has(g, h, a_ven)) return has(g, h, a_vinf) && citeis(F, L"el");
  if (!ndetagr(g, F, H, f, h)) return 0;
  // A participle after one of these articles is favoured: "los leídos" gets -1.0, and "los más
  // leídos" gets -10.0 through the left modifier "más".
  if (citein(F, {L"los", L"las", L"la"}) && has(g, h, a_ven) && ndetagr(g, F, H, f, h))
    *cost += lmodcite(H, a_vadv, L"m\u00e1s") ? -10.0 : -1.0;
  // Both marks leave the working set of H. Other fillers test them: vprepfun, for one, takes a
  // left fill only when H has vfin or vinf.
  Delffea(g, h, a_vfin);
  Delffea(g, h, a_vinf);
  return 1;
}

}  // namespace

// The comma is the only condition; after it no test rejects. The rest is cost, and the charges add
// up: a region name right after "y" collects 20.0 + 20.0 = 40.0 from those two rules.
int vvocfun(sgh* g, int side, int punct, slot*, int, term*, int, phrase* F, phrase*, feaset* f, feaset* h,
            phrase**, list**, list**, list**, list**, double* cost, double*) {
  if (punct != kComma) return 0;
  if (isa(g, F, L"st_region")) *cost += 20.0;
  if (Posfea(g, F, a_noun, a_pron) && (has(g, f, a_perspron) || has(g, f, a_indef)) && !has(g, h, a_vsubj))
    *cost += 0.5;
  bool before = commabefore(g, F), after = commaafter(g, F);
  if (side == 1) {
    Addffea(g, h, a_ri3);
    // An F that ends the sentence after a common noun and a comma can equally be the tail of a
    // list, hence the charge.
    if (F->rb == g->chart.nwords && before && befpf(g, F, a_noun, a_cn)) *cost += 10.0;
    if (isa(g, F, L"title") && before) *cost -= 2.0;
  } else if (Prevpos(g, F, a_thatconj)) {
    *cost += 10.0;
  }
  // A comma after F but none before, next to a common noun, costs 20.0. With commas on both sides
  // the next rule looks at the word after F instead, and charges a finite verb there.
  if (after && !before && befpf(g, F, a_noun, a_cn)) *cost += 20.0;
  if (after && before && aftpf(g, F, a_verb, a_vfin)) *cost += 20.0;
  if (after && Prevpos(g, F, a_adv)) *cost += 20.0;
  // wbefore gives 0 at the start of the sentence; kb is tested so that lcword is asked only for a
  // real word.
  int kb = wbefore(g, F);
  if (kb && (weq(lcword(g, kb), L"y") || weq(lcword(g, kb), L"o") || weq(lcword(g, kb), L"u"))) *cost += 20.0;
  return 1;
}

// Option n runs the possessive rules and earns 0.5, option dt the article rules. Punctuation and
// Satisfied are tested last, so f, h and the cost may already have changed when the answer is 0.
int vdetfun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
            phrase**, list**, list**, list**, list**, double* cost, double*) {
  if (optat == a_n) {
    if (!vdet_poss(g, F, f, h)) return 0;
    *cost -= 0.5;
  } else if (optat == a_dt && !vdet_article(g, F, H, f, h, cost)) {
    return 0;
  }
  return punct == 0 && Satisfied(g, F);
}

int vnounfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase* H, feaset*, feaset* h, phrase**,
             list**, list**, list**, list**, double* cost, double*) {
  if (punct == kComma) return 0;
  if (punct == 0) {
    // A noun whose head has option en before a participle, or ing before a gerund, is rejected
    // when no punctuation stands between them.
    if ((has(g, h, a_ven) && Headopt(g, F, a_en)) || (has(g, h, a_ving) && Headopt(g, F, a_ing))) return 0;
    *cost += 5.0;
  } else {
    *cost += punct == stok::hyphen ? -1.0 : 5.0;
  }
  if (!has(g, h, a_ven) && !has(g, h, a_ving)) return 0;
  // Both sides are checked: F must be satisfied, and H must pass satorfill.
  return Satisfied(g, F) && satorfill(H);
}

int vadjpfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase*, feaset* f, feaset*, phrase**,
             list**, list**, list**, list**, double* cost, double*) {
  // Listed words need no comma and gain 2.0; other adjectives are taken only with a comma. A
  // listed word without ri1 ends at -2.0 + 1.0 = -1.0.
  if (citelist<vadjpwds>(F))
    *cost -= 2.0;
  else if (punct != kComma)
    return 0;
  if (formmix(g, F, L"adjverb")) return 0;
  // A coordination with both conjuncts is accepted here, so the noun, adverb and Satisfied tests
  // below do not apply to it, nor does the 1.0 charge.
  if (haslmod(F, a_lconj) && hasrmod(F, a_rconj)) return 1;
  if (punct == kComma && befpf(g, F, a_noun, a_cn)) return 0;
  if (!has(g, f, a_ri1)) *cost += 1.0;
  if (Headpos(g, F, a_adv) && !citeis(F, L"que")) return 0;
  return Satisfied(g, F);
}

// Side and punctuation are not looked at: what is not headed by an adverb and is satisfied passes
// at a flat 5.0.
int vadjfun(sgh* g, int, int, slot*, int, term*, int, phrase* F, phrase*, feaset*, feaset*, phrase**, list**,
            list**, list**, list**, double* cost, double*) {
  *cost += 5.0;
  if (Headpos(g, F, a_adv)) return 0;
  return Satisfied(g, F);
}

}  // namespace qx
