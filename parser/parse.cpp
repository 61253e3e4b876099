// The parse driver: files a segment's tokens by word position, has the
// words analysed, applies the session's limits, builds the chart, ranks
// the complete parses and hands the best (or the incomplete parse) on.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/files.h"
#include "base/list.h"
#include "base/output.h"
#include "base/stopwatch.h"
#include "base/wstr.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/parser.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/tokrec.h"

namespace qx {

namespace {

// The session stopwatch (the console's timing layer).
void time0(sgh* g) { pst(g)->t0 = thread_ms(); }
double time1(sgh* g) {
  double t = thread_ms(), d = t - pst(g)->t0;
  pst(g)->t0 = t;
  return d;
}
int oktime(sgh* g) { return !sgflag(g, SG_dotime) || thread_ms() - pst(g)->t0 <= static_cast<double>(g->seglimitms); }

int fl(sgh* g, SgFlag f) { return sgflag(g, f); }

// The token lists by match key (the session's own tests sit above us).
bool memkey(cst key, const list* toks) {
  for (const list* l = toks; l; l = l->next) {
    auto* t = static_cast<const token*>(l->p);
    if (t->tagname && std::wcscmp(t->tagname, key) == 0) return true;
  }
  return false;
}
list* remkey(sgh* g, cst key, const list* toks) {
  list* out = nullptr;
  list** tail = &out;
  bool gone = false;
  for (const list* l = toks; l; l = l->next) {
    auto* t = static_cast<const token*>(l->p);
    if (!gone && t->tagname && std::wcscmp(t->tagname, key) == 0) {
      gone = true;
      continue;
    }
    *tail = Mklist(PR(g), l->p, nullptr);
    tail = &(*tail)->next;
  }
  return out;
}

bool is_wordtok(const token* t) { return t->type < begtok || t->type == nametag; }

void append(sgh* g, list** head, void* v) {
  list** at = head;
  while (*at) at = &(*at)->next;
  *at = Mklist(PR(g), v, nullptr);
}

// The chart lists of every position are emptied (the parse's own reset).
void reset_segment(sgh* g, PChart& c) {
  Chart& w = *wchart(g);
  for (int i = 0; i < kChartPos; ++i) {
    w.wtok[i] = nullptr;
    w.after[i] = w.omarkup[i] = w.cmarkup[i] = w.wphs[i] = w.morl[i] = nullptr;
    c.rafter[i] = nullptr;
    c.phs[i] = {nullptr, &c.phs[i].head};
    c.pevals[i] = nullptr;
    c.memoix[i] = nullptr;
  }
  w.nwords = 0;
  w.capsw = 0;
  c.ntoks = c.ncaps = 0;
  c.stop = c.outofstor = c.timeout = 0;
  c.nparses = 0;
}

// A single quote right after a word ending in "s" is an apostrophe; with
// neither apostrophe setting on it is no markup at all.
bool apostrophe(sgh* g, const token* t) {
  if (t->id != stok::squote || wchart(g)->nwords < 1 || !wchart(g)->wtok[wchart(g)->nwords]) return false;
  if (t->spword && *t->spword && (t->spword[0] == L' ' || t->spword[0] == L'\t' || t->spword[0] == L'\n'))
    return false;
  cst w = wchart(g)->wtok[wchart(g)->nwords]->lcword;
  size_t k = w ? std::wcslen(w) : 0;
  return k && w[k - 1] == L's';
}

// A double quote after the segment's last word that nothing closed closes a
// quotation opened in an earlier segment ("... es grande; el perro es
// malo".): it encloses the words before it, or it would be lost.
void close_trailing_quotes(sgh* g, list* open) {
  int n = wchart(g)->nwords;
  if (n < 1) return;
  for (list* l = wchart(g)->after[n]; l; l = l->next) {
    auto* t = static_cast<token*>(l->p);
    if (!t || (t->id != stok::dquote && t->id != stok::quot) || !imember(t, open)) continue;
    for (int m = n; m >= 1; --m) append(g, &wchart(g)->cmarkup[m], t);
  }
}

// Step 5: files the tokens. Answers 0 when the segment has over 99 words.
int scan_tokens(sgh* g, PChart& c, list* tokens) {
  ParserSt* p = pst(g);
  list* open = nullptr;    // markup open now
  list* sticky = nullptr;  // stickr tokens for the next word
  for (list* l = tokens; l; l = l->next) {
    auto* t = static_cast<token*>(l->p);
    ++c.ntoks;
    if (!t || !t->word || !*t->word) continue;
    if (is_wordtok(t)) {
      if (wchart(g)->nwords + 1 > kMaxWords) return 0;
      int n = ++wchart(g)->nwords;
      wchart(g)->wtok[n] = t;
      wchart(g)->omarkup[n] = sticky ? Conc(PR(g), open, sticky) : open;
      sticky = nullptr;
      wchart(g)->cmarkup[n] = nullptr;
      if (Lizupper(t->word[0])) ++c.ncaps;
      continue;
    }
    int n = wchart(g)->nwords;
    append(g, &wchart(g)->after[n], t);
    c.rafter[n] = Mklist(PR(g), t, c.rafter[n]);
    if (apostrophe(g, t)) continue;
    cst key = nullptr;
    if (p->sess.endmarkup(g, t, &key, 1)) {
      if (key && memkey(key, wchart(g)->after[n]) && t->id != stok::squote && t->id != stok::dquote) {
        open = remkey(g, key, open);
        continue;
      }
      for (int m = n; m >= 1; --m) {
        append(g, &wchart(g)->cmarkup[m], t);
        if (key && memkey(key, wchart(g)->after[m - 1])) break;
      }
      if (key) open = remkey(g, key, open);
    } else if (p->sess.begmarkup(g, t)) {
      open = Conc(PR(g), open, Mklist(PR(g), t, nullptr));
    } else if (t->type == stickl) {
      if (n >= 1) append(g, &wchart(g)->cmarkup[n], t);
    } else if (t->type == stickr) {
      if (n <= kMaxWords - 1) sticky = Conc(PR(g), sticky, Mklist(PR(g), t, nullptr));
    }
  }
  close_trailing_quotes(g, open);
  return 1;
}

// Step 8: the first and last punctuation ids.
void punct_ids(sgh* g, PChart& c) {
  ParserSt* p = pst(g);
  c.firstpunct = wchart(g)->lastpunct = kNoPunct;
  for (list* l = wchart(g)->after[0]; l; l = l->next) {
    auto* t = static_cast<token*>(l->p);
    if (t->type == begtok) {
      c.firstpunct = t->id;
      break;
    }
  }
  for (list* l = wchart(g)->after[wchart(g)->nwords]; l; l = l->next) {
    auto* t = static_cast<token*>(l->p);
    if (t->type == termtok || t->id == stok::hyphen || t->id == stok::colon || t->id == stok::sccolon) {
      wchart(g)->lastpunct = t->id;
      break;
    }
  }
  c.prevlastpunct = p->lastpunct;
  p->lastpunct = wchart(g)->lastpunct;
}

void echo_segment(sgh* g, PChart& c) {
  if (!fl(g, SG_echoseg) || fl(g, SG_ptokparse)) return;
  if (!fl(g, SG_xout) && g->in == stdin && !fl(g, SG_holdrs) && !g->euphoria) return;
  if (fl(g, SG_syn) && !fl(g, SG_printsentno) && !fl(g, SG_linesyn)) Nl(g);
  cst s = c.segtext ? c.segtext : L"";
  if (!fl(g, SG_echosegtags)) s = removetags(g, s, 1);
  prstwrap(g, s, fl(g, SG_longlineout) ? 1000000 : 66);
}

// Step 17: the length limits; 1 when combination is allowed.
void apply_limits(sgh* g, PChart& c) {
  if constexpr (kSpanishSource) {
    if (wchart(g)->nwords > g->maxsentlen || c.ntoks > g->maxtoklen || c.ncaps > g->maxcaprun) {
      c.stop = 1;
      return;
    }
    if (wchart(g)->capsw) return;
  } else {
    if (wchart(g)->nwords > g->maxsentlen) {
      c.stop = 1;
      return;
    }
  }
  int count = 0;
  for (int n = 1; n <= wchart(g)->nwords; ++n)
    for (list* l = wchart(g)->wphs[n]; l; l = l->next) {
      auto* ph = static_cast<phrase*>(l->p);
      if (feapos(&ph->fea) == a_noun && (Hasffea(g, &ph->fea, a_propn) || Hasffea(g, &ph->fea, a_num))) {
        ++count;
        break;
      }
    }
  if (count > g->maxpropn) c.stop = 1;
}

// An all-capitals citation form in a segment without lower-case words
// costs more when the same words have a lower-case reading.
bool caps_reading(sgh* g, PChart& c, phrase* ph) {
  cst cit = ph->head ? ph->head->cit : nullptr;
  if (!cit || !allcaps(cit)) return false;
  st lc = lUncapitalize(SR(g), cit);
  for (list* l = wchart(g)->wphs[ph->rb]; l; l = l->next) {
    auto* o = static_cast<phrase*>(l->p);
    if (o->lb == ph->lb && o->head && o->head->cit && std::wcscmp(o->head->cit, lc) == 0) return true;
  }
  return false;
}

void build_chart(sgh* g, PChart& c, ParserSt* p) {
  for (int n = 1; n <= wchart(g)->nwords; ++n)
    for (list* l = wchart(g)->wphs[n]; l; l = l->next) {
      auto* ph = static_cast<phrase*>(l->p);
      if (!c.timeout && !oktime(g)) c.timeout = c.stop = 1;
      if constexpr (kSpanishSource) {
        if (g->ucseg && caps_reading(g, c, ph)) ph->cost += 1.0;
        addbfeas(g, ph);
      }
      addphrase(g, ph);
    }
}

// Inserts after every entry of an equal or lower key: the earlier wins ties.
list* rank_insert(sgh* g, list* ranked, phrase* ph) {
  double key = ph->cost + ph->sizecost;
  list** at = &ranked;
  while (*at) {
    auto* o = static_cast<phrase*>((*at)->p);
    if (o->cost + o->sizecost > key) break;
    at = &(*at)->next;
  }
  *at = Mklist(PR(g), ph, *at);
  return ranked;
}

// Step 19: the complete parses, ranked.
list* complete_parses(sgh* g, PChart& c) {
  const GramOps& o = gops(g);
  int topev = fl(g, SG_dotopeval);
  list* ranked = nullptr;
  double window = 0.0;
  for (list* l = c.phs[wchart(g)->nwords].head; l; l = l->next) {
    auto* ph = static_cast<phrase*>(l->p);
    if (ph->lb != 0) continue;
    double e = 0.0;
    if (!o.evalphrase(g, 0, a_top, nullptr, a_nop, ph, &ph->fea, nullptr, &ph->fea, nullptr, topev, &ph->cost, &e,
                      &window, &ph->extra))
      continue;
    ph->cost -= e;
    if (topev) {
      adjustphrase(g, ph);
      if (!o.topeval(g, ph)) continue;
    }
    ranked = rank_insert(g, ranked, ph);
    ++c.nparses;
  }
  return ranked;
}

void process(sgh* g, PChart& c, ParserSt* p, list* tokens, list* ranked) {
  if (fl(g, SG_dotime)) p->stats.patime += time1(g);
  phrase* inc = nullptr;
  if (!ranked) {
    inc = incomplete_parse(g);
    ++p->stats.nincomplete;
    // Without a single piece nothing can be handed on: the segment is left
    // to its source text, as when no parse is tried.
    if (inc->rmods) processparse(g, 1, inc);
  } else if (fl(g, SG_all) && !fl(g, SG_linesyn)) {
    int k = 1;
    for (list* l = ranked; l && k <= fl(g, SG_limitall); l = l->next, ++k)
      processparse(g, k, static_cast<phrase*>(l->p));
  } else {
    processparse(g, 1, static_cast<phrase*>(ranked->p));
  }
  if (g->hooks.unparsed && p->in.heldmarkup) g->hooks.unparsed(g, 1, tokens, p->in.heldmarkup);
  p->in.heldmarkup = nullptr;
  if (g->hooks.parse_list) g->hooks.parse_list(g, c.nparses, ranked ? ranked : Mklist(PR(g), inc, nullptr));
}

void end_output(sgh* g, ParserSt* p) {
  if (!p->redirected) return;
  p->redirected = 0;
  // Close only the file this parse opened, and give back the stream it took
  // over, even if a hook moved the output meanwhile.
  if (p->sgout) std::fclose(p->sgout);
  if (g->out == p->sgout) g->out = p->prevout;
  p->sgout = nullptr;
  p->prevout = nullptr;
  if (fl(g, SG_ptokparse) && fl(g, SG_tokparse)) return;
  wchar_t cmd[160];
  editor_command(p->editor, cmd, 160);
  if (*cmd) Syscall(g, cmd);
}

}  // namespace

void editor_command(cst setting, wchar_t* out, size_t cap) {
  static const struct {
    const wchar_t* key;
    const wchar_t* cmd;
  } kEditors[] = {{L"xedit", L"exec sgdisp sg out a"},
                  {L"kedit", L"start keditw32 sg.out (profile sgprof"},
                  {L"uedit32", L"uedit32 sg.out"},
                  {L"epsilon", L"epsilon -tpw sg.out"},
                  {L"e32", L"e32 -tpw32 sg.out"}};
  out[0] = 0;
  // Without an editor setting nothing is started.
  if (!setting || !*setting) return;
  wchar_t lc[64];
  size_t i = 0;
  for (; setting[i] && i < 63; ++i) lc[i] = static_cast<wchar_t>(Ltlower(setting[i]));
  lc[i] = 0;
  for (auto& e : kEditors)
    if (std::wcsncmp(lc, e.key, std::wcslen(e.key)) == 0) {
      std::swprintf(out, cap, L"%ls", e.cmd);
      return;
    }
  std::swprintf(out, cap, L"%ls sg.out", setting);
}

void setsegspan(sgh* g, list* tokens) {
  PChart* c = pchart(g);
  if (!c) return;
  c->segspan = nullptr;
  if (!tokens) return;
  auto* first = static_cast<token*>(tokens->p);
  if (!first || !first->sp) return;
  const token* last = first;
  for (list* l = tokens; l; l = l->next)
    if (l->p) last = static_cast<token*>(l->p);
  const span* e = last->sp ? last->sp : first->sp;
  c->segspan = Mkspan(PR(g), first->sp->sline, first->sp->scol, e->eline, e->ecol);
}

void parse(sgh* g, st text, list* tokens) {
  ParserSt* p = pst(g);
  if (!p) return;
  PChart& c = p->chart;
  bool ptok = fl(g, SG_ptokparse), tok = kSpanishSource && fl(g, SG_tokparse);
  // 1. Numbering and skipping.
  if (!(ptok && !tok)) ++p->stats.segno;
  if (p->firstseg >= 1 && p->firstseg > p->stats.segno) return;
  reset_segment(g, c);
  // 2. Output to "sg.out".
  if (fl(g, SG_xout) && g->out == stdout && (!ptok || tok)) {
    if (FILE* f = std::fopen("sg.out", "w")) {
      p->prevout = g->out;
      p->sgout = f;
      g->out = f;
      p->redirected = 1;
    }
  }
  // 3. Span and text.
  setsegspan(g, tokens);
  c.segtext = Span_st(g, c.segspan);
  // 4. Numbering display.
  if (!(ptok && !tok) && p->in.driverrun) {
    if (fl(g, SG_shownumsent)) {
      std::printf("%ld ", p->stats.segno);
      if (p->stats.segno % 18 == 0) std::printf("\n");
    }
    if (fl(g, SG_printsentno)) Prfmti(g, "\n%d.\n", static_cast<int>(p->stats.segno));
  }
  if (tok) {
    dotokparse(g, text, tokens);
    end_output(g, p);
    return;
  }
  // 5, 6. Tokens and the word limit.
  bool ok = scan_tokens(g, c, tokens);
  p->stats.ntokens += c.ntoks;
  if constexpr (kSpanishSource) {
    p->stats.ncaps += c.ncaps;
    wchart(g)->capsw = p->capswitchlen >= 1 && c.ncaps > p->capswitchlen;
  }
  if (!ok) {
    std::fprintf(stderr, "*** parse: Segment of more than %d words not parsed.\n", kMaxWords);
    wchart(g)->nwords = 0;  // nothing past the table is read
    if (fl(g, SG_do_longhk) && g->hooks.long_segment) g->hooks.long_segment(g, text, tokens);
    if (g->hooks.unparsed) g->hooks.unparsed(g, 0, tokens, p->in.tagtext);
    end_output(g, p);
    return;
  }
  if (wchart(g)->nwords > p->stats.maxn) p->stats.maxn = wchart(g)->nwords;
  wchart(g)->nextid = wchart(g)->nwords + 101;
  // 7. No word.
  if (wchart(g)->nwords == 0) {
    if (fl(g, SG_echosegext))
      for (list* l = tokens; l; l = l->next)
        if (l->p && static_cast<token*>(l->p)->word) Prst(g, static_cast<token*>(l->p)->word);
    if (g->hooks.unparsed) g->hooks.unparsed(g, 0, tokens, p->in.heldmarkup);
    p->in.heldmarkup = nullptr;
    end_output(g, p);
    return;
  }
  // 8, 9.
  punct_ids(g, c);
  echo_segment(g, c);
  // 10-14. Words.
  if (fl(g, SG_dotime)) time0(g);
  p->steps.wordanal(g);
  stusage(g);
  if (!okstor(g)) c.outofstor = c.stop = 1;
  p->steps.supwords(g);
  if (!p->steps.buildmw(g)) return end_output(g, p);
  p->steps.lexstats(g);
  // 15.
  if (fl(g, SG_dotime)) p->stats.antime += time1(g);
  if (kSpanishSource && (fl(g, SG_net) || fl(g, SG_nettrace))) mklexnet(g);
  // 16.
  if (fl(g, SG_noparse) || (g->hooks.chart_veto && g->hooks.chart_veto(g))) return end_output(g, p);
  // 17, 18. Limits and the chart.
  apply_limits(g, c);
  if (fl(g, SG_dotime)) time0(g);
  build_chart(g, c, p);
  // 19, 20.
  list* ranked = complete_parses(g, c);
  p->stats.nparses += c.nparses;
  process(g, c, p, tokens, ranked);
  end_output(g, p);
}

namespace {

// Cuts the text's first segment and parses it; null parses for 0 or over
// 99 words.
list* parse_text(sgh* g, cst text) {
  ParserSt* p = pst(g);
  PChart& c = p->chart;
  c.parses = {nullptr, &c.parses.head};
  int nwords = 0;
  list* toks = p->sess.cutsegment(g, text, &nwords);
  if (nwords < 1 || nwords > kMaxWords) return nullptr;
  st s = Mkst(SR(g), text);
  p->in.input = s;
  parse(g, s, toks);
  return c.parses.head;
}

}  // namespace

list* sgparse(sgh* g, cst text) {
  if (!pst(g)) return nullptr;
  clear_storage(g);
  return parse_text(g, text ? text : L"");
}

list* sgparse0(sgh* g, cst text) {
  if (!pst(g)) return nullptr;
  clear_parse(g);
  return parse_text(g, text ? text : L"");
}

int parsest(sgh* g, cst text, cst file) {
  ParserSt* p = pst(g);
  if (!p) return 0;
  FILE* f = nullptr;
  if (file && *file) {
    sgflag(g, SG_xout) = 0;
    f = sfopen(g, file, "w");
    if (!f) {
      std::wstring msg = std::wstring(L"*** Output file ") + file + L" cannot be opened.\n";
      Tell_error(g, ERR_FILE, msg.c_str());
      return 0;
    }
  }
  clear_storage(g);
  FILE* prev = g->out;
  if (f) g->out = f;
  prstwrap(g, text ? text : L"", 66);
  parse_text(g, text ? text : L"");
  if (f) {
    std::fclose(f);
    g->out = prev;  // the caller's stream, never closed here
  }
  return 1;
}

}  // namespace qx
