// Generation against analysis: every form that the conjugation makes for a
// sample verb of each class is read by the Spanish morphology back to the
// same infinitive and the same tense, person and number (gerunds as
// gerunds, participles with their gender and number). The verb classes are
// one table for both sides; this shows that the two agree on it.
#ifdef QX_SRC_ES
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/atname.h"
#include "base/atom.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "gen_es/sverb.h"
#include "gentest.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "session/qx.h"

namespace {

using namespace qx;
using qx::test::latin1;
using qx::test::utf8;

// A sample verb of each class (UTF-8), index = class.
const char* const kSample[108] = {
    "",          "cantar",    "comer",     "vivir",     "pensar",    "entender",  "perder",     "discernir",
    "contar",    "mover",     "adquirir",  "pedir",     "sentir",    "dormir",    "conocer",    "lucir",
    "asir",      "huir",      "leer",      "oír",       "caer",      "abrir",     "escribir",   "romper",
    "ver",       "volver",    "morir",     "andar",     "conducir",  "traer",     "ser",        "ir",
    "erguir",    "errar",     "caber",     "estar",     "reír",      "hacer",     "decir",      "bendecir",
    "predecir",  "poner",     "tener",     "sobrevenir", "valer",    "salir",     "querer",     "poder",
    "saber",     "haber",     "haber",     "dar",       "averiguar", "buscar",    "esparcir",   "vencer",
    "pagar",     "coger",     "dirigir",   "distinguir", "cazar",    "agorar",    "avergonzar", "cocer",
    "empezar",   "negar",     "forzar",    "rogar",     "colgar",    "volcar",    "jugar",      "oler",
    "elegir",    "seguir",    "tañer",     "gruñir",    "reñir",     "argüir",    "constar",    "ocurrir",
    "acontecer", "atañer",    "concernir", "lloviznar", "granizar",  "amanecer",  "llover",     "nevar",
    "abolir",    "soler",     "pudrir",    "podrir",    "actuar",    "enviar",    "aullar",     "aislar",
    "enraizar",  "reunir",    "prohibir",  "decir",     "venir",     "prever",    "componer",   "obtener",
    "rehacer",   "balbucir",  "delinquir", "yacer",
};

std::wstring widen(const std::string& l1) {
  std::wstring w;
  for (unsigned char c : l1) w.push_back(c);
  return w;
}

// What one reading says of a verb form: its infinitive, its inflection
// bits (the analysis's, with person and number atoms folded in) and atoms.
struct Reading {
  std::wstring stem;
  uint32_t bits = 0;
  std::set<int> atoms;
};

// Inflection bits as the analysis writes them.
constexpr uint32_t kTenseBits[7] = {0x20200, 0x20400, 0x20800, 0x40200, 0xc0000, 0x21000, 0x28000};
const char* const kTenses[7] = {"pr", "pa", "im", "su", "is", "fu", "co"};

class RoundTrip : public ::testing::Test {
 protected:
  void* s = nullptr;
  sgh* g = nullptr;
  lexicon* fix = nullptr;
  list node{};
  list* keepm = nullptr;
  void SetUp() override {
    s = qxBeginTranslation(nullptr);
    ASSERT_NE(s, nullptr);
    g = static_cast<sgh*>(s);
    ASSERT_TRUE(mkzerolex(g, L"sample", 64, &fix));
    LexSession* ls = lexsession(g);
    keepm = ls->mlexes;
    node.p = fix;
    node.next = keepm;
    ls->mlexes = &node;  // the sample verb's class first, the lexicons behind
  }
  void TearDown() override {
    lexsession(g)->mlexes = keepm;
    freelex(fix);
    qxEndTranslation(s);
  }
  void sample(int cls, const std::wstring& lemma) {
    std::wstring v = L"v (mor_code " + std::to_wstring(cls) + L") (sn rt_sample)";
    addentry(g, lemma.c_str(), v.c_str(), fix, 0);
    lexsort(g, fix);
  }
  std::vector<Reading> analyse(const std::string& form) {
    std::vector<Reading> out;
    std::wstring w = widen(form);
    for (list* a = cmorph(g, 1, w.c_str()); a && a->next; a = a->next->next) {
      Reading r;
      r.stem = a->s;
      for (term* l = static_cast<term*>(a->next->p); ispair(l); l = l->cdr) {
        term* e = l->car;
        if (isxint(e) || isint(e)) r.bits |= static_cast<uint32_t>(e->n);
        int at = t_a(e);
        if (at < 0) continue;
        r.atoms.insert(at);
        if (at == a_vpers1) r.bits |= 1;
        if (at == a_vpers2) r.bits |= 2;
        if (at == a_vpers3) r.bits |= 4;
        if (at == a_sg) r.bits |= 8;
        if (at == a_pl) r.bits |= 16;
      }
      out.push_back(r);
    }
    return out;
  }
  std::string show(const std::vector<Reading>& rs) {
    std::string o;
    for (const Reading& r : rs) {
      char b[16];
      std::snprintf(b, sizeof b, "%x", r.bits);
      o += " [" + qx::test::utf8(std::string(r.stem.begin(), r.stem.end())) + " " + b;
      for (int a : r.atoms) {
        std::wstring n = atint_st(g, a);
        o += " " + std::string(n.begin(), n.end());
      }
      o += "]";
    }
    return o.empty() ? " none" : o;
  }
};

TEST_F(RoundTrip, EveryClassReadsBack) {
  for (int cls = 1; cls <= 107; ++cls) {
    std::string lemma = latin1(kSample[cls]);
    std::wstring wl = widen(lemma);
    // Podrir conjugates on pudr-, so its forms read as pudrir.
    std::wstring same = cls == 91 ? L"pudrir" : wl;
    sample(cls, wl);
    auto check = [&](const std::string& name, const sgen::VerbForm& f, auto&& ok) {
      if (!f.made) return;
      std::vector<Reading> rs = analyse(f.form);
      bool found = false;
      for (const Reading& r : rs) found = found || ((r.stem == wl || r.stem == same) && ok(r));
      EXPECT_TRUE(found) << "class " << cls << " " << kSample[cls] << " " << name << " " << utf8(f.form)
                         << " reads as" << show(rs);
      g->stStorage.free = g->stStorage.base;
      g->ptStorage.free = g->ptStorage.base;
    };
    sgen::VerbForm f;
    for (int t = 0; t < 7; ++t)
      for (int p = 1; p <= 6; ++p) {
        std::string name = std::string(kTenses[t]) + char('0' + p);
        qx::test::vform(cls, kSample[cls], name, &f);
        uint32_t want = kTenseBits[t] | ((p == 1 || p == 4) ? 1u : (p == 2 || p == 5) ? 2u : 4u) | (p <= 3 ? 8u : 16u);
        check(name, f, [&](const Reading& r) { return (r.bits & want) == want; });
      }
    qx::test::vform(cls, kSample[cls], "ge", &f);
    check("ge", f, [&](const Reading& r) { return r.atoms.count(a_ving) || (r.bits & 0x20); });
    for (const char* pt : {"ptms", "ptfs", "ptmp", "ptfp"}) {
      qx::test::vform(cls, kSample[cls], pt, &f);
      int gen = f.gender == 'f' ? a_f : a_m, num = f.number == 'p' ? a_pl : a_sg;
      check(pt, f, [&](const Reading& r) { return r.atoms.count(a_ven) && r.atoms.count(num) && (gen == a_m ? !r.atoms.count(a_f) || r.atoms.count(a_m) : r.atoms.count(a_f)); });
    }
    qx::test::vform(cls, kSample[cls], "ip2", &f);
    check("ip2", f, [&](const Reading& r) { return (r.bits & 0x200000) != 0; });
    qx::test::vform(cls, kSample[cls], "ip5", &f);
    check("ip5", f, [&](const Reading& r) { return (r.bits & 0x1000000) != 0; });
  }
}

// The irregular participle of every verb of the Spanish lexicon whose
// class makes one (abierto, vuelto, puesto, hecho, dicho) reads back as
// that verb: the lexicon lists these forms, a compound's beside its
// base's (devuelto beside vuelto), so a compound that lacks one reads as
// the prefix and the base, or not at all.
TEST_F(RoundTrip, IrregularParticiplesOfTheLexiconVerbsReadBack) {
  const std::set<int> kOwn = {21, 22, 23, 24, 25, 26, 37, 38, 40, 41, 99, 101, 102, 104};
  std::ifstream in(std::string(QX_TEST_DATA) + "/../../data/esen/esens.lx", std::ios::binary);
  ASSERT_TRUE(in) << "esens.lx cannot be read";
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    size_t lt = line.find(" < ");
    if (lt == std::string::npos || line[0] == '%') continue;
    std::string lemma = line.substr(0, lt);
    for (size_t at = line.find("< v (mor_code "); at != std::string::npos; at = line.find("< v (mor_code ", at + 1)) {
      int cls = std::atoi(line.c_str() + at + 14);
      if (!kOwn.count(cls)) continue;
      sgen::VerbForm f;
      qx::test::vform(cls, utf8(lemma), "ptms", &f);
      if (!f.made) continue;
      bool found = false;
      for (const Reading& r : analyse(f.form)) found = found || (r.stem == widen(lemma) && r.atoms.count(a_ven));
      EXPECT_TRUE(found) << utf8(lemma) << " (class " << cls << ") " << utf8(f.form) << " reads as" << show(analyse(f.form));
      g->stStorage.free = g->stStorage.base;
      g->ptStorage.free = g->ptStorage.base;
      ++checked;
      break;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
#endif  // QX_SRC_ES
