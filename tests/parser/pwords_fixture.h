// Fixture of the word-phrase, multiword and name tests: a session with
// atoms, a small feature code per feature atom, and a segment built word
// by word with readings made by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/term.h"
#include "base/wstr.h"
#include "lexicon/lexset.h"
#include "parser/parser.h"
#include "parser/pwchart.h"
#include "parser/pwords.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/tokrec.h"
#include "session/token.h"

namespace pwtest {

using namespace qx;

inline std::string N(cst s) {
  std::string n;
  for (; s && *s; ++s) {
    if (*s < 0x80) {
      n.push_back(static_cast<char>(*s));
    } else {
      n += "\\u" + std::to_string(static_cast<int>(*s));
    }
  }
  return n;
}

// One reading: part of speech, features (atoms), citation form and extra
// terms (atoms or strings, as an S-expression list without parentheses).
struct R {
  int pos;
  std::vector<int> feas;
  const wchar_t* cit;    // null: the word
  const wchar_t* extra;
  int lb;                // -1: n - 1
  R(int pos = a_noun, std::vector<int> feas = {}, const wchar_t* cit = nullptr, const wchar_t* extra = L"",
    int lb = -1)
      : pos(pos), feas(std::move(feas)), cit(cit), extra(extra), lb(lb) {}
};

// The grammar hooks the word-phrase code calls: every clitic attaches to
// its verb as a modifier of its kind, and "Sr." and "Dr." are personal
// titles.
inline int fixture_clfill(sgh* g, int kind, phrase* verb, phrase* clitic, phrase** out, int* placed) {
  list* m = Mklist(PR(g), mkmod(g, kind, nullptr, a_n, &clitic->fea, clitic), nullptr);
  int left = kind == a_proclitic;
  m->next = left ? verb->lmods : verb->rmods;
  *out = mkphrase(g, verb->head, &verb->fea, verb->extra, verb->slots, left ? m : verb->lmods, left ? verb->rmods : m,
                  verb->eval, verb->cost, verb->sizecost, verb->lb, verb->rb);
  *placed = 1;
  return 1;
}
inline int fixture_title(sgh*, cst word) { return weqs(word, "Sr.") || weqs(word, "Dr."); }
inline GramModule fixture_grammar() {
  GramModule m{};
  m.name = "pwords fixture";
  m.ops.clfill = fixture_clfill;
  m.ops.ishumtitle = fixture_title;
  return m;
}

struct WordSession : ::testing::Test {
  sgh* g = nullptr;
  void SetUp() override {
    g = getsgh();
    ASSERT_TRUE(g && tallocate_storage(g) && pallocate_storage(g));
    ASSERT_EQ(init_atomtab(g), 1);
    ASSERT_EQ(init_gramtabs(g), 1);
    ASSERT_TRUE(init_stoks(g));
    ASSERT_EQ(init_parser(g), 1);
    static const GramModule m = fixture_grammar();
    ASSERT_EQ(use_grammar(g, &m), 1);
    // One bit per feature atom: words 0 (above the part of speech) and 1.
    int bit = 4;
    for (int a : {a_cn, a_propn, a_num, a_pron, a_sg, a_pl, a_tm, a_tma, a_lcase, a_glom, a_ri1, a_le1, a_wh,
                  a_ving, a_m, a_f, a_h, a_unitph, a_the, a_title, a_propcn, a_meas,
#ifdef QX_SRC_ES
                  a_yr, a_cpropn
#endif
         }) {
      feaset s{};
      s.w[bit / 32] = 1u << (bit % 32);
      setfeacode(g, a, &s, &s);
      ++bit;
    }
    clear_chart(g);
  }
  void TearDown() override {
    end_lexsession(g);
    free_parser(g);
    free_gramtabs(g);
    tokst_free(g);
    sghfree(g);
  }

  Chart* c() { return wchart(g); }
  st S(cst s) { return Mkst(SR(g), s); }

  // Appends word N+1 with the token text (spword: text with the space
  // before it; a leading '^' in `word` marks the token as glued).
  int word(cst text, int type = wordtok) {
    int n = ++c()->nwords;
    bool glued = text[0] == '^';
    st w = S(glued ? text + 1 : text);
    st sp = glued || n == 1 ? w : Stcat(SR(g), L" ", w);
    c()->wtok[n] = Mktoken(PR(g), type, 0, w, Uncapitalize(SR(g), w), sp, w, Mkspan(PR(g), 1, n, 1, n + 1));
    return n;
  }
  // A punctuation token after boundary b (glued: no white space before it).
  token* punct(int b, int id, cst text, int type = septok, bool glued = true) {
    st w = S(text);
    token* t = Mktoken(PR(g), type, id, w, w, glued ? w : Stcat(SR(g), L" ", w), w, nullptr);
    list** l = &c()->after[b];
    while (*l) l = &(*l)->next;
    *l = Mklist(PR(g), t, nullptr);
    return t;
  }
  phrase* reading(int n, R r) {
    token* t = c()->wtok[n];
    feaset fs{};
    fs.w[0] = static_cast<uint32_t>(r.pos);
    for (int f : r.feas) Addffea(g, &fs, f);
    st cit = r.cit ? S(r.cit) : t->word;
    term* extra = r.extra[0] ? St_lterm(g, PR(g), SR(g), r.extra) : nullptr;
    int lb = r.lb < 0 ? n - 1 : r.lb;
    wordframe* w = mkwordframe(g, n, t->type, t->id, t->word, t->lcword, cit, Mklist(PR(g), cit, nullptr), cit, cit,
                               S_t(PR(g), SR(g), cit), &fs, extra, nullptr, t->sp, lb, n, nullptr, nullptr, nullptr);
    return mkphrase(g, w, &fs, extra, nullptr, nullptr, nullptr, 0.0, 0.0, 0.0, lb, n);
  }
  // Files a reading at the end of word n's list (no checks).
  phrase* add(int n, R r) {
    phrase* p = reading(n, r);
    list** l = cw_wphs(g, n);
    while (*l) l = &(*l)->next;
    *l = Mklist(PR(g), p, nullptr);
    return p;
  }
  int has(const phrase* p, int f) { return Hasffea(g, &p->fea, f); }
  // The readings of position n as "cit/lb" texts.
  std::string show(int n) {
    std::string s;
    for (list* l = *cw_wphs(g, n); l; l = l->next) {
      phrase* p = static_cast<phrase*>(l->p);
      if (!s.empty()) s += " ";
      s += N(p->head->cit) + "/" + std::to_string(p->lb);
    }
    return s;
  }
};

}  // namespace pwtest
