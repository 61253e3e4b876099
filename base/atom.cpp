// The atom table: built-in names first (fixed numbers), then names added on
// demand; a (name, number) index sorted by wcscmp answers lookups.
#include "base/atom.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/alloc.h"
#include "base/atname.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/sort.h"
#include "base/storage.h"
#include "base/wstr.h"

namespace qx {

// ---- feature print lists by part of speech ----
// Full lists name every feature shown for a part of speech, simple lists
// the short selection. The English-source library lacks some names.

#ifdef QX_SRC_ES
#define ES_ONLY(...) __VA_ARGS__,
#else
#define ES_ONLY(...)
#endif

static const int nounposf[] = {
    a_cn, a_propn, a_num, a_pron, a_sg, a_pl, a_sgpl, a_dual, a_wh, a_whnom, a_def, a_indef, a_pers1, a_pers2,
    a_pers3, a_nom, a_gen, a_dat, a_acc, a_glom, a_advnoun, a_locnoun, a_tm, a_tma, a_loc, a_meas, a_lmeas, a_m,
    a_f, a_nt, a_mf, a_fg, a_uif, a_ntsgpl, a_ntesgpl, a_h, a_percent, a_way, a_posit, a_detr, a_tmdetr, a_mo,
    a_dy, ES_ONLY(a_yr) a_whevern, a_title, a_relnp, a_nonn, a_notnnoun, a_solonoun, a_npremod, a_propid,
    a_propcn, ES_ONLY(a_cpropn) a_tonoun, a_hplmod, a_tmrel, a_plmod, a_poss, a_perspron, a_goodap,
    ES_ONLY(a_locn) a_quantn, a_reflprn, a_oreflprn, a_qnp, a_qpp, a_nadvn, a_nadjpn, a_procprn, a_encprn,
    a_objprn, a_iobjprn, a_objpprn, ES_ONLY(a_evnt, a_act, a_physobj, a_abst, a_comm) - 1};
static const int verbposf[] = {
    a_vfin, a_vinf, a_vfinf, a_vpinf, a_ven, a_ving, a_vpres, a_vpast, a_vimperf, a_vfut, a_vperf, a_vcond,
    a_vperfcond, a_vpluperf, a_vimpr, a_vimperf1, a_vimperf2, a_vimpr2sg, a_vimpr3sg, a_vimpr1pl, a_vimpr2pl,
    a_vimpr3pl, a_sg, a_pl, a_dual, a_vsg, a_vpl, ES_ONLY(a_vpers1, a_vpers2, a_vpers3) a_m, a_f, a_nt, a_q,
    a_wh, a_whnom, a_vind, a_vsbjnc, a_vthat, a_relvp, a_vwas, a_vdep, a_vindep, a_vpass, a_vipass, a_vsubj,
    a_vobjc, a_passen, a_se, a_seha, a_gerund, a_ingprep, a_vrelv, a_noadj, a_vpref, a_npref, a_sayv, a_invertv,
    a_whever, a_sta, a_transalt, a_thatcpref, a_objpref, a_badvenadj, a_vlast, a_vobjnom, a_postcomp, -1};
static const int adjposf[] = {a_sg,       a_pl,       a_dual,     a_m,      a_f,      a_nt,      a_wh,
                              a_compar,   a_superl,   a_noadv,    a_nocompare, a_erest, a_nopred, a_nocompa,
                              a_thatmod,  a_noattrib, a_soadjp,   a_adjpass, a_detadj, a_nqual,  a_adjnoun,
                              a_muchmod,  a_post,     a_toadj,    a_tmadj,  a_lmeasadj, a_possadj, a_aqual,
                              -1};
static const int advposf[] = {
    a_wh,       a_compar,  a_superl,   a_post,         a_nocompare, a_erest,   a_invertadv, a_ppadv,
    a_ptadv,    a_reladv,  a_nounadv,  a_badadjmod,    a_partf,     a_detadv,  a_noadvpre,  a_nopadv,
    a_notleftmod, a_notrightmod, a_initialmod, a_npost, a_vpost,   a_introadv, a_badmedialadv, a_thereprep,
    a_nperadv,  a_prefadv, a_tmadv,    a_motion,       a_notnadv,   a_loadv,   a_locadv,    a_notinitialmod,
    a_interj,   -1};
static const int detposf[] = {a_sg,  a_pl,    a_dual, a_m,       a_f,      a_nt,      a_wh,
                              a_nom, a_gen,   a_dat,  a_acc,     a_def,    a_indef,   a_the,
                              a_all, a_possdet, a_ingdet, a_prefdet, a_reldet, -1};
static const int prepposf[] = {
    a_wh,      a_pprefn, a_pprefv,  a_accobj,  a_datobj, a_genobj, a_adjobj, a_hasadjobj, a_infobj, a_ppre,
    a_ppost,   a_nonlocp, a_locmp,  a_staticp, a_motionp, a_daprep, a_woprep, a_timep,  a_timepp,
    ES_ONLY(a_proptmpp, a_proplocpp) a_pobjp, a_badcoord, a_badobjping, a_notwhpp, a_asprep, a_relpp,
    a_preflprn, -1};
static const int subconjposf[] = {a_finsc, a_okadjsc, a_oknounsc, a_oknsubconj, a_poorsubconj, a_comparsc, a_thansc,
                                  a_assc,  a_tosc,    a_whsc,     a_notleftsc,  a_sbjncsc,     -1};
static const int qualposf[] = {a_wh, a_pre, a_post, a_c, a_badattrib, a_soqual, -1};
static const int conjposf[] = {-1};
static const int subinfposf[] = {-1};
static const int inftoposf[] = {-1};
static const int fortoposf[] = {-1};
static const int thatconjposf[] = {-1};
static const int specialposf[] = {-1};
static const int incompleteposf[] = {-1};

static const int simpnounposf[] = {a_cn,    a_propn, a_num,   a_pron, a_sg,  a_pl,  a_dual,
                                   a_wh,    a_whnom, a_pers1, a_pers2, a_pers3, a_nom, a_gen,
                                   a_dat,   a_acc,   ES_ONLY(a_m, a_f, a_nt) - 1};
static const int simpverbposf[] = {a_vfin, a_vinf, a_ven, a_ving, a_vpres, a_vpast, a_vimperf, a_vfut, a_vperf,
                                   a_vcond, a_vperfcond, a_vpluperf, a_vimpr, a_sg, a_pl, a_dual, a_vsg, a_vpl,
                                   ES_ONLY(a_vpers1, a_vpers2, a_vpers3, a_m, a_f, a_nt) a_q, a_wh, a_vind,
                                   a_vsbjnc, -1};
static const int simpadjposf[] = {a_sg, a_pl, a_dual, a_m, a_f, a_nt, a_wh, a_compar, a_superl, -1};
static const int simpadvposf[] = {a_wh, a_compar, a_superl, -1};
static const int simpdetposf[] = {a_sg, a_pl, a_dual, a_m, a_f, a_nt, a_wh, a_nom, a_gen, a_dat, a_acc, -1};
static const int simpprepposf[] = {a_wh, -1};
static const int simpsubconjposf[] = {-1};
static const int simpqualposf[] = {a_wh, -1};

#undef ES_ONLY

const int* const kFullPosf[kPosCount] = {nounposf,    verbposf,     adjposf,    advposf,   detposf,
                                         prepposf,    subconjposf,  conjposf,   qualposf,  subinfposf,
                                         inftoposf,   fortoposf,    thatconjposf, specialposf, incompleteposf};
const int* const kSimpPosf[kPosCount] = {simpnounposf, simpverbposf, simpadjposf, simpadvposf, simpdetposf,
                                         simpprepposf, simpsubconjposf, conjposf,  simpqualposf, subinfposf,
                                         inftoposf,   fortoposf,    thatconjposf, specialposf, incompleteposf};
static_assert(a_incomplete + 1 == kPosCount);

// ---- the table ----

namespace {

// Index position of name: the entry itself, or where it would go.
int index_pos(const sgh* g, cst name, bool* found) {
  int lo = 0, hi = g->atcount - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = std::wcscmp(name, g->atindex[mid].s);
    if (c == 0) {
      *found = true;
      return mid;
    }
    if (c < 0) hi = mid - 1;
    else lo = mid + 1;
  }
  *found = false;
  return lo;
}

template <class T>
bool grow(T** a, int from, int to) {
  void* p = qx_realloc(*a, sizeof(T) * static_cast<size_t>(to));
  if (!p) return false;
  *a = static_cast<T*>(p);
  std::memset(*a + from, 0, sizeof(T) * static_cast<size_t>(to - from));
  return true;
}

// The three arrays grow by 1000 entries; an array that did grow keeps its
// new block even when a later one fails.
bool grow_table(sgh* g) {
  int to = g->maxatoms + kAtnameLen;
  bool ok = grow(&g->atnames, g->maxatoms, to);
  ok = ok && grow(&g->atdefs, g->maxatoms, to);
  ok = ok && grow(&g->atindex, g->maxatoms, to);
  if (!ok) {
    std::fprintf(stderr, "*** adatom: Not enough memory to increase maxatoms to %d\n", to);
    return false;
  }
  g->maxatoms = to;
  return true;
}

void drop_hash(sgh* g) {
  safefree(g->athash);
  g->athash = nullptr;
  g->athmask = 0;
  g->athcount = 0;
}

// A slot holds the atom number + 1 in its low bits and the top bits of the
// name's hash above them, so a probe compares names only when those agree
// (most probes of a name that is not there compare none). The slot index
// comes from the low bits of the hash, which the tag leaves out.
constexpr int kNumBits = 22;
constexpr int kNumMask = (1 << kNumBits) - 1;
constexpr int kMaxHashed = kNumMask - 1;  // more atoms: the index alone
constexpr int kTagShift = 32 - (31 - kNumBits);  // the tag keeps the sign bit clear

int slot_value(unsigned hv, int num) { return static_cast<int>(hv >> kTagShift) << kNumBits | (num + 1); }
bool tag_agrees(int slot, unsigned hv) { return static_cast<unsigned>(slot) >> kNumBits == hv >> kTagShift; }

// Files atom num in the hash; false when the name is there already (the
// hash then answers nothing, as the index may hold either).
bool hash_insert(sgh* g, int num) {
  cst name = g->atnames[num];
  unsigned hv = strhash(name);
  unsigned h = hv & g->athmask;
  for (int v; (v = g->athash[h]) != 0; h = (h + 1) & g->athmask)
    if (tag_agrees(v, hv) && std::wcscmp(g->atnames[(v & kNumMask) - 1], name) == 0) return false;
  g->athash[h] = slot_value(hv, num);
  return true;
}

// The hash over every atom, at most half full; none without memory or
// with a name twice.
void make_hash(sgh* g) {
  drop_hash(g);
  if (g->atcount > kMaxHashed) return;
  unsigned size = 1024;
  while (size < 2u * static_cast<unsigned>(g->atcount) + 2u) size *= 2;
  g->athash = static_cast<int*>(safemalloc(size * sizeof(int)));
  if (!g->athash) return;
  g->athmask = size - 1;
  for (int k = 0; k < g->atcount; ++k)
    if (!hash_insert(g, k)) {
      drop_hash(g);
      return;
    }
  g->athcount = g->atcount;
}

// The atom named name by the hash: its number, -1 when there is none, -2
// when the hash cannot tell.
int hash_find(sgh* g, cst name) {
  if (!g->athash || g->athcount != g->atcount) make_hash(g);
  if (!g->athash) return -2;
  unsigned hv = strhash(name);
  for (unsigned h = hv & g->athmask; int v = g->athash[h]; h = (h + 1) & g->athmask)
    if (tag_agrees(v, hv) && std::wcscmp(g->atnames[(v & kNumMask) - 1], name) == 0) return (v & kNumMask) - 1;
  return -1;
}

st pst_copy(sgh* g, cst s) {
  size_t len = std::wcslen(s);
  st d = ralloc(&g->PstStorage, len + 1);
  std::wmemcpy(d, s, len + 1);
  return d;
}

}  // namespace

