// Output assembly: one segment's translation written node by node through
// the language block's buffer, with markup, blanks, capitals, punctuation
// and the orphan marks detached from nodes at the end of transfer.
#include <algorithm>
#include <cwchar>
#include <utility>
#include <vector>

#include "base/atname.h"
#include "base/langblock.h"
#include "base/list.h"
#include "base/output.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/tagtext.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/parser.h"
#include "transfer/contract.h"
#include "transfer/tfatoms.h"
#include "transfer/tgen.h"
#include "transfer/thooks.h"
#include "transfer/tmodule.h"
#include "transfer/tnode.h"
#include "transfer/tout.h"
#include "transfer/toutpriv.h"

namespace qx {

namespace {

constexpr int kOutMax = 499;  // characters that wait in the buffer at most

cst tok_text(const token* t) { return t && t->word ? t->word : kEmpty; }
tnode* nodeof(list* l) { return l ? static_cast<tnode*>(l->p) : nullptr; }

// The nodes under n in surface order, consed onto acc (last first).
list* surface_walk(sgh* g, list* acc, tnode* n) {
  for (list* d = n ? n->daughters : nullptr; d; d = d->next)
    acc = d->p == n ? Mklist(PR(g), n, acc) : surface_walk(g, acc, nodeof(d));
  return acc;
}

// The text of the segment's final punctuation: the token's own text (the
// id's table name can be a word such as "dash"). Nothing when there is
// none: the white space between segments is the driver's to write, so a
// blank here would add one the source does not have.
cst final_punc(sgh* g) {
  int fp = g->chart.lastpunct;
  if (fp < 0 || fp >= kStoks) return L"";
  for (list* l = toks_after(g, seg_words(g)); l; l = l->next) {
    auto* t = static_cast<token*>(l->p);
    if (t && t->id == fp && t->word) return t->word;
  }
  return L"";
}

int is_apost(cst s) {
  return std::wcscmp(s, L"'") == 0 || std::wcscmp(s, L"\u2019") == 0 || std::wcscmp(s, L"&apos;") == 0 ||
         std::wcscmp(s, L"&#39;") == 0;
}

// Writes the tokens of marks that the neighbour's list does not hold.
int pr_markups(sgh* g, int count, tnode* x, list* marks, list* other, bool left) {
  int wrote = 0;
  for (list* l = marks; l; l = l->next) {
    auto* t = static_cast<token*>(l->p);
    if (!t || tok_member(t, other)) continue;
    cst s = tok_text(t);
    if (left && is_apost(s) && x->source && Isa(g, x->source, L"ctrx")) continue;
    if (left && !wrote && count > 1) output_str(g, L" ");
    output_str(g, s);
    wrote = 1;
    if (left && x->capcode && (s[0] == L'"' || s[0] == L'(' || s[0] == L'{' || s[0] == L'[')) x->quotecap = 1;
  }
  return wrote;
}

// The orphan marks of the segment as output consumes them.
struct Orphans {
  std::vector<orphmark*> m;
  std::vector<bool> opened;  // an opening mark already written
  size_t next = 0;           // first mark still in the list
};

void open_orphans(sgh* g, Orphans& o, int pos) {
  if (o.next >= o.m.size() || o.m[o.next]->pos > pos) return;
  for (size_t i = o.next; i < o.m.size() && o.m[i]->pos <= pos; ++i)
    if (!o.opened[i] && open_mrk(tok_text(o.m[i]->tok))) {
      output_str(g, tok_text(o.m[i]->tok));
      o.opened[i] = true;
    }
}

void close_orphans(sgh* g, Orphans& o, int pos) {
  int nw = seg_words(g);
  while (o.next < o.m.size() && o.m[o.next]->pos <= pos && o.m[o.next]->pos != nw) {
    if (close_mrk(tok_text(o.m[o.next]->tok))) output_str(g, tok_text(o.m[o.next]->tok));
    ++o.next;
  }
}

// Step 3: punctuation before the first word that nothing else writes.
void leading_punc(sgh* g, tnode* root) {
  int wrote = 0;
  for (list* l = toks_after(g, 0); l; l = l->next) {
    auto* t = static_cast<token*>(l->p);
    if (!t || gramm_punc(t, 0) || punc_found(g, t, root)) continue;
    cst s = t->spword ? t->spword : tok_text(t);
    if (!valid_es_punc(g, s)) continue;
    output_str(g, s);
    wrote = 1;
  }
  if (wrote) output_str(g, L" ");
}

// A word whose source text differs from its decoded form was written with
// character references (or a PI inside it): its translation is written so
// too. One written with plain letters keeps them plain.
bool written_with_entities(sgh* g, int pos) {
  if (pos < 1 || pos >= kChartPos) return true;
  const token* t = g->chart.wtok[pos];
  if (!t || !t->spword || !t->word) return true;
  size_t n = std::wcslen(t->spword), w = std::wcslen(t->word);
  return w > n || std::wcscmp(t->spword + n - w, t->word) != 0;
}

bool segment_has_entities(sgh* g) {
  for (int i = 1; i <= seg_words(g) && i < kChartPos; ++i)
    if (written_with_entities(g, i)) return true;
  return false;
}

// The inverted mark that opens a Spanish question or exclamation; as a
// character reference only where the segment writes its letters so.
void inverted_mark(sgh* g) {
  cst f = final_punc(g);
  bool html = sgflag(g, SG_html) && segment_has_entities(g);
  if (std::wcscmp(f, L"?") == 0) output_str(g, html ? L"&iquest;" : L"\u00BF");
  else if (std::wcscmp(f, L"!") == 0) output_str(g, html ? L"&iexcl;" : L"\u00A1");
}

// Splits a last node's right markup into the tokens that stand before the
// segment's final punctuation in the source and those after it.
void split_at_final(sgh* g, list* marks, list** pre, list** post) {
  list* after_final = nullptr;
  int fp = g->chart.lastpunct;
  for (list* l = toks_after(g, seg_words(g)); l; l = l->next) {
    auto* t = static_cast<token*>(l->p);
    if (t && t->id == fp && fp < kStoks) {
      after_final = l->next;
      break;
    }
  }
  for (list* l = marks; l; l = l->next) {
    list** to = tok_member(static_cast<token*>(l->p), after_final) ? post : pre;
    *to = Conc(PR(g), *to, Mklist(PR(g), l->p, nullptr));
  }
}

// Markup set aside before a source word (a comment, a script or style
// element, "&nbsp;") travels with the word's translation, verbatim, the
// white space around it cut to one blank. Answers whether it wrote any;
// space: the word takes a blank before it.
bool pr_aside(sgh* g, tnode* x, bool space) {
  if (x->position < 1 || x->position > seg_words(g) || x->position >= kChartPos) return false;
  const token* t = g->chart.wtok[x->position];
  if (!t || !t->spword || !t->word) return false;
  size_t n = std::wcslen(t->spword), w = std::wcslen(t->word);
  if (w > n || std::wcscmp(t->spword + n - w, t->word) != 0) return false;
  const wchar_t *b = t->spword, *e = t->spword + n - w;
  std::vector<std::wstring> items;
  markup_items(b, e, &items);
  if (items.empty()) return false;
  bool blank = space;  // a blank is due before what comes next
  size_t i = 0;
  for (const wchar_t* p = b; p < e;) {
    if (qx_iswspace(*p)) {
      ++p;
      continue;
    }
    if (i < items.size() && std::wcsncmp(p, items[i].c_str(), items[i].size()) == 0) {
      if (blank && p > b && qx_iswspace(p[-1])) output_str(g, L" ");
      output_str(g, items[i].c_str());
      p += items[i++].size();
      blank = true;
      continue;
    }
    ++p;
  }
  if (qx_iswspace(e[-1])) output_str(g, L" ");
  return true;
}

// A quotation mark or a bracket is text: every word it enclosed carries it,
// and it is written once, the opening before the first written word that
// carries it, the closing after the last. Punctuation and words the
// transfer put among them carry none; judged by its neighbours alone, a
// mark would be written again around each fragment.
bool enclosing_mark(const token* t) { return t && (t->type == quotetok || t->type == lbrktok || t->type == rbrktok); }

// The list without the enclosing marks that another node writes. A fresh
// list: the chart's markup lists are shared between words.
list* keep_own_marks(sgh* g, tnode* x, list* marks, const std::vector<std::pair<const token*, tnode*>>& owner) {
  list* kept = nullptr;
  bool dropped = false;
  for (list* l = marks; l; l = l->next) {
    auto* t = static_cast<const token*>(l->p);
    bool other = false;
    if (enclosing_mark(t))
      for (auto& [tok, node] : owner)
        if (tok == t && node != x) other = true;
    if (other) dropped = true;
    else kept = Conc(PR(g), kept, Mklist(PR(g), l->p, nullptr));
  }
  return dropped ? kept : marks;
}

void mark_once(sgh* g, list* seq) {
  std::vector<tnode*> written;
  tnode* p = nullptr;
  for (list* l = seq; l; l = l->next) {
    tnode* x = nodeof(l);
    if (bad_comma(g, x, p) || !x->printable) continue;
    written.push_back(x);
    p = x;
  }
  std::vector<std::pair<const token*, tnode*>> first, last;
  auto note = [](std::vector<std::pair<const token*, tnode*>>& v, list* marks, tnode* x, bool keep_first) {
    for (list* l = marks; l; l = l->next) {
      auto* t = static_cast<const token*>(l->p);
      if (!enclosing_mark(t)) continue;
      auto at = std::find_if(v.begin(), v.end(), [t](auto& e) { return e.first == t; });
      if (at == v.end()) v.emplace_back(t, x);
      else if (!keep_first) at->second = x;
    }
  };
  for (tnode* x : written) {
    note(first, x->lsticky, x, /*keep_first=*/true);
    note(last, x->rsticky, x, /*keep_first=*/false);
  }
  for (tnode* x : written) {
    x->lsticky = keep_own_marks(g, x, x->lsticky, first);
    x->rsticky = keep_own_marks(g, x, x->rsticky, last);
  }
}

// Step 5: the written sequence, node by node.
void write_nodes(sgh* g, list* seq, Orphans& orph) {
  tnode* b = nullptr;
  for (list* l = seq; l; l = l->next) {
    tnode* x = nodeof(l);
    x->printable = printable(g, x, b, nodeof(l->next));
    if (x->printable) b = x;
  }
  mark_once(g, seq);
  tnode* p = nullptr;
  int count = 0, commamark = 0;
  for (list* l = seq; l; l = l->next) {
    tnode* x = nodeof(l);
    if (bad_comma(g, x, p)) continue;
    open_orphans(g, orph, x->position);
    if (x->printable) {
      ++count;
      bool comma = term_text_is(g, x->term, L",");
      int lw = comma ? 0 : pr_lmarkups(g, count, x, p);
      bool space = need_space(g, x, p) && !lw && !commamark;
      if (!pr_aside(g, x, space) && space) output_str(g, L" ");
      if (!kSpanishSource && count == 1) inverted_mark(g);
      pr_tnode(g, x);
      commamark = comma ? pr_lmarkups(g, count, x, p) : 0;
      p = x;
    } else {
      pr_sticky(g, x->lsticky, seq);
    }
    if (!l->next) {
      // Markup that closed before the final punctuation in the source stays
      // before it: "<b>Que tal?</b>" but "<i>duerme</i>."
      list *pre = nullptr, *post = nullptr;
      split_at_final(g, x->rsticky, &pre, &post);
      if (x->printable) pr_markups(g, count, x, pre, nullptr, false);
      else pr_sticky(g, pre, seq);
      output_str(g, final_punc(g));
      if (x->printable) pr_markups(g, count, x, post, nullptr, false);
      else pr_sticky(g, post, seq);
    } else if (x->printable) {
      tnode* nx = nullptr;
      for (list* r = l->next; r && !nx; r = r->next)
        if (nodeof(r)->printable) nx = nodeof(r);
      pr_rmarkups(g, count, x, nx);
    } else {
      pr_sticky(g, x->rsticky, seq);
    }
    close_orphans(g, orph, x->position);
    for (list* q = x->puncs; q; q = q->next)
      if (valid_es_punc(g, q->s)) output_str(g, q->s);
  }
}

}  // namespace

// ---- Buffer ----

void clear_buf(sgh* g) {
  LangBlock* lb = langblock(g);
  if (!lb) return;
  for (wchar_t& c : lb->outbuf) c = L' ';
  lb->nout = 0;
}

void flush_buf(sgh* g) {
  LangBlock* lb = langblock(g);
  if (!lb) return;
  lb->outbuf[lb->nout] = 0;
  if (lb->nout) hPrst(g, lb->outbuf);
  clear_buf(g);
}

void flush_str(sgh* g, cst text, int n) {
  LangBlock* lb = langblock(g);
  if (!lb || !text) return;
  if (n + lb->nout > kOutMax) flush_buf(g);
  if (n > kOutMax) {
    if (lb->fwdisp) hPrst(g, text);
    else
      for (int i = 0; i < n; ++i) hPrc(g, dos_char(g, text[i]));
    return;
  }
  for (int i = 0; i < n; ++i) lb->outbuf[lb->nout + i] = lb->fwdisp ? text[i] : dos_char(g, text[i]);
  lb->nout += n;
}

void output_str(sgh* g, cst text) {
  if (text) flush_str(g, text, static_cast<int>(std::wcslen(text)));
}

// Entities for the characters of U+00BF..U+00FF only: a character beyond
// Latin-1 whose low byte falls in that range is written as it is.
void html_out(sgh* g, cst text) {
  LangBlock* lb = langblock(g);
  if (!lb || !text) return;
  for (cst p = text; *p; ++p) {
    wchar_t c = *p;
    if (c == 186) output_str(g, L"&ordm;");
    else if (c == 128) output_str(g, L"&euro;");
    else if (c >= 191 && c <= 255) output_str(g, lb->entities[c - 191]);
    else flush_str(g, p, 1);
  }
}

void output_node(sgh* g, tnode* x, cst text) {
  LangBlock* lb = langblock(g);
  bool link = lb && lb->foutoff && text[0] == L'$' && (!text[1] || (text[1] >= L'0' && text[1] <= L'9'));
  if (link) {
    output_str(g, L"<a href=\"");
    output_str(g, lb->link);
    output_str(g, L"\"><font color=\"#");
    output_str(g, lb->linkcolor);
    output_str(g, L"\">");
  }
  bool srcword = x->position <= seg_words(g);
  int type = srcword ? Nettype(g, x->position) : 2;
  if (sgflag(g, SG_sgml) && sgflag(g, SG_html) && srcword && (type == 0 || type == 1) &&
      written_with_entities(g, x->position))
    html_out(g, text);
  else output_str(g, text);
  if (link) output_str(g, L"</font></a>");
}

// ---- Nodes and their markup ----

tnode* pr_tnode(sgh* g, tnode* x) {
  bool srcword = x->position >= 0 && x->position <= seg_words(g);
  bool keep = srcword && *src_cite(x) && xqaw_attval(g, x->position - 1, L"tran=\"no\"");
  st t;
  if (keep) {
    t = Mkst(SR(g), src_word(x));
  } else {
    t = get_stsense(g, x);
    x->sense = t;
  }
  if (!x->source && x->mother) x->capcode = x->mother->capcode;
  term* cz = tfval(g, x, tf_Cap_z);
  if (ateq(cz, tf_upperc_mid) || ateq(cz, tf_mimics) || ateq(cz, tf_mimics_mid)) {
    cap1(g, x, 0);
    if (!keep) t = x->sense;
  }
  // A word whose own mode is lower case takes no capital from the source
  // (Spanish capitals on institutions: "el Gobierno", "the government");
  // the sentence start still capitalises it.
  bool lowmode = ateq(cz, tf_lowerc) || ateq(cz, tf_lowerc_mid);
  if (x->capcode == 1 && !lowmode) cap_full(g, x, t);
  else if (x->capcode == 3) do_all_cap(g, t);
  // A word with no target text is written as it stood in the source, never
  // as its term.
  if (!x->sense || !*x->sense) {
    if (x->source) output_node(g, x, src_word(x));
    return x;
  }
  if (!*t) return x;
  if (!keep && punc_st(g, x)) {
    output_str(g, t);
    return x;
  }
  bool placeholder = std::wcscmp(t, L"xxx") == 0 || std::wcscmp(t, L"Xxx") == 0 ||
                     (kSpanishSource && std::wcscmp(t, L"???") == 0);
  if (placeholder && source_word(g, x) && *src_cite(x)) {
    output_node(g, x, src_word(x));
    return x;
  }
  if (x->quotecap) t[0] = upshift(g, t[0]);
  output_node(g, x, t);
  return x;
}

int pr_lmarkups(sgh* g, int count, tnode* x, tnode* neighbour) {
  return pr_markups(g, count, x, x->lsticky, neighbour ? neighbour->lsticky : nullptr, true);
}

int pr_rmarkups(sgh* g, int count, tnode* x, tnode* neighbour) {
  return pr_markups(g, count, x, x->rsticky, neighbour ? neighbour->rsticky : nullptr, false);
}

void pr_sticky(sgh* g, list* marks, list* surface) {
  for (list* l = marks; l; l = l->next) {
    auto* t = static_cast<token*>(l->p);
    if (!t || (t->type != stickl && t->type != stickr)) continue;
    for (list* s = surface; s; s = s->next) {
      tnode* n = nodeof(s);
      if (n->lsticky != marks && n->rsticky != marks && (on_markup(t, n->lsticky) || on_markup(t, n->rsticky)))
        return;
    }
    output_str(g, tok_text(t));
  }
}

void pr_unfound(sgh* g) {
  Nl(g);
  Prst(g, L"*** Unfound word(s): ");
  for (list* l = g->chart.unknown; l; l = l->next) {
    Prst(g, tok_text(static_cast<token*>(l->p)));
    if (l->next) Prc(g, L',');
    Prc(g, L' ');
  }
  Prst(g, L"***");
  Nl(g);
}

void mrk_split(sgh* g, list* topcell) {
  LangBlock* lb = langblock(g);
  if (!lb) return;
  lb->orphans = nullptr;
  list* lastfirst = surface_walk(g, nullptr, nodeof(topcell));
  do_mrk_split(g, Reverse(PR(g), lastfirst));
}

// ---- One segment ----

int print_target(sgh* g, list* nodes, list* lastfirst) {
  LangBlock* lb = langblock(g);
  if (!lb) return 0;
  if (lb->showunfound && g->chart.unknown) pr_unfound(g);
  Orphans orph;
  for (list* o = lb->orphans; o; o = o->next) orph.m.push_back(static_cast<orphmark*>(o->p));
  orph.opened.assign(orph.m.size(), false);
  if (list* top = nl_top(nodes)) {
    leading_punc(g, nodeof(top));
    list* seq = make_surface(g, lastfirst);
    seq = make_contrxns(g, seq);
    seq = thooks(g).noun_compounds(g, seq);
    PChart* pc = pchart(g);
    if (!pc || pc->prevlastpunct != stok::semicolon) cap_sentence(g, seq);
    write_nodes(g, seq, orph);
  }
  int nw = seg_words(g);
  if (orph.next < orph.m.size() && orph.m[orph.next]->pos == nw)
    for (size_t i = orph.next; i < orph.m.size(); ++i)
      if (close_mrk(tok_text(orph.m[i]->tok))) output_str(g, tok_text(orph.m[i]->tok));
  if (!sgflag(g, SG_echosegext)) output_str(g, L"\n");
  if (sgflag(g, SG_holdrs)) output_str(g, L"  ");
  flush_buf(g);
  return 1;
}

}  // namespace qx
