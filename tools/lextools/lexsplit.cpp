// Lexicon sorting, splitting and conversion: sorts and layouts, the split
// of a combined lexicon into a source lexicon with named senses and a
// transfer lexicon, multiword elements made entries of their own, a
// host's function over every entry, and the search of texts for a
// lexicon's words.

#include <algorithm>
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
#include "base/region.h"
#include "base/sexpr.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "tools/lextools/lextools.h"
#include "tools/lextools/outfile.h"

namespace qx {

namespace {

// Rewrites text lexicons entry by entry and looks for their keys in running text. Both splitters
// pass each value through split_entry, which uses cut_value to part source from transfer and
// sense_id to name the senses; mspltstlx gathers the results in lexicons in memory, while spltstlx
// writes two text files and may compile them. Loaded lexicons are held in LexOwn, so early returns
// free them. Storage in g is cleared between entries or lines, so what the splitters keep longer
// is copied into a std::wstring first. strocc hands scan_line's answer for one line to the scan of
// the next.
bool blank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

std::wstring trim(const std::wstring& s) {
  size_t a = 0, b = s.size();
  while (a < b && blank(s[a])) ++a;
  while (b > a && blank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// Owns one lexicon and frees it when the scope ends, whichever return is taken. The loaders fill
// lex through its address, so it may still be null after a failed load. It must not be copied, as
// two copies would free the same lexicon.
struct LexOwn {
  lexicon* lex = nullptr;
  ~LexOwn() {
    if (lex) freelex(lex);
  }
};

// The id of source part k of the entry: the part's own "(sn ID)", else the
// key with its blanks and parentheses escaped and the number base + k.
std::wstring sense_id(const std::wstring& key, const std::wstring& part, int number, bool plainescape) {
  // The part's own name wins: "n (sn bank3)" answers "bank3" whatever number was passed. Without a
  // closing parenthesis the rest of the part is taken.
  size_t sn = part.find(L"(sn ");
  if (sn != std::wstring::npos) {
    size_t end = part.find(L')', sn);
    return trim(part.substr(sn + 4, end == std::wstring::npos ? std::wstring::npos : end - sn - 4));
  }
  std::wstring id;
  for (size_t i = 0; i < key.size(); ++i) {
    wchar_t c = key[i];
    if (!plainescape && c == L'\\' && i + 1 < key.size()) {
      id += c;
      id += key[++i];
      continue;
    }
    if (c == L' ' || c == L'(' || c == L')') id += L'\\';
    id += c;
  }
  return id + std::to_wstring(number);
}

// A value cut at '<' and '>': the source parts (the head part when it is
// not blank, then each '<' part) and the transfer parts ('>' parts).
void cut_value(const std::wstring& v, std::vector<std::wstring>* src, std::vector<std::wstring>* tr) {
  std::wstring cur;
  wchar_t kind = 0;
  // When this runs, kind is still the separator that opened the part in cur, or 0 for the head.
  // "n<v>a>b" gives the source parts n and v and the transfer parts a and b. The two lists do not
  // tell which transfer stood behind which source part, so split_entry can pair them by order
  // only.
  auto flush = [&] {
    if (kind == L'<' || (kind == 0 && !trim(cur).empty())) src->push_back(cur);
    if (kind == L'>') tr->push_back(cur);
    cur.clear();
  };
  for (wchar_t c : v) {
    if (c == L'<' || c == L'>') {
      flush();
      kind = c;
    } else {
      cur += c;
    }
  }
  // A value that ends in a separator still yields its last, empty part, while an empty value
  // yields none.
  if (kind != 0 || !cur.empty()) flush();
}

st pstr(sgh* g, const std::wstring& s) { return Mkst(&g->PstStorage, s.c_str()); }

// A new lexicon with these entries (sorted after), named by dir, base, ext.
lexicon* make_lex(sgh* g, const std::vector<std::pair<std::wstring, std::wstring>>& entries, cst dir, cst base,
                  cst ext) {
  lexicon* lex = nullptr;
  // One slot more than there are entries, so even an empty list asks for a size of 1. The caller
  // must test for null.
  if (!mkzerolex(g, base, static_cast<int>(entries.size()) + 1, &lex)) return nullptr;
  for (size_t i = 0; i < entries.size(); ++i) {
    lex->keys[i] = pstr(g, entries[i].first);
    lex->values[i] = pstr(g, entries[i].second);
  }
  lex->count = static_cast<int>(entries.size());
  lex->dir = pstr(g, dir ? dir : L"");
  lex->base = pstr(g, base ? base : L"");
  lex->ext = pstr(g, ext ? ext : L"");
  lex->sep = L'<';
  return lex;
}

// The directory keeps its slash and the extension loses its dot: "lex/en.txt" gives "lex/", "en"
// and "txt". The dot is sought behind the last slash, so one in a directory name is not taken for
// the extension's. A null name gives three empty strings.
void split_name(cst name, std::wstring* dir, std::wstring* base, std::wstring* ext) {
  std::wstring n = name ? name : L"";
  size_t slash = n.rfind(L'/');
  *dir = slash == std::wstring::npos ? L"" : n.substr(0, slash + 1);
  std::wstring file = slash == std::wstring::npos ? n : n.substr(slash + 1);
  size_t dot = file.rfind(L'.');
  *base = dot == std::wstring::npos ? file : file.substr(0, dot);
  *ext = dot == std::wstring::npos ? L"" : file.substr(dot + 1);
}

// Tells whether a match may end before c. The scanners pass 0 for the end of the text, which
// closes a word too; a hyphen does not, so a key directly followed by one is not reported.
bool is_delim(wchar_t c) { return !c || std::wcschr(L" \n\t,.!?;\"'()[]{}", c) != nullptr; }
bool is_letter(wchar_t c) { return Lizalpha(c); }

}  // namespace

// lextofile takes a file name, not an open file, so it gets the temporary name from t, and commit
// puts the result in place. On an earlier return t removes the temporary file and l frees the
// lexicon. The two functions below keep the same order of steps.
int lxfsort(sgh* g, int spacing, int termval, int layout, int sep, cst in, cst out) {
  if (same_as_input("lexsort", out, {in})) return 0;
  LexOwn l;
  if (!cifiletolex(g, 0, sep, 0, termval, 0, in, &l.lex)) return 0;
  OutName t(out);
  if (!lextofile(g, spacing, layout, l.lex, t.wtmp().c_str())) return 0;
  return t.commit() ? 1 : 0;
}

int slxfsort(sgh* g, int sortopt, cst in, cst out) {
  if (same_as_input("slexsort", out, {in})) return 0;
  LexOwn l;
  if (!sfiletolex(g, sortopt, in, &l.lex)) return 0;
  OutName t(out);
  if (!slextofile(g, l.lex, t.wtmp().c_str())) return 0;
  return t.commit() ? 1 : 0;
}

int mkposlex(sgh* g, cst in, cst out) {
  if (same_as_input("mkposlex", out, {in})) return 0;
  LexOwn l;
  if (!cifiletolex(g, 0, '<', 0, 0, 0, in, &l.lex)) return 0;
  OutName t(out);
  if (!plextofile(g, l.lex, t.wtmp().c_str())) return 0;
  return t.commit() ? 1 : 0;
}

// The split of one combined entry: its new source value, and its transfer
// value when it has transfer parts. Kept whole: the steps share the parts
// and the running transfer text.
static bool split_entry(const std::wstring& key, const std::wstring& value, int sensebase, bool textform,
                        std::wstring* srcval, std::wstring* trval) {
  std::vector<std::wstring> src, tr;
  cut_value(value, &src, &tr);
  srcval->clear();
  trval->clear();
  // The text form writes " < " before each part; the lexicon form joins
  // the parts with '<'.
  auto join = [&](std::wstring* to, const std::wstring& part, bool firstpart, bool tr) {
    if (textform)
      *to += (tr && firstpart ? L" " : L" < ") + part;
    else
      *to += (firstpart ? L"" : L"<") + part;
  };
  // Without transfer parts the senses get no names: the source parts are only trimmed and joined
  // again, and false tells the caller to write no transfer entry.
  if (tr.empty()) {
    for (size_t k = 0; k < src.size(); ++k) join(srcval, trim(src[k]), k == 0, false);
    return false;
  }
  // next counts the transfer parts used, separately from k, because not every source part takes
  // one. With key bank, base 0 and value "n<v>Bank>lehnen", if neither part is an inflection
  // element, the lexicon form gives the source "n (sn bank1)<v (sn bank2)" and the transfer "bank1
  // Bank<bank2 lehnen". A part that finds no transfer left contributes its id alone.
  size_t next = 0;
  bool first = true;
  for (size_t k = 0; k < src.size(); ++k) {
    std::wstring part = trim(src[k]);
    // The number follows the part's place among all source parts, so with base 10 the third part
    // gets 13 even if the second is an inflection part.
    std::wstring id = sense_id(key, part, sensebase + static_cast<int>(k) + 1, textform);
    std::wstring contrib;
    bool contributes = true;
    // An inflection part is copied into the transfer value behind its id and stays unnamed in the
    // source. It leaves next alone, so the waiting transfer goes to a later part.
    if (isinflpart(part.c_str())) {
      contrib = id + L" " + part;
    } else if (part.compare(0, 3, L"sup") == 0) {
      // Such a part keeps its transfer inside the source value, as in "sup (sn bank2) (tsup bank2
      // x)", and adds at most a separator to the transfer value.
      part += L" (sn " + id + L")";
      contributes = false;
      if (next < tr.size()) part += (textform ? L" (< " : L" (tsup ") + id + L" " + trim(tr[next++]) + L")";
    } else {
      part += L" (sn " + id + L")";
      contrib = id;
      if (next < tr.size()) contrib += L" " + trim(tr[next++]);
    }
    join(srcval, part, first, false);
    if (textform) {
      if (!first) *trval += L" <";
      if (contributes) *trval += L" " + contrib;
    } else {
      *trval += (first ? L"" : L"<") + contrib;
    }
    first = false;
  }
  return true;
}

int mspltstlx(sgh* g, cst files, cst lexname, cst outdir, int sensebase, int headopt, int termval, int flags,
              int textout) {
  LexOwn in;
  if (!mfiletolex(g, 0, '<', 0, 0, termval, files, lexname, &in.lex)) return 0;
  std::wstring dir, base, ext;
  split_name(lexname && *lexname ? lexname : files, &dir, &base, &ext);
  std::vector<std::pair<std::wstring, std::wstring>> src, tr;
  for (int i = 0; i < in.lex->count; ++i) {
    clear_storage(g);
    std::wstring key = in.lex->keys[i];
    st v = lexvalue(g, in.lex, i);
    std::wstring sv, tv;
    bool hastr = split_entry(key, v ? v : L"", sensebase, false, &sv, &tv);
    src.emplace_back(key, sv);
    if (hastr) {
      // Transfer entries are filed under the key's head, or under the whole key when headof
      // answers null, so several source entries can share one transfer key.
      st h = headof(SR(g), headopt, key.c_str());
      tr.emplace_back(h ? h : key.c_str(), tv);
    }
  }
  std::wstring sbase = base + L"s", tbase = base + L"t";
  LexOwn s, t;
  s.lex = make_lex(g, src, dir.c_str(), sbase.c_str(), ext.c_str());
  t.lex = make_lex(g, tr, dir.c_str(), tbase.c_str(), ext.c_str());
  if (!s.lex || !t.lex) {
    std::fputs("*** Insufficient memory in mspltstlx (2).\n", stderr);
    g->err |= ERR_LEXMEMORY;
    return 0;
  }
  int changed = 0;
  // Each lexicon is sorted before it is combined. Only when mwintlex reports a change is the
  // source lexicon sorted again and combined; the transfer lexicon is combined in any case,
  // because of the shared heads.
  if (!lexsort(g, s.lex) || !mwintlex(g, headopt, s.lex, &changed) || !lexsort(g, t.lex)) return 0;
  if (changed && (!lexsort(g, s.lex) || !lexcomb(g, s.lex))) return 0;
  if (!lexcomb(g, t.lex)) return 0;
  std::wstring od = outdir && *outdir ? std::wstring(outdir) : dir;
  // File names are made by plain appending, so a directory must end in a slash. An empty one stays
  // empty and means the current directory, where a lone slash would mean the root.
  if (!od.empty() && od.back() != L'/') od += L'/';
  if (textout) {
    for (lexicon* l : {s.lex, t.lex}) {
      std::wstring n = od + l->base + (ext.empty() ? L"" : L"." + ext);
      if (!lextofile(g, 1, 0, l, n.c_str())) return 0;
    }
  }
  int ok = mklexfiles(g, flags, '<', 0, s.lex, nullptr, od.c_str());
  // The call stands before the && so that the transfer files are attempted even when the source
  // files failed; the answer is 1 only if both succeeded.
  ok = mklexfiles(g, flags, '<', 0, t.lex, nullptr, od.c_str()) && ok;
  return ok;
}

int spltstlx(sgh* g, cst in, cst outdir, int headopt, int sensebase, int compile, int flags) {
  FILE* f = sgopen(g, in, "rb");
  if (!f) {
    std::wstring m = L"*** spltstlx: lexical file " + std::wstring(in ? in : L"") + L" not found.\n";
    Tell_error(g, 4, m.c_str());
    return 0;
  }
  std::wstring dir, base, ext;
  split_name(in, &dir, &base, &ext);
  std::wstring od = outdir && *outdir ? std::wstring(outdir) : dir;
  if (!od.empty() && od.back() != L'/') od += L'/';
  std::wstring sname = od + base + L"s." + ext, tname = od + base + L"t." + ext;
  OutName so(sname.c_str()), to(tname.c_str());
  FILE* sf = std::fopen(so.tmp().c_str(), "wb");
  // The second file is opened only if the first was, so in the failure branch a non-null sf means
  // that the transfer file is the one to name.
  FILE* tf = sf ? std::fopen(to.tmp().c_str(), "wb") : nullptr;
  if (!sf || !tf) {
    std::wstring m = L"*** spltstlx: cannot open file \n" + (sf ? tname : sname);
    Tell_error(g, 4, m.c_str());
    if (sf) std::fclose(sf);
    std::fclose(f);
    return 0;
  }
  // The entries, read as a text lexicon is (continuation lines joined).
  std::vector<std::wstring> entries;
  std::wstring line, cur;
  auto endentry = [&] {
    if (!cur.empty()) entries.push_back(cur);
    cur.clear();
  };
  // c outlives each round, so a last line without a newline is still handled before the loop
  // stops. Characters after the 499th are read but dropped, which keeps the reader in step with
  // the line ends.
  for (int c = 0; c != EOF;) {
    line.clear();
    while ((c = std::fgetc(f)) != EOF && c != '\n')
      if (line.size() < 499) line += static_cast<unsigned char>(c);
    if (line.empty() && c == EOF) break;
    // These lines do not end the entry, so its continuation may go on after a comment. Character
    // 26 is the old DOS end-of-file mark.
    if (line.compare(0, 2, L"/*") == 0 || (!line.empty() && line[0] == 26)) continue;
    // An indented line continues the entry: "bank < n" followed by "   > Bank" becomes "bank < n >
    // Bank". A line that would bring the entry to 100000 characters is left out.
    if (!line.empty() && blank(line[0])) {
      std::wstring t = trim(line);
      if (t.compare(0, 2, L"/*") == 0 || t.empty()) continue;
      if (cur.size() + t.size() < 100000) cur += L" " + t;
      continue;
    }
    endentry();
    cur = line;
  }
  endentry();
  std::fclose(f);
  for (const std::wstring& e : entries) {
    size_t lt = e.find(L'<');
    if (lt == std::wstring::npos) continue;
    size_t gt = e.find(L'>');
    // Without a '>' find answers npos, the largest size_t, so the minimum is then the place of
    // '<'.
    std::wstring key = trim(e.substr(0, std::min(lt, gt)));
    std::wstring sv, tv;
    // The value is cut right behind the trimmed key and so begins with the blanks before the
    // separator; cut_value drops that blank head.
    bool hastr = split_entry(key, e.substr(key.size()), sensebase, true, &sv, &tv);
    fputststr(key.c_str(), sf);
    fputststr(sv.c_str(), sf);
    std::fputc('\n', sf);
    if (hastr) {
      st h = headof(SR(g), headopt, key.c_str());
      fputststr(h ? h : key.c_str(), tf);
      fputststr(tv.c_str(), tf);
      std::fputc('\n', tf);
    }
    clear_storage(g);
  }
  // Both files are closed whatever the first result, and a failed close counts as failure because
  // buffered text may be written only then.
  bool closed = std::fclose(sf) == 0;
  closed = std::fclose(tf) == 0 && closed;
  if (!closed || !so.commit() || !to.commit()) return 0;
  if (!compile) return 1;
  // The files are read back here by their final names, so this must follow both commits.
  if (!mkcibinlex(g, 0, flags, '<', headopt, 1, 0, sname.c_str(), nullptr, od.c_str())) return 0;
  LexOwn t;
  if (!cifiletolex(g, 0, '<', 0, 0, 0, tname.c_str(), &t.lex) || !lexcomb(g, t.lex)) return 0;
  return mklexfiles(g, flags, '<', 0, t.lex, nullptr, od.c_str());
}

int termize(sgh* g, int mode, int spacing, cst in, cst out) {
  if (same_as_input(mode ? "btermize" : "termize", out, {in})) return 0;
  LexOwn l;
  if (!cifiletolex(g, 0, '<', 0, 0, 0, in, &l.lex)) return 0;
  OutFile o(mode ? "btermize" : "termize", out, {in});
  if (!o.ok()) return 0;
  const wchar_t* psep = spacing == 0 ? L"<" : spacing == 1 ? L" < " : L"\n   < ";
  const wchar_t* tsep = spacing == 0 ? L">" : spacing == 1 ? L" >" : L"\n   >";
  auto put_transfer = [&](std::wstring t) {
    if (spacing >= 2) {
      // Every " if " or " else " after the first starts a line of its own.
      std::wstring r;
      bool seen = false;
      for (size_t i = 0; i < t.size(); ++i) {
        // The keyword's own blank is kept after the break: "a if b else c" stays whole up to "b",
        // and "else c" follows on a new line behind five blanks.
        bool kw = t.compare(i, 4, L" if ") == 0 || t.compare(i, 6, L" else ") == 0;
        if (kw && seen) r += L"\n    ";
        if (kw) seen = true;
        r += t[i];
      }
      t = r;
    }
    fputststr(tsep, o.f());
    fputststr(t.c_str(), o.f());
  };
  for (int i = 0; i < l.lex->count; ++i) {
    clear_storage(g);
    std::wstring key = l.lex->keys[i];
    st v = lexvalue(g, l.lex, i);
    // Outside mode 1 gt stays null, so no transfers are handed out below and any '>' text stays
    // inside its part.
    list *lt = nullptr, *gt = nullptr;
    if (mode == 1)
      bsplitlexval(g, v, &lt, &gt);
    else
      lt = splitlexval(g, v, '<');
    struct Mw {
      term* t;
      std::wstring tr;
    };
    std::vector<Mw> mws;
    bool plain = false;
    // Settled before anything is written: the key is put out only if at least one part is not a
    // multiword element.
    for (list* p = lt; p; p = p->next) plain = plain || !ismwel(g, static_cast<cst>(p->p));
    if (plain) fputststr(key.c_str(), o.f());
    // Transfers are handed out in order as gt advances. A multiword element takes one along to its
    // own entry; a part beginning with a parenthesis takes none and leaves it for the next. Parts
    // n, (x) and v with transfers a and b give n the a and v the b.
    for (list* p = lt; p; p = p->next) {
      auto part = static_cast<cst>(p->p);
      if (ismwel(g, part)) {
        Mw m{St_term(g, PR(g), SR(g), part), L""};
        if (gt) m.tr = static_cast<cst>(gt->p), gt = gt->next;
        mws.push_back(m);
        continue;
      }
      fputststr(psep, o.f());
      fputststr(part, o.f());
      std::wstring pt = trim(part);
      if (!pt.empty() && pt[0] == L'(') continue;
      if (gt) put_transfer(static_cast<cst>(gt->p)), gt = gt->next;
    }
    std::fputc('\n', o.f());
    // Each multiword element as an entry of its own; equal keys joined.
    std::vector<std::pair<std::wstring, std::wstring>> own;
    for (const Mw& m : mws) {
      term* el = m.t;
      term* pos = car(el);
      term* words = cadr(el);
      std::wstring k;
      std::vector<std::wstring> ws;
      // A single word is wrapped in a list of one, so the loop serves both shapes.
      for (term* w = ispair(words) ? words : Cons(PR(g), words, nullptr); w; w = cdr(w)) {
        term* x = car(w);
        std::wstring s = isatom(x) ? std::wstring(atint_st(g, x->n)) : std::wstring(t_s(x));
        ws.push_back(s);
      }
      for (size_t j = 0; j < ws.size(); ++j) {
        // "~" stands for the entry's key, marked with '=' when more words follow: under the key
        // take, the words ~ off give "=take off", while a final ~ gives the bare key.
        std::wstring s = ws[j] == L"~" ? (j + 1 < ws.size() ? L"=" + key : key) : ws[j];
        // A hyphen or slash is joined to both neighbours without blanks, so the words by - way
        // give "by-way".
        bool joiner = ws[j] == L"-" || ws[j] == L"/";
        bool prevjoin = j > 0 && (ws[j - 1] == L"-" || ws[j - 1] == L"/");
        if (j > 0 && !joiner && !prevjoin) k += L' ';
        k += s;
      }
      // With spacing 1, the elements v and x and the transfer T make the value " < v x >T".
      std::wstring val = spacing == 0 ? L"<" : spacing == 1 ? L" <" : L"\n   <";
      std::wstring posname = isatom(pos) ? std::wstring(atint_st(g, pos->n)) : std::wstring(t_s(pos));
      val += (spacing == 0 ? L"" : L" ") + posname;
      for (term* r = cddr(el); r; r = cdr(r)) {
        term* x = car(r);
        std::wstring s = isatom(x) ? std::wstring(atint_st(g, x->n)) : std::wstring(t_s(x));
        val += (spacing == 0 ? L" " : L" ") + s;
      }
      if (!m.tr.empty()) val += std::wstring(tsep) + m.tr;
      bool joined = false;
      // own is new for each lexicon entry, so equal keys are joined only within one entry.
      for (auto& e : own)
        if (e.first == k) e.second += val, joined = true;
      if (!joined) own.emplace_back(k, val);
    }
    for (auto& e : own) {
      fputststr(e.first.c_str(), o.f());
      fputststr(e.second.c_str(), o.f());
      std::fputc('\n', o.f());
    }
  }
  return o.commit() ? 1 : 0;
}

int proclex(sgh* g, ProcEntry fn, cst files, cst out) {
  if (!fn) {
    std::fputs("*** proclex: Processing function is nil.\n", stderr);
    return 0;
  }
  LexOwn l;
  if (!mfiletolex(g, 0, '<', 0, 0, 0, files, nullptr, &l.lex)) return 0;
  OutFile o("proclex", out, {files});
  if (!o.ok()) return 0;
  for (int i = 0; i < l.lex->count; ++i) {
    clear_storage(g);
    // fn is called after the clearing, and its text is written before the next one. Null writes
    // nothing, and no newline is added, so fn must supply its own.
    if (st s = fn(g, i, l.lex->keys[i], lexvalue(g, l.lex, i))) fputststr(s, o.f());
  }
  return o.commit() ? 1 : 0;
}

namespace {

// The occurrences of the lexicon's keys in line (its text, a blank and the
// next line's): written through emit(column, key, value); answers the
// offset in the next line where the scan must start.
template <class Emit>
size_t scan_line(sgh* g, lexicon* lex, const std::wstring& line, const std::wstring& next, size_t start, Emit emit) {
  // The next line is appended so that a key of several words may run over the line end. Matches
  // start only within line; the rest of next is left to the following call.
  std::wstring text = line + L" " + next;
  bool inword = false;
  size_t i = start, carry = 0;
  while (i < line.size()) {
    wchar_t c = text[i];
    if (blank(c)) {
      inword = false;
      ++i;
      continue;
    }
    if (inword && is_letter(c)) {
      ++i;
      continue;
    }
    st key = nullptr, value = nullptr;
    int len = 0;
    if (inlooklex(g, text.c_str() + i, lex, &key, &len, &value) && len > 0) {
      size_t end = i + static_cast<size_t>(len);
      if (end <= text.size() && is_delim(end < text.size() ? text[end] : 0)) {
        emit(i + 1, key, value);
        inword = false;
        i = end + 1;
        // The match reached into the next line. With "he took" and "off his hat", the key "took
        // off" starts at 3 and ends at 11, so i is 12 and carry is 12 - 7 - 1 = 4, the place of
        // "his" in the next line.
        if (i > line.size() + 1) carry = i - line.size() - 1;
        continue;
      }
      ++i;
      continue;
    }
    inword = is_letter(c);
    ++i;
  }
  return carry;
}

bool read_text_line(FILE* f, size_t max, std::wstring* line) {
  line->clear();
  int c;
  // Tells an empty line, which answers true, from the end of the file, which answers false.
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (line->size() < max) line->push_back(static_cast<unsigned char>(c));
  }
  return any;
}

}  // namespace

int strocc(sgh* g, cst words, int filelist, cst in, cst out, int trace) {
  LexOwn l;
  if (!filetolex(g, words, &l.lex)) return 0;
  std::vector<std::string> files;
  if (filelist) {
    FILE* lf = std::fopen(fname(in).c_str(), "rb");
    if (!lf) {
      std::fprintf(stderr, "*** strocc: Cannot open file %s.\n", fname(in).c_str());
      return 0;
    }
    std::wstring line;
    while (read_text_line(lf, 199, &line)) {
      std::wstring w = trim(line);
      // Only the first word of a list line is the file name; without a blank, npos makes substr
      // take it all.
      w = w.substr(0, w.find_first_of(L" \t"));
      if (!w.empty()) files.push_back(to_latin1(w.c_str()));
    }
    std::fclose(lf);
  } else {
    files.push_back(fname(in));
  }
  OutFile o("strocc", out, {in, words});
  if (!o.ok()) return 0;
  for (const std::string& name : files) {
    if (trace) std::printf("Processing file %s...\n", name.c_str());
    FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) {
      std::fprintf(stderr, "*** strocc: Cannot open file %s.\n", name.c_str());
      // One file that cannot be opened fails the whole run, and o discards what was written for
      // the files before it.
      return 0;
    }
    std::vector<std::wstring> lines;
    std::wstring line;
    while (read_text_line(f, 8999, &line)) lines.push_back(line);
    std::fclose(f);
    // Reset for each file, so a match at the end of one never shifts the scan of another.
    size_t start = 0;
    for (size_t n = 0; n < lines.size(); ++n) {
      // The conditional makes a temporary string, and binding it to a const reference keeps it
      // alive through the round.
      const std::wstring& next = n + 1 < lines.size() ? lines[n + 1] : std::wstring();
      start = scan_line(g, l.lex, lines[n], next, start, [&](size_t col, cst key, cst value) {
        std::fprintf(o.f(), "%s %d %d ", name.c_str(), static_cast<int>(n + 1), static_cast<int>(col));
        fputststr(key, o.f());
        std::fputs(" < ", o.f());
        fputststr(value ? value : L"", o.f());
        std::fputc('\n', o.f());
      });
      clear_storage(g);
    }
  }
  return o.commit() ? 1 : 0;
}

// The scan of scan_line over one text and a list of lexicons. Offsets count from 0, where strocc's
// columns count from 1: a key cat with value n found in "a cat" gives the line "2<cat<n". Without
// a match the answer is an empty string.
st sstrocc(sgh* g, list* lexes, cst text) {
  std::wstring t = text ? text : L"", r;
  bool inword = false;
  for (size_t i = 0; i < t.size();) {
    wchar_t c = t[i];
    if (blank(c)) {
      inword = false, ++i;
      continue;
    }
    if (inword && is_letter(c)) {
      ++i;
      continue;
    }
    st key = nullptr, value = nullptr;
    int len = 0;
    if (inlookllex(g, t.c_str() + i, lexes, &key, &len, &value) && len > 0) {
      size_t end = i + static_cast<size_t>(len);
      if (is_delim(end < t.size() ? t[end] : 0)) {
        r += std::to_wstring(i) + L"<" + key + L"<" + (value ? value : L"") + L"\n";
        inword = false;
        i = end + 1;
        continue;
      }
      ++i;
      continue;
    }
    inword = is_letter(c);
    ++i;
  }
  return Mkst(SR(g), r.c_str());
}

}  // namespace qx
