// Labels of the external and display trees, the display forms' edge cases,
// and XML and LaTeX output of words holding markup characters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "../tmpdir.h"
#include "parser/ptree.h"
#include "ptfixture.h"

using namespace pttest;

namespace {

// Labels of the tree node of word wid.
const tree* find(const tree* t, int wid) {
  // The search tests a node before its daughters and goes left daughters first, so it returns the
  // first match in that order, or null when no node carries wid.
  if (t->wid == wid) return t;
  for (const list* l : {t->ldaughters, t->rdaughters})
    for (; l; l = l->next)
      if (const tree* f = find(static_cast<const tree*>(l->p), wid)) return f;
  return nullptr;
}

// The parse is built anew in s on each call, so flags have to be set before it. The result of find
// is used unchecked, so wid must name a word of the sentence.
std::string wordlabel(PtSession& s, int wid, bool fromphrase = false) {
  Parse p = build(s);
  // mkdisptree starts from a modifier, not a phrase, so the top phrase is wrapped as the filler of
  // slot top with option nop. The other branch goes through the sgph tree, which makes its own top
  // node.
  tree* t = fromphrase ? mkdisptree(s.g, mkmod(s.g, a_top, nullptr, a_nop, &p.top->fea, p.top), 0, 0)
                       : mksgphtree(s.g, ph_sgph(s.g, p.top));
  return narrow(find(t, wid)->wordlabel);
}

TEST(Sgph, TreeShape) {
  PtSession s;
  Parse p = build(s);
  sgph* root = ph_sgph(s.g, p.top);
  EXPECT_EQ(narrow(root->slotname), "top");
  EXPECT_EQ(narrow(root->optname), "nop");
  EXPECT_EQ(root->mother, nullptr);
  EXPECT_DOUBLE_EQ(root->score, 1.75);
  ASSERT_EQ(length(root->rmods), 2);  // left to right: a, hoy
  EXPECT_EQ(static_cast<sgph*>(root->rmods->p)->wid, 4);
  EXPECT_EQ(static_cast<sgph*>(root->rmods->next->p)->wid, 6);
  // Frame fillers parallel to the frame's slot names, null for the open iobj.
  ASSERT_EQ(length(root->fillers), 3);
  EXPECT_EQ(static_cast<sgph*>(root->fillers->p)->wid, 2);
  // An unfilled slot keeps its place in the list with a null p. Dropping it would shift later
  // fillers against slotnames, where the third name is iobj.
  EXPECT_EQ(root->fillers->next->next->p, nullptr);
  EXPECT_EQ(narrow(root->slotnames->next->next->s), "iobj");
  // The subject's fillers reach down: a's frame names Juan's node.
  sgph* a = static_cast<sgph*>(root->rmods->p);
  EXPECT_EQ(static_cast<sgph*>(a->fillers->p)->wid, 5);
  // Juan's node is the same one seen from both sides: the frame of "a" points down to it, and its
  // mother link points back up.
  EXPECT_EQ(static_cast<sgph*>(a->fillers->p)->mother, a);
}

TEST(Sgph, FeatureNames) {
  PtSession s;
  Parse p = build(s);
  // Extra terms once each; cord added again after the feature text names it.
  term* extra = St_lterm(s.g, PR(s.g), SR(s.g), L"(hd 2) (hd 2) x");
  p.ph[2]->extra = extra;
  Addffea(s.g, &p.ph[2]->fea, a_cord);
  s.flag("fullfeas", 1);
  std::string names;
  // Names are joined with "|" in list order, so both the order and the repeats show: features come
  // first, then the extra terms, with the doubled (hd 2) appearing once but cord twice.
  for (list* l = phflist(s.g, p.ph[2]); l; l = l->next) names += narrow(l->s) + "|";
  EXPECT_EQ(names, "noun|cn|sg|m|cord|cord|(hd 2)|x|");
  do_sframes(s.g, nullptr, nullptr, nullptr);  // nothing to do, no crash
}

TEST(Labels, WordLabelsByFlags) {
  // flags holds name=value pairs separated by spaces. In "ver1(3,2,4,u)" the word number 3 is
  // followed by the fillers in frame order: subject 2, object 4, and u for the open iobj. With
  // showsense=0 the label falls back to the citation form "ver", and with showcite=0 as well to
  // the word "ve".
  struct Case {
    const char* flags;
    int wid;
    bool fromphrase;
    const char* want;
  } cases[] = {
      {"", 3, false, "ver1(3,2,4,u)"},
      {"predargslots=1", 3, false, "ver1(3,subj:2,obj:4,iobj:u)"},
      {"predargs=0", 3, false, "ver1(3)"},
      {"showwordno=0", 3, false, "ver1"},
      {"convertsense=1", 3, false, "ve"},
      {"showsense=0", 3, false, "ver(3,2,4,u)"},
      {"showsense=0 showcite=0", 3, false, "ve(3,2,4,u)"},
      {"showssense=1", 3, false, "ver1(3,2,4,u)"},
      {"deptree=2", 3, false, "w=\"ve\" c=\"ver\" s=\"ver1\" a=\"2,4,u\""},
      {"deptree=2 predargslots=1", 4, false, "w=\"a\" c=\"a\" s=\"a1\" a=\"objprep:5\""},
      {"", 3, true, "ver1(3,2,4,u)"},
      {"showwordno=0 showmo=1", 3, true, "ver1 0"},
      {"deptree=4", 3, true, "ver"},
  };
  for (const Case& c : cases) {
    // A new session for each case keeps the flags of one row from leaking into the next.
    PtSession s;
    std::istringstream fl(c.flags);
    std::string kv;
    while (fl >> kv) ASSERT_TRUE(s.flag(kv.substr(0, kv.find('=')), std::stoi(kv.substr(kv.find('=') + 1))));
    EXPECT_EQ(wordlabel(s, c.wid, c.fromphrase), c.want) << c.flags << (c.fromphrase ? " (phrase)" : " (sgph)");
  }
}

TEST(Labels, SlotLabels) {
  PtSession s;
  s.flag("showaopts", 1);
  Parse p = build(s);
  // Word 1 is hung on the noun in slot u with option x before either tree is made, so both trees
  // describe the same structure and differ only in how they label it.
  p.ph[2]->lmods = s.L({M(s, a_u, L"x", p.ph[1])});
  tree* fromsgph = mksgphtree(s.g, ph_sgph(s.g, p.top));
  tree* fromph = mkdisptree(s.g, mkmod(s.g, a_top, nullptr, a_nop, &p.top->fea, p.top), 0, 0);
  EXPECT_EQ(narrow(fromsgph->slotlabel), "top");  // the root never shows its option
  EXPECT_EQ(narrow(find(fromsgph, 6)->slotlabel), "vadv(av)");
  EXPECT_EQ(narrow(find(fromsgph, 1)->slotlabel), "u");  // u shows no option here
  EXPECT_EQ(narrow(find(fromph, 1)->slotlabel), "u(x)");  // but does from a phrase
  EXPECT_EQ(narrow(fromph->slotlabel), "top");           // nop never shows
  EXPECT_EQ(narrow(find(fromph, 3)->fealabel), "verb vfin vpres sg");
  EXPECT_EQ(narrow(find(fromph, 3)->wordlabel), "ver1(3,2,4,u)");
  // Labels are made while the tree is built, so the new flag needs a third tree; in this form
  // "verb vfin vpres sg" shrinks to "v".
  s.flag("deptree", 4);
  tree* shortl = mkdisptree(s.g, mkmod(s.g, a_top, nullptr, a_nop, &p.top->fea, p.top), 0, 0);
  EXPECT_EQ(narrow(shortl->fealabel), "v");
  EXPECT_EQ(narrow(find(shortl, 4)->fealabel), "p");
}

TEST(Labels, OpenSlotsAndExtraTerms) {
  PtSession s;
  Parse p = build(s);
  // Each call makes a new display tree and so picks up the flags and slot edits made just before
  // it. That is why the steps below depend on their order.
  auto fea = [&](phrase* ph) {
    return narrow(mkdisptree(s.g, mkmod(s.g, a_top, nullptr, a_nop, &ph->fea, ph), 0, 0)->fealabel);
  };
  EXPECT_EQ(fea(p.top), "verb vfin vpres sg");
  s.flag("showslots", 1);
  EXPECT_EQ(fea(p.top), "verb vfin vpres sg (iobj n a):3");
  auto* iobj = static_cast<slot*>(p.top->slots->p);
  // An obligatory slot shows a 1 after its name, so iobj becomes iobj1 in the labels from here on.
  iobj->oblig = 1;
  // opts->next is the second option, a. Its prepositions and test appear only under showfullopts,
  // as "(a a para (h x))"; without that flag the same option prints as plain "a".
  static_cast<slotopt*>(iobj->opts->next->p)->preps = s.L({s.S(L"a"), s.S(L"para")});
  static_cast<slotopt*>(iobj->opts->next->p)->test = St_term(s.g, PR(s.g), SR(s.g), L"(h x)");
  s.flag("showfullopts", 1);
  EXPECT_EQ(fea(p.top), "verb vfin vpres sg (iobj1 n (a a para (h x))):3");
  s.flag("showslots", 0);
  // ftrace alone also brings out the open slots, although showslots has just been turned off.
  s.flag("ftrace", 1);
  s.flag("showfullopts", 0);
  EXPECT_EQ(fea(p.top), "verb vfin vpres sg (iobj1 n a):3");
  s.flag("ftrace", 0);
  s.flag("showsf", 1);
  EXPECT_EQ(fea(p.ph[2]), "noun cn sg m ((hd 2))");
  // showposonly wins over showsf, which is still on: features and extra terms both go, and only
  // the part of speech is left.
  s.flag("showposonly", 1);
  EXPECT_EQ(fea(p.ph[2]), "noun");
}

// ---- Display forms

std::string show(PtSession& s, const Words& w = Words{}, bool phrase = false) {
  // The flags already set in s steer the printing, and the captured output is taken at the end, so
  // a later call on the same session returns only its own text.
  Parse p = build(s, w);
  if (phrase) showphrase(s.g, p.top, 0);
  else showsgph(s.g, ph_sgph(s.g, p.top));
  return s.output();
}

TEST(Display, OneNodeBoxTree) {
  PtSession s;
  Parse p = build(s);
  // A phrase of one word becomes the root itself, so it is labelled top whatever slot it fills in
  // the sentence, and its drawing is a bare joint with no branches.
  showsgph(s.g, ph_sgph(s.g, p.ph[6]));
  std::string rule(72, '-');
  EXPECT_EQ(s.output(), rule + "\no- top hoy1(6) adv \n" + rule + "\n");
}

TEST(Display, BoxDrawingsHaveOneWidthAndAllnodesMarksEveryJoint) {
  PtSession s;
  s.flag("allnodes", 1);
  std::istringstream in(show(s));
  std::string l;
  std::getline(in, l);  // rule
  for (int i = 0; i < 6; ++i) {  // every drawing is D = 2 columns of two characters
    std::getline(in, l);
    // Two columns of two characters fill positions 0 to 3, so position 4 must be the blank and
    // position 5 the first character of the label.
    EXPECT_EQ(l.substr(4, 1), " ") << l;
    EXPECT_NE(l.substr(5, 1), " ") << l;
  }
  s.output();
  std::string out = show(s);
  EXPECT_NE(out.find(".-o- subj(n)"), std::string::npos) << out;
  EXPECT_NE(out.find("`-o- obj(p)"), std::string::npos) << out;
}

TEST(Display, StorageIsGivenBack) {
  PtSession s;
  Parse p = build(s);
  sgph* root = ph_sgph(s.g, p.top);
  // The marks are taken after the parse and the sgph tree exist, so any later difference comes
  // from the display calls alone. Equality is required after each form, not just at the end.
  wchar_t* st0 = s.g->stStorage.free;
  char* pt0 = s.g->ptStorage.free;
  for (int dep : {0, 1, 2, 4}) {
    s.flag("deptree", dep);
    showsgph(s.g, root);
    showphrase(s.g, p.top, 1);
    EXPECT_EQ(s.g->stStorage.free, st0);
    EXPECT_EQ(s.g->ptStorage.free, pt0);
  }
  showphrase(s.g, nullptr, 0);
  // Taking the output here empties the capture, so the check below sees only what the tbank
  // display prints, which is nothing.
  s.output();
  setdisp(s.g, L"tbank");
  showphrase(s.g, p.top, 0);
  EXPECT_EQ(s.output(), "");
}

// Lines of the output that are not empty, each at most 66 characters.
int wrapped_lines(const std::string& out) {
  std::istringstream in(out);
  std::string l;
  int lines = 0;
  while (std::getline(in, l)) {
    if (l.empty()) continue;
    ++lines;
    EXPECT_LE(l.size(), 66u) << l;
  }
  return lines;
}

TEST(Display, BracketedFormWrapsWithoutRules) {
  PtSession s;
  s.flag("deptree", 4);
  std::string out = show(s, Words{}, true);
  EXPECT_EQ(out.find("--"), std::string::npos);
  EXPECT_EQ(wrapped_lines(out), 1);
  Parse p = build(s);
  // With deptree=4 the citation form is the printed word. Six forms of 17 letters make 102 letters
  // before brackets and labels, more than one line of 66 can hold, so the text must break.
  for (int i = 1; i <= 6; ++i) p.ph[i]->head->cit = s.S(L"palabralarguisima");
  showphrase(s.g, p.top, 0);
  EXPECT_EQ(wrapped_lines(s.output()), 3);
}

TEST(Display, LinesynKeepsDisplaysOnOneLine) {
  PtSession s;
  s.flag("linesyn", 1);
  for (int dep : {0, 1}) {
    s.flag("deptree", dep);
    std::string out = show(s);
    ASSERT_FALSE(out.empty());
    // The first line break found must also be the last character, which proves that there is
    // exactly one and that it ends the text. Inner breaks are written as a backslash and an n.
    EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
    EXPECT_EQ(out.find("----------"), std::string::npos) << out;
    // plinesyn turns it back into lines between rules, dropping the final break.
    FILE* f = std::tmpfile();
    std::wstring w(out.begin(), out.end());
    plinesyn(s.g, w.c_str(), f);
    std::rewind(f);
    std::string back;
    for (int c; (c = std::fgetc(f)) != EOF;) back += static_cast<char>(c);
    std::fclose(f);
    std::string rule(72, '-');
    EXPECT_EQ(back.substr(0, 73), rule + "\n");
    // The last 74 characters are a line break, the rule of 72 dashes and its own line break, so
    // the closing rule has to start on a new line.
    EXPECT_EQ(back.substr(back.size() - 74), "\n" + rule + "\n") << back;
    EXPECT_EQ(back.find("\\n"), std::string::npos);
  }
}

TEST(Display, PlinesynLeavesTheStreamOpen) {
  PtSession s;
  FILE* f = std::tmpfile();
  plinesyn(s.g, L"a\\nb", f);
  EXPECT_EQ(std::fputs("more\n", f) >= 0, true);
  std::rewind(f);
  char buf[256] = {};
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  std::string rule(72, '-');
  // The text has no break after b, so the closing rule follows on the same line. The "more" after
  // it shows that the caller can still write to the stream and must close it.
  EXPECT_EQ(std::string(buf, n), rule + "\na\nb" + rule + "\nmore\n");
}

TEST(Display, OtherDeptreeValuesPrintOnlyTheFrame) {
  PtSession s;
  s.flag("deptree", 5);
  EXPECT_EQ(show(s), "\n");
}

TEST(Display, LargeWordIdsGetTheSmallSizeInStyle2) {
  PtSession s;
  setdisp(s.g, L"pslatexn");
  Parse p = build(s);
  // The numbers are changed on the word frames before ph_sgph runs, so the sgph nodes take them
  // over. Three digits then get size .5 and two digits .6.
  p.ph[6]->head->wid = 100;
  p.ph[5]->head->wid = 42;
  showsgph(s.g, ph_sgph(s.g, p.top));
  std::string out = s.output();
  EXPECT_NE(out.find("\\blnn{n100}{100}{.5}"), std::string::npos) << out;
  EXPECT_NE(out.find("\\blnn{n42}{42}{.6}"), std::string::npos) << out;
}

TEST(Display, SetdispNames) {
  PtSession s;
  for (auto [name, mode] : std::initializer_list<std::pair<cst, int>>{
           {L"vm", 1}, {L"windows", 2}, {L"script", 2}, {L"latex", 4}, {L"tbank", 8}, {L"ascii", 0}}) {
    EXPECT_EQ(setdisp(s.g, name), 1);
    EXPECT_EQ(dispmode(s.g), mode);
  }
  EXPECT_EQ(setdisp(s.g, L"pdf"), 0);
  // The last name in the loop, ascii, left the mode at 0, so a refused name must not have switched
  // to anything else. The drawing piece below is read in that mode.
  EXPECT_EQ(dispmode(s.g), 0);
  EXPECT_EQ(narrow(cross(s.g, 9)), "| ");
}

TEST(Display, Ptmtree) {
  PtSession s;
  // The second argument is the starting indent, and each level adds two spaces. A list of plain
  // atoms such as (det el) stays on one line, while a list that holds another list puts its head
  // on a line of its own.
  ptmtree(s.g, St_term(s.g, PR(s.g), SR(s.g), L"(s (np (det el) (n perro)) v)"), 1);
  EXPECT_EQ(s.output(), " s\n   np\n     (det el)\n     (n perro)\n   v\n");
}

// ---- Escaping

Words markup_words() {
  // perro carries the five characters XML reserves, juan the ones special to LaTeX, and hoy ends
  // in a character outside ASCII, so one sentence serves both output forms.
  Words w;
  w.perro = L"a\"<&'b";
  w.juan = L"J\\{u}$_%#^~";
  w.hoy = L"hoy\xe9";
  return w;
}

std::string xmllint(const std::string& doc) {
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) return "absent";
  std::string path = qx_tmpdir() + "tree.xml";
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before xmllint reads it.
  std::ofstream(path) << doc;
  std::string cmd = "xmllint --noout '" + path + "' 2>&1";
  int rc = std::system(cmd.c_str());
  std::remove(path.c_str());
  return rc == 0 ? "ok" : "fails";
}

