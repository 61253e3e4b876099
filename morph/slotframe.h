// Complement slot frames: the slot elements of a sense, such as (obj n inf)
// or (p de), become slot records whose options are taken from the default
// option table (filled by the grammar with Cso at session start, entries
// 0..129), and the frame is completed with the slots every word of a part
// of speech opens. This file fixes which entries each element uses; the
// option texts are the grammar's.
#pragma once

#include "base/records.h"
#include "base/types.h"

namespace qx {

// What the frame builder gathers about one reading.
struct FrameMarks {
  int pos;        // part of speech of the reading (atom 0..14)
  int modal;      // category modal
  int aux;        // stem "be", or an auxcomp/auxcomp1 element
  int subjgiven;  // a subj element was seen
  int objgiven;   // an obj/obj1 element of a verb was seen
};

// 1 when the atom is a complement slot atom (subj .. thatcomp).
int isslotatom(int atom);
// A source grammar's own choice of default option entries, a table the
// grammar installs at its set-up; without one the built-in choice holds.
// An option of a slot element takes the entries of every row of its option
// atom whose condition holds and whose slot is its slot, any slot
// (kFrameAny) or, when no row names its slot, kFrameOther; in row order.
// An option no row names is the preposition of that name (entry prep).
enum FrameCond { FC_ANY, FC_AUX, FC_NOTAUX, FC_VERB, FC_NOTVERB, FC_QMARK };
inline constexpr int kFrameAny = -1, kFrameOther = -2;
inline constexpr int kFrameIdx = 8;
struct FrameSel {
  int slotat, optat, cond;
  int idx[kFrameIdx];  // entries, ended by -1
  int bare = 0;        // the entries keep no words or test of the option
};
struct FrameMap {
  const FrameSel* sels;  // ended by a row with optat -1
  int prep;              // a preposition named by a string or an unknown atom
  // Frame completion by part of speech (entries ended by -1): a verb's
  // subject when the sense gives none (of "be" and auxiliaries, of a
  // modal), a modal's auxcomp when it has no slot, the entry added to the
  // subject of a participle with an object, a preposition's object (more
  // with pobjp), a subordinating conjunction's clause (more with thansc)
  // and a subinf's complement.
  const int *subj, *auxsubj, *modalsubj, *modalaux;
  int agent;
  const int *objprep, *pobjp, *sccomp, *thansc, *subinfcomp;
};
void set_framemap(sgh* g, const FrameMap* m);

// Marks before any element: the part of speech, the modal mark and the
// auxiliary mark, which counts wherever in the sense the element stands.
FrameMarks initmarks(sgh* g, int pos, int modal, cst stem, const term* sense);
// One slot element (slot atom and its arguments) of the word at position
// wid: a slot record in ptStorage, or null when no option is selected.
// Sets the subject- and object-given marks.
slot* slotelem(sgh* g, int slotat, const term* args, cst stem, int wid, FrameMarks* m);
// Completes the slot list (in element order) by the reading's part of
// speech; answers the final list of slot records.
list* compframe(sgh* g, list* slots, cst stem, const feaset* fea, int wid, const FrameMarks* m);

}  // namespace qx
