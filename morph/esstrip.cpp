// Spanish affix stripping: every candidate that peels one more affix from
// a candidate, in a fixed order of steps (special words, spelling rewrites,
// accent restoration, enclitics, plural, gender, prefixes, derivational
// suffixes, gerunds, participles, final vowels, verbs). Suffixes are
// matched on the reversed word with the ending lengths of finst.
#ifdef QX_SRC_ES
#include <bitset>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/wstr.h"
#include "morph/esmorph.h"

namespace qx::es {

namespace {

using std::wstring;

wstring reversed(const wstring& s) { return wstring(s.rbegin(), s.rend()); }
bool ends(const wstring& s, const wchar_t* e) {
  size_t n = std::wcslen(e);
  return s.size() >= n && s.compare(s.size() - n, n, e) == 0;
}
bool begins(const wstring& s, const wchar_t* p) { return s.compare(0, std::wcslen(p), p) == 0; }
bool among(const wstring& s, std::initializer_list<const wchar_t*> l) {
  for (auto* w : l)
    if (s == w) return true;
  return false;
}
bool plainvowel_or_ns(wchar_t c) { return c && std::wcschr(L"aeiouns", c); }

// One stripaffix call: the candidate, its working copies and the result.
struct Strip {
  sgh* g = nullptr;
  wordstruct* w = nullptr;
  list* head = nullptr;
  list** tail = &head;
  wstring W, R;  // the word and the reversed word
  wstring Rv;    // the reversed word as written, when a rewrite changed R
  size_t n = 0;  // length at entry
  wchar_t L = 0;
  bool C = false;       // a clitic has been peeled already
  int accented = 0;     // an accent was changed in this call
  list* A() const { return w->affixes; }
  wstring F() const { return reversed(R); }

  void add(const wstring& stem, int code, int state) { add_cand(g, &tail, Mkst(SR(g), stem.c_str()), code, A(), state); }
  void setstem(const wstring& s) { w->stem = Mkst(SR(g), s.c_str()); }
  bool rends(int row) const { return rmatch(R.c_str(), row); }
  int elen(int row) const { return finst[row].len; }
  wstring fwd_ending(int row) const { return reversed(finst[row].rev); }

