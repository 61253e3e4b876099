// Lexicon checking and comparison: the syntax check of every entry,
// redundant senses, counts, the difference, subtraction and merge of two
// multi-line lexicons, selection by parts of speech, one word's entry of a
// binary lexicon, and a trace of the first entries.
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "base/atom.h"
#include "base/files.h"
#include "base/latin1.h"
#include "base/list.h"
#include "base/output.h"
#include "base/sexpr.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "tools/lextools/lextools.h"
#include "tools/lextools/outfile.h"

namespace qx {

namespace {

constexpr size_t kLineMax = 49999;  // chklex's line buffer, less its end

// The slots whose frames make two senses differ.
const wchar_t* const kObslots[] = {L"subj",  L"obj1", L"iobj1", L"comp1", L"pred1", L"auxcomp1", L"p1",      L"pt1",
                                   L"lo1",   L"nobj1", L"nid1", L"aobj1", L"avobj1", L"pobj1",   L"objprep1"};

#ifdef QX_SRC_ES
// This build knows one more inflection element, "virreg"; isinflpart is the function that reads
// the list.
const wchar_t* const kInflelem[] = {L"ved", L"ven",    L"veden", L"virreg", L"ving",   L"vsg",
                                    L"vpl", L"vpers1", L"npl",   L"compar", L"superl"};
#else
const wchar_t* const kInflelem[] = {L"ved",  L"ven",    L"veden", L"ving",   L"vsg",
                                    L"vpl",  L"vpers1", L"npl",   L"compar", L"superl"};
#endif

void put(FILE* f, cst s) { fputststr(s ? s : L"", f); }
void put(FILE* f, const std::wstring& s) { fputststr(s.c_str(), f); }

bool blank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// The default output of chklex: the input's directory and base name, "chk".
std::wstring chk_name(cst in) {
  // A dot counts as the start of an extension only after the last slash: "lex/en.lx" gives
  // "lex/en.chk", while "dir.v2/words" just gets ".chk" added.
  std::wstring s = in;
  size_t slash = s.rfind(L'/'), dot = s.rfind(L'.');
  if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) s.erase(dot);
  return s + L".chk";
}

// Reads a line of at most kLineMax characters (the rest of a longer line
// is the next one); false at the end.
bool read_line(FILE* f, std::wstring* line) {
  line->clear();
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    if (c == '\n') return true;
    line->push_back(static_cast<unsigned char>(c));
    // When a line has exactly kLineMax characters its newline is still unread and comes back as an
    // empty line, which chklex passes over.
    if (line->size() >= kLineMax) return true;
  }
  // A last line without a newline is still delivered; the end is reported on the call after it.
  return !line->empty();
}

// The entry chklex is gathering. open stays false until the first headword, so text before it
// belongs to no entry.
struct Entry {
  std::wstring key, value;
  bool open = false;
};

// The parts of a value: at '<' and '>' (both switches), at '<' only, or whole.
std::vector<std::wstring> value_parts(const std::wstring& v, int parts, int gtsplit) {
  std::vector<std::wstring> out;
  if (!parts) return {v};
  std::wstring cur;
  for (wchar_t c : v) {
    // With both switches, "a < b > c" gives "a ", " b " and " c"; without gtsplit it gives "a "
    // and " b > c". The marks themselves are dropped and empty parts are kept.
    if (c == L'<' || (gtsplit && c == L'>')) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  out.push_back(cur);
  return out;
}

// The multi-line lexicon of a file, sorted (or by sortopt); null after the
// loader's message.
lexicon* load_ml(sgh* g, int sortopt, cst name) {
  // The caller owns the lexicon returned and frees it, here by way of Lexes.
  lexicon* lex = nullptr;
  return sfiletolex(g, sortopt, name, &lex) ? lex : nullptr;
}

// Nothing is written between key and value or after them: the value carries its own line breaks.
void put_entry(FILE* f, const lexicon* lex, int i) {
  put(f, lex->keys[i]);
  put(f, lex->values[i]);
}

// Frees whatever was loaded on every way out of a function, including when the second lexicon
// fails to load after the first.
struct Lexes {
  lexicon* a = nullptr;
  lexicon* b = nullptr;
  ~Lexes() {
    if (a) freelex(a);
    if (b) freelex(b);
  }
};

// The terms of a sense part, as a term list; null when none can be read.
term* part_terms(sgh* g, cst part) { return St_lterm(g, PR(g), SR(g), part); }

// The part's redundancy signature: its part of speech (with the next
// element after "sup"), then the redundancy slots it holds, in order.
term* signature(sgh* g, cst part) {
  term* l = part_terms(g, part);
  if (!l) return nullptr;
  term* sig = Cons(PR(g), car(l), nullptr);
  // Appending at the tail keeps the slots in their order in the sense, so the same slots in
  // another order make a different signature.
  term* tail = sig;
  auto add = [&](term* t) {
    term* c = Cons(PR(g), t, nullptr);
    rplacd(tail, c);
    tail = c;
  };
  term* rest = cdr(l);
  int sup = adatom(g, L"sup");
  // After "sup" the next element is taken in even if it is no redundancy slot. In other senses, "v
  // obj1 foo" and "v obj1 bar" both give (v obj1) and so count as redundant.
  if (ateq(car(l), sup) && rest) {
    add(car(rest));
    rest = cdr(rest);
  }
  for (; rest; rest = cdr(rest))
    if (isobslot(g, car(rest))) add(car(rest));
  return sig;
}

bool holds_word(sgh* g, cst part, cst word) {
  // The plain text search is a quick rejection that saves parsing most parts. A hit may be just a
  // piece of a longer word, so the parsed terms decide.
  if (!std::wcsstr(part, word)) return false;
  term* l = part_terms(g, part);
  return l && Sttmember(g, word, l);
}

}  // namespace

