// Helpers shared by the lexical-transfer files: names of atoms and strings
// as entry texts use them, target-feature pairs, and a phrase's frame.
#pragma once

#include <cstddef>

#include "base/records.h"
#include "base/types.h"

namespace qx {

struct tnode;

// The name a condition compares: an atom's name or a string's text with
// surrounding double quotes dropped; "" for anything else.
st tname(sgh* g, const term* t);
// t is an atom or string named name (quotes dropped).
int isname(sgh* g, const term* t, cst name);
// The atom of a name, added to the session's table when new (-1 when full).
int tatom(sgh* g, cst name);

// The value of feature atom fea in a feature list, or null; the pair itself.
term* feaval(const term* feas, int fea);
term* feapair(const term* feas, int fea);
// Pushes (fea . value) on the front of the node's features.
void pushfea(sgh* g, tnode* n, int fea, term* value);

// The slot frame of ph's head word (slotph entries), null without one.
list* phframe(const phrase* ph);
// The option atom a frame entry's slot was filled with (nop when none).
int slotph_opt(sgh* g, const slotph* e);
// The net slot and option that ph's head word fills (-1 when unknown).
int net_slot(sgh* g, const phrase* ph);
int net_opt(sgh* g, const phrase* ph);
// Part of speech of a phrase (-1 for none).
int phpos(const phrase* ph);
// ph has the feature atom (named); 0 for an unknown name.
int hasfea(sgh* g, const phrase* ph, cst fea);

// A part of a transfer-lexicon value as the session keeps it: its text,
// the sense its first term names (null when none can be read) and the
// offset of what follows that term.
struct LexPart {
  cst text;
  cst sense;
  size_t rest;
};
// The parts of key in lex, read once per session while the atom table and
// the lexicons stay as they were: 1 with *parts and *n, 0 when lex has no
// value for key, -1 when they cannot be kept (ask the lexicon). The parts
// stay valid until the next call.
int kept_parts(sgh* g, cst key, struct lexicon* lex, const LexPart** parts, size_t* n);

// The session's number switch, date switch and user-supplement switch.
int numswitch_on(sgh* g);
int dateswitch_on(sgh* g);
int usesup_on(sgh* g);

}  // namespace qx
