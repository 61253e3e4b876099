// Harness of the target-feature and action tests: a handle with its regions,
// atoms (target features included), parser block and feature codes of its
// own, and builders of source phrases and target nodes made by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/wstr.h"
#include "parser/parser.h"
#include "session/start.h"
#include "transfer/tfeas.h"
#include "transfer/tnode.h"

namespace qx::tftest {

// Features the tests put on source phrases; each gets a bit of its own, so
// the tests do not depend on a grammar's codes.
inline constexpr int kTestFeas[] = {a_cord, a_gen, a_num, a_propn, a_pron, a_wh, a_whnom, a_def, a_partf,
                                    a_tma, a_ving, a_ven, a_gerund, a_vfin, a_vpass, a_sg, a_pl, a_m,
                                    a_f, a_infto, a_reflprn, a_indef, a_cn};

struct TfHandle {
  sgh* g = nullptr;
  TfHandle() {
    ::testing::internal::CaptureStderr();
    g = getsgh();
    bool ok = g && tallocate_storage(g) && pallocate_storage(g) && init_atomtab(g) && init_parser(g) &&
              init_gramtabs(g) && init_tfeas(g);
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ok);
    int bit = 0;
    for (int a : kTestFeas) {
      feaset m{};
      m.w[1 + bit / 32] = 1u << (bit % 32);
      setfeacode(g, a, &m, &m);
      ++bit;
    }
    g->srclang = 21;
    g->tgtlang = 5;
  }
  ~TfHandle() {
    free_parser(g);
    free_gramtabs(g);
    sghfree(g);
  }
  TfHandle(const TfHandle&) = delete;
  TfHandle& operator=(const TfHandle&) = delete;

  static std::string nar(cst s) {
    std::string n;
    for (; s && *s; ++s) n.push_back(static_cast<char>(*s & 0xff));
    return n;
  }
  term* A(int atom) { return A_t(PR(g), atom); }
  st S(cst s) { return Mkst(SR(g), s); }
  // A term read from text ("(a :: b)").
  term* T(cst text) {
    return Sdt_term(g, PR(g), SR(g), text, 0, 1, 0);
  }
  std::wstring text(term* t) {
    st s = Term_st(g, SR(g), t);
    return s ? s : L"";
  }

  feaset F(int pos, std::initializer_list<int> feas) {
    feaset f{};
    f.w[0] = static_cast<uint32_t>(pos);
    for (int a : feas) Addffea(g, &f, a);
    return f;
  }
  // A one-word source phrase of word wid.
  phrase* P(int wid, cst cit, int pos, std::initializer_list<int> feas = {}) {
    feaset f = F(pos, feas);
    wordframe* w = mkwordframe(g, wid, 0, 0, S(cit), S(cit), S(cit), nullptr, S(cit), S(cit), nullptr, &f,
                               nullptr, nullptr, nullptr, wid - 1, wid, nullptr, nullptr, nullptr);
    return mkphrase(g, w, &f, nullptr, nullptr, nullptr, nullptr, 0.0, 0.0, 0.0, wid - 1, wid);
  }
  // Adds a filled frame slot (slot atom, option) to p's head word; frame
  // entries stay in the order added.
  void frame(phrase* p, int slotat, phrase* filler, int optat = a_nop) {
    list* opts = Mkintlist(PR(g), optat, nullptr);
    slot* sl = mkslot(g, slotat, p->head->wid, nullptr, 0, opts, nullptr);
    list* e = Mklist(PR(g), mkslotph(g, sl, filler), nullptr);
    p->head->frame = Nconc(nullptr, p->head->frame, e);
  }

  // A target node filling slot under mother, with its source phrase; the
  // daughters are the node alone until tree() sets them.
  tnode* N(int position, int slotat, phrase* src = nullptr, tnode* mother = nullptr) {
    auto* n = rnew<tnode>(PR(g));
    n->position = position;
    n->slot = slotat;
    n->source = src;
    n->mother = mother;
    n->sense = emptyst();
    n->daughters = Mklist(PR(g), n, nullptr);
    if (src && src->head && position > 0 && position < kNetNodes) {
      pnet(g)->slot[position] = slotat;
      pnet(g)->ph[position] = src;
    }
    return n;
  }
  // Sets n's daughters: the left ones, n, the right ones.
  void tree(tnode* n, std::initializer_list<tnode*> left, std::initializer_list<tnode*> right) {
    list* d = nullptr;
    for (auto it = right.end(); it != right.begin();) d = Mklist(PR(g), *--it, d);
    d = Mklist(PR(g), n, d);
    for (auto it = left.end(); it != left.begin();) d = Mklist(PR(g), *--it, d);
    n->daughters = d;
    for (tnode* x : left) x->mother = n;
    for (tnode* x : right) x->mother = n;
  }
  // A node list in the given order.
  list* L(std::initializer_list<tnode*> ns) {
    list* l = nullptr;
    for (auto it = ns.end(); it != ns.begin();) l = Mklist(PR(g), *--it, l);
    return l;
  }
  // Sets the node's features to fresh pairs, in the order given.
  void feas(tnode* n, std::initializer_list<std::pair<int, int>> fs) {
    n->features = nullptr;
    for (auto it = fs.end(); it != fs.begin();) {
      --it;
      n->features = Cons(PR(g), create_fea(g, it->first, A(it->second)), n->features);
    }
  }
  term* pair(tnode* n, int attr) { return get_fea(n->features, attr); }
  std::wstring val(tnode* n, int attr) { return text(fea_val(n->features, attr)); }
};

}  // namespace qx::tftest