// Tells whether a part is an inflection, judged by the word right after its opening parenthesis:
// "(ved went)" gives "ved". A null part, or one without the parenthesis, is none.
int isinflpart(cst part) {
  if (!part || part[0] != L'(') return 0;
  size_t n = 1;
  while (part[n] && part[n] != L' ' && part[n] != L')') ++n;
  std::wstring w(part + 1, n - 1);
  for (cst e : kInflelem)
    if (w == e) return 1;
  return 0;
}

int isobslot(sgh* g, const term* t) {
  // A slot may stand alone as an atom or head a list with its frame. Anything else, such as a
  // string, is no slot.
  const term* a = isatom(t) ? t : (ispair(t) && isatom(car(t)) ? car(t) : nullptr);
  if (!a) return 0;
  for (cst s : kObslots) {
    int n = 0;
    if (lookat(g, s, &n) && n == a->n) return 1;
  }
  return 0;
}

// Parses each part of a value term by term, reports what cannot be read and returns the number of
// errors. out receives the key and the text from the failing term to the end of its part.
int chkentry(sgh* g, cst key, int occ, cst value, FILE* out, int parts, int gtsplit) {
  std::wstring v = value ? value : L"";
  size_t at = 0;
  // The '<' that opens the first sense is skipped; otherwise the split would put an empty part in
  // front of it.
  if (parts) {
    while (at < v.size() && blank(v[at])) ++at;
    if (at < v.size() && v[at] == L'<') ++at;
  }
  int errors = 0;
  for (const std::wstring& part : value_parts(v.substr(at), parts, gtsplit)) {
    cst p = part.c_str();
    for (;;) {
      while (*p && blank(*p)) ++p;
      if (!*p) break;
      cst start = p;
      term* t = nullptr;
      // Success counts only if the reader has moved forward. Without the second test, a call that
      // consumed nothing would repeat forever.
      if (St_to_term(g, PR(g), SR(g), &p, &t) && p > start) continue;
      put(out, key);
      // The occurrence number tells apart several entries under one key. It is printed only when
      // the value is checked whole.
      if (!parts && !gtsplit) std::fprintf(out, ".%d", occ);
      std::fputs("\n   ", out);
      std::wstring rest = start;
      while (!rest.empty() && blank(rest.back())) rest.pop_back();
      put(out, rest);
      std::fputc('\n', out);
      ++errors;
      // The rest of a part is given up after its first error, so a part adds at most one to the
      // count.
      break;
    }
  }
  return errors;
}

