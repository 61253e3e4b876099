// The English inflection tables, generated from data/en/*.txt by
// qxenmorphc. Every table ends with a row whose first string is empty;
// the irregular plurals, the irregular verbs and the British verbs are
// sorted by their first column (code-point order) for binary search.
// Both the English generator and the English analysis read them.
#pragma once

namespace qx {

int evowel(int c);      // a e i o u y
int econsonant(int c);  // a letter that is not evowel

}  // namespace qx

namespace qx::en {

extern const wchar_t* const irregular_plurals[][2];  // singular, plural
extern const wchar_t* const irregular_verbs[][3];    // base, past, participle
extern const wchar_t* const british_verbs[][3];
// base, third person singular, past, past participle, present participle
extern const wchar_t* const five_form_verbs[][5];
extern const wchar_t* const homograph_verbs[][6];    // key, then the five forms
extern const wchar_t* const modal_verbs[][2];        // base, past
extern const wchar_t* const adj_compare[][3];        // positive, comparative, superlative
extern const wchar_t* const adv_compare[][3];
extern const wchar_t* const adj_er[];                // compared with -er, -est
extern const wchar_t* const adv_er[];
extern const wchar_t* const double_words[];          // always double the last consonant
extern const wchar_t* const nodouble_words[];        // never double it
extern const wchar_t* const british_spellings[][2];  // American, British
extern const wchar_t* const ize_exceptions[];
extern const wchar_t* const izability_exceptions[];
extern const wchar_t* const izable_exceptions[];
extern const wchar_t* const an_h_words[];            // h words that take "an"

// Whether w is one of words (a list ended by an empty string).
int in_list(const wchar_t* const* words, const wchar_t* w);

// Whether base doubles its last consonant before a vowel suffix (stop:
// stopped; visit, offer: no), by the tables above and the stress rule;
// british doubles a final l after one vowel (travelled).
bool doublesfinal(const wchar_t* base, bool british);
// Whether a word has one vowel group (hop, star, plan): there the stress
// rule is sure, so a stem of one syllable that doubles has no undoubled form.
bool onesyllable(const wchar_t* word);

}  // namespace qx::en