int init_atomtab(sgh* g) {
  drop_hash(g);
  safefree(g->atnames);
  safefree(g->atdefs);
  safefree(g->atindex);
  if (g->maxatoms < kAtnameLen) g->maxatoms = kAtnameLen;
  size_t n = static_cast<size_t>(g->maxatoms);
  g->atnames = static_cast<wchar_t**>(safemalloc(n * sizeof(wchar_t*)));
  g->atdefs = static_cast<term**>(safemalloc(n * sizeof(term*)));
  g->atindex = static_cast<AtomIndex*>(safemalloc(n * sizeof(AtomIndex)));
  g->atcount = 0;
  if (!g->atnames || !g->atdefs || !g->atindex) {
    g->err |= ERR_MEMORY;
    return 0;
  }
  // Every slot starts with the empty name and the pair (empty name, slot).
  for (int k = 0; k < g->maxatoms; ++k) {
    g->atnames[k] = emptyst();
    g->atindex[k] = {emptyst(), k};
  }
  return init_atoms(g);
}

int init_atoms(sgh* g) {
  g->posf = kFullPosf;
  g->simpposf = kSimpPosf;
  Adatname(g, atname, 0);
  return 1;
}

int lookat(sgh* g, cst name, int* num) {
  if (g->atindex && name) {
    int n = hash_find(g, name);
    if (n >= -1) {
      *num = n < 0 ? 0 : static_cast<int>(n);
      return n >= 0;
    }
  }
  bool found = false;
  int k = g->atindex && name ? index_pos(g, name, &found) : 0;
  *num = found ? static_cast<int>(g->atindex[k].n) : 0;
  return found;
}

