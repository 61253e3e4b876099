// Target-feature atom numbers of a session.
#include "transfer/tatoms.h"

#include "base/atom.h"

namespace qx {

const wchar_t* const tfatname[kTfAtoms] = {
#define QX_TFATOM(id, name) name,
#include "transfer/tatomlist.h"
#undef QX_TFATOM
};

int init_tatoms(sgh* g) {
  LangBlock* lb = langblock(g);
  int ok = 1;
  for (int i = 0; i < kTfAtoms; ++i) {
    int n = adatom(g, tfatname[i]);
    if (n < 0) ok = 0;
    if (lb) lb->tfat[i] = n;
  }
  return ok;
}

// A handle whose block has no numbers yet (0 is `noun`, never one of these)
// finds the atom by name.
int tfa(sgh* g, TfAtom a) {
  if (a < 0 || a >= kTfAtoms) return -1;
  LangBlock* lb = langblock(g);
  if (lb && lb->tfat[a] > 0) return lb->tfat[a];
  int n = 0;
  return lookat(g, tfatname[a], &n) ? n : -1;
}

}  // namespace qx
