// The slot-filling trace lines, on the hand-built parse of the display
// tests: without and with the features.
#include "tests/parser/ptfixture.h"

using namespace pttest;

namespace {

TEST(ModTrace, SlotAndOptionLines) {
  PtSession s;
  Parse p = build(s);
  sgh* g = s.g;
  slot* obj = mkslot(g, a_obj, 3, nullptr, 0, nullptr, nullptr);
  term* test = St_term(g, PR(g), SR(g), L"(hasf noun)");
  feaset fp = s.F(a_prep, {}), fv = s.F(a_verb, {a_vfin, a_sg});
  s.flag("fftrace", 0);
  pmodsltrace(g, L"rslot", obj, test, p.ph[4], p.ph[3], &fp, &fv);
  pmodsltrace(g, L"lslot", obj, nullptr, p.ph[2], p.ph[3], &fp, &fv);
  EXPECT_EQ(s.output(),
            "\nslot = obj, mod = 3 5 a1, matrix = 0 6 ver1 (rslot)\n   slot test = (hasf noun)\n\n"
            "\nslot = obj, mod = 0 2 perro1, matrix = 0 6 ver1 (lslot)\n\n");
  s.flag("fftrace", 1);
  pmodsltrace(g, L"rslot", obj, nullptr, p.ph[4], p.ph[3], &fp, &fv);
  pmodoptrace(g, s.A(L"n"), &fv);
  std::string out = s.output();
  // Every feature the sets have (the fixture codes only a few of them).
  EXPECT_EQ(out.rfind("\nslot = obj, mod = 3 5 a1, matrix = 0 6 ver1 (rslot)\n   mf: prep", 0), 0u) << out;
  size_t hf = out.find("\n   hf: verb");
  ASSERT_NE(hf, std::string::npos) << out;
  EXPECT_NE(out.find("vfin", hf), std::string::npos) << out;
  EXPECT_NE(out.find("\n\n   n verb"), std::string::npos) << out;
}

}  // namespace