  void rewrites();
  void clitics();
  void clitic_row(int i);
  void nouns();
  void prefixes_step();
  void derivs();
  void deriv_row(int code, const wstring& X);
  void respelt_bases(int code, const wstring& X, bool fem);
  void gerunds();
  void participles();
  void finalvowel();
  void verbs();
  void verbs_of(const wstring& rw);
};

// The vowel nucleus of a reversed string from *i; empty at the end.
wstring get_syll(const wstring& p, size_t* i) {
  while (*i < p.size() && !vowel(p[*i])) ++*i;
  wstring nuc;
  size_t start = *i;
  while (*i < p.size() && nuc.size() < 5) {
    wchar_t c = p[*i];
    bool joins = c == L'i' || c == L'u' ||
                 (std::wcschr(L"aeoáéíóú", c) && (nuc.empty() || nuc.back() == L'i' || nuc.back() == L'u'));
    if (!joins) break;
    nuc.push_back(c);
    ++*i;
  }
  if (*i == start && *i < p.size()) ++*i;  // a vowel that forms no nucleus
  return nuc;
}

bool check_stress(const wstring& nuc) { return nuc.find_first_of(L"áéíóú") != wstring::npos; }

}  // namespace

// Whether the verb part p (reversed) carries the written accent that a
// clitic of length k requires.
int is_cl_stressed(int k, const wstring& p, const wstring& r) {
  if (k == 2 && r.size() > 1 && r[1] == L'o') return 1;
  size_t i = 0;
  wstring n1 = get_syll(p, &i);
  wstring n2 = get_syll(p, &i);
  wchar_t x = p.empty() ? 0 : p[0];
  if (k > 3) return plainvowel_or_ns(x) ? check_stress(n2) : check_stress(n1);
  if (n2.empty()) return 1;
  return plainvowel_or_ns(x) ? check_stress(n2) : 1;
}

// One stress accent off a reversed verb part; a hiatus í or ú stays.
wstring cl_stem(const wstring& p, int* changed) {
  wstring v = p;
  for (size_t i = 0; i < v.size(); ++i) {
    int plain = nostress_vowel(v[i]);
    if (!plain) continue;
    if (v[i] == L'í' || v[i] == L'ú') {
      wchar_t before = i + 1 < v.size() ? v[i + 1] : 0;
      bool hiatus = (before && std::wcschr(L"aeio", before)) ||
                    (before == L'h' && i + 2 < v.size() && vowel(v[i + 2]));
      if (hiatus) continue;
    }
    v[i] = static_cast<wchar_t>(plain);
    *changed = 1;
    break;
  }
  return v;
}

void Strip::rewrites() {
  if (!std::wcschr(L"aonslued", L)) return;
  if (ends(W, L"un") && n >= 4) {
    setstem(reversed(unacc_stem(g, R.c_str(), &accented)));
  }
  if (ends(W, L"ion") || ends(W, L"eon")) {
    W = W.substr(0, W.size() - 2) + unacc_stem(g, L"on", &accented);
    R = reversed(W);
    setstem(W);
    return;
  }
  for (auto [from, to] : {std::pair{L"iónes", L"iones"}, {L"eónes", L"eones"}, {L"únes", L"unes"}})
    if (ends(W, from)) {
      Rv = R;  // a verb is read as written (reúnes)
      R = reversed(W.substr(0, W.size() - std::wcslen(from)) + to);
      return;
    }
  if (ends(W, L"dud")) {
    setstem(W.substr(0, W.size() - 3) + L"tud");
    return;
  }
  if (ends(W, L"dudes") && n >= 6) {
    Rv = R;  // sacudes
    R = reversed(W.substr(0, W.size() - 5) + L"tudes");
    return;
  }
  if (ends(W, L"meinto") && n >= 7) {
    setstem(W.substr(0, W.size() - 6) + L"miento");
    return;
  }
  if (ends(W, L"meintos")) {
    R = reversed(W.substr(0, W.size() - 7) + L"mientos");
    return;
  }
  if (ends(W, L"abamos")) {
    add(W.substr(0, W.size() - 4) + L"ar", 179, 4);
    W = W.substr(0, W.size() - 6) + unacc_stem(g, L"abamos", &accented);
    R = reversed(W);
    setstem(W);
  }
}

// A verb part may still carry a prefix (reabrirlo: reabrir, then abrir).
constexpr int kAfterClitic = 0x330;

void Strip::clitic_row(int i) {
  const ClEnd& row = cl_ends[i];
  int code = kCliticFirst + i;
  size_t k = static_cast<size_t>(elen(row.end));
  if (!rends(row.end) || R.size() <= k) return;
  wstring K = fwd_ending(row.end);
  wstring P = R.substr(k);
  wstring Fw = F();
  if (P[0] == L'd' && K[0] == L'o' && Fw != L"idos") return;
  if (P[0] == L's' && K == L"nos") return;
  if (begins(P, L"rí")) add(reversed(P), code, kAfterClitic);
  if (among(W, {L"éste", L"Éste", L"aquello", L"Aquello"}) || !is_cl_stressed(int(k), P, R)) return;
  wstring V = cl_stem(P, &accented);
  wstring Vf = reversed(V);
  if (Vf == L"vámos") return;
  if (accented) add(reversed(P), code, kAfterClitic);
  add(Vf, code, kAfterClitic);
  int dummy = 0;
  wstring plain = cl_stem(P, &dummy);
  if (K[0] == L'o' && vowel(plain[0]) && Fw != L"ios") add(Vf + L"d", code, kAfterClitic);
  if (k > 1 && K == L"selos" && ends(Vf, L"mo")) add(Vf + L"s", code, kAfterClitic);
  if (K == L"nos" && !Vf.empty() && vowel(Vf.back())) add(Vf + L"s", code, kAfterClitic);
}

void Strip::clitics() {
  if (C || !std::wcschr(L"aoes", L)) return;
  for (int i = 0; i <= kCliticLast - kCliticFirst; ++i) clitic_row(i);
}

void Strip::nouns() {
  wstring Fw = F();
  // An ending may be the whole word when it gives back a stem of its own
  // (órdenes: orden).
  auto plural = [&](int first, int last) {
    for (int c = first; c <= last; ++c) {
      const NounEnd& r = *noun_end(c);
      bool room = n > size_t(elen(r.end)) || (n == size_t(elen(r.end)) && r.repllen > 1);
      if (r.end > 0 && room && rends(r.end))
        add(Fw.substr(0, Fw.size() - elen(r.end)) + reversed(r.repl), c, 1);
    }
  };
  auto singular = [&](int first, int last) {
    for (int c = first; c <= last; ++c) {
      const NounEnd& r = *noun_end(c);
      if (n > size_t(r.repllen) && elen(r.end) > 0 && rends(r.end) && R.size() >= size_t(elen(r.end)))
        add(Fw.substr(0, Fw.size() - elen(r.end)) + reversed(r.repl), c, 1);
    }
  };
  if (L == L's') plural(0, kPluralLast), plural(kMorePluralFirst, kMorePluralLast);
  if (!std::wcschr(L"saonz", L) || among(W, {L"ordena", L"Ordena", L"Aquello", L"aquello"})) return;
  singular(kGenderFirst, kGenderLast);
  singular(kMoreGenderFirst, kMoreGenderLast);
}

void Strip::prefixes_step() {
  // The fixed peeling order (not the code order) and each prefix's mask;
  // each prefix peels from what the ones before it left, so a longer
  // prefix stands before a shorter one it begins with (bio before bi, non
  // before no, proto before pro), or it would never peel.
  static const struct { const wchar_t* p; int mask, state; } kOrder[] = {
      {L"anti", 0x220, 0x220}, {L"ante", 0x220, 0x220}, {L"archi", 0x220, 0x220}, {L"auto", 0x220, 0x220},
      {L"bio", 0x200, 0x20}, {L"bi", 0x220, 0x220}, {L"contra", 0x200, 0x20}, {L"co", 0x110, 0x20},
      {L"ciber", 0x200, 0x20}, {L"des", 0x200, 0x20}, {L"es", 0x200, 0x20}, {L"extra", 0x200, 0x20},
      {L"ex", 0x200, 0x20}, {L"hiper", 0x200, 0x20}, {L"hidro", 0x200, 0x20}, {L"hipo", 0x200, 0x20},
      {L"infra", 0x200, 0x20}, {L"inter", 0x200, 0x20}, {L"in", 0x200, 0x20}, {L"macro", 0x200, 0x20},
      {L"mega", 0x200, 0x20}, {L"micro", 0x200, 0x20}, {L"mini", 0x200, 0x20}, {L"mi", 0x200, 0x20},
      {L"mono", 0x200, 0x20}, {L"multi", 0x200, 0x20}, {L"neo", 0x200, 0x20}, {L"non", 0x200, 0x20},
      {L"no", 0x200, 0x20}, {L"pan", 0x200, 0x20}, {L"pre", 0x200, 0x20}, {L"proto", 0x200, 0x20},
      {L"pro", 0x24, 0x48}, {L"poli", 0x200, 0x20}, {L"post", 0x200, 0x20}, {L"pseudo", 0x200, 0x20},
      {L"pluri", 0x200, 0x20}, {L"retro", 0x200, 0x20}, {L"re", 0x200, 0x20}, {L"semi", 0x200, 0x20},
      {L"super", 0x200, 0x20}, {L"socio", 0x200, 0x20}, {L"spacio", 0x200, 0x20}, {L"sub", 0x200, 0x20},
      {L"trans", 0x200, 0x20}, {L"ultra", 0x200, 0x20}, {L"vice", 0x200, 0x20}, {L"sobre", 0x200, 0x20},
      {L"pos", 0x200, 0x20}, {L"seudo", 0x200, 0x20}, {L"eco", 0x200, 0x20}, {L"euro", 0x200, 0x20}};
  wstring x = W;
  for (auto& e : kOrder) {
    if (x[0] != e.p[0] || !begins(x, e.p) || !(w->state & e.mask)) continue;
    if (!std::wcscmp(e.p, L"pre") && x == L"prefiero") continue;
    int i = 0;
    while (i < kPrefixCount && std::wcscmp(prefixes[i], e.p)) ++i;
    if (i == kPrefixCount) continue;  // a prefix the tables do not hold
    int code = prefix_code(i);
    x = x.substr(std::wcslen(e.p));
    if (!x.empty() && x[0] == L'-') x = x.substr(1);
    add(x, code, e.state);
  }
}

// The bases whose spelling the ending changes: a c or g before e and i is
// written qu, gu (riquísimo, chiquito, larguísimo, amiguito), a z is
// written c (felicísimo, lucecita), -ble becomes -bil before -ísimo
// (amabilísimo), and -cito joins a consonant through e (florecita).
void Strip::respelt_bases(int c, const wstring& X, bool fem) {
  auto has_end = [&](const wchar_t* e) {
    size_t k = std::wcslen(e);
    return X.size() > k && !X.compare(X.size() - k, k, e);
  };
  auto both = [&](const wstring& stem) {
    add(stem + L"o", c, 1);
    if (fem) add(stem + L"a", c, 1);
  };
  bool superl = c <= 1451, cito = c >= 1460;
  if (has_end(L"qu")) both(X.substr(0, X.size() - 2) + L"c");
  if (has_end(L"gu")) both(X.substr(0, X.size() - 2) + L"g");
  if (superl && has_end(L"bil")) add(X.substr(0, X.size() - 3) + L"ble", c, 1);
  if (superl && has_end(L"c") && !has_end(L"qu")) add(X.substr(0, X.size() - 1) + L"z", c, 1);
  if (cito && has_end(L"ce")) add(X.substr(0, X.size() - 2) + L"z", c, 1);
  else if (cito && has_end(L"e")) add(X.substr(0, X.size() - 1), c, 1);
}

void Strip::deriv_row(int c, const wstring& X) {
  if (c <= 1463) {
    bool fem = c & 1;
    bool dimin = c >= 1456;
    add(X + L"o", c, (c == 1457 || c == 1461) ? 0x330 : 1);
    add(X + L"e", c, c == 1454 ? 0x330 : (c == 1459 || c == 1463) ? 0x20 : 1);
    if (fem) add(X + L"a", c, 1);
    add(X + L"o", c, 1);
    add(X, c, 1);
    if (dimin) add(X, c, 0x30);
    respelt_bases(c, X, fem);
  } else if (c == kMente) {
    if (!X.empty() && X.back() == L'a') add(X.substr(0, X.size() - 1) + L"o", c, 0x2100);
    else add(X, c, 1);
  }
}

void Strip::derivs() {
  wstring Fw = F();
  for (int c = kDerivFirst; c <= kMente; ++c) {
    int row = deriv_ends[c - kDerivFirst];
    if (n < size_t(elen(row)) || !rends(row)) continue;
    deriv_row(c, Fw.substr(0, Fw.size() - elen(row)));
    if (c == kMente) break;
  }
}

void Strip::gerunds() {
  if (L != L'o') return;
  wstring Fw = F();
  for (int c = kGerund; c < kPart; ++c) {
    int row = ppart_ends[c - kGerund];
    if (!rends(row)) continue;
    wstring X = Fw.substr(0, Fw.size() - elen(row));
    if (c == 140) add(X + L"ar", c, 1);
    if (c == 141 || c == 142) add(X + L"ir", c, 1), add(X + L"er", c, 1);
    if (c == 143) {
      add(X + L"enir", c, 1);
      break;
    }
  }
}

void Strip::participles() {
  if (C || !std::wcschr(L"aos", L)) return;
  wstring Fw = F();
  for (int c = kPart; c <= kPartLast; ++c) {
    int row = ppart_ends[c - kGerund];
    if (!rends(row)) continue;
    wstring X = Fw.substr(0, Fw.size() - elen(row));
    wchar_t x = X.empty() ? 0 : X.back();
    bool ao = x == L'a' || x == L'o';
    if (c <= 147) add(X + L"ecir", c, 1);
    else if (c <= 151) add(X + L"ar", c, 1);
    else if (c <= 155) {
      if (!ao) add(X + L"ir", c, 1), add(X + L"er", c, 1);
    } else {
      if (ao) add(X + L"er", c, 1);
      add(X + L"ír", c, 1);
    }
  }
}

void Strip::finalvowel() {
  wstring Fw = F();
  if (L == L'a' && !Fw.empty()) add(Fw.substr(0, Fw.size() - 1) + L"o", 160, 1);
  else if (L == L's' && ends(Fw, L"as")) add(Fw.substr(0, Fw.size() - 2) + L"o", 161, 1);
  else if (L == L's' && ends(Fw, L"os")) add(Fw.substr(0, Fw.size() - 2) + L"o", 162, 1);
}

// Classes 4-107 whose endings a word with this last letter may have; the
// others are not tried on it.
static bool may_take(int cls, wchar_t L) {
  switch (L) {
    case L'í': return cls == 101;  // preví
    case L'd': return cls == 19 || cls == 30 || cls == 31 || cls == 35 || cls == 36 || cls == 99;  // the commands
    case L'z': return cls == 104 || cls == 107;
    case L'á':  // the futures of a stem of their own (podrá, vendrá)
      return cls == 34 || (cls >= 44 && cls <= 49) || cls == 99 || cls == 100 || (cls >= 102 && cls <= 104);
    default: return true;
  }
}

void Strip::verbs() {
  verbs_of(R);
  if (!Rv.empty() && Rv != R) verbs_of(Rv);
}

namespace {

// The kinds of last letter the verb step tells apart (see may_take).
constexpr wchar_t kKinds[] = {0, L'í', L'd', L'z', L'á'};  // 0: any other letter

size_t kind_of(wchar_t L) {
  size_t kind = 0;
  for (size_t i = 1; i < std::size(kKinds); ++i)
    if (L == kKinds[i]) kind = i;
  return kind;
}

}  // namespace

// The range calls of the verb step for a word's last letter L, in the
// order of the classes, a range start taken once, and of those the ones
// that can add a candidate for a reversed word beginning with r0: they
// depend on the tables, the letter's kind (see may_take) and r0's bucket
// alone, so each list is made once instead of being worked out again for
// every word.
const std::vector<VerbCall>& verb_calls(wchar_t L, wchar_t r0) {
  static const int nb = v_buckets();
  static const auto plans = [] {
    std::vector<std::vector<VerbCall>> p;
    for (wchar_t k : kKinds) {
      std::vector<VerbCall> calls;
      std::bitset<kAffixRows> done;  // range starts taken already
      auto take = [&](const CodeRange& r, bool stem) {
        if (r.first == 0 || r.last == -1 || done[r.first]) return;
        done[r.first] = true;
        calls.push_back({stem, r.first, r.last});
      };
      auto run = [&](int cls) {
        take(run_range(cls, /*stem=*/false), false);
        take(run_range(cls, /*stem=*/true), true);
      };
      for (int cls = 4; cls <= 107; ++cls)
        if (may_take(cls, k)) run(cls);
      if (k != L'z')
        for (int cls = 1; cls <= 3; ++cls) run(cls);
      for (int b = 0; b < nb; ++b) {
        std::vector<VerbCall> live;
        for (const VerbCall& c : calls)
          if (v_range_may_add(c.stem, c.first, c.last, b)) live.push_back(c);
        p.push_back(std::move(live));
      }
    }
    return p;
  }();
  return plans[kind_of(L) * static_cast<size_t>(nb) + static_cast<size_t>(v_bucket(r0))];
}

// The calls' codes one after another, so that a word's verb step is one
// pass over the codes that can match its last letter.
const std::vector<VerbItem>& verb_items(wchar_t L, wchar_t r0) {
  static const int nb = v_buckets();
  static const auto items = [] {
    std::vector<std::vector<VerbItem>> p;
    for (wchar_t k : kKinds)
      for (int b = 0; b < nb; ++b) {
        std::vector<VerbItem> list;
        // A word of bucket b: its first letter, or for bucket 0 one that
        // begins no ending.
        wchar_t r0 = 0;
        for (int c = 1; c < 256 && !r0; ++c)
          if (v_bucket(static_cast<wchar_t>(c)) == b) r0 = static_cast<wchar_t>(c);
        for (const VerbCall& c : verb_calls(k, r0)) v_range_items(c.stem, c.first, c.last, b, &list);
        vi1_items(&list);
        list.shrink_to_fit();
        p.push_back(std::move(list));
      }
    return p;
  }();
  return items[kind_of(L) * static_cast<size_t>(nb) + static_cast<size_t>(v_bucket(r0))];
}

void Strip::verbs_of(const wstring& rw) {
  cst r = Mkst(SR(g), rw.c_str());
  add_v_items(g, &tail, A(), r, verb_items(L, r[0]));
}

}  // namespace qx::es

