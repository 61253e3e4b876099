// The Spanish generator's driver: the word and its features into an entry,
// the word's inflection classes (the Paradigm feature, the built-in
// irregular words, the Spanish morphology lexicons), the generator of its
// class, and the form back into the feature list. The entry pool lives on
// the stack of one smorph call, so sessions share nothing.
#include <cstring>
#include <utility>

#include "base/atname.h"
#include "base/langblock.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "gen_es/sentry.h"
#include "gen_es/spanish.h"
#include "lexicon/lexicon.h"
#include "transfer/tfeas.h"

namespace qx {

namespace sgen {

namespace {

// Text of an atomic term narrowed to its low bytes, at most kTextMax - 1.
void narrow(char* field, cst s) {
  int i = 0;
  for (; s && s[i] && i < kTextMax - 1; ++i) field[i] = static_cast<char>(s[i] & 0xFF);
  field[i] = 0;
}

void widen(wchar_t* out, const char* s) {
  int i = 0;
  for (; s[i] && i < kTextMax - 1; ++i) out[i] = static_cast<unsigned char>(s[i]);
  out[i] = 0;
}

bool has_val(term* feas, int attr, int atom) { return fea_is(feas, attr, atom) != 0; }

// ---- Feature readers: each answers one letter.

char get_pos(term* feas) {
  if (has_val(feas, tf_IsCoord, a_T)) return 'c';
  term* v = fea_val(feas, tf_POS);
  switch (t_a(v)) {
    case a_noun: return has_val(feas, tf_NType, a_pron) ? 'p' : 'n';
    case a_verb: return 'v';
    case a_adj: return 'j';
    case a_adv:
    case a_qual: return 'a';
    case a_det: return 'p';
    case a_prep: return 'r';
    default: return 0;
  }
}

char get_gender(term* feas) { return has_val(feas, tf_Gender, a_f) || has_val(feas, tf_Gender, tf_fm) ? 'f' : 'm'; }
char get_number(term* feas) { return has_val(feas, tf_Number, a_pl) ? 'p' : 's'; }

char get_case(term* feas) {
  if (has_val(feas, tf_Case, a_acc)) return 'a';
  if (has_val(feas, tf_Case, a_dat)) return 'd';
  if (has_val(feas, tf_Case, a_nom)) return 'n';
  return 'p';
}

char get_person(term* feas) {
  if (has_val(feas, tf_Person, a_pers1)) return '1';
  if (has_val(feas, tf_Person, a_pers2)) return '2';
  if (has_val(feas, tf_Formality, tf_familiar)) return '2';
  return '3';
}

// The tense code of a verb: the first rule that holds.
const char* gettense(term* feas) {
  auto mood = [&](int a) { return has_val(feas, tf_Mood, a); };
  auto infl = [&](int a) { return has_val(feas, tf_VInfl, a); };
  // The English source's bare infinitive is the infinitive, whatever tense
  // its reading left beside it.
  if (infl(a_binf)) return "in";
  if (has_val(feas, tf_Tense, a_vimperf)) return mood(a_vsbjnc) ? "is" : "im";
  if (has_val(feas, tf_Tense, a_vpast)) {
    if (mood(a_vind) && infl(a_vfin)) return "pa";
    if (mood(a_vsbjnc)) return "is";
    if (infl(a_ven)) return "pt";
    return "pa";
  }
  if (has_val(feas, tf_Tense, a_vfut)) return "fu";
  if (has_val(feas, tf_Tense, a_vcond)) return "co";
  if (mood(a_vind) && infl(a_vfin)) return "pr";
  // The affirmative imperative has forms of its own for tú and vosotros
  // (canta, cantad); a negated one is a subjunctive.
  if (mood(a_vimpr)) return "ip";
  if (mood(a_vsbjnc)) return "su";
  if (mood(a_vind) && infl(a_ving)) return "ge";
  if (infl(a_vinf)) return "in";
  // A participle without tense or mood stands before or after a noun as
  // its adjective (the planned sale, la venta planeada).
  if (infl(a_ven)) return "pt";
  return "pr";
}

void create_entry(sgh* g, term* word, term* feas, entry* e) {
  *e = entry{};
  if (isstring(word) || isatom(word) || isint(word) || isdouble(word)) narrow(e->lemma, Aterm_st(g, 1, SR(g), word));
  else set_text(e->lemma, "???");
  e->pos = get_pos(feas);
  e->gender = get_gender(feas);
  e->number = get_number(feas);
  e->cas = get_case(feas);
  e->person = get_person(feas);
  if (e->pos == 'v') std::memcpy(e->tense, gettense(feas), 3);
}

void copy_entry(sgh* g, term* feas, const entry& e) {
  term* pair = get_fea(feas, tf_TName);
  if (!pair) return;
  wchar_t w[kTextMax];
  widen(w, e.form);
  irplacd(pair, S_t(PR(g), SR(g), w));
}

bool in(int c, int lo, int hi) { return c >= lo && c <= hi; }

// The class range of a part of speech, or false when it has none.
bool pos_range(char pos, int* lo, int* hi) {
  switch (pos) {
    case 'j': *lo = 501, *hi = 551; return true;
    case 'n': *lo = 901, *hi = 967; return true;
    case 'p': *lo = 451, *hi = 471; return true;
    case 'v': *lo = 1, *hi = 107; return true;
    default: return false;
  }
}

// The generator of the class's range; false when the class has none.
bool generate(sgh* g, int cls, entry* r, const entry* src) {
  if (in(cls, 1, 107)) gen_v(g, cls, r, src);
  else if (in(cls, 451, 471)) gen_p(g, cls, r, src);
  else if (in(cls, 501, 551)) gen_j(g, cls, r, src);
  else if (in(cls, 901, 967)) gen_n(g, cls, r, src);
  else return false;
  return true;
}

char class_pos(int cls) {
  if (in(cls, 401, 402)) return 'a';
  if (in(cls, 411, 412)) return 'c';
  if (cls == 421) return 'i';
  if (cls == 431) return 'r';
  return 0;
}

bool ends2(const char* s, const char* e2) {
  size_t n = std::strlen(s);
  return n >= 2 && s[n - 2] == e2[0] && s[n - 1] == e2[1];
}

// The lemma's last two letters are the class's infinitive ending.
bool verb_fits(int cls, const char* lemma) {
  const char* end = verb_class_ending(cls);
  return end && ends2(lemma, end);
}

int nclasses(const entry& e) {
  int n = 0;
  while (n < kClassMax && e.classes[n]) ++n;
  return n;
}

// A verb: its stem is the key; the class whose ending fits comes first.
int find_verb_classes(sgh* g, entry* e) {
  char lemma[kTextMax], stem[kTextMax];
  set_text(lemma, e->lemma);
  set_text(stem, lemma);
  size_t n = std::strlen(stem);
  if (n > 2) stem[n - 2] = 0;
  int found = look_up(g, stem, e);
  if (found >= 0) set_text(e->lemma, lemma);
  for (int i = 0; i < kClassMax && e->classes[i]; ++i) {
    if (in(e->classes[i], 1, 107) && verb_fits(e->classes[i], lemma)) {
      e->classes[0] = e->classes[i];
      break;
    }
  }
  for (int i = 1; i < kClassMax; ++i) e->classes[i] = 0;
  return found;
}

// No part of speech and an infinitive's ending: the word's own classes,
// then those of its stem (verbs only where the ending fits).
int find_any_classes(sgh* g, entry* e) {
  char lemma[kTextMax], stem[kTextMax];
  set_text(lemma, e->lemma);
  int found = look_up(g, lemma, e);
  set_text(stem, lemma);
  size_t n = std::strlen(stem);
  stem[n > 3 ? n - 2 : 1] = 0;
  entry scratch{};
  if (look_up(g, stem, &scratch) < 0) return found;
  set_text(e->lemma, lemma);
  int at = nclasses(*e);
  for (int i = 0; i < kClassMax && scratch.classes[i] && at < kClassMax; ++i) {
    int c = scratch.classes[i];
    if (in(c, 1, 107) && !verb_fits(c, lemma)) continue;
    e->classes[at++] = static_cast<int16_t>(c);
  }
  return 0;
}

bool infinitive_like(const char* s) {
  return ends2(s, "ar") || ends2(s, "er") || ends2(s, "ir") || ends2(s, "\xEDr");
}

}  // namespace

void read_class(const char* value, entry* e) {
  int at = 0;
  const char* p = value;
  while (*p && *p != '(' && at < kClassMax) {
    if (*p == ' ') ++p;
    if (*p < '0' || *p > '9') break;  // outside the syntax: keep what was read
    int v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) v = v > 999 ? 9999 : v * 10 + (*p - '0');  // no class is above 999
    e->classes[at++] = static_cast<int16_t>(v);
  }
  for (int i = at; i < kClassMax; ++i) e->classes[i] = 0;
}

int look_up(sgh* g, const char* word, entry* e) {
  if (in(e->classes[0], 1, 999)) return e->classes[0];
  set_text(e->lemma, word);
  LangBlock* lb = langblock(g);
  if (!lb) return -1;
  wchar_t key[kTextMax];
  widen(key, e->lemma);
  for (list* l = lb->tsuplist; l; l = l->next) {
    st v = looklex(g, key, static_cast<lexicon*>(l->p));
    if (!v) continue;
    char value[kTextMax];
    narrow(value, v);
    read_class(value, e);
    return 0;
  }
  return -1;
}

entry* get_morph(sgh* g, EntryPool& pool, entry* src) {
  entry* r = new_entry(pool);
  set_text(r->form, src->lemma);
  char pos = src->pos;
  // 1. Words that never inflect.
  if (pos == 'a' || pos == 'i' || pos == 'r' || pos == 'c') {
    set_text(r->lemma, src->lemma);
    r->pos = pos;
    return r;
  }
  // 2-6. Personal pronouns, irregular nouns and adjectives.
  if (gen_irregular(r, src)) return r;
  // 7. The classes.
  int found;
  if (pos == 'v') found = find_verb_classes(g, src);
  else if (!pos && infinitive_like(src->lemma)) found = find_any_classes(g, src);
  else found = look_up(g, src->lemma, src);
  // 8. Fallbacks for words the lexicons do not know.
  if (found < 0) {
    size_t n = std::strlen(src->lemma);
    if (pos == 'n' && src->gender == 'f' && n >= 2 && src->lemma[n - 1] == 'a') {
      // A feminine form of a known masculine lemma (niña from niño).
      char masc[kTextMax];
      set_text(masc, src->lemma);
      masc[n - 1] = 'o';
      found = look_up(g, masc, src);
    }
    if (found < 0) {
      if (pos == 'j' && src->number == 'p') {
        set_text(r->lemma, src->lemma);
        r->pos = 'j';
        r->number = 'p';
        if (n >= 3) default_plural(r->form);
      }
      return r;
    }
  }
  // 9. A four-form noun class before a two-form one.
  int16_t* c = src->classes;
  if (in(c[0], 901, 951) && in(c[1], 952, 967)) std::swap(c[0], c[1]);
  // 10. Generate.
  int lo = 0, hi = 0;
  bool ranged = pos_range(pos, &lo, &hi);
  for (int i = 0; i < kClassMax && c[i] && !r->lemma[0]; ++i) {
    if (pos == 'j' && c[i] == 461) {  // otro, mismo, mucho as adjectives
      gen_j(g, c[i], r, src);
      break;
    }
    if (pos) {
      if (!ranged || !in(c[i], lo, hi)) continue;
      generate(g, c[i], r, src);
      break;
    }
    if (!generate(g, c[i], r, src)) {
      set_text(r->form, src->lemma);
      set_text(r->lemma, src->lemma);
      r->classes[0] = c[i];
      r->pos = class_pos(c[i]);
    }
  }
  // A generator that refused leaves the form as it found it; make sure it
  // is the lemma.
  if (!r->lemma[0] && !r->form[0]) set_text(r->form, src->lemma);
  return r;
}

}  // namespace sgen