TEST(Escaping, XmlOfMarkupWordsParses) {
  for (int dep : {2, 3})
    for (bool phrase : {false, true}) {
      PtSession s;
      s.flag("deptree", dep);
      Parse p = build(s, markup_words());
      // The citation form and the sense get markup of their own, so the c and s attributes are
      // tested for escaping apart from w.
      p.ph[2]->head->cit = s.S(L"c<&>\"'");
      p.ph[2]->head->sense = s.S(L"s&");
      if (phrase) showphrase(s.g, p.top, 0);
      else showsgph(s.g, ph_sgph(s.g, p.top));
      std::string doc = s.output();
      EXPECT_NE(doc.find("w=\"a&quot;&lt;&amp;&apos;b\" c=\"c&lt;&amp;&gt;&quot;&apos;\" s=\"s&amp;\""),
                std::string::npos)
          << doc;
      EXPECT_NE(doc.find("hoy&#233;"), std::string::npos) << doc;
      std::string r = xmllint(doc);
      if (r == "absent") GTEST_SKIP() << "xmllint is not installed (package libxml2-utils); XML not parsed";
      EXPECT_EQ(r, "ok") << doc;
    }
}

TEST(Escaping, LatexWordsAreEscaped) {
  for (cst mode : {L"pslatex", L"pslatexn", L"latex"}) {
    PtSession s;
    setdisp(s.g, mode);
    // With sense and citation form both off, the label falls back to the word itself, which is
    // where the markup characters are.
    s.flag("showsense", 0);
    s.flag("showcite", 0);
    std::string out = show(s, markup_words());
    EXPECT_NE(out.find("J\\textbackslash{}\\{u\\}\\$\\_\\%\\#\\^{}\\~{}(5)"), std::string::npos) << out;
    // An escaped closing brace always has a backslash before it, so "\{u}" can appear only if the
    // opening brace was escaped and the closing one was not.
    EXPECT_EQ(out.find("\\{u}"), std::string::npos) << out;
  }
}

}  // namespace
