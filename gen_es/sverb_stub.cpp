// STAND-IN for the Spanish verb generator: verbs keep their infinitive and
// attached pronouns change no accent. The verb files replace this file.
#include "gen_es/sentry.h"
#include "morph/estables.h"

namespace qx::sgen {

void gen_v(sgh*, int cls, entry* r, const entry* src) {
  set_text(r->form, src->lemma);
  set_text(r->lemma, src->lemma);
  r->pos = 'v';
  r->classes[0] = static_cast<int16_t>(cls);
}

// The conjugation of the class from the shared class table; "ír" classes
// read as "ir" here.
const char* verb_class_ending(int cls) {
  if (cls < 1 || cls > 107) return nullptr;
  switch (es::base_vclass[cls]) {
    case 1: return "ar";
    case 2: return "er";
    case 3: return "ir";
    default: return nullptr;
  }
}

int prep_clitics(sgh*, term*) { return 0; }

void stress_clitic(sgh*, entry*, int, term*) {}

}  // namespace qx::sgen
