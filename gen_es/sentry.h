// The Spanish generator's word record and the interface between the driver
// (smorph.cpp: features in, class lookup, form out) and the word-class
// generators: nouns, adjectives, articles and pronouns (snoun.cpp) and
// verbs with their clitic stress (the verb files). All text here is 8-bit
// ISO-8859-1, 0-terminated, inside fixed records.
#pragma once

#include <cstdint>

#include "base/types.h"

namespace qx::sgen {

inline constexpr int kTextMax = 100;  // form and lemma: at most 99 bytes and the 0
inline constexpr int kClassMax = 5;   // inflection classes of one word
inline constexpr int kPoolSize = 40;  // entries one generation call may take

// One inflected or inflectable word form. A field never holds more than it
// is sized for: writers go through set_text, which cuts at kTextMax - 1.
struct entry {
  char form[kTextMax];
  char lemma[kTextMax];
  // n noun, p pronoun/determiner/article, v verb, j adjective, a adverb,
  // r preposition, c coordinated node, i invariable (class 421), 0 none.
  char pos;
  char gender;  // m, f, or 0 when not set
  char number;  // s, p, or 0 when not set
  char cas;     // n nominative, a accusative, d dative, p prepositional
  char person;  // '1', '2', '3'
  // pr present, pa preterite, im imperfect, su present subjunctive, ip
  // imperative, is imperfect subjunctive, fu future, co conditional, ge
  // gerund, in infinitive, pt participle; "" when not a verb.
  char tense[3];
  int16_t classes[kClassMax];  // in order of preference; 0 ends the list
};

// The working entries of one generation call. It lives on the caller's
// stack, so sessions on different threads share nothing; new_entry wraps
// round after kPoolSize entries (a call must not need more).
struct EntryPool {
  entry e[kPoolSize];
  int nxt = 0;
};
// A cleared entry of the pool.
entry* new_entry(EntryPool& pool);

// Copies src into a field of kTextMax bytes, cut at kTextMax - 1 bytes.
void set_text(char* field, const char* src);
// Appends src to a field of kTextMax bytes, cut the same way.
void add_text(char* field, const char* src);

// Form code of the entry's gender and number: 1 m sg, 2 f sg, 3 m pl,
// 4 f pl (kind 9); 1 sg, 2 pl (kind 3). Four-form tables index code - 1.
int findcode(const entry& e, int kind);

// ---- Word-class generators. Each takes the source entry (lemma, gender,
// number, case, person, tense) and one class, and fills the result r from
// the pool: r.form the form, r.lemma the source lemma, r.pos, the gender and
// number of the form, r.classes[0] the class. A generator that cannot make
// a form (a gender or number the class refuses) leaves r.lemma empty; the
// driver then keeps the lemma as the form.
void gen_n(sgh* g, int cls, entry* r, const entry* src);  // nouns 901-967
void gen_j(sgh* g, int cls, entry* r, const entry* src);  // adjectives 501-551
void gen_p(sgh* g, int cls, entry* r, const entry* src);  // articles, determiners, pronouns 451-471
// Whether the noun, adjective or determiner class makes a form of the lemma
// (ISO-8859-1) in some gender and number: the build's checks of the Spanish
// words a lexicon gives the generator. False for a class of another range.
bool class_makes_form(int cls, const char* lemma);

// ---- Verbs (defined by the verb files). The source entry's lemma is the
// infinitive, its tense code, person and number come from the features.
void gen_v(sgh* g, int cls, entry* r, const entry* src);  // verbs 1-107
// The infinitive ending ("ar", "er", "ir" or "ír" in ISO-8859-1) of a verb
// class 1-107; null for any other class. The driver chooses among a verb's
// classes the first whose ending is the lemma's last two letters.
const char* verb_class_ending(int cls);
// The number of pronouns attached to the verb: the integer value of the
// list's Clitic feature, 0 when absent or not an integer.
int prep_clitics(sgh* g, term* feas);
// Writes the accent that count attached pronouns call for into r's form
// (at most one letter changes). The driver calls it only when count > 0
// and r's form is not empty; feas is the word's target feature list.
void stress_clitic(sgh* g, entry* r, int count, term* feas);

// ---- The driver (smorph.cpp), for the generators and the module.
// The inflected form of the word src: a pool entry whose form is the answer.
// src's lemma and classes may change on the way (class search, fallbacks).
entry* get_morph(sgh* g, EntryPool& pool, entry* src);
// Looks the 8-bit word up in the Spanish morphology lexicons: the first
// class when e's first class is already 1-999 (nothing looked up); else 0
// when found (e's lemma = word, e's classes from the value), -1 when not.
int look_up(sgh* g, const char* word, entry* e);
// Parses a lexicon value ("910", "952 901", classes then "(stem)"...) into
// e's classes; stops at kClassMax numbers, at "(" or at anything else.
void read_class(const char* value, entry* e);

// ---- Built-in irregular words and the default plural (snoun.cpp).
// The form of a personal pronoun, irregular noun or irregular adjective
// when src's lemma is one (and its pos allows it): r filled, true.
bool gen_irregular(entry* r, const entry* src);
// The gender letter of a noun of the irregular tables: 'm' or 'f', 0 for a
// row without one, 'b' (both) for a four-form noun, -1 when not there.
int irregular_noun_gender(const char* lemma);
// The plural of a word that no class covers, in place, the stress kept
// (feliz -> felices, alemán -> alemanes, gris -> grises, examen ->
// exámenes, crisis -> crisis).
void default_plural(char* form);

}  // namespace qx::sgen
