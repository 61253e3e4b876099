// Tokens held from one segment for the next: heap copies that outlive the
// per-segment regions, and their rebuilding into fresh tokens.
#include "session/segheld.h"

#include <cstdio>
#include <cwchar>

#include "base/list.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "session/token.h"

namespace qx {

namespace {

// Frees the five heap strings of one held token and resets the slot, so a slot already handed out
// holds nothing when held_clear walks over it again.
void free_held(HeldTok* h) {
  safefree(h->word);
  safefree(h->lcword);
  safefree(h->spword);
  safefree(h->tagname);
  safefree(h->extra);
  *h = HeldTok{};
}

// Copies a token to the heap; spword from `skip` characters on. False when
// memory is short (error bit 1 and a message).
bool copy_out(sgh* g, const token* k, long prefix, int status, HeldTok* h) {
  *h = HeldTok{};
  h->type = k->type;
  h->id = k->id;
  h->status = status;
  long n = static_cast<long>(std::wcslen(k->spword));
  // The whole spword is copied and the prefix length only recorded, capped at the string's length:
  // a prefix of 5 on a 3-character spword becomes 3, so rebuild's offset cannot pass the
  // terminator.
  h->prefix = prefix < n ? prefix : n;
  h->word = newstr(k->word);
  h->lcword = newstr(k->lcword);
  h->spword = newstr(k->spword);
  h->tagname = newstr(k->tagname);
  h->extra = k->extra ? newstr(k->extra) : nullptr;
  if (k->sp) {
    h->hasspan = 1;
    h->sline = k->sp->sline, h->scol = k->sp->scol, h->eline = k->sp->eline, h->ecol = k->sp->ecol;
  }
  // Only extra may be null in the source token; a null copy of it counts as a failure just when
  // the token had one.
  if (h->word && h->lcword && h->spword && h->tagname && (h->extra || !k->extra)) return true;
  free_held(h);
  g->err |= ERR_MEMORY;
  std::fputs("*** getsegment: Insufficient memory for held tokens.\n", stderr);
  return false;
}

// Makes a region token from the heap copy without freeing it; callers free the held strings
// afterwards, so the order matters.
token* rebuild(sgh* g, const HeldTok* h) {
  WRegion* sr = &g->stStorage;
  span* sp = h->hasspan ? Mkspan(&g->ptStorage, h->sline, h->scol, h->eline, h->ecol) : nullptr;
  token* k = Mktoken(&g->ptStorage, h->type, h->id, Mkst(sr, h->word), Mkst(sr, h->lcword),
                     Mkst(sr, h->spword + (h->strip ? h->prefix : 0)),
                     Mkst(sr, h->tagname), sp);
  if (h->extra) k->extra = Mkst(sr, h->extra);
  return k;
}

}  // namespace

void held_clear(sgh* g) {
  TextIn* t = g->textin;
  if (!t) return;
  for (int i = 0; i < t->ntail; ++i) free_held(&t->tail[i]);
  safefree(t->tail);
  t->tail = nullptr;
  t->ntail = t->tailpos = t->tailcap = 0;
  safefree(t->tailpending);
  t->tailpending = nullptr;
  if (t->haslead) free_held(&t->lead);
  t->haslead = 0;
}

int hold_lead(sgh* g, const token* k, long prefix, int status) {
  TextIn* t = textin(g);
  if (!t) return 0;
  if (t->haslead) free_held(&t->lead);
  t->haslead = copy_out(g, k, prefix, status, &t->lead) ? 1 : 0;
  return t->haslead;
}

int hold_tail(sgh* g, const list* toks) {
  TextIn* t = textin(g);
  if (!t) return 0;
  int n = length(toks);
  if (n == 0) return 1;
  // Room for the new tokens plus those not yet taken: 5 new ones with ntail 8 and tailpos 6 need 7
  // slots.
  auto* a = static_cast<HeldTok*>(safemalloc(sizeof(HeldTok) * static_cast<size_t>(n + t->ntail - t->tailpos)));
  if (!a) {
    g->err |= ERR_MEMORY;
    std::fputs("*** getsegment: Insufficient memory for held tokens.\n", stderr);
    return 0;
  }
  // The new tail comes before whatever was still waiting.
  int m = 0;
  for (const list* l = toks; l; l = l->next)
    if (copy_out(g, static_cast<const token*>(l->p), 0, 0, &a[m])) ++m;
  // The struct copy moves ownership of the strings to the new array, so only the old array itself
  // is freed below, not its strings.
  for (int i = t->tailpos; i < t->ntail; ++i) a[m++] = t->tail[i];
  safefree(t->tail);
  t->tail = a;
  t->ntail = t->tailcap = m;
  t->tailpos = 0;
  // Written now, the text that ends the stretch would land ahead of it.
  if (t->pending && *t->pending && !t->tailpending) {
    t->tailpending = newstr(t->pending);
    t->tailpendingid = t->pendingid;
    // The pending text is cleared only once its heap copy exists, so a failed copy leaves it where
    // it was.
    if (t->tailpending) t->pending = nullptr, t->pendingid = 0;
  }
  return 1;
}

// Hands the tail out in pieces: with max 100, 250 held tokens come back as 100, 100 and 50, and
// the third call also releases the array.
list* take_tail(sgh* g, int max, int* count) {
  TextIn* t = g->textin;
  *count = 0;
  if (!t || t->tailpos >= t->ntail) return nullptr;
  list* head = nullptr;
  list** link = &head;
  while (t->tailpos < t->ntail && *count < max) {
    HeldTok* h = &t->tail[t->tailpos++];
    *link = Mklist(&g->ptStorage, rebuild(g, h), nullptr);
    link = &(*link)->next;
    free_held(h);
    ++*count;
  }
  if (t->tailpos >= t->ntail) {
    safefree(t->tail);
    t->tail = nullptr;
    t->ntail = t->tailpos = t->tailcap = 0;
    if (t->tailpending) {
      t->pending = Mkst(&g->stStorage, t->tailpending);
      t->pendingid = t->tailpendingid;
      safefree(t->tailpending);
      t->tailpending = nullptr;
    }
  }
  return head;
}

// Must run after hold_tail, as getsegment does, because a tail from the current cut decides the
// case. With no tail and a prefix of 2, the first two characters become pending text and rebuild
// later starts spword at the third.
void place_lead_prefix(sgh* g) {
  TextIn* t = g->textin;
  if (!t || !t->haslead) return;
  HeldTok* h = &t->lead;
  h->strip = t->tailpos >= t->ntail;
  if (h->strip && h->prefix > 0 && sgflag(g, SG_echosegext))
    t->pending = tiestr(&g->stStorage, h->spword, h->spword + h->prefix), t->pendingid = 0;
}

token* take_lead(sgh* g, int* status) {
  TextIn* t = g->textin;
  if (!t || !t->haslead) return nullptr;
  token* k = rebuild(g, &t->lead);
  *status = t->lead.status;
  free_held(&t->lead);
  t->haslead = 0;
  return k;
}

// Answers 2 while tail tokens wait, 1 for a lead alone, else 0; the tail ranks first because
// getsegment empties it before gathering reaches the lead.
int segment_held(sgh* g) {
  TextIn* t = g->textin;
  if (!t) return 0;
  return t->tailpos < t->ntail ? 2 : t->haslead ? 1 : 0;
}

}  // namespace qx
