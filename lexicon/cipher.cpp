// The lexicon cipher: 16 key slots per session and a repeating-key XOR
// stream. Keys are build settings (QX_LEXKEY_BUILTIN, QX_AUXLEXKEYS, pieces
// separated by '|') or session settings (setlexkey); none is in the code.
#include <cstring>
#include <string>
#include <vector>

#include "base/latin1.h"
#include "base/region.h"
#include "base/sgh.h"
#include "lexicon/lexpriv.h"
#include "lexicon/lexset.h"

#ifndef QX_LEXKEY_BUILTIN
#define QX_LEXKEY_BUILTIN ""
#endif
#ifndef QX_AUXLEXKEYS
#define QX_AUXLEXKEYS ""
#endif

namespace qx {

namespace {

// Inner empty pieces are kept but a trailing one is dropped: "a||b|" gives "a", "" and "b", and an
// empty string gives no pieces.
std::vector<std::string> split_bar(const char* s) {
  std::vector<std::string> out;
  std::string cur;
  for (; *s; ++s) {
    if (*s == '|') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(*s);
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// The list ends at a null pointer or at an empty string, so no returned piece is empty. A null
// list gives none.
std::vector<std::string> piece_list(const char* const* l) {
  std::vector<std::string> out;
  for (; l && *l && **l; ++l) out.emplace_back(*l);
  return out;
}

wchar_t* store_key(sgh* g, const std::string& bytes) {
  std::wstring w;
  // The unsigned loop variable keeps bytes above 127 in the range 128-255; a signed char would
  // widen to a negative value.
  for (unsigned char c : bytes) w.push_back(c);
  return lx_rstr(&g->PstStorage, w.c_str(), w.size());
}

}  // namespace

// Slot 0 is assembled from three piece lists, last piece first, one from
// each list in turn; slots 1-15 come from the auxiliary key list.
int setlex(sgh* g) {
  LexSession* ls = lexsession(g);
  if (!ls) return 0;
  std::vector<std::string> lists[3] = {split_bar(QX_LEXKEY_BUILTIN), piece_list(ls->lkeya),
                                       piece_list(ls->lkeyb)};
  int idx[3];
  for (int k = 0; k < 3; ++k) idx[k] = static_cast<int>(lists[k].size()) - 1;
  std::string key0;
  // With lists {A,B}, {C} and {D,E} the rounds give B C E, then A D, so the key is "BCEAD". An
  // exhausted list is skipped while the others go on.
  while (idx[0] >= 0 || idx[1] >= 0 || idx[2] >= 0)
    for (int k = 0; k < 3; ++k)
      if (idx[k] >= 0) key0 += lists[k][idx[k]--];
  if (!key0.empty()) setlexkey(g, 0, key0.c_str());
  std::vector<std::string> aux = ls->auxlexkey ? piece_list(ls->auxlexkey) : split_bar(QX_AUXLEXKEYS);
  // Piece n goes to slot n, so piece 0 is passed over. The first empty piece ends the loop:
  // "x|a||b" sets slot 1 only.
  for (size_t n = 1; n < aux.size() && n <= 15 && !aux[n].empty(); ++n) setlexkey(g, static_cast<int>(n), aux[n].c_str());
  return 1;
}

int setlexkey(sgh* g, int slot, const char* key) {
  LexSession* ls = lexsession(g);
  if (!ls || slot < 0 || slot > 15 || !key) return 0;
  ls->key[slot] = store_key(g, key);
  // An empty key is accepted and stored with length 0.
  ls->keylen[slot] = static_cast<int>(std::strlen(key));
  return 1;
}

int lexstream(sgh* g, int slot, long pos, cst lexname, LexStream* s) {
  int len = 0;
  const wchar_t* key = lx_slotkey(g, slot, &len);
  if (len <= 0) {
    std::fprintf(stderr, "*** Lexicon %s is enciphered with key slot %d, which holds no key.\n",
                 to_latin1(lexname).c_str(), slot);
    return 0;
  }
  s->key = key;
  s->len = len;
  // The key repeats from file position 0, so reading can start anywhere: with length 5, position
  // 12 starts at key index 2.
  s->pos = static_cast<int>(pos % len);
  return 1;
}

// XOR undoes itself, so the same call with the same slot both enciphers and deciphers.
int cryptfile(sgh* g, int slot, cst in, cst out) {
  FILE* fi = lx_open(g, in, "r+b", false);
  if (!fi) {
    std::fprintf(stderr, "*** %s: Cannot open file %s.\n", "cryptfile", to_latin1(in).c_str());
    return 0;
  }
  FILE* fo = lx_open(g, out, "w+b", false);
  if (!fo) {
    std::fclose(fi);
    std::fprintf(stderr, "*** %s: Cannot open file %s.\n", "cryptfile", to_latin1(out).c_str());
    return 0;
  }
  LexStream s;
  // The stream is filled in only on success, so the copy loop must not run without ok.
  int ok = lexstream(g, slot, 0, in, &s);
  if (ok) {
    int c;
    while ((c = std::fgetc(fi)) != EOF) std::fputc(c ^ s.next(), fo);
  }
  std::fclose(fi);
  std::fclose(fo);
  return ok;
}

}  // namespace qx
