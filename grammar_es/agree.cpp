// Agreement between the two phrases of a fill: subject and verb,
// determiner and noun, number and gender, reflexive and verb, predicate
// adjective and verb, and comparative clauses. The tests narrow the
// working feature sets they are given to what the two phrases share.
#include "base/atname.h"
#include "base/feas.h"
#include "base/wstr.h"
#include "grammar_es/eslists.h"
#include "grammar_es/esrules.h"
#include "grammar_es/esutil.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"

namespace qx {

using namespace es;

namespace {

// Heads that take the number of their "de" complement ("colección" and
// "cantidad" are spelled right here).
const wchar_t* const kCollective[] = {
    L"cada uno", L"la mayoría", L"total",     L"serie",     L"grupo",        L"cantidad",   L"millón",
    L"millar",   L"tropa",      L"pareja",    L"millardo",  L"par",          L"manojo",     L"manada",
    L"grey",     L"multitud",   L"conjunto",  L"equipo",    L"bandada",      L"centena",    L"comité",
    L"colonia",  L"banda",      L"amalgama",  L"agrupamiento", L"porciento", L"porcentaje", L"subconjunto",
    L"racimo",   L"recua",      L"variedad",  L"miríada",   L"colección",    L"agrupación", L"asociación",
    L"rebaño",   L"parte",      L"la mayor parte", L"centenar", L"mitad",    L""};

const wchar_t* const indirwhwds[] = {L"quién", L"qué", L"cuándo", L"cuál", L"dónde", L"cómo", L"cuánto", L""};

const wchar_t* const elfemwds[] = {
    L"abra",  L"acta",  L"África", L"ágata", L"ágora", L"agua",  L"águila", L"ala",    L"alba",  L"alga",
    L"álgebra", L"alma", L"alta",  L"alza",  L"ama",   L"anca",  L"ancla",  L"áncora", L"ánfora", L"ánima",
    L"ansia", L"ara",   L"arca",   L"área",  L"aria",  L"arma",  L"árnica", L"arpa",   L"asa",   L"ascua",
    L"asia",  L"asma",  L"asna",   L"aspa",  L"asta",  L"aula",  L"aura",   L"ave",    L"haba",  L"habla",
    L"hacha", L"hada",  L"hambre", L"hampa", L"haya",  L""};

// Number part (sg 1, pl 2) and gender part (m 1, f 2) of a set.
int numpart(sgh* g, const feaset* f) { return (has(g, f, a_sg) ? 1 : 0) | (has(g, f, a_pl) ? 2 : 0); }
int genpart(sgh* g, const feaset* f) { return (has(g, f, a_m) ? 1 : 0) | (has(g, f, a_f) ? 2 : 0); }
// v is a two-bit mask as numpart and genpart build it. Both features are removed first, so 3
// leaves both, 1 just a1, and 0 strips the set of both.
void setpair(sgh* g, feaset* f, int a1, int a2, int v) {
  Delffea(g, f, a1);
  Delffea(g, f, a2);
  if (v & 1) Addffea(g, f, a1);
  if (v & 2) Addffea(g, f, a2);
}
void setnum(sgh* g, feaset* f, int v) { setpair(g, f, a_sg, a_pl, v); }
void setgen(sgh* g, feaset* f, int v) { setpair(g, f, a_m, a_f, v); }

// The pronoun rules: -1 when the pronoun is not one of them.
int pronagr(sgh* g, phrase* s, const feaset* vw, feaset* vf) {
  if (citeis(s, L"yo")) return has(g, vw, a_vsg) ? 1 : 0;
  struct Row {
    std::initializer_list<cst> cites;
    int pers, num;
    std::initializer_list<int> drop;
  };
  const Row rows[] = {
      {{L"nosotros", L"todos nosotros", L"todas nosotras"}, a_vpers1, a_vpl, {a_vpers2, a_vpers3, a_vsg}},
      {{L"tú"}, a_vpers2, a_vsg, {a_vpers1, a_vpers3, a_vpl}},
      {{L"vosotros", L"todos vosotros", L"todas vosotras"}, a_vpers2, a_vpl, {a_vpers1, a_vpers3, a_vsg}},
  };
  // The first row that names the pronoun decides. The tests read the snapshot vw, while the
  // features ruled out are deleted from vf: after "tú", person 1, person 3 and plural are gone.
  for (const Row& r : rows) {
    if (!citein(s, r.cites)) continue;
    if (!has(g, vw, r.pers) || !has(g, vw, r.num)) return 0;
    del(g, vf, r.drop);
    return 1;
  }
  return -1;
}

// The third-person rules 7 to 9.
int thirdagr(sgh* g, phrase* s, const feaset* sf, const feaset* vw, feaset* vf) {
  phrase* x = nullptr;
  phrase* y = nullptr;
  // A comma coordination of a singular a_glom part and a singular humind part, under a singular
  // verb of saying, is counted as singular. This writes to the phrase's own set, so the tests
  // below see it only if sf points to that set.
  if (has(g, vw, a_vsg) && citeis(s, L",") && lmodph(s, a_lconj, &x) && ph(g, x, a_glom) && ph(g, x, a_sg) &&
      rmodph(s, a_rconj, &y) && Isa(g, y, L"humind") && ph(g, y, a_sg) && has(g, vf, a_sayv)) {
    Addffea(g, &s->fea, a_sg);
    Delffea(g, &s->fea, a_pl);
  }
  // A coordination marked singular still goes with a plural verb; the phrase is then turned plural
  // itself, and vf loses the first and second person.
  if (has(g, vw, a_vpl) && has(g, sf, a_sg) &&
      citein(s, {L"y", L"o", L"ó", L"u", L"e", L"ni", L"tanto", L"como"})) {
    Addffea(g, &s->fea, a_pl);
    Delffea(g, &s->fea, a_sg);
    del(g, vf, {a_vpers1, a_vpers2});
    return 1;
  }
  phrase* c = nullptr;
  phrase* l = nullptr;
  // Number has to match unless the subject is a collectn, or a comparison such as "tantos ...
  // como", where an ncompar modifier goes with an asmuchwds word as the first left modifier.
  bool ok = (has(g, sf, a_sg) && has(g, vw, a_vsg)) || (has(g, sf, a_pl) && has(g, vw, a_vpl)) ||
            Isa0(g, s, L"collectn") ||
            (rmodph(s, a_ncompar, &c) && firstlmod(s, &l) && citelist<asmuchwds>(l));
  if (!ok) return 0;
  del(g, vf, {a_vpers1, a_vpers2});
  return 1;
}

// Rules 2 to 4 of the noun and pronoun cases: 1, 0 or -1 (undecided).
int specialagr(sgh* g, phrase* s, const feaset* sf, const feaset* vw, const feaset* vf) {
  if (citelist<indirwhwds>(s) && has(g, vw, a_vpl) && has(g, sf, a_sg)) return 0;
  if (hasall(g, vw, {a_vpers1, a_vpl}) && Posfea(g, s, a_noun, a_cn) && has(g, sf, a_pl) && Isa(g, s, L"humind") &&
      !has(g, vf, a_vimpr1pl))
    return 1;
  if (citeis(s, L"todo") && (hasall(g, vw, {a_vpers1, a_vpl}) || hasall(g, vw, {a_vpers2, a_vpl}))) return 1;
  return -1;
}

}  // namespace

int subjvagr(sgh* g, phrase* s, feaset* sf, feaset* vf) {
  if (!s || !sf || !vf) return 0;
  // Copied before anything is deleted from vf, so the person and number tests read the verb as it
  // was on entry.
  const feaset vw = *vf;
  phrase* x = nullptr;
  phrase* y = nullptr;
  // For "la mayoría de los hombres" the subject becomes "los hombres" and its own features are
  // used; the recursive result is final, so the number of the collective word is not tried.
  if (citelist<kCollective>(s) && rmodoptph(s, a_nobj, a_n, &x) && rmodoptph(x, a_objprep, a_n, &y))
    return subjvagr(g, y, &y->fea, vf);
  int r = specialagr(g, s, sf, &vw, vf);
  if (r >= 0) return r;
  if (has(g, sf, a_pron)) {
    r = pronagr(g, s, &vw, vf);
    if (r >= 0) return r;
  }
  if (!has(g, &vw, a_vpers3)) return 0;
  return thirdagr(g, s, sf, &vw, vf);
}

namespace {

// The word after d's head word reads as a noun with feature a.
bool nextreads(sgh* g, const phrase* d, int a) {
  // Valid chart positions run from 1 to nwords. A phrase without a head gives 0 and one whose head
  // is the last word gives nwords + 1, and both read as false.
  int n = d && d->head ? d->head->rb + 1 : 0;
  return n >= 1 && n <= g->chart.nwords && Wordpf(g, n, a_noun, a);
}

bool elfem(sgh* g, const phrase* n, const feaset* nf) {
  cst c = cite(n);
  if (!c) return false;
  bool initial = c[0] == L'a' || c[0] == L'á' || (c[0] == L'h' && c[1] == L'a');
  return initial && has(g, nf, a_f) && has(g, nf, a_sg) && !has(g, nf, a_le1) && inlist<elfemwds>(c);
}

}  // namespace

int ndetagr(sgh* g, phrase* d, phrase* n, feaset* df, feaset* nf) {
  if (!d || !n || !df || !nf) return 0;
  // ok is a licence from a special case: it overrides an empty number or gender overlap at the
  // end. For "el agua" the gender masks are 1 and 2, so gen is 0 and both sets lose their gender,
  // yet the pair is accepted. It doesn't override the "o2" rejection.
  int ok = 0;
  if (elfem(g, n, nf)) {
    if (citein(d, {L"el", L"un", L"este"})) ok = 1;
    else if (citein(d, {L"la", L"una", L"esta"})) return 0;
  } else if (citeis(d, L"el") && has(g, nf, a_pl) && nextreads(g, d, a_cn)) {
    ok = 1;
  }
  if (citeis(d, L"la") && nextreads(g, d, a_propn) && nextreads(g, d, a_m) && !nextreads(g, d, a_f)) ok = 1;
  if (citeis(d, L"el") && nextreads(g, d, a_propn) && nextreads(g, d, a_f) && !nextreads(g, d, a_m)) ok = 1;
  if (citeis(d, L"un") && nextreads(g, d, a_cn) && nextreads(g, d, a_f)) ok = 1;
  if (has(g, df, a_pron) && senseis(d, L"o2")) return 0;
  int ngen = genpart(g, nf);
  int gen = ngen ? (genpart(g, df) & ngen) : genpart(g, df);
  if (hasall(g, nf, {a_sg, a_pl, a_num}) && citein(d, {L"el", L"un", L"este"})) return 1;
  // "cada" before a number counts groups: "cada diez hombres", "cada dos d\u00edas".
  phrase* nx = nullptr;
  if (citeis(d, L"cada") && has(g, nf, a_pl) && lmodph(n, a_nadj, &nx) && Posfea(g, nx, a_noun, a_num)) {
    setnum(g, df, 2);
    setnum(g, nf, 2);
    return 1;
  }
  if (ph(g, d, a_possdet) && has(g, df, a_sg) && nextreads(g, d, a_cn) && nextreads(g, d, a_pl)) {
    Delffea(g, df, a_sg);
    Addffea(g, df, a_pl);
    return 1;
  }
  // A determiner with both numbers (3) and a plural noun (2) give 3 & 2 = 2, so both end up
  // plural. The sets are rewritten before the result is known: after a 0 return they may no longer
  // hold what the caller passed in.
  int num = numpart(g, df) & numpart(g, nf);
  setnum(g, df, num);
  setnum(g, nf, num);
  setgen(g, df, gen);
  setgen(g, nf, gen);
  if (ok) return 1;
  if (!num) return 0;
  return gen ? 1 : 0;
}

// Unlike ndetagr, this changes nothing when it fails. On success by overlap b is narrowed, and a
// just when w is nonzero, so a caller passing 0 keeps its first set intact. A collectn phrase p
// agrees at once and leaves both sets alone.
int numgenagr(sgh* g, feaset* a, feaset* b, phrase* p, int w) {
  if (!a || !b) return 0;
  if (p && Isa(g, p, L"collectn")) return 1;
  int num = numpart(g, a) & numpart(g, b);
  if (!num) return 0;
  int bg = genpart(g, b);
  int gen = bg ? (genpart(g, a) & bg) : genpart(g, a);
  if (!gen) return 0;
  if (w) {
    setnum(g, a, num);
    setgen(g, a, gen);
  }
  setnum(g, b, num);
  setgen(g, b, gen);
  return 1;
}

int rflxvagr(sgh* g, phrase*, const feaset* f, feaset* vf) {
  if (!f || !vf) return 0;
  if (!has(g, vf, a_vfin)) return 1;
  if (!((has(g, f, a_sg) && has(g, vf, a_vsg)) || (has(g, f, a_pl) && has(g, vf, a_vpl)))) return 0;
  // Third person is the default when the reflexive has neither a_pers1 nor a_pers2. With both,
  // first person wins.
  int pers = has(g, f, a_pers1) ? a_vpers1 : has(g, f, a_pers2) ? a_vpers2 : a_vpers3;
  if (!has(g, vf, pers)) return 0;
  for (int p : {a_vpers1, a_vpers2, a_vpers3})
    if (p != pers) Delffea(g, vf, p);
  return 1;
}

int adjvagr(sgh* g, const feaset* a, const feaset* vf) {
  if (!a || !vf) return 0;
  if (!has(g, vf, a_vfin)) return 1;
  if (has(g, a, a_sg) && has(g, vf, a_vsg)) return 1;
  // Reached when singular doesn't settle it, so an adjective open to both numbers is accepted with
  // either verb number.
  if (has(g, a, a_pl)) return has(g, vf, a_vpl) ? 1 : 0;
  return 0;
}

int checkasthan(sgh* g, const feaset* f, const feaset*, phrase*, phrase* h) {
  if (!f || !h) return 0;
  for (const list* side : {h->rmods, h->lmods}) {
    for (const list* l = side; l; l = l->next) {
      auto* m = static_cast<const mod*>(l->p);
      if (m->slotat != a_vadv && m->slotat != a_pred) continue;
      // a_compar on the modifier's own set is enough whatever the clause is marked as; the word
      // lists are tied to one kind each, compwds to a_thansc and asmuchwds to a_assc.
      if ((has(g, f, a_thansc) && citelist<compwds>(m->ph)) || (has(g, f, a_assc) && citelist<asmuchwds>(m->ph)) ||
          has(g, &m->fea, a_compar))
        return 1;
    }
  }
  return 0;
}

}  // namespace qx
