// Word analysis of a segment: readings from fixture analyses, fallbacks
// for words nothing analyses, marked-up names, clitic word ids, and the
// lexical statistics after the multiword builder.
#include <cstdio>
#include <fstream>

#include "base/hash.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "parser/filltest.h"
#include "parser/parser.h"
#include "parser/wordan.h"
#include "pwords_fixture.h"
#include "tests/tmpdir.h"

namespace pwtest {
namespace {

// Analyses of the marked-up word "Sol": a noun, a verb and an adjective.
list* sol(sgh* g, int, cst) {
  // Each item is put in front, so the literals are written backwards: the finished list reads sol,
  // (n sg), soler, (v vpres), adj, (adj sg).
  list* l = nullptr;
  for (cst sense : {L"(adj sg)", L"adj", L"(v vpres)", L"soler", L"(n sg)", L"sol"}) {
    // An opening parenthesis marks a sense, which is parsed into a term; other texts are stems and
    // stay strings.
    if (sense[0] == '(') l = Mklist(PR(g), St_term(g, PR(g), SR(g), sense), l);
    else l = Mklist(PR(g), Mkst(SR(g), sense), l);
  }
  return l;
}

struct WordAnalysis : WordSession {
  // An analysis list from alternating stems and sense texts.
  list* an(std::initializer_list<cst> xs) {
    list *head = nullptr, **tail = &head;
    // Even items become stems and odd ones sense terms, so callers must give whole pairs beginning
    // with a stem.
    int k = 0;
    for (cst x : xs) {
      void* v = k++ % 2 ? static_cast<void*>(St_term(g, PR(g), SR(g), x)) : static_cast<void*>(S(x));
      *tail = Mklist(PR(g), v, nullptr);
      tail = &(*tail)->next;
    }
    return head;
  }
  // Part of speech, propn and notfnd of word n's readings, e.g. "noun+propn+notfnd".
  std::string kinds(int n) {
    // Readings appear in chart order and the marks in a fixed order, so the expected strings check
    // the order of readings as well as their content.
    std::string s;
    for (list* l = *cw_wphs(g, n); l; l = l->next) {
      phrase* p = static_cast<phrase*>(l->p);
      if (!s.empty()) s += " ";
      s += N(atint_st(g, feapos(&p->fea)));
      if (has(p, a_propn)) s += "+propn";
      if (has(p, a_cn)) s += "+cn";
      if (has(p, a_num)) s += "+num";
      if (Isa0(g, p, L"notfnd")) s += "+notfnd";
    }
    return s;
  }
  // Loads a lexicon from text by way of a temporary file, which is removed before returning. The
  // caller frees the result with freelex.
  lexicon* lexfile(const std::string& name, const std::string& body) {
    std::string path = qx_tmpdir() + name;
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // filetolex opens the file.
    std::ofstream(path) << body;
    std::wstring w(path.begin(), path.end());
    lexicon* lex = nullptr;
    // An ASSERT cannot be used in a function that returns a value, so after a failed load the test
    // carries on with whatever lex holds.
    EXPECT_EQ(filetolex(g, w.c_str(), &lex), 1);
    std::remove(path.c_str());
    return lex;
  }
};

TEST_F(WordAnalysis, FallbacksForWordsNothingAnalyses) {
  struct Case {
    const wchar_t* word;
    int type, uscmarkup;
    const char* kinds;
  } cases[] = {
      {L"zxqv", wordtok, 0, "noun+propn+notfnd"},
      {L"_zxqv", wordtok, 0, "noun+propn+notfnd"},
      {L"_zxqv", wordtok, 1, "noun+propn"},
      {L"zx_qv", wordtok, 1, "noun+cn"},
      {L"zx_qv", wordtok, 0, "noun+propn+notfnd"},
      {L"1995", numtok, 0, "noun+num"},
  };
  for (const Case& k : cases) {
    // Puts the next word back at position 1, where kinds(1) looks for it.
    clear_chart(g);
    // The flag decides what an underscore means: with it on, a leading one makes a name and an
    // inner one a common noun, both without notfnd; with it off, both words are simply unknown.
    sgflag(g, SG_uscmarkup) = k.uscmarkup;
    word(k.word, k.type);
    wordanal(g);
    EXPECT_EQ(kinds(1), k.kinds) << N(k.word) << " uscmarkup " << k.uscmarkup;
  }
}

TEST_F(WordAnalysis, UnknownWordsAreRecordedUnderRvk) {
  sgflag(g, SG_rvk) = 1;
  word(L"zxqv");
  word(L"1995", numtok);
  wordanal(g);
  // Only the word is recorded; the number has a reading of its own and is not unknown.
  ASSERT_EQ(length(c()->unknown), 1);
  EXPECT_EQ(N(static_cast<token*>(c()->unknown->p)->word), "zxqv");
}

TEST_F(WordAnalysis, VocabularyModeCountsWordsInsteadOfReadings) {
  for (cst w : {L"zxqv", L"qwzz", L"zxqv"}) word(w);
  word(L"1995", numtok);
  CorpusStats cs{};
  cs.vocab = 1;
  // Checked before the statistics are handed to the session, so a failed assertion cannot leave
  // the session pointing at a local that is gone.
  ASSERT_EQ(mkihashtab(g, 31, 8, &cs.counts), 1);
  g->corpus = &cs;
  wordanal(g);
  // Detached at once, because cs lives on this function's stack.
  g->corpus = nullptr;
  // Counts occurrences, so zxqv counts twice here and has the value 2 in the table; the number
  // token is left out of both.
  EXPECT_EQ(cs.vocabwords, 3);
  ihnode* k = ihlookup(L"zxqv", cs.counts);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->val, 2);
  EXPECT_EQ(ihlookup(L"1995", cs.counts), nullptr);
  EXPECT_EQ(*cw_wphs(g, 1), nullptr);  // nothing is analysed
  freeihashtab(cs.counts);
}

TEST_F(WordAnalysis, ReadingsFromAnalyses) {
  int n = word(L"casas");
  c()->nextid = 102;
  wordreadings(g, n, c()->wtok[n],
               an({L"casa", L"(n pl)", L"casa", L"(n pl)", L"casar", L"(v vpres)", L"casa", L"((n () (blancas)))"}));
  EXPECT_EQ(kinds(n), "noun+cn verb");  // the equal second reading is dropped
  // Two items make one pair, the stem followed by its sense, here the analysis that needs
  // "blancas" after it.
  ASSERT_EQ(length(c()->morl[n]), 2);   // the multiword analysis waits for the multiword builder
  EXPECT_EQ(N(c()->morl[n]->s), "casa");
}

#ifdef QX_SRC_ES
TEST_F(WordAnalysis, CliticsOfEveryAnalysisStartFromOneId) {
  int n = word(L"dime");
  word(L"algo");
  c()->nextid = 103;
  wordreadings(g, n, c()->wtok[n],
               an({L"decir", L"(v vimpr2sg (enclitic me (pron dat)))", L"decir", L"(v vinf (enclitic me (pron acc)))"}));
  ASSERT_EQ(length(*cw_wphs(g, n)), 2);
  for (list* l = *cw_wphs(g, n); l; l = l->next) {
    phrase* p = static_cast<phrase*>(l->p);
    ASSERT_EQ(length(p->rmods), 1);
    // Both readings carry "me" as a right modifier with the same word id, 103. The next free id
    // ends at 104, not 105, since the second analysis starts numbering from 103 again.
    EXPECT_EQ(static_cast<mod*>(p->rmods->p)->ph->head->wid, 103);
  }
  EXPECT_EQ(c()->nextid, 104);
}
#endif

TEST_F(WordAnalysis, MarkedUpNames) {
  struct Case {
    const char* what;
    const wchar_t* attrs;  // the token's attribute text
    bool on_tag;           // carried by an opening "ne" tag before the word
    const char* kinds;
  } cases[] = {
      {"no attributes", nullptr, false, "noun+propn"},
      {"lex", L"lex=\"n sg$$sun~~propn$$Sun\"", false, "noun+cn noun+propn"},
      {"sem names a noun", L"sem=\"n astro\"", false, "noun+cn"},
      {"sem names a part of speech none has", L"sem=\"det\"", false, "noun+propn"},
      {"sem without a part of speech", L"sem=\"astro\"", false, "noun+cn"},
      {"type keeps the others", L"type=\"v\"", false, "noun+cn verb adj"},
      {"on an opening tag", L"<ne sem=\"adj\">", true, "adj"},
  };
  // With sem, the named part of speech picks among the analyses from sol: "n" takes the noun,
  // "det" matches none and falls back to a bare name, and "astro" alone takes the noun.
  for (const Case& k : cases) {
    clear_chart(g);
    if (k.on_tag) {
      // Filed at position 0, just before word 1, so the attributes have to be found on the tag and
      // not on the word's token.
      token* t = punct(0, 0, k.attrs, nametag);
      t->tagname = S(L"ne");
    }
    int n = word(L"Sol", pntok);
    if (k.attrs && !k.on_tag) c()->wtok[n]->extra = S(k.attrs);
    markupname(g, n, c()->wtok[n], sol);
    EXPECT_EQ(kinds(n), k.kinds) << k.what;
  }
  // The lex attribute's ">" parts go to the transfer field of each reading.
  clear_chart(g);
  int n = word(L"Sol", pntok);
  // Here ~~ separates two readings and $$ sets off the text for the transfer field, so the first
  // reading gets "sun".
  c()->wtok[n]->extra = S(L"lex=\"n sg$$sun~~propn$$Sun\"");
  markupname(g, n, c()->wtok[n], sol);
  ASSERT_EQ(length(*cw_wphs(g, n)), 2);
  EXPECT_EQ(N(cw_first(g, n)->head->tpart), "sun");
  // sem features are appended to the chosen analysis.
  clear_chart(g);
  n = word(L"Sol", pntok);
  c()->wtok[n]->extra = S(L"sem=\"n astro\"");
  markupname(g, n, c()->wtok[n], sol);
  EXPECT_TRUE(Isa0(g, cw_first(g, n), L"astro"));
}

TEST_F(WordAnalysis, TreebankFilterKeepsTheTreebankPartOfSpeech) {
  for (cst w : {L"canto", L"y", L"bailo"}) word(w);
  add(1, {a_noun, {a_cn}});
  add(1, {a_verb});
  add(2, {a_conj});
  add(2, {a_noun, {a_cn}});
  add(3, {a_verb});
  pnet(g)->tbpos[1] = a_verb;
  pnet(g)->tbpos[2] = a_adj;  // no reading has it: only the conjunction stays
  // The filter must be off in the first round: it takes readings out of the chart, and the second
  // round works on the same chart. Word 3 has no treebank entry and keeps its verb both times.
  for (int on : {0, 1}) {
    sgflag(g, SG_usesgtb) = on;
    lexstats(g);
    EXPECT_EQ(kinds(1), on ? "verb" : "noun+cn verb") << on;
    EXPECT_EQ(kinds(2), on ? "conj" : "conj noun+cn") << on;
    EXPECT_EQ(kinds(3), "verb") << on;
  }
}

TEST_F(WordAnalysis, WordWeightsAndAttachmentStatistics) {
  for (cst w : {L"perro", L"ladra", L"grande"}) word(w);
  // Both readings of word 1 have the citation form perro, so they meet the same lexicon entries
  // and differ only by part of speech.
  phrase* noun = add(1, {a_noun, {a_cn}, L"perro"});
  phrase* verb = add(1, {a_verb, {}, L"perro"});
  add(2, {a_verb, {}, L"ladrar"});
  add(3, {a_adj, {}, L"grande"});
  LexSession* ls = lexsession(g);
  ls->lexwstat = lexfile("pwords_w.lx", "perro < noun 5\n");
  ls->lexstat = lexfile("pwords_s.lx", "perro < subj n ladrar 3 < nadj n grande 2 < obj x ladrar 4 < zzslot n ladrar 1\n");
  sgflag(g, SG_uselexwstat) = 1;
  sgflag(g, SG_uselexstat) = 1;
  lexstats(g);
  // The weight 5 is scaled to a tenth and lowers the cost. The entry names only noun, so the verb
  // stays at 0.
  EXPECT_DOUBLE_EQ(noun->cost, -0.5);
  EXPECT_DOUBLE_EQ(verb->cost, 0.0);
  std::string got;
  for (wfstat* s = static_cast<wfstat*>(noun->head->stats); s; s = s->next)
    got += N(atint_st(g, s->slotat)) + "/" + N(s->opt) + "/" + N(s->hcit) + "=" + std::to_string(s->value) + " ";
  // Counts are scaled by a tenth too, 3 giving 0.3. The noun drops the obj group, which the verb
  // keeps; zzslot names no slot and is dropped for both.
  EXPECT_EQ(got, "subj/n/ladrar=0.300000 nadj/n/grande=0.200000 ");
  // A verb counts every group whose slot is known.
  int k = 0;
  for (wfstat* s = static_cast<wfstat*>(verb->head->stats); s; s = s->next) ++k;
  EXPECT_EQ(k, 3);
  freelex(ls->lexwstat);
  freelex(ls->lexstat);
  // The test owns both lexicons, so the session must not keep pointers to them once they are
  // freed.
  ls->lexwstat = ls->lexstat = nullptr;
}

}  // namespace
}  // namespace pwtest