int adatom(sgh* g, cst name) {
  if (!name || !g->atindex) return -1;
  bool found = false;
  int k = index_pos(g, name, &found);
  if (found) return static_cast<int>(g->atindex[k].n);
  if (g->atcount >= g->maxatoms && !grow_table(g)) return -1;
  int num = g->atcount;
  st copy = pst_copy(g, name);
  g->atnames[num] = copy;
  g->atdefs[num] = nullptr;
  // The names are unique, so inserting at the sorted place gives the index
  // a full re-sort would.
  std::memmove(&g->atindex[k + 1], &g->atindex[k], sizeof(AtomIndex) * static_cast<size_t>(num - k));
  g->atindex[k] = {copy, num};
  g->atcount = num + 1;
  // Kept up to date while it is at most half full; else made again.
  if (g->athash && g->athcount == num && num < kMaxHashed && 2u * static_cast<unsigned>(num + 1) < g->athmask + 1 &&
      hash_insert(g, num))
    g->athcount = num + 1;
  return num;
}

int Adatname(sgh* g, star table, int n) {
  int c = g->atcount;
  int k = c;
  // Never past the arrays, should they be smaller than the limit.
  int limit = g->maxatoms < kAtnameLen ? g->maxatoms : kAtnameLen;
  for (; table && *table && **table && k < limit; ++table, ++k) {
    st s = const_cast<st>(*table);  // static tables are not copied
    g->atnames[k] = s;
    g->atindex[k] = {s, k};
  }
  for (; k < c + n && k < limit; ++k) {
    wchar_t buf[24];
    std::swprintf(buf, 24, L"_%d", k);
    st s = pst_copy(g, buf);
    g->atnames[k] = s;
    g->atindex[k] = {s, k};
  }
  g->atcount = k;
  stnumsort(g->atindex, k);
  if (k >= kAtnameLen) {
    std::fprintf(stderr, "*** adatname: Exceeded atnamelen = %d\n", kAtnameLen);
  } else if (k < g->maxatoms) {
    g->atnames[k] = emptyst();
  }
  return k < kAtnameLen;
}

}  // namespace qx
