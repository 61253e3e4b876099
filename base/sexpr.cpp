// S-expression reading and writing. The tokenizer takes one item per call
// and never reads past the text's terminator (a lone trailing "\" ends the
// token); the list reader is iterative along a list and bounds the nesting
// depth, so no text can exhaust the stack.
#include "base/sexpr.h"

#include <cstring>
#include <string>

#include "base/atom.h"
#include "base/list.h"
#include "base/output.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/term.h"

namespace qx {

namespace {

// Deeper nesting than this is refused by the reader.
constexpr int kMaxDepth = 10000;

// The terminator 0 is not white space here, so loops that skip with this test stop at the end of
// the text.
inline bool isws(wchar_t c) { return c == L' ' || (c >= 9 && c <= 13); }
inline bool isdig(wchar_t c) { return c >= L'0' && c <= L'9'; }
// Lower case only: "0xFF" fails this test in S_atomic, is then tried as a decimal, stops at the
// "x" and ends as a string.
inline bool ishexl(wchar_t c) { return isdig(c) || (c >= L'a' && c <= L'f'); }
inline bool needs_esc(wchar_t c) { return c == L' ' || c == L'(' || c == L')' || c == L'\\'; }

// Bare, EscWs and PrEsc differ only in how strings are written, since add_name escapes atom names
// in every mode. PrBare differs from Bare only in the "0x" before an xint.
enum class Mode {
  Bare,    // Staddterm: strings as they are
  EscWs,   // Staddbterm: "\" before white space in strings
  PrEsc,   // Printo flag 0: "\" before blank, parentheses and "\"
  PrBare,  // Printo flag 1
};

bool is_print(Mode m) { return m == Mode::PrEsc || m == Mode::PrBare; }

// A number outside the table is written as "_" and the number, which S_atomic reads back as an
// atom when its numbers switch is on.
void add_name(sgh* g, std::wstring& o, int a) {
  if (a < 0 || a >= g->atcount) {
    o += L"_" + std::to_wstring(a);
    return;
  }
  for (const wchar_t* p = atint_st(g, a); *p; ++p) {
    if (needs_esc(*p)) o.push_back(L'\\');
    o.push_back(*p);
  }
}

// The cast keeps a byte above 127 from widening as a negative value.
void add_ascii(std::wstring& o, const char* s) {
  for (; *s; ++s) o.push_back(static_cast<unsigned char>(*s));
}

// Measured first, then printed, because "%f" of a large double can run to hundreds of digits. A
// failed measurement gives an empty text.
void add_fmt(std::wstring& o, const char* fmt, double d) {
  int n = std::snprintf(nullptr, 0, fmt, d);
  std::string b(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
  std::snprintf(b.data(), b.size(), fmt, d);
  add_ascii(o, b.c_str());
}

// 32 bytes hold either format of a 32-bit int: "-2147483648" is 11 characters, "0xffffffff" is 10.
void add_int(std::wstring& o, const char* fmt, int v) {
  char b[32];
  std::snprintf(b, sizeof b, fmt, v);
  add_ascii(o, b);
}

void add_string(std::wstring& o, cst s, Mode m) {
  for (; *s; ++s) {
    if ((m == Mode::EscWs && isws(*s)) || (m == Mode::PrEsc && needs_esc(*s))) o.push_back(L'\\');
    o.push_back(*s);
  }
}

// The text of a term; cars recurse, cdr chains are walked in a loop.
void wterm(sgh* g, std::wstring& o, const term* t, Mode m) {
  // Null is the empty list, and read_term turns "()" back into null.
  if (!t) {
    o += L"()";
    return;
  }
  switch (t->tag) {
    case T_PAIR:
      o.push_back(L'(');
      wterm(g, o, t->car, m);
      for (t = t->cdr; ispair(t); t = t->cdr) {
        o.push_back(L' ');
        wterm(g, o, t->car, m);
      }
      // A chain that ends in something other than null has a dotted tail. With cars a and b and
      // the last cdr c, the text is "(a b . c)".
      if (t) {
        o += L" . ";
        wterm(g, o, t, m);
      }
      o.push_back(L')');
      return;
    case T_ATOM:
      add_name(g, o, t->n);
      return;
    case T_STRING:
      add_string(o, t->s ? t->s : kEmpty, m);
      return;
    case T_INT:
      add_int(o, "%d", t->n);
      return;
    case T_DOUBLE:
      add_fmt(o, "%f", t->d);
      return;
    case T_XINT:
      add_int(o, is_print(m) ? "0x%x" : "%x", t->n);
      return;
    case T_ITPAIR: {
      // The sign of n is a flag, written as "^"; the magnitude picks the label, a variable above
      // 9999 and an atom name otherwise. The value follows from the cdr, so -5 gives "^[", the
      // name of atom 5, a blank, the value and "]".
      long k = t->n;
      if (k < 0) {
        o.push_back(L'^');
        k = -k;
      }
      o.push_back(L'[');
      if (k > 9999) {
        o += L"v" + std::to_wstring(k - kVarBase);
      } else {
        add_name(g, o, static_cast<int>(k));
      }
      o.push_back(L' ');
      wterm(g, o, t->cdr, m);
      o.push_back(L']');
      return;
    }
    case T_UTERM:
      o.push_back(L'*');
      o += t->n >= 0 && t->n < g->atcount ? atint_st(g, t->n) : L"uterm";
      o.push_back(L'*');
      return;
    case T_EPAIR:
      wterm(g, o, t->car, m);
      return;
    case T_SVAR:
    case T_PVAR:
    case T_GVAR:
    case T_SLVAR:
    case T_PSLVAR: {
      // These prefixes must match the forms table in S_atomic, or written variables would read
      // back as strings.
      const wchar_t* pre = t->tag == T_SVAR    ? L"v"
                           : t->tag == T_PVAR  ? L">v"
                           : t->tag == T_GVAR  ? L"<v"
                           : t->tag == T_SLVAR ? L"*v"
                                               : L">*v";
      o += pre + std::to_wstring(static_cast<long>(t->n) - kVarBase);
      return;
    }
    default:
      return;  // no text form
  }
}

void radd_all(WRegion* r, const std::wstring& s) {
  for (wchar_t c : s) radd(r, c);
}

st new_st(WRegion* r, const std::wstring& s) {
  // The start must be taken before the first unit is appended. Callers use only what rterm
  // answers, since a string that outgrew the block no longer lies at this address.
  wchar_t* start = r->free;
  radd_all(r, s);
  return rterm(r, start);
}

// The token just taken is "(" or ")" or ".".
inline bool tok_is(const list* l, const wchar_t* s) { return l && std::wcscmp(l->s, s) == 0; }

// Declared ahead because read_term and read_rest call each other.
int read_term(sgh* g, BRegion* cr, WRegion* sr, list** toks, term** out, int d, int num, int var, int depth);

// The rest of a list through its ")", built front to back.
int read_rest(sgh* g, BRegion* cr, WRegion* sr, list** toks, term** out, int d, int num, int var, int depth) {
  term* head = nullptr;
  // tail points at the link to be filled next, at first head itself, so an element is appended
  // without walking the list and the first one needs no special case.
  term** tail = &head;
  *out = nullptr;
  for (;;) {
    // The tokens ran out before the ")". *out is still null, and the cells built so far stay in
    // the region.
    if (!*toks) return 0;
    if (tok_is(*toks, L")")) {
      *toks = (*toks)->next;
      *out = head;
      return 1;
    }
    // After the dot exactly one term and the ")" may follow, so "(a . b c)" fails. With d off, "."
    // is read as an ordinary element.
    if (d && tok_is(*toks, L".")) {
      *toks = (*toks)->next;
      term* end;
      if (!read_term(g, cr, sr, toks, &end, d, num, var, depth)) return 0;
      if (!tok_is(*toks, L")")) return 0;
      *toks = (*toks)->next;
      *tail = end;
      *out = head;
      return 1;
    }
    term* e;
    if (!read_term(g, cr, sr, toks, &e, d, num, var, depth)) return 0;
    term* c = Cons(cr, e, nullptr);
    *tail = c;
    tail = &c->cdr;
  }
}

// On success *toks stands after the term. On failure *out is null, but *toks may already have
// moved, so a caller cannot retry from it.
int read_term(sgh* g, BRegion* cr, WRegion* sr, list** toks, term** out, int d, int num, int var, int depth) {
  *out = nullptr;
  // The depth is tested before descending, since each nested "(" costs a frame of this function
  // and one of read_rest.
  if (!*toks || depth > kMaxDepth) return 0;
  if (tok_is(*toks, L"(")) {
    *toks = (*toks)->next;
    if (!*toks) return 0;
    if (tok_is(*toks, L")")) {
      *toks = (*toks)->next;
      // "()" succeeds with *out null, so callers must go by the return value and not by *out to
      // detect failure.
      return 1;
    }
    term *e, *rest;
    if (!read_term(g, cr, sr, toks, &e, d, num, var, depth + 1)) return 0;
    if (!read_rest(g, cr, sr, toks, &rest, d, num, var, depth + 1)) return 0;
    *out = Cons(cr, e, rest);
    return 1;
  }
  // A stray ")" is refused and left in the list.
  if (tok_is(*toks, L")")) return 0;
  cst tok = (*toks)->s;
  *toks = (*toks)->next;
  *out = S_atomic(g, cr, sr, tok, num, var);
  return 1;
}

}  // namespace

// ---- Tokens ----

list* st_termtoks(sgh* g, WRegion* sr, cst* text) {
  list* head = nullptr;
  list** tail = &head;
  int depth = 0;
  cst p = *text;
  for (;;) {
    while (isws(*p)) ++p;
    // At the end of the text the token list is null, which read_term refuses; that is what ends
    // the loop in Sdt_lterm.
    if (!*p) break;
    wchar_t* start = sr->free;
    if (*p == L'(' || *p == L')') {
      depth += *p == L'(' ? 1 : -1;
      radd(sr, *p++);
    } else {
      // At the start of a token the "\" is kept before these three characters, so the token never
      // equals a bare "(", ")" or "." when read_term and read_rest compare it. Further on the "\"
      // is dropped: "a\(b" gives the token "a(b".
      if (*p == L'\\' && (p[1] == L'(' || p[1] == L')' || p[1] == L'.')) {
        radd(sr, p[0]);
        radd(sr, p[1]);
        p += 2;
      }
      while (*p && !isws(*p) && *p != L'(' && *p != L')') {
        if (*p == L'\\') {
          if (!p[1]) {  // a lone "\" at the very end escapes nothing
            ++p;
            break;
          }
          // Skipping the "\" lets the next character in untested, so an escaped blank or
          // parenthesis does not end the token.
          ++p;
        }
        radd(sr, *p++);
      }
    }
    // The node must hold the answer of rterm, not start, because a long token may have moved to a
    // heap chunk.
    list* node = Mklist(PR(g), rterm(sr, start), nullptr);
    *tail = node;
    tail = &node->next;
    // Depth 0 means a bare token outside parentheses or the ")" that balances the first "(". From
    // "(a (b)) c" six tokens are taken and *text is left before " c".
    if (depth == 0) break;
  }
  *text = p;
  return head;
}

// ---- Tokens to terms ----

int toks_term(sgh* g, BRegion* cr, WRegion* sr, list** toks, term** out, int dotted, int numbers, int vars) {
  return read_term(g, cr, sr, toks, out, dotted, numbers, vars, 0);
}

int ttoks_term(sgh* g, BRegion* cr, WRegion* sr, list** toks, term** out, int dotted, int numbers, int vars) {
  // The caller must already have taken the "(" from the list; nothing here checks for it.
  return read_rest(g, cr, sr, toks, out, dotted, numbers, vars, 0);
}

term* S_atomic(sgh* g, BRegion* cr, WRegion* sr, cst tok, int numbers, int vars) {
  int a;
  // The atom table goes first, so an atom named "12" wins over the number 12 whatever the switches
  // say.
  if (lookat(g, tok, &a)) return A_t(cr, a);
  // Hexadecimal does not depend on the numbers switch. "0x" alone is 0; "0x1f" gives 1, then 1 *
  // 16 + 15 = 31.
  if (tok[0] == L'0' && tok[1] == L'x' && (ishexl(tok[2]) || tok[2] == 0)) {
    uint32_t v = 0;
    for (cst p = tok + 2; ishexl(*p); ++p) v = v * 16u + static_cast<uint32_t>(isdig(*p) ? *p - L'0' : *p - L'a' + 10);
    return Xint_t(cr, static_cast<int>(v));
  }
  int sign = 1, at = 0;
  uint32_t kind = T_INT;  // T_ATOM for "_", a variable tag for the v forms
  if (tok[0] == L'-') {
    sign = -1;
    at = 1;
  } else if (tok[0] == L'_') {
    kind = T_ATOM;
    at = 1;
  } else if (vars) {
    struct {
      const wchar_t* pre;
      uint32_t tag;
    } forms[] = {{L">*v", T_PSLVAR}, {L">v", T_PVAR}, {L"<v", T_GVAR}, {L"*v", T_SLVAR}, {L"v", T_SVAR}};
    for (auto& f : forms) {
      size_t n = std::wcslen(f.pre);
      // The digit after the prefix is required, so a word such as "very" stays a string.
      if (std::wcsncmp(tok, f.pre, n) == 0 && isdig(tok[n])) {
        kind = f.tag;
        at = static_cast<int>(n);
        break;
      }
    }
  }
  cst p = tok + at;
  // With numbers off, variables and "_" forms become strings too. The whole token is passed on, so
  // "-" or "_x" keeps its first character.
  if (!isdig(*p) || !numbers) return S_t(cr, sr, tok);
  uint32_t v = 0;  // 32-bit accumulation, wrapping as the text form's ints do
  for (; isdig(*p); ++p) v = v * 10u + static_cast<uint32_t>(*p - L'0');
  int iv = static_cast<int>(v);
  if (!*p) {
    if (kind == T_ATOM) return A_t(cr, iv);
    // The sign is applied in unsigned arithmetic, where wrapping is defined: "-2147483648"
    // accumulates 2147483648 and comes out as the smallest int.
    if (kind == T_INT) return Int_t(cr, static_cast<int>(static_cast<uint32_t>(sign) * v));
    switch (kind) {
      case T_PVAR:
        return Pv_t(cr, iv);
      case T_GVAR:
        return Gv_t(cr, iv);
      case T_SLVAR:
        return Slv_t(cr, iv);
      case T_PSLVAR:
        return Pslv_t(cr, iv);
      default:
        return Sv_t(cr, iv);
    }
  }
  // For "-2.5" frac becomes 0.5 and the result is -1 * (2 + 0.5). "3." reads as 3.0, while "1.2.3"
  // stops at the second point and falls through to a string.
  if (*p == L'.') {
    double frac = 0.0, scale = 1.0;
    for (++p; isdig(*p); ++p) {
      scale *= 0.1;
      frac += (*p - L'0') * scale;
    }
    if (!*p) return Dbl_t(cr, sign * (static_cast<double>(iv) + frac));
  }
  return S_t(cr, sr, tok);
}

// ---- Front ends ----

int Sdt_to_term(sgh* g, BRegion* cr, WRegion* sr, cst* text, term** out, int dotted, int numbers, int vars) {
  // *text moves past the item even when the tokens then make no term.
  list* toks = st_termtoks(g, sr, text);
  return toks_term(g, cr, sr, &toks, out, dotted, numbers, vars);
}

int St_to_term(sgh* g, BRegion* cr, WRegion* sr, cst* text, term** out) {
  return Sdt_to_term(g, cr, sr, text, out, 1, 1, 1);
}

term* Sdt_term(sgh* g, BRegion* cr, WRegion* sr, cst text, int dotted, int numbers, int vars) {
  term* t;
  if (Sdt_to_term(g, cr, sr, &text, &t, dotted, numbers, vars)) return t;
  return S_t(cr, sr, L"");
}

term* St_term(sgh* g, BRegion* cr, WRegion* sr, cst text) { return Sdt_term(g, cr, sr, text, 1, 1, 1); }

term* Sdt_lterm(sgh* g, BRegion* cr, WRegion* sr, cst text, int dotted, int numbers, int vars) {
  term* head = nullptr;
  term** tail = &head;
  term* t;
  // text is this function's own copy and serves as the cursor: each successful read moves it on,
  // so "a (b c) d" gives three elements. An unreadable item ends the list, keeping what came
  // before.
  while (Sdt_to_term(g, cr, sr, &text, &t, dotted, numbers, vars)) {
    term* c = Cons(cr, t, nullptr);
    *tail = c;
    tail = &c->cdr;
  }
  return head;
}

term* St_lterm(sgh* g, BRegion* cr, WRegion* sr, cst text) { return Sdt_lterm(g, cr, sr, text, 1, 1, 1); }

term* St_fgterm(sgh* g, BRegion* cr, WRegion* sr, cst text, int* ok) {
  // The first try works on a copy, so text still stands at the beginning for the second.
  cst p = text;
  term* t;
  *ok = St_to_term(g, cr, sr, &p, &t);
  if (*ok) return t;
  while (isws(*text)) ++text;
  // For "(a b" the first read fails for want of a ")". Reading on after the "(" then gives the
  // list of a and b, with *ok left at 0.
  if (*text == L'(') return St_lterm(g, cr, sr, text + 1);
  return S_t(cr, sr, L"");
}

term* St_fterm(sgh* g, BRegion* cr, WRegion* sr, cst text) {
  int ok;
  return St_fgterm(g, cr, sr, text, &ok);
}

// ---- Writers into strings ----

int Staddterm(sgh* g, WRegion* r, const term* t) {
  std::wstring o;
  wterm(g, o, t, Mode::Bare);
  // Nothing is terminated here, so further pieces can follow; the caller closes the string with
  // rterm.
  radd_all(r, o);
  return 1;
}

int Staddbterm(sgh* g, WRegion* r, const term* t) {
  std::wstring o;
  wterm(g, o, t, Mode::EscWs);
  radd_all(r, o);
  return 1;
}

int Staddb(WRegion* r, cst s) {
  for (; *s; ++s) {
    if (isws(*s)) radd(r, L'\\');
    radd(r, *s);
  }
  return 1;
}

st Term_st(sgh* g, WRegion* r, const term* t) {
  std::wstring o;
  wterm(g, o, t, Mode::Bare);
  return new_st(r, o);
}

st hterm_st(sgh* g, const term* t) { return Term_st(g, SR(g), t); }

st Lterm_st(sgh* g, WRegion* r, const term* l) {
  std::wstring o;
  for (const term* p = l; ispair(p); p = p->cdr) {
    if (p != l) o.push_back(L' ');
    // White space inside strings is escaped so that it cannot be taken for the blank between
    // elements. A dotted tail of l is not written.
    wterm(g, o, p->car, Mode::EscWs);
  }
  return new_st(r, o);
}

st A_st(sgh* g, WRegion* r, int a) {
  if (a >= 0 && a < g->atcount) {
    st name = atint_st(g, a);
    bool plain = true;
    for (cst p = name; *p; ++p) plain = plain && !needs_esc(*p);
    if (plain) return name;
  }
  std::wstring o;
  add_name(g, o, a);
  return new_st(r, o);
}

st At_st(sgh* g, WRegion* r, const term* t) {
  if (!t) return new_st(r, L"()");
  return A_st(g, r, t->n);
}

st Aterm_st(sgh* g, int flag, WRegion* r, const term* t) {
  // A nonzero flag answers the term's own characters, shared with the term; 0 makes a copy in r.
  if (isstring(t)) return flag ? t->s : new_st(r, t->s);
  if (isatom(t)) return At_st(g, r, t);
  if (isint(t) || isdouble(t)) {
    std::wstring o;
    wterm(g, o, t, Mode::Bare);
    return new_st(r, o);
  }
  return new_st(r, L"???");
}

// ---- Writers to the session output ----

int Printo(sgh* g, const term* t, int bare) {
  std::wstring o;
  wterm(g, o, t, bare ? Mode::PrBare : Mode::PrEsc);
  Prst(g, o.c_str());
  return 1;
}

int Printt(sgh* g, const term* t) { return Printo(g, t, 0); }

int Printm(sgh* g, const term* t) {
  Printt(g, t);
  return Nl(g);
}

int Pr2tml(sgh* g, const term* l) {
  // The list alternates labels and values. The step over two cells is reached only when p->cdr is
  // a pair; a last label without a value is printed with its ": " and no new line.
  for (const term* p = l; ispair(p); p = cdr(p->cdr)) {
    Printt(g, p->car);
    Prs(g, ": ");
    if (!ispair(p->cdr)) break;
    Printt(g, p->cdr->car);
    Nl(g);
  }
  return 1;
}

int Pranlist(sgh* g, const list* l) {
  // Nodes alternate too, but with different contents: the first of each two holds a string in s,
  // the second a term in p.
  for (const list* p = l; p; p = p->next ? p->next->next : nullptr) {
    Prst(g, p->s);
    Prs(g, ": ");
    if (!p->next) break;
    Printt(g, static_cast<const term*>(p->next->p));
    Nl(g);
  }
  return 1;
}

}  // namespace qx
