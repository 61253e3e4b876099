// Lookups that answer sense terms: a value's parts read as terms, or the
// binary term image stored for the entry; prefix lookup and the
// part-of-speech tests over the main lexicon list.
#include <cstring>
#include <string>

#include "base/atom.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/termimage.h"
#include "lexicon/lexpriv.h"
#include "lexicon/lexset.h"

namespace qx {

// The key of a cipher slot for the binary term image reader and writer.
cst cipher_key(sgh* g, int slot) {
  int len = 0;
  cst k = lx_slotkey(g, slot, &len);
  return len > 0 ? k : nullptr;
}

int bprintt(sgh* g, const term* t, int flags, const wchar_t** cursor, long* total, FILE* f, long* S, long* D, long* C,
            WRegion* sreg, BRegion* dreg) {
  cst key = flags & kImgCipher ? cipher_key(g, (flags >> 4) & 15) : nullptr;
  return bprintk(g, t, flags, key, cursor, total, f, S, D, C, sreg, dreg);
}

int breadt(sgh* g, int flags, const wchar_t* cursor, FILE* f, term** out) {
  cst key = flags & kImgCipher ? cipher_key(g, (flags >> 4) & 15) : nullptr;
  return breadk(g, flags, key, cursor, f, out);
}

void lx_free_image(void* image) {
  auto* img = static_cast<LexImage*>(image);
  if (!img) return;
  region_free(&img->cells);
  region_free(&img->strs);
  safefree(img->raw);
  safefree(img);
}

term* lvalterm(sgh* g, cst value) {
  if (!value) return nullptr;
  term *head = nullptr, *tail = nullptr;
  const wchar_t* p = value;
  for (;;) {
    const wchar_t* q = wcschr(p, L'<');
    size_t n = q ? static_cast<size_t>(q - p) : wcslen(p);
    std::wstring text = L"(" + std::wstring(p, n) + L")";
    term* t = St_term(g, PR(g), SR(g), text.c_str());
    term* cell = Cons(PR(g), t, nullptr);
    if (tail)
      tail->cdr = cell;
    else
      head = cell;
    tail = cell;
    if (!q) break;
    p = q + 1;
  }
  return head;
}

namespace {

// The stored term of entry i: a binary image at its value offset, read
// with the cipher positioned for that offset.
term* image_term(sgh* g, lexicon* lex, int i) {
  if (!lex->ifile || !lex->vfile) return nullptr;
  unsigned char b[4];
  if (std::fseek(lex->ifile, 4L * i, SEEK_SET) != 0 || std::fread(b, 1, 4, lex->ifile) != 4) return nullptr;
  uint32_t off = lx_be32(b);
  if (off < 8 || (lex->vsize >= 0 && off > lex->vsize) || std::fseek(lex->vfile, off, SEEK_SET) != 0) return nullptr;
  int flags = static_cast<int>(lex->flags & (LX_CIPHER | 0xf0));
  const wchar_t* cursor = nullptr;
  if (flags & LX_CIPHER) {
    LexStream s{};
    if (!lexstream(g, lexkeyslot(lex->flags), off - 8, lex->base, &s)) return nullptr;
    cursor = s.key + s.pos;
  }
  term* t = nullptr;
  return breadt(g, flags, cursor, lex->vfile, &t) ? t : nullptr;
}

term* senses_of(sgh* g, lexicon* lex, int i) {
  if (lex->values) return lvalterm(g, lex->values[i]);
  if (lex->valueterms) return lex->valueterms[i];
  if (lex->flags & LX_TERMS) return image_term(g, lex, i);
  return lvalterm(g, lexvalue(g, lex, i));
}

}  // namespace

term* slooklex(sgh* g, cst word, lexicon* lex) {
  int i = lexfind(word, lex);
  return i < 0 ? nullptr : senses_of(g, lex, i);
}

list* ilooklex(sgh* g, cst word, lexicon* lex, int n) {
  if (!lex || !word || lex->count <= 0) return nullptr;
  auto ncmp = [](cst w, cst k, int m) { return wcsncmp(w, k, m); };
  int end = 0;
  int hit = sortedrun(word, lex->keys, lex->count, ncmp, n, &end);
  if (hit < 0) return nullptr;
  list *head = nullptr, *tail = nullptr;
  for (int i = hit; i < end; ++i) {
    size_t klen = wcslen(lex->keys[i]);
    if (wcsncmp(word, lex->keys[i], klen) != 0) continue;  // the key must begin the word
    lx_append(PR(g), &head, &tail, lex->keys[i]);
    lx_append(PR(g), &head, &tail, senses_of(g, lex, i));
  }
  return head;
}

namespace {

term* main_senses(sgh* g, cst word) {
  LexSession* ls = lexsession(g);
  for (list* l = ls ? ls->mlexes : nullptr; l; l = l->next)
    if (lexfind(word, static_cast<lexicon*>(l->p)) >= 0) return slooklex(g, word, static_cast<lexicon*>(l->p));
  return nullptr;
}

}  // namespace

int haspos(sgh* g, cst word, int posatom) {
  for (term* s = main_senses(g, word); s; s = s->cdr)
    if (ispair(s->car) && ateq(s->car->car, posatom)) return 1;
  return 0;
}

int hasposfea(sgh* g, cst word, int posatom, cst fea) {
  for (term* s = main_senses(g, word); s; s = s->cdr) {
    if (!ispair(s->car) || !ateq(s->car->car, posatom)) continue;
    for (term* e = s->car->cdr; e; e = e->cdr)
      if (isatom(e->car) && wcscmp(atint_st(g, e->car->n), fea) == 0) return 1;
  }
  return 0;
}

}  // namespace qx
