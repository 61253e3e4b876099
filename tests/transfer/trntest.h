// Harness of the transformation tests: a handle with its atoms (target
// features and the language's own), rule language and transformation
// table, small target trees made by hand and a written form of a tree.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/sgl.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/wstr.h"
#include "lexicon/lexset.h"
#include "parser/parser.h"
#include "session/start.h"
#include "tests/transfer/tftest.h"
#include "transfer/tnode.h"
#include "transfer/trn.h"
#include "transfer/trnpriv.h"

namespace qx::trntest {

// The target-feature harness (tftest.h) with the rule language and the
// transformation table added.
struct TrnHandle : tftest::TfHandle {
  using TfHandle::N;
  TrnHandle() {
    ::testing::internal::CaptureStderr();
    bool ok = init_sgl(g) && inita_tran(g) && init_trop(g);
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ok);
  }
  ~TrnHandle() {
    end_tran(g);
    end_lexsession(g);
  }

  TranTable* tab() { return trantable(g); }
  int atom(cst name) { return adatom(g, name); }
  // A term read as transformation bodies are read (variables, dotted pairs).
  term* T(cst text) { return St_term(g, PR(g), SR(g), text); }
  std::wstring text(const term* t) {
    if (!t) return L"nil";
    st s = Term_st(g, SR(g), t);
    return s ? s : L"";
  }

  // A node whose target term is the atom of its name.
  tnode* N(cst name, int position, int slot = a_u) {
    tnode* n = N(position, slot);
    n->term = A_t(PR(g), atom(name));
    return n;
  }
  // The tree below n: a leaf as its term, an inner node as
  // term[daughters], its own place written "*".
  std::wstring dump(const tnode* n, int depth = 0) {
    std::wstring s = text(n->term);
    list* d = n->daughters;
    if (!d || (!d->next && d->p == n) || depth > 20) return s;
    s += L"[";
    for (list* l = d; l; l = l->next) {
      if (l != d) s += L" ";
      auto* x = static_cast<const tnode*>(l->p);
      s += x == n ? L"*" : dump(x, depth + 1);
    }
    return s + L"]";
  }
  std::wstring names(list* nodes) {
    std::wstring s;
    for (list* l = nodes; l; l = l->next) s += (s.empty() ? L"" : L" ") + text(static_cast<tnode*>(l->p)->term);
    return s;
  }
  // The form(s) of text run on cur; the bindings stay in *b.
  int run(cst forms, tnode* cur, list** nodes, term** b) { return app_andtrans(g, T(forms), cur, nodes, b); }
};

// Narrow text for failure messages.
inline std::string u8(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
  return s;
}

}  // namespace qx::trntest
