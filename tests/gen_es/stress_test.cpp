// The written accent of verb forms with joined pronouns.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "gen_es/sverb.h"
#include "gentest.h"

namespace {

using qx::sgen::CliticHost;
using qx::test::latin1;
using qx::test::utf8;

// Checks the accent written on a Spanish verb form when pronouns are joined to it. Each row's form
// goes to stress_form in a Latin-1 buffer, which the function edits in place; the test then
// appends the pronouns itself and compares the whole word. "dar" with "me lo" thus becomes "dár"
// in the buffer and "dármelo" in the comparison.
struct Case {
  const char* form;
  const char* clitics;  // joined after the form, blank-separated
  CliticHost host;
  const char* word;     // form as re-stressed, then the pronouns
};
// Rows are UTF-8 and pass through latin1 first, so an accented vowel is one byte, as in the buffer
// that stress_form edits.
const Case kCases[] = {
    {"cambie", "le", CliticHost::imperative, "cámbiele"},
    {"dar", "me lo", CliticHost::infinitive, "dármelo"},
    {"diga", "me", CliticHost::imperative, "dígame"},
    {"cantando", "lo", CliticHost::gerund, "cantándolo"},
    {"cante", "lo", CliticHost::imperative, "cántelo"},
    {"pague", "lo", CliticHost::imperative, "páguelo"},
    {"canta", "lo", CliticHost::imperative, "cántalo"},
    {"cantemos", "lo", CliticHost::imperative, "cantémoslo"},
    {"canten", "lo", CliticHost::imperative, "cántenlo"},
    {"averigüe", "lo", CliticHost::imperative, "averígüelo"},
    {"sigue", "me", CliticHost::imperative, "sígueme"},
    {"quiera", "la", CliticHost::imperative, "quiérala"},
    {"huya", "le", CliticHost::imperative, "húyale"},
    {"oye", "me", CliticHost::imperative, "óyeme"},
    {"cuida", "lo", CliticHost::imperative, "cuídalo"},
    {"diciendo", "se lo", CliticHost::gerund, "diciéndoselo"},
    {"yendo", "se", CliticHost::gerund, "yéndose"},
    {"di", "me lo", CliticHost::imperative, "dímelo"},
    {"pon", "me lo", CliticHost::imperative, "pónmelo"},
    {"cambiar", "se lo", CliticHost::infinitive, "cambiárselo"},
    // One pronoun after the stressed last syllable: no accent.
    {"dar", "me", CliticHost::infinitive, "darme"},
    {"cantar", "lo", CliticHost::infinitive, "cantarlo"},
    {"cantad", "lo", CliticHost::imperative, "cantadlo"},
    {"di", "me", CliticHost::imperative, "dime"},
    {"haz", "lo", CliticHost::imperative, "hazlo"},
    {"ve", "te", CliticHost::imperative, "vete"},
    // A written accent stays the only one.
    {"esté", "se", CliticHost::imperative, "estése"},
    {"esté", "se lo", CliticHost::imperative, "estéselo"},
    {"oír", "se lo", CliticHost::infinitive, "oírselo"},
    {"actúe", "lo", CliticHost::imperative, "actúelo"},
    // Forms that take no accent here.
    {"canto", "lo", CliticHost::none, "cantolo"},
    {"prr", "lo", CliticHost::imperative, "prrlo"},
    {"", "lo", CliticHost::imperative, "lo"},
};

TEST(CliticStress, JoinedPronouns) {
  for (const Case& c : kCases) {
    std::string form = latin1(c.form);
    char buf[100] = {};
    // copy adds no terminator; the zeroed buffer supplies it, and the limit of 99 keeps the last
    // byte zero.
    form.copy(buf, 99);
    std::istringstream in(c.clitics);
    std::string cl, tail;
    // Only the count reaches stress_form, not the pronouns: "me lo" gives n = 2 and the tail
    // "melo".
    int n = 0;
    while (in >> cl) tail += cl, ++n;
    int changed = qx::sgen::stress_form(buf, n, c.host);
    std::string got = std::string(buf) + tail;
    EXPECT_EQ(got, latin1(c.word)) << c.form << " + " << c.clitics << ": got " << utf8(got);
    // The result must be exactly 1 when the buffer changed and 0 otherwise, so "estése" expects 0.
    EXPECT_EQ(changed, std::string(buf) != form) << c.form;
  }
  char none[] = "cante";
  // With no pronoun even a form that would take an accent stays as it is; one pronoun would make
  // it "cánte".
  EXPECT_EQ(qx::sgen::stress_form(none, 0, CliticHost::imperative), 0);
  EXPECT_STREQ(none, "cante");
  EXPECT_EQ(qx::sgen::stress_form(nullptr, 1, CliticHost::imperative), 0);
}

TEST(CliticStress, VowelHelpers) {
  for (int c : {0xe1, 0xe9, 0xed, 0xf3, 0xfa}) EXPECT_EQ(qx::sgen::is_stressed(c), 1) << c;
  // int{'a'} gives the braced list a single element type, which the loop needs. 0xfc (ü) and the
  // capital 0xc1 (Á) do not count as stressed.
  for (int c : {int{'a'}, 0xfc, 0xc1, 0}) EXPECT_EQ(qx::sgen::is_stressed(c), 0) << c;
  EXPECT_EQ(qx::sgen::find_vowel('a'), 0);
  EXPECT_EQ(qx::sgen::find_vowel('u'), 4);
  // Only the plain vowel has an index; its accented form gives -1, as the terminator does.
  EXPECT_EQ(qx::sgen::find_vowel(0xe1), -1);
  EXPECT_EQ(qx::sgen::find_vowel(0), -1);
}

}  // namespace
