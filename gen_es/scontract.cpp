// Spanish contractions of adjacent written words: "de" and "a" before the
// article "el" are one word.
#include <cwchar>

#include "base/atname.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "gen_es/spanish.h"
#include "transfer/contract.h"
#include "transfer/tfeas.h"
#include "transfer/tnode.h"
#include "transfer/tout.h"

namespace qx {

namespace {

// The preposition's text without a final word "de" or "a", in
// *kept; the contracted form in *form. False when it ends in neither.
bool ends_in_de_or_a(cst s, size_t* kept, const wchar_t** form) {
  size_t n = std::wcslen(s);
  auto word_at_end = [&](const wchar_t* w) {
    size_t k = std::wcslen(w);
    return n >= k && std::wcscmp(s + n - k, w) == 0 && (n == k || s[n - k - 1] == L' ');
  };
  if (word_at_end(L"de")) *kept = n - 2, *form = L"del";
  else if (word_at_end(L"a")) *kept = n - 1, *form = L"al";
  else return false;
  return true;
}

// An enclitic pronoun is written onto its verb, the first word of a verb
// of several words (negándose a, teniéndolo en cuenta): it goes in after
// that word, not after the whole phrase (negándo ase). The second pronoun
// of a pair joins the first the same way (dándomelo a).
constexpr size_t kMaxJoined = 250;  // as the default joins
bool join_after_verb(sgh* g, tnode* a, tnode* b) {
  if (!a || !b || !fea_is(a->features, tf_Ctxn, a_T) || ispair(a->term) || ispair(b->term)) return false;
  st sa = get_stsense(g, a), sb = get_stsense(g, b);
  if (!sa || !sb || !*sb) return false;
  const wchar_t* blank = std::wcschr(sa, L' ');
  if (!blank || blank == sa || std::wcslen(sa) + std::wcslen(sb) > kMaxJoined) return false;
  st verb = Mkst(SR(g), sa);
  verb[blank - sa] = 0;
  b->sense = Stcn(SR(g), {verb, sb, blank});
  set_fea(g, a, tf_IsZero, A_t(PR(g), a_T));
  return true;
}

}  // namespace

// A preposition, or a phrase of several words, that ends in "de" or "a"
// before the masculine article "el"
// takes it into one word on the article ("del hombre", "al mercado",
// "detrás del edificio"); a proper name's "El" is no article and stays
// ("de El Kibar"). The default joins come first (an enclitic pronoun onto
// its verb). Contractions are made here only, where the written words
// meet, however the tree put them together (a preposition's object, a
// phrase in pieces, a superlative).
int s_do_ctxn(sgh* g, tnode* a, tnode* b) {
  if (join_after_verb(g, a, b) || x_do_ctxn(g, a, b)) return 1;
  if (!a || !b || fea_is(a->features, tf_IsZero, a_T) || fea_is(b->features, tf_IsZero, a_T)) return 0;
  if (!fea_is(b->features, tf_POS, a_det)) return 0;
  st sa = get_stsense(g, a), sb = get_stsense(g, b);
  if (!sa || !sb || std::wcscmp(sb, L"el") != 0) return 0;
  // A word of several that ends in its preposition contracts as well
  // (depende del tiempo, responsable del proyecto, gracias al apoyo).
  if (!fea_is(a->features, tf_POS, a_prep) && !std::wcschr(sa, L' ')) return 0;
  size_t kept;
  const wchar_t* form;
  if (!ends_in_de_or_a(sa, &kept, &form)) return 0;
  st joined = Mkst(SR(g), sa);
  joined[kept] = 0;
  b->sense = Stcat(SR(g), joined, form);
  set_fea(g, a, tf_IsZero, A_t(PR(g), a_T));
  return 1;
}

}  // namespace qx
