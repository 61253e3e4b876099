// Whole sentences over the mini lexicon, checked by the slot each word
// fills on its way down from the top of the best parse: subjects on either
// side, pronoun objects, the personal "a", doubled indirect objects,
// relative and subordinate clauses, dates, numbers and premodifiers.
#include <string>

#include "base/atom.h"
#include "tests/grammar_es/sesfix.h"

namespace qx::estest {
namespace {

// The slots from the top down to the phrase headed by the word whose
// citation is cit ("subj/ndet"); empty when no such word.
bool slotpath(sgh* g, const phrase* p, cst cit, std::string* out) {
  if (p->head && p->head->cit && std::wcscmp(p->head->cit, cit) == 0) return true;
  for (const list* side : {p->lmods, p->rmods})
    for (const list* l = side; l; l = l->next) {
      auto* m = static_cast<const mod*>(l->p);
      std::string below;
      if (m->ph && slotpath(g, m->ph, cit, &below)) {
        *out = N(atint_st(g, m->slotat)) + (below.empty() ? "" : "/" + below);
        return true;
      }
    }
  return false;
}

struct SlotCase {
  cst text;
  cst word;      // citation form
  const char* path;
};

const SlotCase kCases[] = {
    {L"Me llama Juan.", L"Juan", "subj"},                              // subject right of the verb
    {L"Me llama Juan.", L"me", "obj"},                                 // proclitic object
    {L"\u00bfQui\u00e9n come pan?", L"qui\u00e9n", "subj"},            // wh subject
    {L"\u00bfCome Juan pan?", L"Juan", "subj"},                        // subject after the verb in a question
    {L"\u00bfCome Juan?", L"Juan", "subj"},                            // and with the object left open
    {L"Juan mira a la ni\u00f1a.", L"ni\u00f1o", "obj/objprep"},      // personal a
    {L"Juan escribe una carta a Mar\u00eda.", L"Mar\u00eda", "iobj/objprep"},
    {L"Juan le escribe una carta a Mar\u00eda.", L"le", "vdat"},       // doubled dative clitic
    {L"Juan le escribe una carta a Mar\u00eda.", L"Mar\u00eda", "iobj/objprep"},
    {L"El libro que Mar\u00eda lee tiene una casa.", L"que", "subj/nrel/obj"},
    {L"El hombre que vive en Madrid come pan.", L"que", "subj/nrel/subj"},
    {L"Cuando Juan llega, Mar\u00eda come.", L"Juan", "vsubconj/sccomp/subj"},
    {L"Cuando Juan llega, Mar\u00eda come.", L"Mar\u00eda", "subj"},
    {L"Juan piensa que Mar\u00eda come.", L"Mar\u00eda", "obj/thatcomp/subj"},
    {L"Juan llega el 3 de marzo.", L"el 3 de marzo", "vadv"},         // a date is a time adjunct
    {L"Tengo tres libros.", L"tres", "obj/nadj"},
    {L"T\u00fa hablas muy bien.", L"muy", "vadv/advpre"},
    {L"Mar\u00eda tiene una casa muy grande.", L"muy", "obj/nadj/adjpre"},
    {L"Yo soy alto.", L"alto", "pred"},
    {L"El ni\u00f1o debe comer.", L"comer", "comp"},
};

TEST_F(EsSession, SlotsOfWholeSentences) {
  for (const SlotCase& c : kCases) {
    phrase* p = best(c.text);
    ASSERT_NE(p, nullptr) << N(c.text);
    EXPECT_TRUE(complete()) << N(c.text);
    std::string path;
    EXPECT_TRUE(slotpath(g, p, c.word, &path)) << N(c.text) << ": no word " << N(c.word);
    EXPECT_EQ(path, c.path) << N(c.text) << ": " << N(c.word) << "\n  parse: " << bracketed(p);
  }
}

}  // namespace
}  // namespace qx::estest
