// Irregular English forms as inflection elements: the English lexicon
// leaves its irregular verb forms, plurals and comparisons to the English
// inflection tables (data/en, shared with the English generator), and the
// analysis reads them here as if each form's entry held (ved go),
// (npl child), (compar good) and their kin.
#ifdef QX_SRC_EN
#include <algorithm>
#include <cwchar>
#include <vector>

#include "base/atname.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/term.h"
#include "morph/enmorph.h"
#include "morph/entables.h"

namespace qx::en {

namespace {

struct Form {
  const wchar_t* form;
  int elem;  // the element atom: a_ved, a_npl ...
  const wchar_t* base;
};

bool less_form(const Form& x, const Form& y) { return std::wcscmp(x.form, y.form) < 0; }

// Every irregular form of the tables, sorted by form; a form that serves
// several readings has one row per reading, in the order the tables give
// them. Built once and then only read.
class FormIndex {
 public:
  FormIndex() {
    for (auto* r = irregular_plurals; r[0][0][0]; ++r) add(r[0][1], a_npl, r[0][0]);
    for (auto* r = five_form_verbs; r[0][0][0]; ++r) {
      add(r[0][1], a_vsg, r[0][0]);
      past(r[0][0], r[0][2], r[0][3]);
      add(r[0][4], a_ving, r[0][0]);
    }
    for (auto* r = irregular_verbs; r[0][0][0]; ++r) past(r[0][0], r[0][1], r[0][2]);
    // British forms are good English input whatever the subject area.
    for (auto* r = british_verbs; r[0][0][0]; ++r) past(r[0][0], r[0][1], r[0][2]);
    for (auto* r = modal_verbs; r[0][0][0]; ++r)
      if (std::wcscmp(r[0][0], r[0][1])) add(r[0][1], a_ved, r[0][0]);
    for (auto* t : {adj_compare, adv_compare})
      for (auto* r = t; r[0][0][0]; ++r) {
        add(r[0][1], a_compar, r[0][0]);
        add(r[0][2], a_superl, r[0][0]);
      }
    std::stable_sort(rows_.begin(), rows_.end(), less_form);
    for (const Form& f : rows_) bases_.push_back(f);
    std::stable_sort(bases_.begin(), bases_.end(), less_base);
  }

  // Whether the tables give base an irregular form of element elem.
  bool hasform(cst base, int elem) const {
    Form key{nullptr, 0, base};
    auto r = std::equal_range(bases_.begin(), bases_.end(), key, less_base);
    for (auto f = r.first; f != r.second; ++f)
      if (f->elem == elem) return true;
    return false;
  }

  // The rows of a form, as [first, last).
  std::pair<const Form*, const Form*> find(cst form) const {
    Form key{form, 0, nullptr};
    auto r = std::equal_range(rows_.begin(), rows_.end(), key, less_form);
    return {rows_.data() + (r.first - rows_.begin()), rows_.data() + (r.second - rows_.begin())};
  }

 private:
  void add(const wchar_t* form, int elem, const wchar_t* base) {
    for (const Form& f : rows_)
      if (f.elem == elem && !std::wcscmp(f.form, form) && !std::wcscmp(f.base, base)) return;
    rows_.push_back({form, elem, base});
  }
  // One past form serving as both the past and the participle is veden.
  void past(const wchar_t* base, const wchar_t* ed, const wchar_t* en) {
    if (!std::wcscmp(ed, en)) {
      add(ed, a_veden, base);
      return;
    }
    add(ed, a_ved, base);
    add(en, a_ven, base);
  }
  static bool less_base(const Form& x, const Form& y) { return std::wcscmp(x.base, y.base) < 0; }
  std::vector<Form> rows_;
  std::vector<Form> bases_;  // the same rows by base
};

const FormIndex& index() {
  static const FormIndex kIndex;
  return kIndex;
}

}  // namespace

term* irregsenses(sgh* g, cst form) {
  if (!form || !*form) return nullptr;
  auto [first, last] = index().find(form);
  term* out = nullptr;
  for (const Form* f = last; f != first;) {
    --f;
    term* elem = Cons(PR(g), A_t(PR(g), f->elem), Cons(PR(g), S_t(PR(g), SR(g), f->base), nullptr));
    out = Cons(PR(g), Cons(PR(g), elem, nullptr), out);
  }
  return out;
}

bool regularverb(cst base, int code) {
  if (!base) return false;
  const FormIndex& x = index();
  switch (code) {
    case kS: return !x.hasform(base, a_vsg);
    case kEd: return !x.hasform(base, a_ved) && !x.hasform(base, a_veden);
    case kIng: return !x.hasform(base, a_ving);
    default: return false;
  }
}

}  // namespace qx::en
#endif  // QX_SRC_EN