// Gathers each entry from its headword line and the lines after it, and checks it when the next
// headword or the end of the file shows it is complete. Errors in the lexicon do not make the
// result 0; they are counted in the report.
int chklex(sgh* g, cst in, cst out, int parts, int gtsplit) {
  FILE* f = nullptr;
  if (!msgopen(g, in, "rb", &f, "chklex")) return 0;
  std::wstring outname = out && *out ? out : chk_name(in);
  OutFile o("checklex", outname.c_str(), {in});
  if (!o.ok()) {
    std::fclose(f);
    return 0;
  }
  std::fprintf(o.f(), "Syntax check for %s:\n\n", to_latin1(in).c_str());
  std::printf("Syntax check for %s.\n", to_latin1(in).c_str());
  std::printf("Output file = %s.\n", to_latin1(outname.c_str()).c_str());
  int total = 0, occ = 0;
  Entry e;
  std::wstring prevkey;
  auto check = [&] {
    if (!e.open) return;
    // Neighbouring entries with the same key are numbered 1, 2, 3; a different key starts again at
    // 1.
    occ = e.key == prevkey ? occ + 1 : 1;
    total += chkentry(g, e.key.c_str(), occ, e.value.c_str(), o.f(), parts, gtsplit);
    prevkey = e.key;
  };
  std::wstring line;
  while (read_line(f, &line)) {
    if (line.compare(0, 2, L"/*") == 0 || (!line.empty() && line[0] == 26)) continue;
    // A headword starts in the first column. A line starting with a blank or '<' continues the
    // entry above it.
    if (!line.empty() && !blank(line[0]) && line[0] != L'<') {
      check();
      // This must follow check(), as the terms read for the finished entry are no longer needed.
      // The entry's own text is held in strings and is not affected.
      clear_storage(g);
      size_t lt = line.find(L'<');
      size_t end = lt == std::wstring::npos ? line.size() : lt;
      // For "go < v obj1", the '<' is at 3 and k goes back to 2, so the key is "go" and the value
      // starts with the blank after it.
      size_t k = end;
      while (k > 0 && blank(line[k - 1])) --k;
      e.key = line.substr(0, k);
      e.value = line.substr(k) + L"\n";
      e.open = true;
      continue;
    }
    size_t b = 0;
    while (b < line.size() && blank(line[b])) ++b;
    if (b == line.size() || line.compare(b, 2, L"/*") == 0) continue;
    if (e.open) e.value += line.substr(b) + L"\n";
  }
  // No headword follows the last entry, so it has to be checked here.
  check();
  std::fclose(f);
  if (total) std::fputc('\n', o.f());
  std::fprintf(o.f(), "Number of errors found = %d\n", total);
  return o.commit() ? 1 : 0;
}

int lexredund(sgh* g, cst in, cst out) {
  lexicon* lex = nullptr;
  if (!cifiletolex(g, 0, '<', 0, 0, 0, in, &lex)) return 0;
  Lexes keep;
  keep.a = lex;
  OutFile o("lexredund", out, {in});
  if (!o.ok()) {
    La_error(g, 4);
    return 0;
  }
  std::fprintf(o.f(), "Words with lexical redundancy for lexicon %s:\n\n", to_latin1(in).c_str());
  for (int i = 0; i < lex->count; ++i) {
    // Signatures are compared within one entry only, so the storage of the entry before can be
    // released first.
    clear_storage(g);
    list *lt = nullptr, *gt = nullptr;
    bsplitlexval(g, lexvalue(g, lex, i), &lt, &gt);
    std::vector<term*> seen;
    bool redundant = false;
    for (list* l = lt; l && !redundant; l = l->next) {
      term* sig = signature(g, static_cast<cst>(l->p));
      // A sense that cannot be read has no signature, so it never marks the word redundant when
      // its turn comes.
      for (term* s : seen) redundant = redundant || (sig && term_eq(s, sig));
      seen.push_back(sig);
    }
    if (redundant) {
      put(o.f(), lex->keys[i]);
      std::fputc('\n', o.f());
    }
  }
  return o.commit() ? 1 : 0;
}

int lexcount(sgh* g, cst name) {
  lexicon* lex = nullptr;
  if (!filetolex(g, name, &lex)) return 0;
  Lexes keep;
  keep.a = lex;
  int senses = 0, choices = 0;
  // These atom numbers are fetched once and stay in use across the clear_storage calls in the
  // loop.
  int ifat = adatom(g, L"if"), elseat = adatom(g, L"else");
  for (int i = 0; i < lex->count; ++i) {
    clear_storage(g);
    list *lt = nullptr, *gt = nullptr;
    bsplitlexval(g, lexvalue(g, lex, i), &lt, &gt);
    for (list* l = lt; l; l = l->next) ++senses;
    for (list* l = gt; l; l = l->next) {
      int n = 0;
      for (term* t = part_terms(g, static_cast<cst>(l->p)); t; t = cdr(t)) {
        term* x = car(t);
        if (ateq(x, ifat) || ateq(x, elseat) || (isstring(x) && (!std::wcscmp(x->s, L"if") || !std::wcscmp(x->s, L"else"))))
          ++n;
      }
      // Each "if" and each "else" at the top level of a transfer part counts as a choice, so one
      // "if" with one "else" gives 2. A part with neither is a single choice.
      choices += n ? n : 1;
    }
  }
  // A lexicon without transfers, as in a monolingual one, leaves out the third line.
  if (choices > 0)
    std::printf("\nNumber of source words = %d\nNumber of source senses = %d\nNumber of transfer choices = %d\n\n",
                lex->count, senses, choices);
  else
    std::printf("\nNumber of source words = %d\nNumber of source senses = %d\n\n", lex->count, senses);
  return 1;
}

