// Spanish verb classes: the infinitive ending of a range start, the
// borrowed endings, the semi-regular tests of application and the
// candidate builders of stripping, which turn a form back into its
// infinitive by its class's endings and stem changes.
#ifdef QX_SRC_ES
#include <cstdint>
#include <cwchar>

#include "base/list.h"
#include "base/region.h"
#include "base/wstr.h"
#include "morph/esmorph.h"
#include "base/sgh.h"

namespace qx::es {

namespace {

// Per-code views of the small tables, built once: every verb-step call
// asks them for each code of a range, so each code also keeps the first
// letter of its reversed ending (0: an empty ending, which every word
// has), and a word whose last letter differs skips the code at once.
constexpr wchar_t kNoEnding = static_cast<wchar_t>(-1);  // code never applies

struct CodeIndex {
  cst vend[kMoreVerbLast + 1] = {};
  bool borrowed_end[kMoreVerbLast + 1] = {};
  const StemNEnd* borrow[kMoreVerbLast + 1] = {};  // by stem code
  wchar_t sfx_lead[kMoreVerbLast + 1] = {};        // add_v_suffs: kNoEnding when borrowed
  int stem_row[kMoreVerbLast + 1] = {};            // add_v_stems: finst row of the (borrowed) ending
  int stem_inf[kMoreVerbLast + 1] = {};            // its infinitive's code, -1: the range start
  wchar_t stem_lead[kMoreVerbLast + 1] = {};       // kNoEnding when the code changes no stem
  CodeIndex() {
    for (const VendRow* v = vend_starts; v->start >= 0; ++v)
      if (isverbcode(v->start)) vend[v->start] = v->rev;
    for (const StemNEnd* s = stem_n_end; s->stem >= 0; ++s) {
      borrowed_end[s->end] = true;
      borrow[s->stem] = s;
    }
    for (int k = kVerbFirst; k <= kMoreVerbLast; ++k) {
      if (!isverbcode(k)) continue;
      sfx_lead[k] = borrowed_end[k] ? kNoEnding : lead(verb_ends[k - kVerbFirst].end);
      const StemNEnd* b = borrow[k];
      stem_row[k] = verb_ends[(b ? b->end : k) - kVerbFirst].end;
      stem_inf[k] = b ? b->inf : -1;
      bool changes = isstemcode(k) && stemv_code[k - kStemFirst].row >= 0;
      stem_lead[k] = changes ? lead(stem_row[k]) : kNoEnding;
    }
  }
  static wchar_t lead(int row) { return finst[row].len ? finst[row].rev[0] : 0; }
};

// Skip tables over the codes for each last letter of a word: next[b][k] is
// the first code from k on that the verb step must look at for a word
// whose last letter is in bucket b (its ending's first letter is that
// letter or it has none; for stems also a code whose infinitive is
// missing, where the step stops). The letters that begin some ending have
// buckets of their own; every other letter shares bucket 0.
struct CodeSkip {
  static constexpr int kCodes = kVerbLast + 2;
  static constexpr int kMaxBuckets = 32;
  int nbuckets = 1;
  uint8_t bucket_of[256] = {};
  int16_t sfx[kMaxBuckets][kCodes];
  int16_t stem[kMaxBuckets][kCodes];
  bool ok = true;  // false: too many letters, the plain scans serve
  explicit CodeSkip(const CodeIndex& ix) {
    wchar_t letter[kMaxBuckets] = {};
    auto bucket = [&](wchar_t c) {
      if (c == 0 || c == kNoEnding) return;
      if (c > 255) ok = false;
      else if (!bucket_of[c]) {
        if (nbuckets == kMaxBuckets) ok = false;
        else letter[nbuckets] = c, bucket_of[c] = static_cast<uint8_t>(nbuckets++);
      }
    };
    for (int k = kVerbFirst; k <= kVerbLast; ++k) bucket(ix.sfx_lead[k]), bucket(ix.stem_lead[k]);
    if (!ok) return;
    for (int b = 0; b < nbuckets; ++b) {
      sfx[b][kCodes - 1] = stem[b][kCodes - 1] = static_cast<int16_t>(kCodes - 1);
      for (int k = kCodes - 2; k >= 0; --k) {
        bool in = k >= kVerbFirst;
        wchar_t sl = in ? ix.sfx_lead[k] : kNoEnding, tl = in ? ix.stem_lead[k] : kNoEnding;
        bool sfx_look = sl != kNoEnding && (sl == 0 || (b && sl == letter[b]));
        bool stop = in && ix.stem_inf[k] >= 0 && !get_vend_at(ix, ix.stem_inf[k]);
        bool stem_look = stop || (tl != kNoEnding && (tl == 0 || (b && tl == letter[b])));
        sfx[b][k] = sfx_look ? static_cast<int16_t>(k) : sfx[b][k + 1];
        stem[b][k] = stem_look ? static_cast<int16_t>(k) : stem[b][k + 1];
      }
    }
  }
  static cst get_vend_at(const CodeIndex& ix, int code) { return code >= 0 && code <= kVerbLast ? ix.vend[code] : nullptr; }
  int bucket(wchar_t c) const { return c >= 0 && c < 256 ? bucket_of[c] : 0; }
};
const CodeIndex& codeindex() {
  static const CodeIndex idx;
  return idx;
}
const CodeSkip& codeskip() {
  static const CodeSkip* skip = new CodeSkip(codeindex());  // 176 KB, never freed: read-only, process-wide
  return *skip;
}

// The reversed word may end in the code's ending (rmatch decides).
inline bool may_end(wchar_t lead, cst r) { return lead == 0 || lead == r[0]; }

}  // namespace

namespace {

// Per class, the ranges stripping runs (see run_range).
struct RunRanges {
  CodeRange e[108], s[108];
  RunRanges() {
    for (int c = 0; c < 108; ++c) {
      e[c] = widest(vcode_idx, c);
      s[c] = widest(vstem_idx, c);
    }
  }
  static CodeRange widest(const CodeRange* r, int c) {
    CodeRange w = r[c];
    if (w.first == 0 && w.last == -1) return w;
    for (int d = 1; d < 108; ++d)
      if (r[d].first == w.first && r[d].last > w.last) w.last = r[d].last;
    return w;
  }
};

}  // namespace

const CodeRange& run_range(int cls, bool stem) {
  static const RunRanges rr;
  return stem ? rr.s[cls] : rr.e[cls];
}

cst get_vend(int code) { return isverbcode(code) ? codeindex().vend[code] : nullptr; }

int v_buckets() {
  const CodeSkip& sk = codeskip();
  return sk.ok ? sk.nbuckets : 1;
}

int v_bucket(wchar_t c) {
  const CodeSkip& sk = codeskip();
  return sk.ok ? sk.bucket(c) : 0;
}

bool v_range_may_add(bool stem, int first, int last, int bucket) {
  const CodeSkip& sk = codeskip();
  if (!stem && !get_vend(first)) return false;
  if (!sk.ok || first < kVerbFirst || last > kVerbLast) return true;  // the plain scans
  if (stem) return !get_vend(first) || sk.stem[bucket][first] <= last;
  return sk.sfx[bucket][first] <= last;
}

int end_ch(int code, int* ecode, int* icode) {
  const StemNEnd* s = isverbcode(code) ? codeindex().borrow[code] : nullptr;
  if (!s) return 0;
  *ecode = s->end;
  *icode = s->inf;
  return 1;
}

int end_has_stem_chng(int code) { return isverbcode(code) && codeindex().borrowed_end[code]; }

int stem_has_end_chng(int code) {
  for (const StemNEnd* s = stem_n_end; s->stem >= 0; ++s)
    if (s->stem == code) return 1;
  return 0;
}

static bool range_has_bits(const CodeRange& r, uint32_t bits) {
  if (r.first == 0 && r.last == -1) return false;
  for (int k = r.first; k <= r.last; ++k) {
    uint32_t b = verb_ends[k - kVerbFirst].bits;
    if (b == bits || b == (bits | 0x200000)) return true;
  }
  return false;
}

// The class has its own form for these bits, so the regular ending is not
// one of its forms.
int is_semi(int, int cls, uint32_t bits) {
  if (cls < 4 || cls > 107 || bits == 0x200000) return 0;
  return range_has_bits(vcode_idx[cls], bits) || range_has_bits(vstem_idx[cls], bits);
}

uint32_t semi_vcode(int cls, int code) {
  if (cls < 4 || cls > 107) return 0;
  const CodeRange& e = vcode_idx[cls];
  const CodeRange& s = vstem_idx[cls];
  if ((code >= e.first && code <= e.last) || (code >= s.first && code <= s.last))
    return verb_ends[code - kVerbFirst].bits;
  return 0;
}

void add_cand(sgh* g, list*** tail, st stem, int code, list* affixes, int state) {
  list* a = Mklist(PR(g), const_cast<affix*>(affixspec(code)), affixes);
  wordstruct* w = mkwordstruct(g, stem, a, state);
  **tail = Mklist(PR(g), w, nullptr);
  *tail = &(**tail)->next;
}

// Articles and pronouns that look like verb forms.
static bool excluded(cst r) {
  cst p = r[0] == L's' ? r + 1 : r;
  return (p[0] == L'a' || p[0] == L'o') && p[1] == L'l' && p[2] == 0;
}

// The rest of r after n letters, in reading order, followed by the
// reversed infinitive ending e read forwards.
static st stem_plus(sgh* g, cst rest, cst erev) {
  st s = Streverse(SR(g), rest);
  st e = Streverse(SR(g), erev);
  return Stcat(SR(g), s, e);
}

void add_v_suffs(sgh* g, list*** tail, int, list* affixes, cst r, int first, int last) {
  if (excluded(r)) return;
  cst e = get_vend(first);
  if (!e) return;
  const CodeIndex& ix = codeindex();
  const CodeSkip& sk = codeskip();
  const int16_t* next = sk.ok && first >= kVerbFirst && last <= kVerbLast ? sk.sfx[sk.bucket(r[0])] : nullptr;
  for (int k = next ? next[first] : first; k <= last; k = next ? next[k + 1] : k + 1) {
    if (ix.sfx_lead[k] == kNoEnding || !may_end(ix.sfx_lead[k], r)) continue;
    int row = verb_ends[k - kVerbFirst].end;
    if (!rmatch(r, row)) continue;
    add_cand(g, tail, stem_plus(g, r + finst[row].len, e), k, affixes, 1);
  }
}

// The stem of x (reversed) with the first occurrence of the change's
// pattern replaced, in a buffer of 100; 0 when the pattern does not occur.
static int unchange(cst x, const StemvChange& c, wchar_t (&buf)[100]) {
  int n = 0, changed = 0;
  for (cst p = x; *p && n < 99;) {
    // The first letter decides most places without a call.
    if (!changed && (c.patlen <= 0 || *p == c.pat[0]) && std::wcsncmp(p, c.pat, static_cast<size_t>(c.patlen)) == 0) {
      for (int i = 0; i < c.repllen && n < 99; ++i) buf[n++] = c.repl[i];
      p += c.patlen;
      changed = 1;
      continue;
    }
    buf[n++] = *p++;
  }
  buf[n] = 0;
  return changed;
}

void add_v_stems(sgh* g, list*** tail, int, list* affixes, cst r, int first, int last) {
  if (excluded(r)) return;
  const CodeIndex& ix = codeindex();
  cst vfirst = get_vend(first);
  const CodeSkip& sk = codeskip();
  // Without the range's infinitive the first code of the range stops the
  // step, which the table does not know.
  const int16_t* next = vfirst && sk.ok && first >= kVerbFirst && last <= kVerbLast ? sk.stem[sk.bucket(r[0])] : nullptr;
  for (int k = next ? next[first] : first; k <= last; k = next ? next[k + 1] : k + 1) {
    cst inf = ix.stem_inf[k] < 0 ? vfirst : get_vend(ix.stem_inf[k]);
    if (!inf) return;
    if (ix.stem_lead[k] == kNoEnding || !may_end(ix.stem_lead[k], r)) continue;
    int row = ix.stem_row[k];
    if (!rmatch(r, row) || !r[finst[row].len]) continue;
    wchar_t buf[100];
    if (!unchange(r + finst[row].len, stemv_change[stemv_code[k - kStemFirst].row], buf)) continue;
    add_cand(g, tail, stem_plus(g, buf, inf), k, affixes, 1);
  }
}

// The second letter of a reversed ending, 0 for none.
static wchar_t second(int row) { return finst[row].len > 1 ? finst[row].rev[1] : 0; }

void v_range_items(bool stem, int first, int last, int bucket, std::vector<VerbItem>* out) {
  const CodeIndex& ix = codeindex();
  const CodeSkip& sk = codeskip();
  bool in = sk.ok && first >= kVerbFirst && last <= kVerbLast;
  if (!stem) {
    cst e = get_vend(first);
    if (!e) return;
    const int16_t* next = in ? sk.sfx[bucket] : nullptr;
    for (int k = next ? next[first] : first; k <= last; k = next ? next[k + 1] : k + 1)
      if (ix.sfx_lead[k] != kNoEnding) {
        int row = verb_ends[k - kVerbFirst].end;
        out->push_back({k, row, ix.sfx_lead[k], second(row), e, nullptr});
      }
    return;
  }
  cst vfirst = get_vend(first);
  const int16_t* next = vfirst && in ? sk.stem[bucket] : nullptr;
  for (int k = next ? next[first] : first; k <= last; k = next ? next[k + 1] : k + 1) {
    cst inf = ix.stem_inf[k] < 0 ? vfirst : get_vend(ix.stem_inf[k]);
    if (!inf) return;
    if (ix.stem_lead[k] == kNoEnding) continue;
    out->push_back({k, ix.stem_row[k], ix.stem_lead[k], second(ix.stem_row[k]), inf,
                    &stemv_change[stemv_code[k - kStemFirst].row]});
  }
}

void vi1_items(std::vector<VerbItem>* out) {
  for (int k = 239; k <= 286; ++k) {
    if (end_has_stem_chng(k)) continue;
    int row = verb_ends[k - kVerbFirst].end;
    out->push_back({k, row, CodeIndex::lead(row), second(row), L"r\u00ed", nullptr});
  }
}

void add_v_items(sgh* g, list*** tail, list* affixes, cst r, const std::vector<VerbItem>& items) {
  if (excluded(r)) return;
  for (const VerbItem& it : items) {
    // A second letter is asked only of an ending whose first one matched.
    if (!may_end(it.lead, r) || (it.lead2 && it.lead2 != r[1]) || !rmatch(r, it.row)) continue;
    cst rest = r + finst[it.row].len;
    if (!it.change) {
      add_cand(g, tail, stem_plus(g, rest, it.inf), it.code, affixes, 1);
      continue;
    }
    wchar_t buf[100];
    if (!*rest || !unchange(rest, *it.change, buf)) continue;
    add_cand(g, tail, stem_plus(g, buf, it.inf), it.code, affixes, 1);
  }
}

void add_vi1_suffs(sgh* g, list*** tail, int, list* affixes, cst r) {
  if (excluded(r)) return;
  for (int k = 239; k <= 286; ++k) {
    if (end_has_stem_chng(k)) continue;
    int row = verb_ends[k - kVerbFirst].end;
    if (!rmatch(r, row)) continue;
    add_cand(g, tail, stem_plus(g, r + finst[row].len, L"r\u00ed"), k, affixes, 1);
  }
}

}  // namespace qx::es
#endif  // QX_SRC_ES
