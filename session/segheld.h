// Private to the segmenter: tokens kept from one segment for the next.
#pragma once

#include "base/types.h"
#include "session/textin.h"

namespace qx {

struct token;

// Keeps a token that was read but did not join, with the length of the
// set-aside prefix of its spword. 1, or 0 when memory is short.
int hold_lead(sgh* g, const token* k, long prefix, int status);
// Decides where the held lead's prefix goes: when no tail waits before it,
// it becomes the pending text (under echosegext) and leaves spword;
// otherwise it stays in spword.
void place_lead_prefix(sgh* g);
// Keeps the tokens past the cut, ahead of any tail still waiting. The
// pending text, which follows the whole stretch, waits behind them.
int hold_tail(sgh* g, const list* toks);
// Up to max held tail tokens, rebuilt in the per-segment regions; with the
// last of them the pending text they held back comes due.
list* take_tail(sgh* g, int max, int* count);
// The held lead token, rebuilt; null when none.
token* take_lead(sgh* g, int* status);

}  // namespace qx