using namespace sgen;

term* smorph(sgh* g, term* feas) {
  term* word = fea_val(feas, tf_TName);
  if (!word) return feas;
  if (ispair(word)) {
    int head = t_a(car(word));
    if (head == tf_wk || head == a_dt || head == a_num) {
      irplacd(get_fea(feas, tf_TName), cadr(word));
      return feas;
    }
    word = head == a_aj ? cadr(word) : car(word);
  }
  EntryPool pool;
  entry src;
  create_entry(g, word, feas, &src);
  int paradigm = 0;
  if (getint(fea_val(feas, tf_Paradigm), &paradigm)) src.classes[0] = static_cast<int16_t>(paradigm);
  if (src.pos == 'a' || src.pos == 'r') return feas;
  int clitics = prep_clitics(g, feas);
  entry* r = get_morph(g, pool, &src);
  if (clitics > 0 && r->form[0]) stress_clitic(g, r, clitics, feas);
  if (r->form[0]) copy_entry(g, feas, *r);
  return feas;
}

// The gender of a noun: the irregular tables, then the classes in order.
int gender_lookup(sgh* g, cst word, int* cls, int dflt) {
  entry e{};
  narrow(e.lemma, word);
  e.pos = 'n';
  int fallback = dflt > 0 ? dflt : a_m;
  int irr = irregular_noun_gender(e.lemma);
  if (irr == 'm') return a_m;
  if (irr == 'f') return a_f;
  if (irr == 'b') return a_mf;
  if (irr == 0) return fallback;
  if (cls && in(*cls, 1, 999)) e.classes[0] = static_cast<int16_t>(*cls);
  else if (look_up(g, e.lemma, &e) < 0) return fallback;
  char found = 0;
  for (int i = 0; i < kClassMax && e.classes[i]; ++i) {
    int c = e.classes[i];
    if (cls) *cls = c;
    if (in(c, 951, 967)) return found == 'f' ? int{tf_fm} : int{a_mf};
    if (!in(c, 901, 950)) continue;
    char gnd = c % 2 ? 'm' : 'f';
    if (found && gnd != found) return found == 'm' ? int{a_mf} : int{tf_fm};
    found = gnd;
  }
  if (found) return found == 'm' ? a_m : a_f;
  return fallback;
}

}  // namespace qx