int lexdiff(sgh* g, cst lex1, cst lex2, cst out1, cst out2, cst out12) {
  OutFile o1("lexdiff", out1, {lex1, lex2}), o2("lexdiff", out2, {lex1, lex2}), o12("lexdiff", out12, {lex1, lex2});
  if (!o1.ok() || !o2.ok() || !o12.ok()) return 0;
  Lexes l;
  if (!(l.a = load_ml(g, 0, lex1)) || !(l.b = load_ml(g, 0, lex2))) return 0;
  std::string n1 = to_latin1(lex1), n2 = to_latin1(lex2);
  std::fprintf(o1.f(), "Entries in %s but not in %s:\n\n", n1.c_str(), n2.c_str());
  std::fprintf(o2.f(), "Entries in %s but not in %s:\n\n", n2.c_str(), n1.c_str());
  std::fprintf(o12.f(), "Entries in both %s and %s but with different values:\n\n", n1.c_str(), n2.c_str());
  int i = 0, j = 0;
  // Both lexicons are sorted by key, so one pass over them is enough: the smaller key cannot occur
  // in the other lexicon any more. Equal keys are paired one to one, so a key held twice in the
  // first and once in the second puts its second entry in out1.
  while (i < l.a->count && j < l.b->count) {
    int c = std::wcscmp(l.a->keys[i], l.b->keys[j]);
    if (c < 0) {
      put_entry(o1.f(), l.a, i++);
    } else if (c > 0) {
      put_entry(o2.f(), l.b, j++);
    } else {
      if (std::wcscmp(l.a->values[i], l.b->values[j]) != 0) {
        std::fputs("======================================================\n", o12.f());
        put_entry(o12.f(), l.a, i);
        std::fputs("------------------------------------------------------\n", o12.f());
        put_entry(o12.f(), l.b, j);
      }
      ++i, ++j;
    }
  }
  // At most one of these loops has work to do, for the lexicon that was not used up.
  for (; i < l.a->count; ++i) put_entry(o1.f(), l.a, i);
  for (; j < l.b->count; ++j) put_entry(o2.f(), l.b, j);
  return o1.commit() && o2.commit() && o12.commit() ? 1 : 0;
}

int lexsub(sgh* g, int sortopt, cst lex1, cst lex2, cst out) {
  OutFile o("lexsub", out, {lex1, lex2});
  if (!o.ok()) return 0;
  Lexes l;
  // sortopt applies to the first lexicon alone, whose order becomes the order of the output. The
  // second is looked up by key, so it keeps the default sorting.
  if (!(l.a = load_ml(g, sortopt, lex1)) || !(l.b = load_ml(g, 0, lex2))) return 0;
  for (int i = 0; i < l.a->count; ++i)
    if (lexfind(l.a->keys[i], l.b) < 0) put_entry(o.f(), l.a, i);
  return o.commit() ? 1 : 0;
}

int lexfmerge(sgh* g, int mergevals, cst lex1, cst lex2, cst out) {
  OutFile o("lexmerge", out, {lex1, lex2});
  if (!o.ok()) return 0;
  Lexes l;
  if (!(l.a = load_ml(g, 0, lex1)) || !(l.b = load_ml(g, 0, lex2))) return 0;
  int i = 0, j = 0;
  while (i < l.a->count && j < l.b->count) {
    int c = std::wcscmp(l.a->keys[i], l.b->keys[j]);
    if (c < 0) {
      put_entry(o.f(), l.a, i++);
    } else if (c > 0) {
      put_entry(o.f(), l.b, j++);
    } else {
      // For a key in both, the entry of lex2 is the one written. The value from lex1 is added
      // below it when mergevals is set and is left out otherwise.
      put_entry(o.f(), l.b, j++);
      if (mergevals) {
        cst v = l.a->values[i];
        // The value is added without its key, and its leading newline is dropped so that no empty
        // line splits the merged entry.
        put(o.f(), v[0] == L'\n' ? v + 1 : v);
      }
      ++i;
    }
  }
  for (; i < l.a->count; ++i) put_entry(o.f(), l.a, i);
  for (; j < l.b->count; ++j) put_entry(o.f(), l.b, j);
  return o.commit() ? 1 : 0;
}

