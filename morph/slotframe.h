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
