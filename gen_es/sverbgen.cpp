// The verb generator behind the entry record: gen_v hands the entry to the
// conjugation (sverb.cpp, sirreg.cpp), stress_clitic writes the accent of
// attached pronouns (sclitic.cpp), and the driver asks the classes'
// infinitive endings here.
#include <cstring>

#include "base/atname.h"
#include "base/term.h"
#include "gen_es/sentry.h"
#include "gen_es/sverb.h"
#include "transfer/tfatoms.h"
#include "transfer/tfeas.h"

namespace qx::sgen {

void gen_v(sgh*, int cls, entry* r, const entry* src) {
  VerbForm f;
  conjugate(cls, src->lemma, src->tense[0] ? src->tense : "in", src->person, src->number, src->gender, &f);
  set_text(r->form, f.form);
  // A class without the form leaves the infinitive and no lemma, so a walk
  // over the word's classes may try the next one.
  set_text(r->lemma, f.made ? src->lemma : "");
  r->pos = 'v';
  std::memcpy(r->tense, f.tense, sizeof r->tense);
  r->classes[0] = static_cast<int16_t>(cls);
  if (f.person) r->person = f.person;
  if (f.number) r->number = f.number;
  if (f.gender) r->gender = f.gender;
}

const char* verb_class_ending(int cls) { return verb_ending(cls); }

int prep_clitics(sgh*, term* feas) {
  term* v = fea_val(feas, tf_Clitic);
  return isint(v) ? v->n : 0;
}

void stress_clitic(sgh*, entry* r, int count, term* feas) {
  if (!r || !r->form[0] || count <= 0) return;
  CliticHost host = CliticHost::none;
  if (ateq(fea_val(feas, tf_Mood), a_vimpr) || !std::strcmp(r->tense, "ip"))
    host = CliticHost::imperative;
  else if (!std::strcmp(r->tense, "ge"))
    host = CliticHost::gerund;
  else if (!std::strcmp(r->tense, "in"))
    host = CliticHost::infinitive;
  stress_form(r->form, count, host);
}

}  // namespace qx::sgen
