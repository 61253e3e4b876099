// Multiword readings inside the word-phrase builder (private to morph/):
// the parts of a head (category L R) matched against the chart, and the
// stretch they make.
#pragma once

#include "base/feas.h"
#include "base/types.h"

namespace qx {

struct token;
struct span;

struct MwReading {
  st text, lctext, cit;  // surface text, its lower case, citation
  term* senseterm;       // the parts' sense terms in text order
  int lb, rb;            // outermost matched boundaries
  span* sp;              // first part's start to last part's end
  int agreed;            // some part matched an (aj X) element
  feaset agree;          // AND of the features of the (aj X) matches
};

// 1 and the stretch when every part of the head matches, 0 to refuse the
// reading. stem and tok are the reading's own word; sensefea holds the
// sense's plain features (for the number parts).
int mwreading(sgh* g, const term* head, cst stem, token* tok, int lb, int rb, const feaset* sensefea,
              MwReading* out);

}  // namespace qx
