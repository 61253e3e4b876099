// What the condition files share: the parse around a source phrase as the
// conditions see it, and the deletion pushes.
#pragma once

#include "base/records.h"
#include "base/types.h"

namespace qx {

struct transres;

// The phrase has the feature (a built-in feature atom).
int hasf(sgh* g, const phrase* p, int fea);
// The phrase of the parse's top net node; null without a net.
phrase* top_phrase(sgh* g);
// The net mother's phrase of p's head word (null outside 1..299).
phrase* net_mother(sgh* g, const phrase* p);
// The first frame filler of slot s that is present.
phrase* find_filler(sgh* g, phrase* p, int s);
// The phrase a test t on p is about when p's frame has no entry left.
phrase* hidden_or_self(sgh* g, phrase* p, term* t);
// The filler of p's first left, else right, modifier in slot s.
phrase* mod_filler(const phrase* p, int s);
// Pushes (name W) on the front of r's actions, W a word-position atom.
void push_del(sgh* g, transres* r, cst name, int w);
// Step 6 of slot_match: a list (K ARG ...) tested on filler f.
int list_test(sgh* g, phrase* h, phrase* f, int s, int o, term* t, transres* r);

}  // namespace qx
