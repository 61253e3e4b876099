// Spanish verb conjugation: the class table (read from the verb classes
// the analysis shares), the regular endings, the stem operations, the
// non-finite forms, the future and conditional, the imperative and the
// sixteen stem-changing kinds. The irregular patterns are sirreg.cpp.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "gen_es/sverbpriv.h"
#include "morph/estables.h"

namespace qx::sgen {

const char* const reg_end[4][5][6] = {
    {},
    {{"o", "as", "a", "amos", L1A "is", "an"},
     {L1E, "aste", L1O, "amos", "asteis", "aron"},
     {"aba", "abas", "aba", L1A "bamos", "abais", "aban"},
     {"e", "es", "e", "emos", L1E "is", "en"},
     {"ara", "aras", "ara", L1A "ramos", "arais", "aran"}},
    {{"o", "es", "e", "emos", L1E "is", "en"},
     {L1I, "iste", "i" L1O, "imos", "isteis", "ieron"},
     {L1I "a", L1I "as", L1I "a", L1I "amos", L1I "ais", L1I "an"},
     {"a", "as", "a", "amos", L1A "is", "an"},
     {"iera", "ieras", "iera", "i" L1E "ramos", "ierais", "ieran"}},
    {{"o", "es", "e", "imos", L1I "s", "en"},
     {L1I, "iste", "i" L1O, "imos", "isteis", "ieron"},
     {L1I "a", L1I "as", L1I "a", L1I "amos", L1I "ais", L1I "an"},
     {"a", "as", "a", "amos", L1A "is", "an"},
     {"iera", "ieras", "iera", "i" L1E "ramos", "ierais", "ieran"}},
};
const char* const irreg_end1[2][6] = {{"e", "iste", "o", "imos", "isteis", "eron"},
                                      {"iera", "ieras", "iera", "i" L1E "ramos", "ierais", "ieran"}};
const char* const irreg_end3[2][6] = {{"e", "iste", "o", "imos", "isteis", "eron"},
                                      {"era", "eras", "era", L1E "ramos", "erais", "eran"}};
const char* const irreg_end5[6] = {"", L1I "ste", L1O, L1I "mos", L1I "steis", "eron"};
const char* const fut_end[2][6] = {{L1E, L1A "s", L1A, "emos", L1E "is", L1A "n"},
                                   {L1I "a", L1I "as", L1I "a", L1I "amos", L1I "ais", L1I "an"}};

namespace {

const char* const kParticiple[4] = {"o", "a", "os", "as"};

// The classes' infinitive endings and patterns, narrowed once from the
// shared table.
struct ClassView {
  char inf[108][3] = {};
  char kind[108] = {};  // 'r' regular, 'k' 'v' 's' 'f', 'p' pudrir; 0 none
  int num[108] = {};
  ClassView() {
    for (int c = 1; c < 108; ++c) {
      const wchar_t* w = es::verb_classes[c].inf;
      for (int i = 0; i < 2 && w[i]; ++i) inf[c][i] = static_cast<char>(w[i] & 0xff);
      const char* g = es::verb_classes[c].gen;
      if (!std::strcmp(g, "reg")) kind[c] = 'r';
      else if (!std::strcmp(g, "pudrir")) kind[c] = 'p';
      else if (std::strchr("kvsf", g[0]) && g[1]) kind[c] = g[0], num[c] = std::atoi(g + 1);
    }
  }
};
const ClassView& classes() {
  static const ClassView v;
  return v;
}

bool in_list(int c, std::initializer_list<int> l) {
  for (int x : l)
    if (x == c) return true;
  return false;
}

int tense_row(const char* t) {
  static const char* const names[kTenses] = {"pr", "pa", "im", "su", "is", "fu", "co"};
  for (int i = 0; i < kTenses; ++i)
    if (!std::strcmp(t, names[i])) return i;
  return -1;
}

void start(VerbForm* out, int cls, const char* lemma, const char* tense) {
  std::memset(out, 0, sizeof *out);
  Buf b;
  b.set(lemma);
  std::memcpy(out->form, b.s, sizeof out->form);
  std::strncpy(out->tense, tense, 2);
  out->cls = cls;
}

void put(VerbForm* out, const Buf& b) {
  std::memcpy(out->form, b.s, sizeof out->form);
  out->made = 1;
}

int conj_of(int cls) { return es::verb_classes[cls].conj; }

// Gerund: the stem, a change of its vowel and the ending, by class.
void gen_ger(int cls, const char* L, VerbForm* out) {
  Buf b;
  stem(&b, L, 2);
  const char* end = "iendo";
  if (conj_of(cls) == 1) end = "ando";
  else if (in_list(cls, {11, 12, 38, 39, 40, 43, 72, 73, 99, 100})) stem_vowel(&b, 'e', "i");
  else if (in_list(cls, {13, 26, 47})) stem_vowel(&b, 'o', "u");
  else if (in_list(cls, {17, 18, 19, 20, 29})) end = "yendo";
  else if (cls == 31) b.set(""), end = "yendo";
  else if (cls == 32) b.set("irgu");
  else if (cls == 36) drop_last(&b, 'e');
  else if (in_list(cls, {74, 75, 81})) end = "endo";
  else if (cls == 76) stem_vowel(&b, 'e', "i"), end = "endo";
  else if (cls == 77) stem_vowel(&b, 0xfc, "u"), end = "yendo";
  else if (cls == 90 || cls == 91) b.set("pudr");
  b.add(end);
  put(out, b);
}

// Participle: the lemma without n letters, an infix, and the ending of the
// gender and number unless the class always gives the masculine singular
// (verbs without a passive: ser, estar, poder, those of third persons
// only). The transitive classes 5, 67 and 105 agree: las luces encendidas,
// fue rogada, palabras balbucidas.
// Class 39 (bendecir, maldecir) has the regular participle bendecido and
// class 40 (predecir) the contracted predicho, as decir.
void gen_part(int cls, const char* L, char gender, char number, VerbForm* out) {
  struct P { std::initializer_list<int> cls; int n; const char* infix; bool agree; };
  static const P rows[] = {
      {{1, 4, 8, 27, 33, 51, 52, 53, 56, 60, 61, 62, 64, 65, 66, 67, 68, 69, 70, 83, 84, 87, 92, 93, 94, 95, 96},
       2, "ad", true},
      {{35, 78}, 2, "ad", false},
      {{30, 47, 79, 80, 81, 82, 85, 89}, 2, "id", false},
      {{18, 19, 20, 29, 36}, 2, L1I "d", true},
      {{21}, 3, "iert", true},
      {{22}, 3, "t", true},
      {{23}, 4, "t", true},
      {{24, 101}, 2, "ist", true},
      {{25}, 5, "uelt", true},
      {{26}, 4, "uert", true},
      {{37, 104}, 4, "ech", true},
      {{38, 40, 99}, 4, "ich", true},
      {{41, 102}, 4, "uest", true},
  };
  Buf b;
  if (cls == 31) {
    b.set("ido");
    out->gender = 'm', out->number = 's';
    put(out, b);
    return;
  }
  int n = 2;
  const char* infix = "id";
  bool agree = true;
  for (const P& r : rows)
    if (in_list(cls, r.cls)) n = r.n, infix = r.infix, agree = r.agree;
  stem(&b, cls == 91 ? "podrir" : L, n);
  b.add(infix);
  if (!agree) gender = 'm', number = 's';
  gender = gender == 'f' ? 'f' : 'm';
  number = number == 'p' ? 'p' : 's';
  b.add(kParticiple[(gender == 'f' ? 1 : 0) + (number == 'p' ? 2 : 0)]);
  out->gender = gender, out->number = number;
  put(out, b);
}

// Future and conditional: a stem by class and the ending. The classes of
// only some persons give no stem for the others.
void gen_fuco(int cls, const char* L, int t, int col, VerbForm* out) {
  Buf b;
  int f = form_of(t, col);
  uint64_t only = ~uint64_t{0};
  if (cls >= 78 && cls <= 82) only = pers36f;
  else if (cls >= 83 && cls <= 87) only = pers3f;
  else if (cls == 50) only = pers3f;  // hay: habrá, habría
  else if (cls == 89) only = 0;
  if (!((only >> f) & 1)) return;
  if (cls == 19 || cls == 36) stem(&b, L, 2), b.add("ir");
  else if (in_list(cls, {34, 46, 47, 48, 49, 50})) stem(&b, L, 2), b.add("r");
  else if (cls == 37 || cls == 104) stem(&b, L, 3), b.add("r");
  else if (cls == 38 || cls == 99) stem(&b, L, 4), b.add("ir");
  else if (in_list(cls, {41, 42, 43, 44, 45, 100, 102, 103})) stem(&b, L, 2), b.add("dr");
  // Both pudrir and podrir conjugate on pudr- outside the participle.
  else if (cls == 90 || cls == 91) b.set("pudrir");
  else b.set(L);
  b.add(fut_end[t == T_co ? 1 : 0][col]);
  put(out, b);
}

// The finite forms of the present, preterite, imperfect and subjunctives.
void gen_rest(int cls, const char* L, int t, int col, VerbForm* out) {
  const ClassView& cv = classes();
  Fin x;
  x.L = (cv.kind[cls] == 'p') ? "pudrir" : L;
  x.t = t, x.col = col, x.f = form_of(t, col);
  x.reset(conj_of(cls));
  switch (cv.kind[cls]) {
    case 'r': case 'p': break;
    case 'k': f2(cv.num[cls], &x); break;
    case 'v': f3(cv.num[cls], &x); break;
    case 's': f4(cv.num[cls], &x); break;
    case 'f': f5(cv.num[cls], &x); break;
    default: return;
  }
  if (x.none) return;
  Buf b;
  if (x.whole) {
    b.set(x.whole);
  } else {
    b = x.S;
    b.add(x.E);
  }
  put(out, b);
}

// The affirmative imperative of tú: the third singular present, but for
// the verbs with a short form of their own.
void imper_tu(int cls, const char* L, VerbForm* out) {
  Buf b;
  int len = static_cast<int>(std::strlen(L));
  auto accent_compound = [&](int base) {
    // A prefixed short form is stressed on its last syllable: compón, obtén.
    static const unsigned char acc[5] = {0xe1, 0xe9, 0xed, 0xf3, 0xfa};
    if (b.n > base)
      for (int i = b.n - 1; i >= 0; --i)
        if (int v = find_vowel(static_cast<unsigned char>(b.s[i])); v >= 0) {
          b.s[i] = static_cast<char>(acc[v]);
          break;
        }
  };
  const ClassView& cv = classes();
  char k = cv.kind[cls];
  int n = cv.num[cls];
  bool decir = (k == 'v' && n == 9) || (k == 'f' && n == 25);
  if (k == 'v' && n == 1) b.set("s" L1E);
  else if (k == 'v' && n == 2) b.set("ve");
  else if ((k == 'v' && n == 8) || (k == 'f' && n == 30)) stem(&b, L, 4), b.add("az");
  else if (decir && len == 5) b.set("di");
  else if ((k == 's' && (n == 1 || n == 2 || n == 3)) || (k == 'f' && (n == 26 || n == 28 || n == 29)))
    stem(&b, L, 2), accent_compound(3);
  else if (k == 's' && n == 5) stem(&b, L, 2);
  else {
    gen_rest(cls, L, T_pr, 2, out);
    return;
  }
  put(out, b);
}

// The affirmative imperative: tú and vosotros have their own forms.
void gen_imper(int cls, const char* L, int col, VerbForm* out) {
  // Verbs of existence, of the weather and of third persons only, and
  // soler, are not commanded.
  if (cls == 50 || (cls >= 78 && cls <= 87) || cls == 89) return;
  if (col == 1) {
    imper_tu(cls, L, out);
    return;
  }
  if (col == 4) {
    Buf b;
    stem(&b, L, 1);
    b.add("d");
    put(out, b);
    return;
  }
  gen_rest(cls, L, T_su, col, out);
}

}  // namespace

void Buf::set(const char* t) {
  n = 0;
  s[0] = 0;
  add(t);
}

void Buf::add(const char* t) {
  while (t && *t && n < kVForm - 1) s[n++] = *t++;
  s[n] = 0;
}

void stem(Buf* dst, const char* word, int n) {
  Buf b;
  b.set(word);
  int keep = b.n - n;
  if (keep < 1) keep = b.n > 0 ? 1 : 0;
  b.n = keep;
  b.s[keep] = 0;
  *dst = b;
}

void stem_vowel(Buf* b, int letter, const char* repl) {
  int p = -1;
  for (int i = b->n - 1; i >= 0 && i >= b->n - 8; --i)
    if (static_cast<unsigned char>(b->s[i]) == letter) {
      p = i;
      break;
    }
  if (p <= 0) return;
  Buf out;
  out.s[0] = 0;
  for (int i = 0; i < p && out.n < kVForm - 1; ++i) out.s[out.n++] = b->s[i];
  out.s[out.n] = 0;
  out.add(repl);
  out.add(b->s + p + 1);
  *b = out;
}

void drop_last(Buf* b, int letter) {
  for (int p = b->n - 1; p >= 0; --p)
    if (static_cast<unsigned char>(b->s[p]) == letter) {
      std::memmove(b->s + p, b->s + p + 1, static_cast<size_t>(b->n - p));
      --b->n;
      return;
    }
}

void Fin::reset(int c) {
  stem(&S, L, 2);
  with(c);
}

void f2(int k, Fin* x) {
  auto past5 = [&] {  // pa2-pa6 from irreg_end5, the -ra subjunctive from irreg_end3
    if (x->t == T_pa && x->col > 0) x->E = irreg_end5[x->col];
    if (x->t == T_is) x->E = irreg_end3[1][x->col];
  };
  switch (k) {
    case 1: if (x->in(strongf)) stem_vowel(&x->S, 'e', "ie"); break;
    case 2: if (x->in(strongf)) stem_vowel(&x->S, 'o', "ue"); break;
    case 3: if (x->in(strongf)) stem_vowel(&x->S, 'i', "ie"); break;
    case 4: if (x->in(irregf)) stem_vowel(&x->S, 'e', "i"); break;
    case 5:
      if (x->in(strongf)) stem_vowel(&x->S, 'e', "ie");
      else if (x->in(irregf)) stem_vowel(&x->S, 'e', "i");
      break;
    case 6:
      if (x->in(strongf)) stem_vowel(&x->S, 'o', "ue");
      else if (x->in(irregf)) stem_vowel(&x->S, 'o', "u");
      break;
    case 7: if (x->in(back_w)) stem_vowel(&x->S, 'c', "zc"); break;
    case 8: if (x->in(back_w)) x->S.add("g"); break;
    case 9:
      if (x->in(irregf)) x->S.add("y");
      if (x->f == form_of(T_pa, 2)) x->E = L1O;
      else if (x->in(pastf1)) x->E = irreg_end3[x->var()][x->col];
      break;
    case 10:
      if (x->in(pastf1)) x->S.add("y");
      past5();
      break;
    case 11:
      if (x->in(back_w)) x->S.add("ig");
      else if (x->in(irregf)) x->S.add("y");
      if (x->f == form_of(T_pr, 3) || x->f == form_of(T_pa, 3)) x->E = L1I "mos";
      if (x->f == form_of(T_pr, 4)) x->E = L1I "s";
      past5();
      break;
    case 12:
      if (x->in(back_w)) x->S.add("ig");
      else if (x->in(pastf1)) x->S.add("y");
      past5();
      break;
    case 13:
      if (x->in(impff | back_w)) x->S.add("e");
      if (x->f == form_of(T_pr, 4)) x->E = "eis";
      if (x->f == form_of(T_pa, 0)) x->E = "i";
      if (x->f == form_of(T_pa, 2)) x->E = "io";
      break;
    case 14:
      if (!x->in(pastf)) break;
      x->S.add("uv");
      x->E = x->f == form_of(T_pa, 5) ? "ieron" : irreg_end1[x->var()][x->col];
      break;
    case 15:
    case 16:
      if (x->in(pastf)) {
        if (k == 15) stem_vowel(&x->S, 'c', "j");
        else stem_vowel(&x->S, 'a', "aj");
        x->E = irreg_end3[x->var()][x->col];
      } else if (x->in(back_w)) {
        if (k == 15) stem_vowel(&x->S, 'c', "zc");
        else stem_vowel(&x->S, 'a', "aig");
      }
      break;
    default: break;
  }
}

const char* verb_ending(int cls) {
  if (cls < 1 || cls > 107) return nullptr;
  const char* e = classes().inf[cls];
  return e[0] ? e : nullptr;
}

int verb_class_fits(int cls, const char* lemma) {
  const char* e = verb_ending(cls);
  size_t n = lemma ? std::strlen(lemma) : 0;
  return e && n > 2 && !std::strcmp(lemma + n - 2, e);
}

void conjugate(int cls, const char* lemma, const char* tense, char person, char number, char gender,
               VerbForm* out) {
  start(out, cls, lemma ? lemma : "", tense ? tense : "");
  if (cls < 1 || cls > 107 || !tense) return;
  int col = (person >= '1' && person <= '3' ? person - '1' : 2) + (number == 'p' ? 3 : 0);
  const char* L = out->form;
  Buf keep;
  keep.set(L);  // the form buffer is written over
  L = keep.s;
  if (!std::strcmp(tense, "in")) {
    out->made = 1;
    return;
  }
  if (!std::strcmp(tense, "ge")) return gen_ger(cls, L, out);
  if (!std::strcmp(tense, "pt")) return gen_part(cls, L, gender, number, out);
  out->person = static_cast<char>('1' + col % 3);
  out->number = col >= 3 ? 'p' : 's';
  if (!std::strcmp(tense, "ip")) return gen_imper(cls, L, col, out);
  int t = tense_row(tense);
  if (t == T_fu || t == T_co) return gen_fuco(cls, L, t, col, out);
  if (t >= 0) gen_rest(cls, L, t, col, out);
}

}  // namespace qx::sgen
