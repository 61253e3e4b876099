// Markup helpers on wide strings: an attribute's value, the text without its
// tags, and the source text of a token list. Nothing here reads the markup
// state of a session; the tokenizer's markup layer is in session/.
#include "base/tagtext.h"

#include <cwchar>

#include "base/list.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "base/wstr.h"

namespace qx {

// Scans markup character by character, with no parse tree and no state kept between calls. attval,
// removetags and Toks_st place their results in a region, so these last only until that region is
// reset, whereas markup_items appends independent copies to the caller's vector. Malformed markup
// is not reported: a tag that is never closed simply runs to the end of the text.
st attval(sgh* g, cst name, cst text) {
  if (!*name) return nullptr;
  size_t ln = std::wcslen(name);
  cst at = text;
  for (;; ++at) {
    at = std::wcsstr(at, name);
    if (!at) return nullptr;
    // A hit counts only at the start or after white space, and directly before "=". In "grid=1
    // id=2" the name "id" is first found inside "grid", rejected, and then accepted at the second
    // word, giving "2".
    if ((at == text || qx_iswspace(at[-1])) && at[ln] == L'=') break;
  }
  cst v = at + ln + 1;
  constexpr size_t kMax = 5000;
  wchar_t buf[kMax + 1];
  size_t k = 0;
  if (*v == L'"') {
    for (++v; *v && *v != L'"' && k < kMax; ++v) {
      // Only an escaped quote loses its backslash; other backslashes stay in the value.
      if (*v == L'\\' && v[1] == L'"') ++v;
      buf[k++] = *v;
    }
  } else {
    // A slash does not end a bare value, so "a=1/>" gives "1/".
    for (; *v && !qx_iswspace(*v) && *v != L'>' && k < kMax; ++v) buf[k++] = *v;
  }
  st out = ralloc(SR(g), k + 1);
  if (k) std::wmemcpy(out, buf, k);
  out[k] = 0;
  return out;
}

namespace {
// "<ch" followed by white space or ">", at the "<".
bool ch_open(cst s) { return s[1] == L'c' && s[2] == L'h' && (s[3] == L'>' || qx_iswspace(s[3])); }
bool ch_close(cst s) { return s[1] == L'/' && s[2] == L'c' && s[3] == L'h' && s[4] == L'>'; }
}  // namespace

// With keep off the ch tags go the way of every other tag.
st removetags(sgh* g, cst s, int keep) {
  if (!std::wcschr(s, L'<')) return const_cast<st>(s);
  size_t n = 0;
  // Pass 0 only counts, with w null; pass 1 allocates n + 1 and writes. Both run the same code, so
  // the count always fits: "a<b>c" counts 2, then writes "ac".
  for (int pass = 0;; ++pass) {
    st w = pass ? ralloc(SR(g), n + 1) : nullptr;
    st out = w;
    size_t k = 0;
    auto emit = [&](cst t) {
      for (; *t; ++t, ++k)
        if (w) *w++ = *t;
    };
    for (cst q = s; *q;) {
      if (*q != L'<') {
        if (w) *w++ = *q;
        ++k, ++q;
        continue;
      }
      // A kept tag is rewritten in its bare form: "<ch a=1>" becomes "<ch>".
      if (keep && ch_open(q)) emit(L"<ch>");
      else if (keep && ch_close(q)) emit(L"</ch>");
      while (*q && *q != L'>') ++q;
      if (*q) ++q;
    }
    if (!pass) {
      n = k;
      continue;
    }
    *w = 0;
    return out;
  }
}

st Toks_st(WRegion* r, const list* tokens) {
  // Tokens with a null spword are skipped here and in the copying loop alike, so the total matches
  // what is written.
  size_t total = 0;
  for (const list* l = tokens; l; l = l->next) {
    const token* t = static_cast<const token*>(l->p);
    if (t->spword) total += std::wcslen(t->spword);
  }
  st p = ralloc(r, total + 1), w = p;
  for (const list* l = tokens; l; l = l->next) {
    const token* t = static_cast<const token*>(l->p);
    if (!t->spword) continue;
    size_t n = std::wcslen(t->spword);
    std::wmemcpy(w, t->spword, n);
    w += n;
  }
  *w = 0;
  while (qx_iswspace(*p)) ++p;
  return p;
}

namespace {

// Only the text is folded, so key must be given in lower case.
bool starts_ci(const wchar_t* p, const wchar_t* e, const wchar_t* key) {
  for (; *key; ++key, ++p)
    if (p >= e || Ltlower(*p) != *key) return false;
  return true;
}

const wchar_t* find_ci(const wchar_t* p, const wchar_t* e, const wchar_t* key) {
  for (; p < e; ++p)
    if (starts_ci(p, e, key)) return p;
  return nullptr;
}

}  // namespace

void markup_items(const wchar_t* b, const wchar_t* e, std::vector<std::wstring>* out) {
  for (const wchar_t* p = b; p < e; ++p) {
    if (*p == L'&' && e - p >= 6 && std::wcsncmp(p, L"&nbsp;", 6) == 0) {
      out->emplace_back(L"&nbsp;");
      // The loop's own step adds the sixth character.
      p += 5;
      continue;
    }
    // A "<" before anything else, as in "a < b", is plain text.
    if (*p != L'<' || p + 1 >= e || !(Lizalpha(p[1]) || p[1] == L'/' || p[1] == L'!' || p[1] == L'?')) continue;
    const wchar_t* q = p + 1;
    // Comments, scripts and styles need their own closing text, since a ">" inside them does not
    // end the item.
    const wchar_t* close = L">";
    if (e - p >= 4 && std::wcsncmp(p, L"<!--", 4) == 0) close = L"-->";
    else if (starts_ci(p, e, L"<script")) close = L"</script>";
    else if (starts_ci(p, e, L"<style")) close = L"</style>";
    const wchar_t* end = find_ci(q, e, close);
    if (!end) end = e;
    else end += std::wcslen(close);
    out->emplace_back(p, end);
    // Leaves p on the item's last character, so the loop resumes just behind it.
    p = end - 1;
  }
}

}  // namespace qx
