// Options and information queries: the items of the option string, the
// keyed requests of qxInformation with the answer buffer, the bounded
// lexicon lookup of qxLookup, and the lexicon path.
#include <atomic>
#include "session/options.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/storage.h"
#include "base/wstr.h"
#include "lexicon/lexset.h"
#include "lexicon/userdict.h"
#include "session/charset.h"
#include "session/start.h"
#include "session/wordlog.h"

namespace qx {

namespace {


std::wstring widen(const std::string& s) {
  std::wstring w;
  // Going through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes U+00E9 and not a
  // sign-extended value.
  for (unsigned char c : s) w += static_cast<wchar_t>(c);
  return w;
}

// The second-group copy of a value: cut before the next '*', white space
// before it and at the end removed. False when the copy is too long.
bool cut_value(cstr v, std::string* out) {
  // From "html *allcap=strong" the copy is "html". The length limit applies to this part only, not
  // to the items behind it.
  const char* e = std::strchr(v, '*');
  size_t n = e ? static_cast<size_t>(e - v) : std::strlen(v);
  while (n > 0 && qx_iswspace(v[n - 1])) --n;
  if (n > static_cast<size_t>(kOptValueMax)) return false;
  out->assign(v, n);
  return true;
}

int bad_option(cstr key, cstr why) {
  // The result is 0 so that callers can report and fail in one return statement.
  std::fprintf(stderr, "*** qxBeginTranslation: Option %s: %s.\n", key, why);
  return 0;
}

void set_format(sgh* g, const std::string& v, int* state, bool option) {
  bool html = str_eq(v.c_str(), "html"), otext = str_eq(v.c_str(), "otext");
  if (html || otext) {
    // *state is 1 once an allcap item has been handled. A format item after it then leaves the
    // capitals setting alone, while the request form, with option false, resets it.
    if (!option || !state || *state != 1) {
      sgflag(g, SG_allcapprop) = 1;
      sgflag(g, SG_allcappropl) = 0;
    }
    sgflag(g, SG_capprop) = 1;
    sgflag(g, SG_sgml) = 1;
    sgflag(g, SG_html) = html;
    sgflag(g, SG_otext) = otext;
    if (option && html) set_metacontent(1);
  } else if (!option && str_eq(v.c_str(), "text")) {
    // Plain text is accepted only from qxInformation; in the option string this value changes
    // nothing.
    sgflag(g, SG_allcapprop) = 0;
    sgflag(g, SG_allcappropl) = 0;
    sgflag(g, SG_capprop) = 1;
    sgflag(g, SG_html) = 0;
    sgflag(g, SG_sgml) = 1;
    sgflag(g, SG_bookie) = 0;
    sgflag(g, SG_otext) = 0;
    if (LangBlock* lb = langblock(g)) {
      lb->fwdisp = 1;
      lb->dispmode = 0;
    }
  }
}

void set_allcap(sgh* g, const std::string& v) {
  // Three levels are held in two flags: strong is 1 and 0, medium 0 and 1, weak 0 and 0. Another
  // value leaves both as they were.
  if (str_eq(v.c_str(), "strong")) {
    sgflag(g, SG_allcapprop) = 1;
    sgflag(g, SG_allcappropl) = 0;
  } else if (str_eq(v.c_str(), "medium")) {
    sgflag(g, SG_allcapprop) = 0;
    sgflag(g, SG_allcappropl) = 1;
  } else if (str_eq(v.c_str(), "weak")) {
    sgflag(g, SG_allcapprop) = 0;
    sgflag(g, SG_allcappropl) = 0;
  }
}

// Keys whose value runs to the end of the option string.
int set_key1(sgh* g, cstr key, cstr v) {
  if (str_eq(key, "subject") || str_eq(key, "style")) {
    set_subjects(g, v, 1);
  } else if (str_eq(key, "transformUDF")) {
    // The value is not examined here; its presence is enough.
    if (LangBlock* lb = langblock(g)) lb->transformUDF = 1;
  } else if (str_eq(key, "metacontent")) {
    if (std::strcmp(v, "1") != 0) set_metacontent(1);
  } else if (str_eq(key, "spacelinecut")) {
    if (std::strcmp(v, "1") != 0) sgflag(g, SG_spacelinecut) = 1;
  } else if (str_eq(key, "show_unfound")) {
    if (std::strcmp(v, "0") != 0)
      if (LangBlock* lb = langblock(g)) lb->showunfound = 1;
  } else if (str_eq(key, "linemode")) {
    if (std::strcmp(v, "0") != 0) sgflag(g, SG_linemode) = 1;
  } else if (str_eq(key, "linemodesep")) {
    // Every line a segment, and sentences inside a line still apart.
    if (std::strcmp(v, "0") != 0) sgflag(g, SG_linemodesep) = 1;
  } else if (str_eq(key, "bilingual")) {
    if (std::strcmp(v, "on") == 0) {
      sgflag(g, SG_holdrs) = 1;
      sgflag(g, SG_echoseg) = 1;
      sgflag(g, SG_echosegext) = 1;
    }
  } else {
    // Tells set_key to cut the value and try the second group; 1 means that the key was handled
    // here.
    return -1;  // not a key of this group
  }
  return 1;
}

int set_sentlen(sgh* g, cstr key, const std::string& v) {
  long n = 0;
  bool digits = false;
  for (char c : v) {
    if (c < '0' || c > '9') break;
    digits = true;
    // Digits past this bound are dropped, so a long number cannot overflow. The value stays below
    // 10000, which is enough for the cap that follows: "250" gives 99 and "12abc" gives 12.
    if (n < 1000) n = n * 10 + (c - '0');
  }
  // Catches a value with no leading digit as well as zero.
  if (!digits || n < 1) return bad_option(key, "a positive number is needed");
  g->maxsentlen = n > 99 ? 99 : static_cast<int>(n);
  return 1;
}

int set_wordlog(cstr key, const std::string& v) {
  size_t comma = v.find(',');
  // The name ends at the first comma, or is the whole value if there is none: "words.log,5" gives
  // "words.log" and 5.
  std::string name = v.substr(0, comma);
  while (!name.empty() && qx_iswspace(name.back())) name.pop_back();
  // A value with only a size is accepted without effect.
  if (name.empty()) return 1;
  long mb = comma == std::string::npos ? 0 : get_wl_size(v.c_str() + comma + 1);
  if (name.size() > 255) return bad_option(key, "file name too long");
  WordlogName(name.c_str(), static_cast<int>(mb > 0x7fffffff ? 0x7fffffff : mb));
  return 1;
}

// Keys whose value is cut before the next item.
int set_key2(sgh* g, cstr key, const std::string& v, int* state) {
  if (str_eq(key, "format")) {
    set_format(g, v, state, true);
  } else if (str_eq(key, "allcap")) {
    set_allcap(g, v);
    // Recorded for set_format, so that the capitals setting does not depend on whether allcap
    // comes before or after format.
    if (state) *state = 1;
  } else if (str_eq(key, "lexstorage")) {
    // Any value other than "memory" switches this off.
    set_lex_mem(str_eq(v.c_str(), "memory"));
  } else if (str_eq(key, "charset")) {
    // An unknown charset name leaves the current one in force.
    if (str_eq(v.c_str(), "unicode")) g->charset = 1;
    else if (str_eq(v.c_str(), "ISO-8859-1")) g->charset = 0;
  } else if (str_eq(key, "sentlen")) {
    return set_sentlen(g, key, v);
  } else if (str_eq(key, "wordlog")) {
    return set_wordlog(key, v);
  } else if (str_eq(key, "path")) {
    // The path argument is 8-bit, so it is widened byte by byte first.
    add2lexpath(g, widen(v).c_str());
    g->nopath = 0;
  } else if (str_eq(key, "regtst")) {
    sgflag(g, SG_echoseg) = 1;
    sgflag(g, SG_echosegext) = 0;
    sgflag(g, SG_spacelinecut) = 1;
  } else if (str_eq(key, "lexicons") || str_eq(key, "ulexicons")) {
    if (!set_ulxnames(g, widen(v).c_str())) return bad_option(key, "out of memory");
  } else if (str_eq(key, "slexicons") || str_eq(key, "alexicons") || str_eq(key, "tlexicons")) {
    LexNameKind k = str_eq(key, "slexicons") ? LN_MAIN : str_eq(key, "alexicons") ? LN_ADDENDA : LN_TRANSFER;
    if (!set_session_lexname(g, k, widen(v).c_str())) return bad_option(key, "out of memory");
  }
  return 1;  // keys not in the table are ignored
}

}  // namespace

int set_key(sgh* g, cstr key, cstr value, int* state) {
  if (str_eq(key, "timeout") || str_eq(key, "accuracy")) return 1;
  auto all_blank = [](cstr s) {
    for (; *s; ++s)
      if (!qx_iswspace(*s)) return false;
    return true;
  };
  if (!key || all_blank(key)) return bad_option("(none)", "no key");
  if (!value || all_blank(value)) return bad_option(key, "no value");
  while (qx_iswspace(*value)) ++value;
  // The first group gets the value uncut, so a '*' inside it is part of the value. Only a key that
  // is refused there goes on to the cutting below.
  int r = set_key1(g, key, value);
  if (r >= 0) return r;
  std::string v;
  if (!cut_value(value, &v)) return bad_option(key, "value too long");
  // Cutting can empty a value that was not blank before: one that starts with '*' has nothing in
  // front of the cut.
  if (v.empty() || all_blank(v.c_str())) return bad_option(key, "no value");
  return set_key2(g, key, v, state);
}

int set_opt(sgh* g, cstr item, int* state) {
  if (!item || !*item) return 1;
  const char* eq = nullptr;
  // The '=' must come within the first kOptKeyMax characters, or the item counts as malformed.
  for (int i = 0; i < kOptKeyMax && item[i]; ++i)
    if (item[i] == '=') {
      eq = item + i;
      break;
    }
  if (!eq || !eq[1]) return 1;  // malformed item or empty value: ignored
  std::string key(item, static_cast<size_t>(eq - item));
  // The value points into the item and runs to its end; set_key decides where it is cut.
  return set_key(g, key.c_str(), eq + 1, state);
}

void add2lexpath(sgh* g, cst d) {
  if (!g->lexpath || !d || !*d) return;
  std::wstring p = g->lexpath;
  // A quick bound before any work: a directory goes in twice, once with the pair name added. A
  // list of several directories can need more, so the sizes are checked again below.
  if (2 * (p.size() + std::wcslen(d)) + 5 > static_cast<size_t>(kLexPathMax)) return;
  // The pair subdirectory comes from the path's first entry (the pair name
  // at session start).
  std::wstring pair = p.substr(0, p.find(L';'));
  std::wstring np;
  // Builds two entries per directory. With the path "enes", the argument "/a/;/b" gives
  // "/a/enes;/a;/b/enes;/b;enes".
  for (cst s = d; *s;) {
    cst e = std::wcschr(s, L';');
    std::wstring dir(s, e ? static_cast<size_t>(e - s) : std::wcslen(s));
    s = e ? e + 1 : s + dir.size();
    // One closing slash is removed, but a lone "/" stays, since it is the root directory.
    if (dir.size() >= 2 && (dir.back() == L'/' || dir.back() == L'\\')) dir.pop_back();
    if (dir.empty()) continue;
    std::wstring add = dir + L"/" + pair + L";" + dir + L";";
    // Directories that no longer fit are left out, along with those after them; the ones already
    // collected are kept.
    if (np.size() + add.size() >= static_cast<size_t>(kLexPathMax)) break;
    np += add;
  }
  // The old path goes last, so the added directories stand in front of it.
  np += p;
  if (np.size() > static_cast<size_t>(kLexPathMax)) return;
  std::wmemcpy(g->lexpath, np.c_str(), np.size() + 1);
}

long get_wl_size(cstr text) {
  if (!text) return 0;
  while (*text && (*text < '0' || *text > '9')) ++text;
  // Everything before the first digit was skipped, so " 5 MB" gives 5 and text without digits
  // gives 0. Growth stops once n passes 100000000, which keeps the result within a 32-bit long.
  long n = 0;
  for (int i = 0; i < 254 && *text >= '0' && *text <= '9'; ++i, ++text)
    n = n > 100000000 ? n : n * 10 + (*text - '0');
  return n;
}

int call_getvoc(sgh* g, cstr text) {
  if (!text) return 0;
  // Expects two items of the form name=word*name=definition. The names themselves are not checked,
  // and the definition runs to the end of the text, any further '*' included.
  const char* eq1 = std::strchr(text, '=');
  const char* star = eq1 ? std::strchr(eq1, '*') : nullptr;
  const char* eq2 = star ? std::strchr(star, '=') : nullptr;
  if (!eq2) return 0;
  auto part = [](const char* b, const char* e) {
    while (b < e && qx_iswspace(*b)) ++b;
    while (e > b && qx_iswspace(e[-1])) --e;
    return std::string(b, e);
  };
  std::string word = part(eq1 + 1, star), def = part(eq2 + 1, eq2 + 1 + std::strlen(eq2 + 1));
  // Both parts must hold something after the blanks around them are removed.
  if (word.empty() || def.empty()) return 0;
  auto widen = [](const std::string& s) {
    std::wstring w;
    // Unlike the file's other widen, this one cuts at 511 characters.
    for (size_t i = 0; i < s.size() && i < 511; ++i) w += static_cast<unsigned char>(s[i]);
    return w;
  };
  // The word and its definition go into the session's own lexicon, where
  // the analysis finds them before the main lexicons; neither names a file.
  return enterword(g, widen(word).c_str(), widen(def).c_str());
}

// ---- Information queries ----

namespace {

void answer_set(sgh* g, cst s) {
  LexSession* lb = lexsession(g);
  // The capacity is counted in characters with one kept back for the terminator; a longer answer
  // is cut to fit. The caller must have made sure that the buffer exists, as information does.
  size_t cap = kAnswerBytes / sizeof(wchar_t) - 1;
  size_t n = std::wcslen(s);
  if (n > cap) n = cap;
  std::wmemcpy(lb->answer, s, n);
  lb->answer[n] = 0;
}

// Requests that take the 8-bit copy of the argument.
void info8(sgh* g, cstr key, str a8) {
  if (str_eq(key, "subject")) {
    set_subjects(g, a8, 2);
  } else if (str_eq(key, "udf")) {
    // The steps depend on their order: the old dictionaries are released before the names change,
    // and the new ones are set up before they are made active.
    free_base_ulx(g);
    std::wstring w;
    for (const char* p = a8; *p; ++p) w += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    set_ulxnames(g, w.c_str());
    init_base_ulx(g);
    set_active_ulx(g);
  } else if (str_eq(key, "format")) {
    set_format(g, a8, nullptr, false);
  } else if (str_eq(key, "allcap")) {
    set_allcap(g, a8);
  } else if (str_eq(key, "analysis")) {
    if (call_getvoc(g, a8) != 1) answer_set(g, L"Error getting analysis.");
  }
}

}  // namespace

namespace {

// Null until set_compile_command is called, and the compile requests do nothing until then. The
// release store pairs with the acquire load in compile_keys, so a thread that sees the command
// also sees what was written before it was set.
std::atomic<CompileCommand> g_compile{nullptr};

// "compiles" and "compilest" compile the lexicon the value names, and
// "acompilest" with sense base 500; the command's answer is not examined.
void compile_keys(sgh* g, cstr key, str value) {
  CompileCommand f = g_compile.load(std::memory_order_acquire);
  if (!f) return;
  // Local arrays, because argv holds pointers to writable characters and string literals are not
  // writable.
  char prog[] = "qxInformation", cs[] = "-compiles", cst_[] = "-compilest", sb[] = "-sensebase", n500[] = "500";
  if (str_eq(key, "compiles") || str_eq(key, "compilest")) {
    char* argv[] = {prog, str_eq(key, "compiles") ? cs : cst_, value, nullptr};
    // The count leaves out the closing null: program name, switch and value make 3, and the form
    // with a sense base has 5.
    f(g, 0, 3, argv);
  } else if (str_eq(key, "acompilest")) {
    char* argv[] = {prog, cst_, sb, n500, value, nullptr};
    f(g, 0, 5, argv);
  }
}

}  // namespace

void set_compile_command(CompileCommand f) { g_compile.store(f, std::memory_order_release); }

void* information(sgh* g, cstr key, const void* arg) {
  // Only a handle made by session start has an answer buffer.
  LexSession* lb = g && langblock(g) ? lexsession(g) : nullptr;
  if (!lb || !lb->answer || !key || !*key) return nullptr;
  // Emptied first, so that an answer from an earlier request cannot be returned for this one.
  lb->answer[0] = 0;
  bool u16 = g->charset == 1;
  if (str_eq(key, "charset")) {
    answer_set(g, L"*ISO-8859-1=ISO-8859-1 *UNICODE=UNICODE");
  } else {
    auto* b = static_cast<const unsigned char*>(arg);
    // In the 16-bit form a zero first byte may be half of a character, so the argument is empty
    // only when both bytes are zero.
    if (!b || (b[0] == 0 && (!u16 || b[1] == 0))) return nullptr;
    int n = uni_size(b, u16);
    if (n <= 0 || n > kInfoArgMax) return nullptr;
    st w = nullptr;
    if (u16) {
      long len = n - 1;
      w = UnicodeST(b, &len);
      if (w) MapEuroAsc(g, w, len);
    } else {
      w = mk_nonwcs_st(g, reinterpret_cast<cstr>(b), n - 1);
    }
    // The request needs both forms: info8 and the compile keys read bytes, while ulx_information
    // reads wide characters.
    str a8 = w ? mk_st_2_str(g, w, static_cast<int>(std::wcslen(w))) : nullptr;
    if (!w || !a8) {
      safefree(w);
      safefree(a8);
      return nullptr;
    }
    info8(g, key, a8);
    ulx_information(g, key, w);  // "udf" recompiles; the word queries answer
    compile_keys(g, key, a8);
    safefree(w);
    safefree(a8);
  }
  int len = static_cast<int>(std::wcslen(lb->answer));
  // Null also comes back when a request changed settings but wrote no answer, so it does not by
  // itself mean failure.
  if (len == 0) return nullptr;
  if (u16) {
    long bytes = len * static_cast<long>(sizeof(wchar_t));
    // The answer is converted in place to the session's charset. The returned pointer is the
    // session's own buffer, which the caller must not free and which the next request overwrites.
    MapEuroSt(g, lb->answer, bytes);
    STUnicode(lb->answer, &bytes);
  } else {
    st_to_str(g, lb->answer, len);
  }
  return lb->answer;
}

void lookup(sgh* g, cstr word, int size, char** buf, int* len) {
  if (!g) return;
  // Set before the checks, so each refusal below leaves the caller with a length of 0.
  if (len) *len = 0;
  if (!word || std::strlen(word) > 99 || !buf || !*buf || size < 1 || !len) return;
  // Room for the 99 characters allowed above and the terminator.
  wchar_t w[101];
  size_t n = std::strlen(word);
  for (size_t i = 0; i < n; ++i) w[i] = static_cast<unsigned char>(word[i]);
  w[n] = 0;
  auto first_hit = [&](list* lexes) -> st {
    // The lexicons are tried in list order and the first one with an entry wins.
    for (list* l = lexes; l; l = l->next)
      if (st v = looklex(g, w, static_cast<lexicon*>(l->p))) return v;
    return nullptr;
  };
  LexSession* ls = g->lexset;
  st src = ls ? first_hit(ls->mlexes) : nullptr;
  // Nothing is written to the buffer unless both a source and a target entry are found.
  if (!src || !*src) return;
  st tgt = ls ? first_hit(ls->tlexes) : nullptr;
  if (!tgt || !*tgt) return;
  // Everything, the NUL included, stays within the caller's size; the
  // source entry stops 4 bytes short of the end so that " > " keeps its
  // place before the target entry.
  char* b = *buf;
  // One byte is kept back for the terminator, so b[at] below stays inside the buffer even when the
  // text was cut.
  int at = 0, lim = size - 1;
  auto put = [&](unsigned c, int stop) {
    if (at < stop) b[at++] = static_cast<char>(c & 0xFF);
  };
  for (const char* p = word; *p; ++p) put(static_cast<unsigned char>(*p), lim);
  for (const char* p = " < "; *p; ++p) put(static_cast<unsigned char>(*p), lim);
  // With size 20 the source entry ends by index 15, " > " can take 16 to 18 and the NUL 19. A
  // source entry that long leaves no room for the target.
  for (cst p = src; *p; ++p) put(isobyte(*p), size - 4);
  for (const char* p = " > "; *p; ++p) put(static_cast<unsigned char>(*p), lim);
  for (cst p = tgt; *p; ++p) put(isobyte(*p), lim);
  b[at] = 0;
  *len = at;
}

}  // namespace qx
