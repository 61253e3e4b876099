// The external parse tree of a parse (sgph nodes holding plain strings) and
// the display trees made from it or straight from a phrase, with their
// slot, word and feature labels composed from the session's SG flags.
#include <string>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/term.h"
#include "base/wstr.h"
#include "parser/penn.h"
#include "parser/ptnet.h"
#include "parser/ptree.h"
#include "base/sgh.h"

namespace qx {

namespace {

// Appends to a plain list kept in order.
struct Tail {
  // end holds the address of the link to fill next, at first that of head, so the first add needs
  // no special case. Because it points into its own object, a Tail has to be used in place: a copy
  // made while empty would write into the original's head.
  list* head = nullptr;
  list** end = &head;
  void add(sgh* g, void* v) {
    *end = Mklist(PR(g), v, nullptr);
    end = &(*end)->next;
  }
};

inline bool flag(sgh* g, SgFlag f) { return sgflag(g, f) != 0; }
inline int deptree(sgh* g) { return sgflag(g, SG_deptree); }
inline st newst(sgh* g, const std::wstring& s) { return Mkst(SR(g), s.c_str()); }
inline std::wstring num(int n) { return std::to_wstring(n); }

// Whether the option goes into the slot label of a slot atom (complement
// slots come no later than `top` in the atom order, adjunct slots after).
bool showsopt(sgh* g, int slotat) {
  // a_top itself counts on the complement side, where the two conjunct slots stay without an
  // option even under SG_showopts.
  if (slotat > a_top) return flag(g, SG_showaopts);
  return flag(g, SG_showopts) && slotat != a_lconj && slotat != a_rconj;
}

// Attribute text goes through the XML escapes; plain labels stay as they are.
void addtext(std::wstring& o, cst s, bool attr) {
  if (attr) xmlesc(o, s);
  else if (s) o += s;
}

// Start of a word label: the w=, c= and s= attributes open around the core.
void core_open(std::wstring& o, cst word, cst cit, bool attr) {
  // The s= value is left open: the caller has to append the core text and then the closing quote,
  // as both word-label functions do.
  if (!attr) return;
  o += L"w=\"";
  xmlesc(o, word);
  o += L"\" c=\"";
  xmlesc(o, cit);
  o += L"\" s=\"";
}

// One frame argument: slot name and ":" under predargslots, then the
// filler's word id or "u".
void frame_item(sgh* g, std::wstring& o, cst slotname, int fillerwid, bool attr) {
  // With slot name subj and filler word 3 this gives "subj:3" under predargslots and "3" without
  // it; a filler id of 0 stands for no filler and prints "u".
  if (flag(g, SG_predargslots)) {
    addtext(o, slotname, attr);
    o += L':';
  }
  o += fillerwid > 0 ? num(fillerwid) : L"u";
}

// Feature-label prefix: the Penn tag of the word's net node.
void penn_prefix(sgh* g, std::wstring& o, int wid) {
#ifdef QX_SRC_ES
  // SG_penntags wins when both flags are set. The blank parts the tag from the features that
  // follow.
  if (flag(g, SG_penntags)) o += getpenntag(g, wid, 1), o += L' ';
  else if (flag(g, SG_pennwtags)) o += getpenntag(g, wid, 0), o += L' ';
#else
  (void)g, (void)o, (void)wid;  // no Penn tags in this library
#endif
}

void lexstat_suffix(sgh* g, std::wstring& o, int wid) {
  if (!flag(g, SG_showseglexstat)) return;
  for (list* l = ptnet_lexstats(g, wid); l; l = l->next) o += L"; ", o += l->s ? l->s : L"";
}

// The number part of an sgph word label: "(id,args)" or a="args".
void sgph_numbers(sgh* g, std::wstring& o, const sgph* s, bool attr) {
  // For word 2 with fillers 1 and none and mother 5, under predargs and showmo, the plain form is
  // "(2,1,u) 5" and the attribute form a="1,u 5". The attribute form leaves out the word's own id,
  // so its first argument takes no comma.
  if (!flag(g, SG_showwordno) || flag(g, SG_convertsense)) return;
  if (attr) o += L" a=\"";
  else o += L'(', o += num(s->wid);
  if (flag(g, SG_predargs)) {
    bool first = true;
    list* names = s->slotnames;
    // Names and fillers are walked in parallel; if the names run out first, the remaining fillers
    // get an empty name.
    for (list* f = s->fillers; f; f = f->next, names = names ? names->next : nullptr) {
      if (!first || !attr) o += L',';
      first = false;
      auto* filler = static_cast<sgph*>(f->p);
      frame_item(g, o, names ? names->s : emptyst(), filler ? filler->wid : 0, attr);
    }
  }
  int mo = flag(g, SG_showmo) ? ptnet_mother(g, s->wid) : 0;
  // Inside the quotes in the attribute form, so the tag stays well formed.
  if (attr && mo) o += L' ', o += num(mo);
  o += attr ? L'"' : L')';
  if (!attr && mo) o += L' ', o += num(mo);
}

st sgph_wordlabel(sgh* g, sgph* s) {
  bool attr = deptree(g) > 1;
  std::wstring o;
  core_open(o, s->word, s->cit, attr);
  // The order of this chain settles which flag wins when several are set, from SG_convertsense
  // down to the plain word.
  cst core = flag(g, SG_convertsense) ? cconsense(g, s)
             : flag(g, SG_showssense) ? s->senseterm
             : flag(g, SG_showsense)  ? s->sense
             : flag(g, SG_showcite)   ? s->cit
                                      : s->word;
  addtext(o, core, attr);
  if (attr) o += L'"';
  sgph_numbers(g, o, s, attr);
  return newst(g, o);
}

st sgph_fealabel(sgh* g, sgph* s) {
  std::wstring o;
  penn_prefix(g, o, s->wid);
  for (list* f = s->feas; f; f = f->next) {
    if (f != s->feas) o += L' ';
    o += f->s ? f->s : L"";
    // Stops after the first name, so the order of s->feas decides what is shown.
    if (flag(g, SG_showposonly)) break;
  }
  lexstat_suffix(g, o, s->wid);
  return newst(g, o);
}

st sgph_slotlabel(sgh* g, sgph* s) {
  int a = 0;
  // The root has no mother and keeps its bare slot name, as does a slot name that lookat does not
  // find. Elsewhere the option is added, as in "obj(n)", if showsopt agrees and the slot is not
  // a_u.
  if (!s->mother || !lookat(g, s->slotname, &a)) return s->slotname;
  if (a != a_u && showsopt(g, a)) return Stcn(SR(g), {s->slotname, L"(", s->optname, L")"});
  return s->slotname;
}

// ---- mkdisptree labels

// Short part-of-speech names of the bracketed form, by part of speech.
const wchar_t* const abbpos[] = {L"n",     L"v",    L"aj",  L"av",    L"dt",  L"p",     L"sc",  L"conj",
                                 L"qual",  L"sbinf", L"inf", L"ft",    L"thatc", L"spec", L"inc"};
// The table is indexed by part-of-speech number, so raising a_incomplete without adding a name
// stops the build instead of letting abbposof read past the end.
static_assert(sizeof abbpos / sizeof *abbpos == a_incomplete + 1);

cst abbposof(const feaset* f) {
  int p = feapos(f);
  return p <= a_incomplete ? abbpos[p] : L"";
}

// Works like sgph_numbers but reads the wordframe: slot names come from the slot atoms and a
// filler's id from the head of its phrase, or 0, shown as "u", when the entry has no phrase or the
// phrase no head.
void disp_numbers(sgh* g, std::wstring& o, const wordframe* w, bool attr) {
  if (flag(g, SG_showwordno) && !flag(g, SG_convertsense)) {
    if (attr) o += L" a=\"";
    else o += L'(', o += num(w->wid);
    if (flag(g, SG_predargs)) {
      for (list* f = w->frame; f; f = f->next) {
        if (f != w->frame || !attr) o += L',';
        auto* e = static_cast<slotph*>(f->p);
        cst name = e && e->sl ? atint_st(g, e->sl->slotat) : emptyst();
        frame_item(g, o, name, e && e->ph && e->ph->head ? e->ph->head->wid : 0, attr);
      }
    }
    o += attr ? L'"' : L')';
  }
  // Here the mother stands outside the number part and is shown even when 0.
  if (flag(g, SG_showmo)) o += L' ', o += num(ptnet_mother(g, w->wid));
}

st disp_wordlabel(sgh* g, wordframe* w) {
  bool attr = deptree(g) > 1;
  std::wstring o;
  core_open(o, w->word, w->cit, attr);
  if (flag(g, SG_convertsense)) addtext(o, consense(g, w), attr);
  else if (flag(g, SG_showssense)) addtext(o, Term_st(g, SR(g), w->senseterm), attr);
  else if (flag(g, SG_showsense)) addtext(o, w->sense, attr);
  else if (flag(g, SG_showcite)) addtext(o, w->cit, attr);
  else addtext(o, w->word, attr);
  if (attr) o += L'"';
  disp_numbers(g, o, w, attr);
  return newst(g, o);
}

// One open slot: " (name[1] options):owner".
void open_slot(sgh* g, std::wstring& o, const slot* sl) {
  // A slot obj with oblig 1, options n and fin and owner 3 adds " (obj1 n fin):3". Under
  // SG_showfullopts an option that has prepositions or a test gets its own brackets, such as "(p
  // to for)".
  o += L" (";
  o += atint_st(g, sl->slotat);
  if (sl->oblig == 1) o += L'1';
  for (list* l = sl->opts; l; l = l->next) {
    auto* op = static_cast<slotopt*>(l->p);
    if (!op) continue;
    o += L' ';
    if (!flag(g, SG_showfullopts) || (!op->preps && !op->test)) {
      o += atint_st(g, op->optat);
      continue;
    }
    o += L'(';
    o += atint_st(g, op->optat);
    for (list* p = op->preps; p; p = p->next) o += L' ', o += p->s ? p->s : L"";
    if (op->test) o += L' ', o += Term_st(g, SR(g), op->test);
    o += L')';
  }
  o += L"):";
  o += num(sl->owner);
}

// f may be the modifier's feature set instead of the phrase's own, while extra terms, open slots
// and the word id are read from p in either case. The three trace flags bring out the slots just
// as SG_showslots does.
st disp_fealabel(sgh* g, phrase* p, const feaset* f) {
  std::wstring o;
  penn_prefix(g, o, p->head ? p->head->wid : 0);
  o += fea_st(g, f);
  if (flag(g, SG_showsf) && !flag(g, SG_showposonly) && p->extra) o += L' ', o += Term_st(g, SR(g), p->extra);
  if (flag(g, SG_showslots) || flag(g, SG_ptrace) || flag(g, SG_ftrace) || flag(g, SG_fftrace))
    for (list* l = p->slots; l; l = l->next)
      if (l->p) open_slot(g, o, static_cast<slot*>(l->p));
  lexstat_suffix(g, o, p->head ? p->head->wid : 0);
  return newst(g, o);
}

st disp_slotlabel(sgh* g, const mod* m) {
  st name = atint_st(g, m->slotat);
  if (m->optat != a_nop && showsopt(g, m->slotat))
    return Stcn(SR(g), {name, L"(", atint_st(g, m->optat), L")"});
  return name;
}

}  // namespace

idsgph* mkidsgph(sgh* g, int wid, sgph* node) {
  idsgph* p = rnew<idsgph>(PR(g));
  p->wid = wid;
  p->node = node;
  return p;
}

list* phflist(sgh* g, phrase* p) {
  list* names = Sepst(PR(g), SR(g), fea_st(g, &p->fea), L" ");
  Tail t;
  // The names from Sepst become the start of the list, and end is moved behind them; without that
  // step the first add would overwrite head and lose them.
  t.head = names;
  while (*t.end) t.end = &(*t.end)->next;
  if (Hasffea(g, &p->fea, a_cord)) t.add(g, Mkst(SR(g), L"cord"));
  for (term* l = p->extra; ispair(l); l = cdr(l)) {
    st s = Term_st(g, SR(g), car(l));
    // An extra term is compared with the feature names as well as with earlier extra terms, so a
    // text already listed is not repeated.
    if (!stmember(s, t.head)) t.add(g, s);
  }
  return t.head;
}

// Makes the node before its daughters because they take it as their mother. Its fillers stay null
// until do_sframes runs, and the daughter lists are attached at the end.
sgph* ph_sgph1(sgh* g, sgph* mother, int slotat, int optat, phrase* p, list** ids) {
  wordframe* w = p->head;
  Tail names;
  for (list* f = w->frame; f; f = f->next) {
    auto* e = static_cast<slotph*>(f->p);
    // An entry without a slot still adds a name, made from -1, so slotnames keeps one item per
    // frame entry and stays in step with the fillers do_sframes adds.
    names.add(g, A_st(g, SR(g), e && e->sl ? e->sl->slotat : -1));
  }
  sgph* s = mksgph(g, w->wid, p->lb, p->rb, phflist(g, p), w->word, w->lcword, w->cit, w->sense,
                   Term_st(g, SR(g), w->senseterm), w->aux1, w->aux2, names.head, nullptr, nullptr, nullptr,
                   A_st(g, SR(g), optat), A_st(g, SR(g), slotat), mother, p->cost + p->sizecost, 0);
  *ids = Mklist(PR(g), mkidsgph(g, w->wid, s), *ids);
  Tail left;
  for (list* l = p->lmods; l; l = l->next) {
    auto* m = static_cast<mod*>(l->p);
    if (m && m->ph) left.add(g, ph_sgph1(g, s, m->slotat, m->optat, m->ph, ids));
  }
  list* right = nullptr;
  for (list* l = p->rmods; l; l = l->next) {
    auto* m = static_cast<mod*>(l->p);
    // Prepending turns the order round: modifiers stored as a, b, c become daughters c, b, a.
    // mkdisptree does the same, and do_sframes reverses p->rmods to walk in this direction.
    if (m && m->ph) right = Mklist(PR(g), ph_sgph1(g, s, m->slotat, m->optat, m->ph, ids), right);
  }
  s->lmods = left.head;
  s->rmods = right;
  return s;
}

// Runs as a second pass because a filler can lie in a part of the tree built after this node, so
// ids must already hold the whole tree. Each frame entry adds one filler, null when it has no
// phrase or no node has that word id.
void do_sframes(sgh* g, phrase* p, sgph* s, list* ids) {
  if (!p || !s) return;
  Tail fillers;
  for (list* f = p->head->frame; f; f = f->next) {
    auto* e = static_cast<slotph*>(f->p);
    sgph* node = nullptr;
    if (e && e->ph && e->ph->head)
      for (list* i = ids; i && !node; i = i->next) {
        auto* id = static_cast<idsgph*>(i->p);
        // ids has the newest node first, so if two nodes share a word id, the one made last is
        // taken.
        if (id->wid == e->ph->head->wid) node = id->node;
      }
    fillers.add(g, node);
  }
  s->fillers = fillers.head;
  list* d = s->lmods;
  for (list* l = p->lmods; l && d; l = l->next, d = d->next)
    do_sframes(g, static_cast<mod*>(l->p)->ph, static_cast<sgph*>(d->p), ids);
  d = s->rmods;
  for (list* l = Reverse(PR(g), p->rmods); l && d; l = l->next, d = d->next)
    do_sframes(g, static_cast<mod*>(l->p)->ph, static_cast<sgph*>(d->p), ids);
}

sgph* ph_sgph(sgh* g, phrase* p) {
  if (!p) return nullptr;
  list* ids = nullptr;
  sgph* root = ph_sgph1(g, nullptr, a_top, a_nop, p, &ids);
  do_sframes(g, p, root, ids);
  return root;
}

st cconsense(sgh* g, sgph* s) { return sconvert(g, s->word); }
st consense(sgh* g, wordframe* w) { return sconvert(g, w->word); }

// Goes down to the leaves first and hands the finished daughter trees to mktree; s must not be
// null. Right daughters are taken in stored order since ph_sgph1 has already turned them round.
tree* mksgphtree(sgh* g, sgph* s) {
  Tail left, right;
  for (list* l = s->lmods; l; l = l->next) left.add(g, mksgphtree(g, static_cast<sgph*>(l->p)));
  for (list* l = s->rmods; l; l = l->next) right.add(g, mksgphtree(g, static_cast<sgph*>(l->p)));
  st slotl = sgph_slotlabel(g, s);
  st wordl = sgph_wordlabel(g, s);
  st feal = sgph_fealabel(g, s);
  return mktree(g, s->wid, slotl, wordl, feal, left.head, right.head);
}

// m->ph and its head are read without a check, so both must exist. Modifiers without a phrase are
// left out before the recursion, which keeps the first condition true below the root.
tree* mkdisptree(sgh* g, mod* m, int motherwid, int modfeas) {
  (void)motherwid;  // handed down only
  phrase* p = m->ph;
  wordframe* w = p->head;
  Tail left;
  for (list* l = p->lmods; l; l = l->next)
    if (l->p && static_cast<mod*>(l->p)->ph) left.add(g, mkdisptree(g, static_cast<mod*>(l->p), w->wid, modfeas));
  list* right = nullptr;
  for (list* l = p->rmods; l; l = l->next)
    if (l->p && static_cast<mod*>(l->p)->ph)
      right = Mklist(PR(g), mkdisptree(g, static_cast<mod*>(l->p), w->wid, modfeas), right);
  const feaset* f = modfeas ? &m->fea : &p->fea;
  st slotl = disp_slotlabel(g, m);
  // Mode 4 uses the citation form and the short part-of-speech name, bypassing the flag-driven
  // word and feature labels; the slot label still follows the flags.
  if (deptree(g) == 4) return mktree(g, w->wid, slotl, w->cit, Mkst(SR(g), abbposof(f)), left.head, right);
  st wordl = disp_wordlabel(g, w);
  st feal = disp_fealabel(g, p, f);
  return mktree(g, w->wid, slotl, wordl, feal, left.head, right);
}

}  // namespace qx
