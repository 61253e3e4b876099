// Spanish verb forms, 8-bit ISO-8859-1 throughout: conjugation of a lemma
// by one verb class (1-107, the classes the analysis reads from
// data/es/morph/classes.txt) and the written accent that attached
// pronouns need. The conjugation core knows no session, so the Spanish
// analysis can be tested against it.
#pragma once

namespace qx::sgen {

inline constexpr int kVForm = 100;  // form and lemma buffers, 99 characters

// Tense codes: "pr" "pa" "im" "su" "is" "fu" "co" (finite), "ge" gerund,
// "in" infinitive, "pt" participle, and "ip" the affirmative imperative
// (tú and vosotros have their own forms; the other persons take the
// present subjunctive, which is also what a negated imperative takes).
struct VerbForm {
  char form[kVForm];
  char tense[3];
  char person;  // '1' '2' '3' of the row made (finite forms)
  char number;  // 's' 'p'
  char gender;  // participles: 'm' 'f'
  int cls;
  int made;  // 0: the class has no such form, form is the infinitive
};

// The infinitive ending of a class in 1-107 ("ar", "er", "ir", "\xedr"),
// null outside: the one table the analysis reads too.
const char* verb_ending(int cls);
// 1 when the lemma ends in the class's infinitive ending.
int verb_class_fits(int cls, const char* lemma);

// The form of lemma (an infinitive, at most 99 characters; longer is cut)
// in class cls for the tense code, person '1'-'3', number 's'/'p' and, for
// participles, gender 'm'/'f'. An unknown class or tense gives the
// infinitive with made = 0.
void conjugate(int cls, const char* lemma, const char* tense, char person, char number, char gender,
               VerbForm* out);

// Kinds of form that attached pronouns may re-stress.
enum class CliticHost { none, imperative, gerund, infinitive };
// Writes into form (0-terminated, in place) the accent that count attached
// pronouns make necessary: the stress stays on the verb's own syllable and
// is written once it falls before the last two syllables of the joined
// word (cantándolo, dámelo, cámbiele, dármelo). A form that already
// carries an accent keeps it and gets no second one. Answers 1 when a
// letter changed.
int stress_form(char* form, int count, CliticHost host);

// 1 for a, e, i, o, u with an acute accent; ü is not stressed.
int is_stressed(int c);
// The position 0-4 of a plain vowel in "aeiou", else -1.
int find_vowel(int c);

}  // namespace qx::sgen