namespace qx {

using namespace es;

list* stripaffix(sgh* g, int, wordstruct* w) {
  if (!w || !w->stem) return nullptr;
  // Most candidates end in an affix that allows no further one: they are
  // turned away before the working copies are made. A final hyphen is
  // dropped from the stem even then.
  size_t len = std::wcslen(w->stem);
  if (len < 2) return nullptr;
  if (const list* a = w->affixes; a && w->stem[len - 1] != L'-') {
    int c = static_cast<const affix*>(a->p)->code;
    if (!isclitic(c) && !isderivcode(c)) return nullptr;
  }
  Strip s;
  s.g = g;
  s.w = w;
  s.W = w->stem;
  s.n = s.W.size();
  if (s.n < 2) return nullptr;
  s.R = std::wstring(s.W.rbegin(), s.W.rend());
  s.L = s.W.back();
  if (s.L == L'-') s.setstem(s.W.substr(0, s.n - 1));
  if (list* a = w->affixes) {
    int c = static_cast<const affix*>(a->p)->code;
    if (!isclitic(c) && !isderivcode(c)) return nullptr;
    // A clitic under a prefix still counts: no second clitic, no participle.
    for (; a && !s.C; a = a->next) s.C = isclitic(static_cast<const affix*>(a->p)->code);
  }
  if (!s.C) {
    if (s.W == L"vámonos") {
      s.add(L"ir", kVamonos, 1);
      return s.head;
    }
    if (s.W == L"consigo") s.add(L"con", kConsigo, 1);
  }
  s.rewrites();
  int found = 0;
  st v = checkacca(g, s.W.c_str(), &found);
  if (!found) v = checkacc(g, s.W.c_str(), &found);
  if (found && v) {
    // The form as typed may be a word of its own (opera of operar, not
    // only ópera): it keeps its readings, and the restored form is read
    // beside it as a candidate of its own.
    wordstruct* r = mkwordstruct(g, v, w->affixes, w->state);
    *s.tail = Mklist(PR(g), r, nullptr);
    s.tail = &(*s.tail)->next;
  }
  s.clitics();
  s.nouns();
  s.prefixes_step();
  s.derivs();
  s.gerunds();
  s.participles();
  s.finalvowel();
  s.verbs();
  return s.head;
}

}  // namespace qx
#endif  // QX_SRC_ES
