// Spanish irregular verb patterns: the finite forms of the irregular
// verbs (ser, ir, erguir, errar, caber, estar, reír, hacer, decir), the
// strong verbs and spelling changes, and the further patterns (accent
// shifts, defective verbs, compounds of the strong verbs).
#include <cstring>

#include "gen_es/sverbpriv.h"

namespace qx::sgen {

namespace {

// Columns count from 0 and the comments' persons from 1: pa6 is column 5, pr1 column 0.
bool is(const Fin* x, int t, int col) { return x->f == form_of(t, col); }

// The strong past: stem s, pa6 -ieron, the other persons irreg_end1.
void strong_past(Fin* x) {
  // Replaces only the ending; the callers put the strong stem in S themselves.
  x->E = is(x, T_pa, 5) ? "ieron" : irreg_end1[x->var()][x->col];
}

void stem_plus(Fin* x, int n, const char* add) {
  // The stem is rebuilt from the lemma, so earlier changes to S are lost, while a prefix survives:
  // hacer less 4 letters is h, plus "ag" gives hag-, and deshacer gives deshag-.
  stem(&x->S, x->L, n);
  x->S.add(add);
}

// pa3 -ó, pa6 -eron, the other strong past forms irreg_end3 (tañó,
// tañeron, tañera).
void ny_past(Fin* x) {
  // The two single forms are tested before the set, because their endings differ from the table's.
  // Forms outside pastf1 keep the ending they came with.
  if (is(x, T_pa, 2)) x->E = L1O;
  else if (is(x, T_pa, 5)) x->E = "eron";
  else if (x->in(pastf1)) x->E = irreg_end3[x->var()][x->col];
}

// The past of ser and ir.
void fu_past(Fin* x) {
  x->S.set("fu");
  // Only the first and third singular leave the table: fui and fue.
  if (is(x, T_pa, 0)) x->E = "i";
  else if (is(x, T_pa, 2)) x->E = "e";
  else x->E = irreg_end3[x->var()][x->col];
}

// 1 when the lemma without its last n letters ends in a vowel (re-hacer).
bool prefix_vowel(const char* L, int n) {
  int len = static_cast<int>(std::strlen(L));
  // The length test keeps the index inside the word: for n = 5, hacer has no letter before the
  // cut, rehacer has e and deshacer has s.
  return len > n && std::strchr("aeiou", L[len - n - 1]);
}

}  // namespace

// Irregular verbs 1-9; whole forms ignore the lemma.
void f3(int v, Fin* x) {
  static const char* const ser_pr[6] = {"soy", "eres", "es", "somos", "sois", "son"};
  static const char* const ser_im[6] = {"era", "eras", "era", L1E "ramos", "erais", "eran"};
  static const char* const ir_pr[6] = {"voy", "vas", "va", "vamos", "vais", "van"};
  static const char* const ir_im[6] = {"iba", "ibas", "iba", L1I "bamos", "ibais", "iban"};
  switch (v) {
    case 1:
    case 2:
      if (x->t == T_pr) x->whole = (v == 1 ? ser_pr : ir_pr)[x->col];
      else if (x->t == T_im) x->whole = (v == 1 ? ser_im : ir_im)[x->col];
      else if (x->in(pastf)) fu_past(x);
      else if (v == 1) x->S.set("se"), x->with(2);
      else x->S.set("vay"), x->with(3);
      break;
    case 3:  // erguir
      x->with(3);
      // The u is written only to keep the g hard before e and i, so it goes before o and a: yergo,
      // but yergue.
      if (x->in(pastf)) x->S.set(x->in(pastf1) ? "irgu" : "ergu");
      else if (!x->in(strongf | irregf)) x->S.set("ergu");
      else x->S.set(x->in(back_w) ? "yerg" : "yergu");
      break;
    case 4:  // errar
      x->with(1);
      x->S.set(x->in(strongf) ? "yerr" : "err");
      break;
    case 5:  // caber
      x->with(2);
      if (x->in(back_w)) x->S.set("quep");
      else if (x->in(pastf)) x->S.set("cup"), strong_past(x);
      else x->S.set("cab");
      break;
    case 6:  // estar
      x->with(1);
      // stem_vowel swaps any letter, not just vowels: here the t of est- becomes tuv, giving
      // estuv-. The present and subjunctive persons not named below keep the endings of with(1),
      // as in estamos.
      if (x->in(pastf)) stem_vowel(&x->S, 't', "tuv"), strong_past(x);
      else if (is(x, T_pr, 0)) x->E = "oy";
      else if (is(x, T_pr, 1)) x->E = L1A "s";
      else if (is(x, T_pr, 2)) x->E = L1A;
      else if (is(x, T_pr, 5)) x->E = L1A "n";
      else if (is(x, T_su, 0) || is(x, T_su, 2)) x->E = L1E;
      else if (is(x, T_su, 1)) x->E = L1E "s";
      else if (is(x, T_su, 5)) x->E = L1E "n";
      break;
    case 7:  // reír
      x->with(3);
      // The order matters: stressed forms take í (río), then the two plural subjunctive persons
      // take i (riamos), and only the other irregular forms lose the e (rió).
      if (x->in(strongf)) stem_vowel(&x->S, 'e', L1I);
      else if (is(x, T_su, 3) || is(x, T_su, 4)) stem_vowel(&x->S, 'e', "i");
      else if (x->in(irregf)) drop_last(&x->S, 'e');
      if (is(x, T_pr, 3) || is(x, T_pa, 3)) x->E = L1I "mos";
      else if (is(x, T_pa, 1)) x->E = L1I "ste";
      else if (is(x, T_pa, 4)) x->E = L1I "steis";
      break;
    case 8:  // hacer
      x->with(2);
      // The third person alone takes z, since c before o would change the sound: hice, but hizo.
      if (x->in(pastf)) stem_plus(x, 4, is(x, T_pa, 2) ? "iz" : "ic"), strong_past(x);
      else if (x->in(back_w)) stem_plus(x, 4, "ag");
      break;
    case 9:  // decir
      x->with(3);
      // These forms keep the plain dec- stem (decimos, decía), so they leave before the stem
      // changes. Below, back_w comes before strongf so that a form in both sets gets ig, as in
      // digo.
      if (is(x, T_pr, 3) || is(x, T_pr, 4) || x->in(impff)) break;
      if (x->in(back_w)) stem_plus(x, 4, "ig");
      else if (x->in(strongf)) stem_plus(x, 4, "ic");
      else if (x->in(pastf)) stem_plus(x, 4, "ij"), x->E = irreg_end3[x->var()][x->col];
      break;
    default: break;
  }
}

// Strong patterns 1-29.
void f4(int p, Fin* x) {
  switch (p) {
    case 1:  // poner
    case 2:  // tener
    case 3:  // venir
      x->with(p == 3 ? 3 : 2);
      // Tested before the vowel change, so the g form keeps its plain vowel: tengo, but tienes.
      // Poner has no vowel change at all.
      if (x->in(back_w)) x->S.add("g");
      else if (p != 1 && x->in(strongf)) stem_vowel(&x->S, 'e', "ie");
      else if (x->in(pastf)) stem_plus(x, 4, p == 1 ? "us" : p == 2 ? "uv" : "in"), strong_past(x);
      break;
    case 4:  // valer
    case 5:  // salir
      x->with(p == 4 ? 2 : 3);
      if (x->in(back_w)) x->S.add("g");
      break;
    case 6:  // querer
      x->with(2);
      if (x->in(strongf)) stem_vowel(&x->S, 'e', "ie");
      else if (x->in(pastf)) stem_plus(x, 4, "is"), strong_past(x);
      break;
    case 7:  // poder
      x->with(2);
      if (x->in(strongf)) stem_vowel(&x->S, 'o', "ue");
      else if (x->in(pastf)) stem_vowel(&x->S, 'o', "u"), strong_past(x);
      break;
    case 8:  // saber
      x->with(2);
      // The stem is cut to a bare s, and each branch adds its own rest: sé, sepa, supe, sabemos.
      // The first person must come before back_w, or it would get ep.
      stem(&x->S, x->L, 4);
      if (is(x, T_pr, 0)) x->E = L1E;
      else if (x->in(back_w)) x->S.add("ep");
      else if (x->in(pastf)) x->S.add("up"), strong_past(x);
      else x->S.add("ab");
      break;
    case 9:  // haber
      x->with(2);
      // Only h is left as the stem, so he and hemos need nothing more, and habéis has to carry its
      // "ab" in the ending.
      stem(&x->S, x->L, 4);
      if (is(x, T_pr, 0)) x->E = "e";
      else if (x->in(back_w)) x->S.add("ay");
      else if (x->in(pastf)) x->S.add("ub");
      else if (x->in(impff)) x->S.add("ab");
      if (is(x, T_pr, 1) || is(x, T_pr, 2) || is(x, T_pr, 5)) x->E = reg_end[1][T_pr][x->col];
      else if (is(x, T_pr, 4)) x->E = "ab" L1E "is";
      else if (is(x, T_pa, 5)) x->E = "ieron";
      else if (is(x, T_pa, 0) || is(x, T_pa, 2) || is(x, T_pa, 3)) x->E = irreg_end1[0][x->col];
      break;
    case 10:  // haber of existence: hay, and the third singular of haber
      // The whole words come first; otherwise the third singular present would fall to the plain
      // haber of pattern 9.
      if (is(x, T_pr, 2)) x->whole = "hay";
      else if (is(x, T_pr, 3)) x->whole = "habemos";
      else if (x->in(pers3f)) f4(9, x);
      else x->none = true;
      break;
    case 11:  // dar
      x->with(1);
      if (x->in(pastf)) {
        if (is(x, T_pa, 0)) x->E = "i";
        else if (is(x, T_pa, 2)) x->E = "io";
        else strong_past(x);
      } else if (is(x, T_pr, 0)) {
        x->E = "oy";
      } else if (is(x, T_pr, 4)) {
        // Forms of one syllable take no accent, hence dais and deis; dé has one to tell it from
        // the preposition.
        x->E = "ais";
      } else if (is(x, T_su, 0) || is(x, T_su, 2)) {
        x->E = L1E;
      } else if (is(x, T_su, 4)) {
        x->E = "eis";
      }
      break;
    case 12: if (x->in(front_w)) stem_vowel(&x->S, 'u', L1UU); break;
    case 13: if (x->in(front_w)) stem_vowel(&x->S, 'c', "qu"); break;
    case 14:
    case 15: if (x->in(back_w)) stem_vowel(&x->S, 'c', "z"); break;
    case 16: if (x->in(front_w)) x->S.add("u"); break;
    case 17:
    case 18: if (x->in(back_w)) stem_vowel(&x->S, 'g', "j"); break;
    case 19:
      // Drops the silent u before o and a (distingu- to disting-, distingo), but never the stem's
      // last remaining letter.
      if (x->in(back_w) && x->S.n > 1) x->S.s[--x->S.n] = 0;
      break;
    case 20: if (x->in(front_w)) stem_vowel(&x->S, 'z', "c"); break;
    case 21: if (x->in(strongf)) stem_vowel(&x->S, 'o', L1UU "e"); break;
    case 22:
      if (x->in(strongf)) stem_vowel(&x->S, 'o', L1UU "e");
      if (x->in(front_w)) stem_vowel(&x->S, 'z', "c");
      break;
    case 23:
      if (x->in(strongf)) stem_vowel(&x->S, 'o', "ue");
      if (x->in(back_w)) stem_vowel(&x->S, 'c', "z");
      break;
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
      // A spelling change before e, then the stem vowel of the stressed stem.
      if (x->in(front_w)) {
        // 25 and 27 add u after g (niegue, cuelgue), 28 turns c into qu (vuelque), 24 and 26 turn
        // z into c (empiece, fuerce). Up to 25 the vowel is e, from 26 on it is o.
        if (p == 25 || p == 27) x->S.add("u");
        else if (p == 28) stem_vowel(&x->S, 'c', "qu");
        else stem_vowel(&x->S, 'z', "c");
      }
      if (x->in(strongf)) stem_vowel(&x->S, p <= 25 ? 'e' : 'o', p <= 25 ? "ie" : "ue");
      break;
    case 29:  // jugar
      // The vowel goes first: jug-, jueg-, juegu-. With gu written first the stem would hold two
      // u's when stem_vowel looks for one.
      if (x->in(strongf)) stem_vowel(&x->S, 'u', "ue");
      if (x->in(front_w)) stem_vowel(&x->S, 'g', "gu");
      break;
    default: break;
  }
}

// Further patterns 1-33.
void f5(int p, Fin* x) {
  // Defective verbs: the persons they have, made by one rule.
  auto only = [&](uint64_t set) {
    if (!x->in(set)) x->none = true;
    // True when the form exists, so the cases below apply a further pattern only to persons the
    // verb has.
    return !x->none;
  };
  switch (p) {
    case 1:  // oler
      if (x->in(strongf)) x->S.set("huel");
      break;
    case 2:  // elegir
      if (x->in(irregf)) stem_vowel(&x->S, 'e', "i");
      if (x->in(back_w)) stem_vowel(&x->S, 'g', "j");
      break;
    case 3:  // seguir
      // Must precede the vowel change, since stem_plus starts again from the lemma: segu- becomes
      // seg-, then sig- for sigo.
      if (x->in(back_w)) stem_plus(x, 4, "g");
      if (x->in(irregf)) stem_vowel(&x->S, 'e', "i");
      break;
    case 4:  // tañer
    case 5:  // gruñir
      ny_past(x);
      break;
    case 6:  // reñir
      if (x->in(irregf)) stem_vowel(&x->S, 'e', "i");
      ny_past(x);
      break;
    case 7:  // argüir
      // Counts on one byte per letter: argüir less 3 bytes is arg, and "uy" makes arguy-.
      if (x->in(irregf)) stem_plus(x, 3, "uy"), ny_past(x);
      break;
    case 8:
    case 9: only(pers36f); break;
    case 10: if (only(pers36f)) f2(7, x); break;
    case 11: if (only(pers36f)) ny_past(x); break;
    case 12: if (only(pers36f)) f2(1, x); break;
    case 13: only(pers3f); break;
    case 14: if (only(pers3f)) f4(20, x); break;
    case 15: if (only(pers3f)) f2(7, x); break;
    case 16: if (only(pers3f)) f2(2, x); break;
    case 17: if (only(pers3f)) f2(1, x); break;
    case 18: if (x->in(strongf)) x->none = true; break;
    case 19: f2(2, x); break;
    case 20:
    case 23: if (x->in(strongf)) stem_vowel(&x->S, 'u', L1U); break;
    case 21:
    case 24: if (x->in(strongf)) stem_vowel(&x->S, 'i', L1I); break;
    case 22:
      // Both changes can meet in one form: enraiz- becomes enraíz-, then enraíc- for enraíce.
      if (x->in(strongf)) stem_vowel(&x->S, 'i', L1I);
      if (x->in(front_w)) stem_vowel(&x->S, 'z', "c");
      break;
    // The decir rules build on the lemma, so a compound keeps its prefix: predecir less 4 letters
    // is pred, giving predigo.
    case 25: f3(9, x); break;
    case 26: f4(3, x); break;
    case 27:  // prever; ver itself has no prefix to carry the accent: ves
      x->with(2);
      if (std::strlen(x->L) <= 3) f2(13, x);
      else if (is(x, T_pr, 1)) x->E = L1E "s";
      else if (is(x, T_pr, 5)) x->E = L1E "n";
      else if (is(x, T_pr, 2)) x->E = L1E;
      else if (!(is(x, T_pr, 4) || is(x, T_pa, 0) || is(x, T_pa, 2))) f2(13, x);
      break;
    case 28: f4(1, x); break;
    case 29: f4(2, x); break;
    case 30:  // rehacer: the accent parts the prefix's vowel from the i
      // The 5 letters are hacer itself, so the test sees the prefix's last letter: rehíce, but
      // deshice. The ending is emptied because "íce" and "ízo" already contain it.
      if (!prefix_vowel(x->L, 5)) f3(8, x);
      else if (is(x, T_pa, 0)) stem_plus(x, 4, L1I "ce"), x->E = "";
      else if (is(x, T_pa, 2)) stem_plus(x, 4, L1I "zo"), x->E = "";
      else f3(8, x);
      break;
    case 31:  // balbucir
      if (!x->in(back_w)) f2(7, x);
      else x->none = true;
      break;
    case 32:  // delinquir
      // The qu becomes c before o and a: delinquir less 4 letters is delin, giving delinco.
      if (x->in(back_w)) stem_plus(x, 4, "c");
      break;
    case 33:  // yacer
      if (x->in(back_w)) x->S.set("yazg");
      break;
    default: break;
  }
}

}  // namespace qx::sgen
