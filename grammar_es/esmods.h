// Null-safe modifier lookups for the evaluation rules, so a chain such as
// "the objprep of F's right vprep" reads as one expression: each answers
// the filler phrase or null, and null in gives null out.
#pragma once

#include "base/records.h"
#include "grammar_es/vfill.h"
#include "parser/filltest.h"
#include "parser/modacc.h"

namespace qx::es {

// Outermost right / left modifier in the slot (with the option).
inline phrase* R(const phrase* p, int s) {
  phrase* x = nullptr;
  return p && rmodph(p, s, &x) ? x : nullptr;
}
inline phrase* L(const phrase* p, int s) {
  phrase* x = nullptr;
  return p && lmodph(p, s, &x) ? x : nullptr;
}
inline phrase* RO(const phrase* p, int s, int o) {
  phrase* x = nullptr;
  return p && rmodoptph(p, s, o, &x) ? x : nullptr;
}
inline phrase* LO(const phrase* p, int s, int o) {
  phrase* x = nullptr;
  return p && lmodoptph(p, s, o, &x) ? x : nullptr;
}
// The innermost right modifier and the leftmost left one, any slot.
inline phrase* R1(const phrase* p) {
  phrase* x = nullptr;
  return p && firstrmod(p, &x) ? x : nullptr;
}
inline phrase* L1(const phrase* p) {
  phrase* x = nullptr;
  return p && firstlmod(p, &x) ? x : nullptr;
}
// The leftmost left modifier when it fills the slot (with the option).
inline phrase* L1S(const phrase* p, int s) {
  phrase* x = nullptr;
  return p && firstsllmod(p, s, &x) ? x : nullptr;
}
inline phrase* L1SO(const phrase* p, int s, int o) {
  phrase* x = nullptr;
  return p && l1slopt(p, s, o, &x) ? x : nullptr;
}
// The innermost right modifier when it fills the slot.
inline phrase* R1S(const phrase* p, int s) {
  phrase* x = nullptr;
  return p && firstslrmod(p, s, &x) ? x : nullptr;
}
inline bool hr(const phrase* p, int s) { return p && hasrmod(p, s); }
inline bool hl(const phrase* p, int s) { return p && haslmod(p, s); }
inline bool hro(const phrase* p, int s, int o) { return p && rmodslotopt(p, s, o); }
inline bool hlo(const phrase* p, int s, int o) { return p && lmodslotopt(p, s, o); }
using vf::isa;
using vf::formmix;

}  // namespace qx::es