int lexq(sgh* g, cst poses, cst lexfiles, cst out, int array) {
  lexicon* lex = nullptr;
  if (!mfiletolex(g, 0, '<', 0, 0, 0, lexfiles, nullptr, &lex)) {
    std::fprintf(stderr, "*** lexq:  Cannot open lexicon %s.\n", to_latin1(lexfiles).c_str());
    return 0;
  }
  Lexes keep;
  keep.a = lex;
  OutFile o("lexq", out, {lexfiles});
  if (!o.ok()) return 0;
  std::vector<std::wstring> want;
  std::wstring w;
  // The terminating null is handled like a blank before the loop ends, so the last word is stored
  // too.
  for (cst p = poses ? poses : L"";; ++p) {
    if (!*p || blank(*p)) {
      if (!w.empty()) want.push_back(w);
      w.clear();
      if (!*p) break;
    } else {
      w.push_back(*p);
    }
  }
  for (int i = 0; i < lex->count; ++i) {
    clear_storage(g);
    list* parts = nullptr;
    list* gt = nullptr;
    bsplitlexval(g, lexvalue(g, lex, i), &parts, &gt);
    // Each wanted part of speech may be found in a different sense. With no words wanted, every
    // entry is listed.
    bool all = true;
    for (const std::wstring& p : want) {
      bool found = false;
      for (list* l = parts; l && !found; l = l->next) found = holds_word(g, static_cast<cst>(l->p), p.c_str());
      all = all && found;
    }
    if (!all) continue;
    if (array) {
      std::fputs("l(\"", o.f());
      put(o.f(), lex->keys[i]);
      std::fputs("\"),\n", o.f());
    } else {
      put(o.f(), lex->keys[i]);
      std::fputc('\n', o.f());
    }
  }
  return o.commit() ? 1 : 0;
}

int lookout(sgh* g, cst word, cst binlex, cst out) {
  lexicon* lex = nullptr;
  if (!lexload(g, binlex, &lex, 1, 0, 4)) {
    std::fprintf(stderr, "*** lookout: Cannot load lexicon %s.\n", to_latin1(binlex).c_str());
    return 0;
  }
  Lexes keep;
  keep.a = lex;
  OutFile o("lookout", out, {binlex});
  if (!o.ok()) return 0;
  list *lt = nullptr, *gt = nullptr;
  st v = looklex(g, word, lex);
  if (v) {
    lsplitlexval(g, v, &lt, &gt);
  } else {
    // The message takes the place of a sense, so the loop below prints it in the usual layout. gt
    // stays null and no transfer follows.
    lt = Mklist(PR(g), const_cast<wchar_t*>(L"NOT FOUND"), nullptr);
  }
  put(o.f(), word);
  for (list* l = lt; l; l = l->next) {
    auto* part = static_cast<cst>(l->p);
    std::fputs("\n   < ", o.f());
    put(o.f(), part);
    // Inflection parts have no transfer of their own and must not use one up. With the parts "(ved
    // went)" and "v", the first transfer is printed under "v".
    if (!isinflpart(part) && gt) {
      std::fputs("\n   >", o.f());
      put(o.f(), static_cast<cst>(gt->p));
      gt = gt->next;
    }
  }
  std::fputc('\n', o.f());
  return o.commit() ? 1 : 0;
}

int trlex(sgh* g, lexicon* lex, int n) {
  if (!lex || lex->count <= 0) return 0;
  // An n larger than the lexicon stops at its last entry. A value that cannot be had ends the
  // trace with 0, after the entries already printed.
  for (int i = 0; i < n && i < lex->count; ++i) {
    st v = lexvalue(g, lex, i);
    if (!v) return 0;
    Prst(g, lex->keys[i]);
    Prs(g, "\n   ");
    Prst(g, v);
    Prs(g, "\n");
  }
  return 1;
}

}  // namespace qx
