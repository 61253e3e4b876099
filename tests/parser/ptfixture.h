// A small hand-built parse for the display tests, "El perro ve a Juan hoy":
//   ve (top) <- subj(n) perro <- ndet(dt) El
//            -> obj(p) a -> objprep(n) Juan
//            -> vadv(av) hoy
// ve's frame is subj, obj and an unfilled iobj (also left open); perro has
// an extra term. Words can be replaced to test escaping.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgflags.h"
#include "base/slotopt.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "lexicon/lexset.h"
#include "parser/access.h"
#include "parser/parser.h"

namespace pttest {

using namespace qx;

// Feature bits of the fixture (word 0, above the part of speech).
struct Fea {
  int atom;
  uint32_t bit;
};
inline const Fea kFeas[] = {{a_cn, 1u << 4},     {a_sg, 1u << 5},  {a_pl, 1u << 6},     {a_propn, 1u << 7},
                            {a_vfin, 1u << 8},   {a_vpres, 1u << 9}, {a_def, 1u << 10}, {a_m, 1u << 11},
                            {a_cord, 1u << 12},  {a_pron, 1u << 13}, {a_vpast, 1u << 14}, {a_compar, 1u << 15},
                            {a_num, 1u << 16},   {a_perspron, 1u << 17}, {a_wh, 1u << 18}, {a_vinf, 1u << 19},
                            {a_ving, 1u << 20},  {a_ven, 1u << 21}, {a_superl, 1u << 22}, {a_possdet, 1u << 23},
                            {a_interj, 1u << 24}, {a_advnoun, 1u << 25}};

struct PtSession {
  sgh* g = getsgh();
  FILE* out = std::tmpfile();
  PtSession() {
    EXPECT_EQ(tallocate_storage(g), 1);
    EXPECT_EQ(pallocate_storage(g), 1);
    EXPECT_EQ(init_atomtab(g), 1);
    EXPECT_EQ(init_gramtabs(g), 1);
    EXPECT_EQ(init_parser(g), 1);
    use_grammar(g, nullptr);  // the displays need no grammar
    for (const Fea& f : kFeas) {
      feaset m{};
      m.w[0] = f.bit;
      setfeacode(g, f.atom, &m, &m);
    }
    g->out = out;
  }
  ~PtSession() {
    g->out = stdout;
    if (out) std::fclose(out);
    free_parser(g);
    end_lexsession(g);  // made on first use by the token parse's analyses
    free_gramtabs(g);
    sghfree(g);
  }
  st S(const wchar_t* s) { return Mkst(SR(g), s); }
  list* L(std::initializer_list<void*> xs) {
    list* l = nullptr;
    for (auto it = std::rbegin(xs); it != std::rend(xs); ++it) l = Mklist(PR(g), *it, l);
    return l;
  }
  // A feature set of a part of speech and feature atoms.
  feaset F(int pos, std::initializer_list<int> atoms) {
    feaset f{};
    f.w[0] = static_cast<uint32_t>(pos);
    for (int a : atoms) Addffea(g, &f, a);
    return f;
  }
  int A(const wchar_t* name) { return adatom(g, name); }
  bool flag(const std::string& name, int v) {
    for (int i = 0; i < kSgFlags; ++i)
      if (name == sgflagdefs[i].name) return g->flags[i] = v, true;
    return false;
  }
  // The session output since the last call, as bytes.
  std::string output() {
    std::fflush(out);
    long n = std::ftell(out);
    std::string s(static_cast<size_t>(n > 0 ? n : 0), '\0');
    std::rewind(out);
    if (n > 0 && std::fread(s.data(), 1, s.size(), out) != s.size()) s.clear();
    std::rewind(out);
    if (ftruncate(fileno(out), 0) != 0) s.clear();
    return s;
  }
};

// A wide string's code points below 256 as bytes (for messages and compares).
inline std::string narrow(cst s) {
  std::string o;
  for (; s && *s; ++s) o += static_cast<char>(*s);
  return o;
}

// The words of the fixture, replaceable.
struct Words {
  std::wstring el = L"El", perro = L"perro", ve = L"ve", a = L"a", juan = L"Juan", hoy = L"hoy";
};

struct Parse {
  phrase* top = nullptr;
  phrase* ph[7] = {};  // by word id
};

// Word wid of the segment, over its token in the word chart.
inline wordframe* word(PtSession& s, int wid, const std::wstring& w, cst cit, cst sense, const feaset& f,
                       list* frame) {
  st lc = lUncapitalize(SR(s.g), w.c_str());
  span* sp = s.g->chart.wtok[wid]->sp;
  return mkwordframe(s.g, wid, 0, 0, s.S(w.c_str()), lc, s.S(cit), nullptr, s.S(cit), s.S(sense),
                     S_t(PR(s.g), SR(s.g), sense), &f, nullptr, nullptr, sp, wid - 1, wid, nullptr, nullptr, frame);
}

inline mod* M(PtSession& s, int slotat, cst opt, phrase* p) { return mkmod(s.g, slotat, nullptr, s.A(opt), &p->fea, p); }

// The parse, flattened into the net, with the segment's text and span.
inline Parse build(PtSession& s, const Words& w = Words{}) {
  sgh* g = s.g;
  Parse r;
  // The tokens, spans as offsets into the segment text (a single-string run).
  std::wstring text;
  const std::wstring* ws[] = {&w.el, &w.perro, &w.ve, &w.a, &w.juan, &w.hoy};
  for (int i = 1; i <= 6; ++i) {
    if (i > 1) text += L' ';
    int start = static_cast<int>(text.size());
    text += *ws[i - 1];
    span* sp = Mkspan(PR(g), 0, start, 0, static_cast<int>(text.size()));
    st t = s.S(ws[i - 1]->c_str());
    g->chart.wtok[i] = Mktoken(PR(g), wordtok, 0, t, lUncapitalize(SR(g), t), t, t, sp);
  }
  g->chart.nwords = 6;
  PChart* c = pchart(g);
  c->segtext = s.S(text.c_str());
  feaset fdet = s.F(a_det, {a_def, a_m, a_sg}), fn = s.F(a_noun, {a_cn, a_m, a_sg});
  feaset fv = s.F(a_verb, {a_vfin, a_vpres, a_sg}), fp = s.F(a_prep, {});
  feaset fpn = s.F(a_noun, {a_propn, a_m, a_sg}), fadv = s.F(a_adv, {});
  r.ph[1] = mkphrase(g, word(s, 1, w.el, L"el", L"el1", fdet, nullptr), &fdet, nullptr, nullptr, nullptr, nullptr,
                     0, 0.1, 0, 0, 1);
  term* extra = St_lterm(g, PR(g), SR(g), L"(hd 2)");
  r.ph[2] = mkphrase(g, word(s, 2, w.perro, L"perro", L"perro1", fn, nullptr), &fn, extra, nullptr,
                     s.L({M(s, a_ndet, L"dt", r.ph[1])}), nullptr, 0, 0.2, 0.05, 0, 2);
  r.ph[5] = mkphrase(g, word(s, 5, w.juan, L"Juan", L"Juan", fpn, nullptr), &fpn, nullptr, nullptr, nullptr,
                     nullptr, 0, 0.1, 0, 4, 5);
  slot* objprep = mkslot(g, a_objprep, 4, nullptr, 1, nullptr, nullptr);
  r.ph[4] = mkphrase(g, word(s, 4, w.a, L"a", L"a1", fp, s.L({mkslotph(g, objprep, r.ph[5])})), &fp, nullptr,
                     nullptr, nullptr, s.L({M(s, a_objprep, L"n", r.ph[5])}), 0, 0.3, 0, 3, 5);
  r.ph[6] = mkphrase(g, word(s, 6, w.hoy, L"hoy", L"hoy1", fadv, nullptr), &fadv, nullptr, nullptr, nullptr,
                     nullptr, 0, 0.1, 0, 5, 6);
  list* opts = s.L({Slotopt(g, L"n ==> noun"), Slotopt(g, L"a ==> prep")});
  slot* subj = mkslot(g, a_subj, 3, nullptr, 1, nullptr, nullptr);
  slot* obj = mkslot(g, a_obj, 3, nullptr, 0, nullptr, nullptr);
  slot* iobj = mkslot(g, a_iobj, 3, nullptr, 0, opts, nullptr);
  list* frame = s.L({mkslotph(g, subj, r.ph[2]), mkslotph(g, obj, r.ph[4]), mkslotph(g, iobj, nullptr)});
  r.ph[3] = mkphrase(g, word(s, 3, w.ve, L"ver", L"ver1", fv, frame), &fv, nullptr, s.L({iobj}),
                     s.L({M(s, a_subj, L"n", r.ph[2])}), s.L({M(s, a_vadv, L"av", r.ph[6]), M(s, a_obj, L"p", r.ph[4])}),
                     0, 1.5, 0.25, 0, 6);
  r.top = r.ph[3];
  c->segspan = Mkspan(PR(g), 0, 0, 0, static_cast<int>(std::wcslen(c->segtext)));
  g->parser->in.input = c->segtext;
  g->parser->in.strmode = 1;
  mklexnet(g);
  mknet(g, r.top);
  return r;
}

}  // namespace pttest
