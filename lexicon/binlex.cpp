// Binary lexicon file sets: the writer mklexfiles and the readers
// lexconsult and lexload. Files are checked before they are trusted: a
// header that counts more than the file holds, an area past the end of its
// file or an index offset outside the value file is refused with the file's
// name; the reader decodes into fresh blocks.
#include <cstring>
#include <vector>

#include "base/latin1.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/termimage.h"
#include "lexicon/lexpriv.h"
#include "lexicon/lexset.h"

namespace qx {

namespace {

struct Out {
  FILE* f = nullptr;
  std::wstring name;
};

bool put4(FILE* f, uint32_t v) {
  unsigned char b[4];
  lx_putbe32(b, v);
  return std::fwrite(b, 1, 4, f) == 4;
}

// Writes a 0-ended byte string through the stream (when enciphered).
uint32_t put_text(FILE* f, cst s, LexStream* ks) {
  uint32_t n = 0;
  for (const wchar_t* p = s;; ++p) {
    unsigned char b = static_cast<unsigned char>(*p & 0xff);
    if (ks) b ^= ks->next();
    std::fputc(b, f);
    ++n;
    if (!*p) break;
  }
  return n;
}

void trim_right(std::wstring* s, size_t keep) {
  while (s->size() > keep && lx_space(s->back())) s->pop_back();
}

// One entry of a simple text file for the writer; false to skip the line.
bool text_entry(const std::wstring& line, wchar_t sep, std::wstring* key, std::wstring* val) {
  size_t i = 0;
  while (i < line.size() && lx_space(line[i])) ++i;
  if (i == line.size()) return false;
  if (line.compare(i, 2, L"/*") == 0 || line.compare(i, 2, L".*") == 0 || line[i] == 26) return false;
  size_t s = line.find(sep);
  if (s == std::wstring::npos) return false;
  *key = line.substr(0, s);
  trim_right(key, 1);
  size_t v = s + 1;
  while (v < line.size() && lx_space(line[v])) ++v;
  *val = line.substr(v);
  trim_right(val, 0);
  return true;
}

bool read_line(FILE* f, std::wstring* line) {
  static thread_local char buf[100000];
  if (!std::fgets(buf, sizeof buf, f)) return false;
  line->clear();
  for (char* p = buf; *p; ++p)
    if (*p != '\n' && *p != '\r') line->push_back(static_cast<unsigned char>(*p));
  return true;
}

void close_all(Out* o, int n) {
  for (int i = 0; i < n; ++i)
    if (o[i].f) std::fclose(o[i].f), o[i].f = nullptr;
}

// Term values: one binary term image per entry, or the cells of every
// entry followed by one double area and one string area (compact form).
// The value stream's key position carries across all of them.
struct TermOut {
  int flags = 0;
  cst key = nullptr;
  const wchar_t* cursor = nullptr;
  long S = 0, D = 0, C = 0;
  WRegion sreg;
  BRegion dreg;
  ~TermOut() {
    region_free(&sreg);
    region_free(&dreg);
  }
  bool begin(sgh* g, int f, const LexStream& ks) {
    flags = f & (LX_CIPHER | LX_COMPACT | 0xf0);
    if (flags & LX_CIPHER) key = cursor = ks.key;
    if (!(flags & LX_COMPACT)) return true;
    sreg.name = "compact string buffer";
    dreg.name = "compact double buffer";
    sreg.err = dreg.err = &g->err;
    if (region_alloc(&sreg, 8000000 / static_cast<long>(sizeof(wchar_t))) && region_alloc(&dreg, 100000)) return true;
    g->err |= ERR_MEMORY;
    std::fprintf(stderr, "*** mklexfiles: Insufficient memory for the compact buffers.\n");
    return false;
  }
  bool entry(sgh* g, cst v, uint32_t sep, FILE* f, uint32_t* vbytes) {
    term* t = sep ? lvalterm(g, v) : St_term(g, PR(g), SR(g), v);
    long total = 0;
    if (!bprintk(g, t, flags, key, &cursor, &total, f, &S, &D, &C, &sreg, &dreg)) return false;
    if (sreg.overflowed || dreg.overflowed) {
      std::fprintf(stderr, "*** mklexfiles: The values do not fit the compact form.\n");
      return false;
    }
    if (!(flags & LX_COMPACT)) *vbytes += static_cast<uint32_t>(total);
    return true;
  }
  bool finish(FILE* f, uint32_t* vbytes) {
    std::vector<unsigned char> tail(reinterpret_cast<unsigned char*>(dreg.base),
                                    reinterpret_cast<unsigned char*>(dreg.base) + D);
    for (long i = 0; i < S / 4; ++i)
      for (int b = 0; b < 4; ++b) tail.push_back(static_cast<unsigned char>(static_cast<uint32_t>(sreg.base[i]) >> (8 * b)));
    if (!tail.empty() && !prencn(tail.data(), static_cast<long>(tail.size()), flags & LX_CIPHER, &cursor, key, f)) return false;
    *vbytes = static_cast<uint32_t>(S + D + C);
    return true;
  }
};


// The files of one mklexfiles run, closed on every way out: the text
// source (when the entries come from a file) and the four outputs w, h, v
// and i (h only with key offsets, i only outside the compact form).
struct LexFiles {
  FILE* src = nullptr;
  Out o[4];
  LexFiles() = default;
  LexFiles(const LexFiles&) = delete;
  LexFiles& operator=(const LexFiles&) = delete;
  ~LexFiles() {
    if (src) std::fclose(src);
    close_all(o, 4);
  }
  // Closes every output; false when one of them fails to close.
  bool close_outputs() {
    bool ok = true;
    for (Out& x : o)
      if (x.f && std::fclose(x.f) != 0) ok = false;
    for (Out& x : o) x.f = nullptr;
    return ok;
  }
};

// What a run writes: the entry source, the name parts and the switches.
struct LexRun {
  int flags = 0, sep = 0, keyoffs = 0;
  bool terms = false, compact = false, enc = false;
  lexicon* lex = nullptr;
  std::wstring dir, base, ext;
  LexStream kstream{}, vstream{};
  uint32_t kbytes = 0, vbytes = 0, count = 0;
};

// The name parts and separator from the lexicon, or the text file opened.
bool open_source(sgh* g, LexRun& r, LexFiles& fs, cst textname) {
  if (r.lex) {
    if (!r.lex->values) {
      g->err |= ERR_LEXICON;
      std::fprintf(stderr, "*** mklexfiles: Cannot process the lexicon %s because values are not in memory.\n",
                   to_latin1(r.lex->base).c_str());
      return false;
    }
    r.dir = r.lex->dir ? r.lex->dir : L"";
    r.base = r.lex->base ? r.lex->base : L"";
    r.ext = r.lex->ext ? r.lex->ext : L"";
    r.sep = static_cast<int>(r.lex->sep);
    return true;
  }
  fs.src = lx_open(g, textname, "r");
  if (!fs.src) {
    g->err |= ERR_FILE;
    std::fprintf(stderr, "*** mklexfiles: File %s not found.\n", to_latin1(textname).c_str());
    return false;
  }
  lx_splitname(textname, &r.dir, &r.base, &r.ext);
  return true;
}

// Opens the outputs beside the source (or in outdir) and writes the
// header placeholders that the last step fills in.
bool open_outputs(sgh* g, const LexRun& r, LexFiles& fs, cst outdir) {
  std::wstring stem = (outdir && *outdir ? std::wstring(outdir) : r.dir) + r.base + L"." + r.ext;
  const wchar_t letters[4] = {L'w', L'h', L'v', L'i'};
  for (int k = 0; k < 4; ++k) {
    if ((k == 1 && !r.keyoffs) || (k == 3 && r.compact)) continue;
    fs.o[k].name = stem + letters[k];
    fs.o[k].f = lx_open(g, fs.o[k].name.c_str(), "wb", false);
    if (!fs.o[k].f) {
      std::fprintf(stderr, "*** mklexfiles.  Cannot open file %s.\n", to_latin1(fs.o[k].name.c_str()).c_str());
      return false;
    }
  }
  unsigned char zero[20] = {0};
  std::fwrite(zero, 1, 13, fs.o[0].f);
  std::fwrite(zero, 1, r.compact ? 20 : 8, fs.o[2].f);
  return true;
}

// Writes every entry: its key, its key offset and index entry, its value
// (text, or term image through to). Each entry starts with clean storage.
bool write_entries(sgh* g, LexRun& r, LexFiles& fs, TermOut& to) {
  wchar_t* smark = g->stStorage.free;
  char* pmark = g->ptStorage.free;
  wchar_t sepc = r.sep & 0xff ? static_cast<wchar_t>(r.sep & 0xff) : L'<';
  std::wstring key, val, line;
  for (int i = 0;; ++i) {
    cst k, v;
    if (r.lex) {
      if (i >= r.lex->count) break;
      k = r.lex->keys[i];
      v = r.lex->values[i] ? r.lex->values[i] : L"";
    } else {
      bool got = false;
      while (read_line(fs.src, &line))
        if ((got = text_entry(line, sepc, &key, &val))) break;
      if (!got) break;
      k = key.c_str();
      v = val.c_str();
    }
    if (r.keyoffs) put4(fs.o[1].f, r.kbytes + 9);
    if (!r.compact) put4(fs.o[3].f, r.vbytes + 8);
    if (g->stStorage.free >= smark && g->ptStorage.free >= pmark && !g->stStorage.overflowed)
      g->stStorage.free = smark, g->ptStorage.free = pmark;
    r.kbytes += put_text(fs.o[0].f, k, r.enc ? &r.kstream : nullptr);
    if (!r.terms)
      r.vbytes += put_text(fs.o[2].f, v, r.enc ? &r.vstream : nullptr);
    else if (!to.entry(g, v, static_cast<uint32_t>(r.sep), fs.o[2].f, &r.vbytes))
      return false;
    ++r.count;
  }
  return true;
}

// Fills in the key and value headers, closes the outputs and reports the
// counts on standard output.
bool finish_files(const LexRun& r, LexFiles& fs, const TermOut& to) {
  unsigned char kh[13];
  kh[0] = static_cast<unsigned char>(r.flags);
  lx_putbe32(kh + 1, static_cast<uint32_t>(r.sep));
  lx_putbe32(kh + 5, r.count);
  lx_putbe32(kh + 9, r.kbytes);
  unsigned char vh[20];
  lx_putbe32(vh, r.count);
  lx_putbe32(vh + 4, r.vbytes);
  uint32_t areas[3] = {static_cast<uint32_t>(to.C), static_cast<uint32_t>(to.D), static_cast<uint32_t>(to.S)};
  std::memcpy(vh + 8, areas, 12);  // native order
  size_t vhn = r.compact ? 20 : 8;
  Out* o = fs.o;
  bool ok = std::fseek(o[0].f, 0, SEEK_SET) == 0 && std::fwrite(kh, 1, 13, o[0].f) == 13 &&
            std::fseek(o[2].f, 0, SEEK_SET) == 0 && std::fwrite(vh, 1, vhn, o[2].f) == vhn;
  if (!fs.close_outputs()) ok = false;
  if (!ok) {
    std::fprintf(stderr, "*** mklexfiles.  Cannot write file %s.\n", to_latin1(o[0].name.c_str()).c_str());
    return false;
  }
  std::string kn = to_latin1(o[0].name.c_str()), vn = to_latin1(o[2].name.c_str());
  std::printf("Number of lines in %s and %s = %d, (hex) %x\n", kn.c_str(), vn.c_str(), r.count, r.count);
  std::printf("Number of bytes in %s = %d, (hex) %x\n", kn.c_str(), r.kbytes + 13, r.kbytes + 13);
  uint32_t vtotal = r.vbytes + static_cast<uint32_t>(vhn);
  std::printf("Number of bytes in %s = %d, (hex) %x\n", vn.c_str(), vtotal, vtotal);
  return true;
}

}  // namespace

// Writer: key file, optional key-offset file, value file and (unless
// compact) index file. The file holder closes whatever is open on every
// way out.
int mklexfiles(sgh* g, int flags, int sep, int keyoffs, lexicon* lex, cst textname, cst outdir) {
  flags &= 0xff;
  if (!(flags & LX_TERMS)) flags &= ~LX_COMPACT;  // compact only means something for term values
  LexRun r;
  r.flags = flags, r.sep = sep, r.keyoffs = keyoffs, r.lex = lex;
  r.terms = (flags & LX_TERMS) != 0;
  r.compact = r.terms && (flags & LX_COMPACT);
  r.enc = (flags & LX_CIPHER) != 0;
  LexFiles fs;
  if (!open_source(g, r, fs, textname)) return 0;
  if (r.enc && (!lexstream(g, lexkeyslot(flags), 0, r.base.c_str(), &r.kstream) ||
                !lexstream(g, lexkeyslot(flags), 0, r.base.c_str(), &r.vstream))) {
    g->err |= ERR_LEXICON;
    return 0;
  }
  if (!open_outputs(g, r, fs, outdir)) return 0;
  TermOut to;
  if (r.terms && !to.begin(g, flags, r.kstream)) return 0;
  if (!write_entries(g, r, fs, to)) return 0;
  if (fs.src) std::fclose(fs.src), fs.src = nullptr;
  if (r.compact && !to.finish(fs.o[2].f, &r.vbytes)) return 0;
  return finish_files(r, fs, to) ? 1 : 0;
}

namespace {

// Reads one area of a key or value file whole, checked against the file's
// size, and cuts it into `count` strings. 0 with a message naming the file.
int read_area(sgh* g, lexicon* lex, FILE* f, const std::wstring& fname, long hdr, uint32_t count,
              uint32_t size, bool keys) {
  std::string fn = to_latin1(fname.c_str());
  long fsize = lx_fsize(f);
  if (fsize < hdr || static_cast<uint64_t>(size) > static_cast<uint64_t>(fsize - hdr)) {
    std::fprintf(stderr, "*** lexconsult: lexical file %s is truncated (area of %u bytes, file of %ld).\n",
                 fn.c_str(), size, fsize);
    g->err |= ERR_LEXICON;
    return 0;
  }
  if (count > size) {  // every entry needs at least its 0 byte
    std::fprintf(stderr, "*** lexconsult: lexical file %s counts %u entries in %u bytes.\n", fn.c_str(), count,
                 size);
    g->err |= ERR_LEXICON;
    return 0;
  }
  auto* bytes = static_cast<unsigned char*>(safemalloc(size + 1));
  auto* text = static_cast<wchar_t*>(safemalloc((size + 1) * sizeof(wchar_t)));
  auto* ptrs = static_cast<st*>(safemalloc((count + 1) * sizeof(st)));
  if (!bytes || !text || !ptrs) {
    safefree(bytes), safefree(text), safefree(ptrs);
    g->err |= ERR_LEXMEMORY;
    std::fprintf(stderr, "*** Insufficient memory for lexicon %s in lexconsult.\n", to_latin1(lex->base).c_str());
    return 0;
  }
  bool ok = std::fseek(f, hdr, SEEK_SET) == 0 && std::fread(bytes, 1, size, f) == size;
  LexStream s{};
  if (ok && (lex->flags & LX_CIPHER)) {
    ok = lexstream(g, lexkeyslot(lex->flags), 0, lex->base, &s);
    if (ok)
      for (uint32_t i = 0; i < size; ++i) bytes[i] ^= s.next();
  }
  uint32_t n = 0;
  if (ok) {
    uint32_t start = 0;
    for (uint32_t i = 0; i < size && n < count; ++i) {
      text[i] = bytes[i];
      if (bytes[i] == 0) {
        ptrs[n++] = text + start;
        start = i + 1;
      }
    }
    if (n < count)
      std::fprintf(stderr, "*** lexconsult: lexical file %s counts %u entries but holds %u.\n", fn.c_str(), count,
                   n);
  } else {
    std::fprintf(stderr, "*** lexconsult: cannot read lexical file %s.\n", fn.c_str());
  }
  safefree(bytes);
  if (!ok || n < count) {
    safefree(text), safefree(ptrs);
    g->err |= ERR_LEXICON;
    return 0;
  }
  ptrs[count] = emptyst();
  if (keys) {
    lex->keys = ptrs;
    lex->keytext = text;
  } else {
    lex->values = ptrs;
    lex->valtext = text;
  }
  lex->ownarrays = 1;
  lex->count = lex->capacity = static_cast<int>(count);
  return 1;
}

int consult_keys(sgh* g, cst name, lexicon** plex) {
  lexicon words{};
  std::wstring dir, base, ext;
  lx_splitname(name, &dir, &base, &ext);
  words.dir = lx_pstr(dir);
  words.base = lx_pstr(base);
  words.ext = lx_pstr(ext);
  words.sep = L'<';
  words.vsize = -1;
  lexicon* lex = Mklexicon(nullptr, words);
  *plex = lex;
  std::wstring fname = lx_setname(lex, L'w');
  FILE* f = lx_open(g, fname.c_str(), "rb");
  if (!f) {
    g->err |= ERR_FILE;
    std::fprintf(stderr, "*** lexconsult: lexical file %s not found.\n", to_latin1(fname.c_str()).c_str());
    return 0;
  }
  unsigned char h[13];
  if (std::fread(h, 1, 13, f) != 13) {
    std::fclose(f);
    g->err |= ERR_LEXICON;
    std::fprintf(stderr, "*** lexconsult: lexical file %s is truncated (no header).\n",
                 to_latin1(fname.c_str()).c_str());
    return 0;
  }
  lex->flags = h[0];
  lex->sep = lx_be32(h + 1);
  int ok = read_area(g, lex, f, fname, 13, lx_be32(h + 5), lx_be32(h + 9), true);
  std::fclose(f);
  return ok;
}

// Compact term values: one deciphered block of cells, doubles and strings,
// decoded into cells and strings that the lexicon owns (mode 1), or kept
// raw as the first value term (mode 5).
int consult_compact(sgh* g, lexicon* lex, FILE* f, const std::string& fn, int mode) {
  unsigned char h[20];
  long fsize = lx_fsize(f);
  if (std::fread(h, 1, 20, f) != 20) {
    std::fprintf(stderr, "*** lexconsult: lexical file %s is truncated (no header).\n", fn.c_str());
    return 0;
  }
  uint32_t count = lx_be32(h), size = lx_be32(h + 4), area[3];
  std::memcpy(area, h + 8, 12);
  uint64_t sum = uint64_t(area[0]) + area[1] + area[2];
  if (count != static_cast<uint32_t>(lex->count) || sum != size || uint64_t(size) + 20 > uint64_t(fsize)) {
    std::fprintf(stderr, "*** lexconsult: lexical file %s does not match its key file or is truncated.\n", fn.c_str());
    return 0;
  }
  auto* block = static_cast<unsigned char*>(safemalloc(size + 1));
  auto* roots = static_cast<term**>(safemalloc((count + 1) * sizeof(term*)));
  auto* img = static_cast<LexImage*>(safemalloc(sizeof(LexImage)));
  bool ok = block && roots && img && std::fread(block, 1, size, f) == size;
  LexStream ks{};
  if (ok && (lex->flags & LX_CIPHER) && (ok = lexstream(g, lexkeyslot(lex->flags), 0, lex->base, &ks)))
    for (uint32_t i = 0; i < size; ++i) block[i] ^= ks.next();
  int n = 0;
  if (ok && mode == 1) {
    // The decoder builds in the session's temporary regions; lend it
    // regions of the lexicon's own for the time of the call.
    img->cells.name = "lexicon cells", img->strs.name = "lexicon strings";
    img->cells.err = img->strs.err = &g->err;
    ok = region_alloc(&img->cells, static_cast<long>(area[0] / 12 + 1) * static_cast<long>(sizeof(term)) * 5 / 4 + 64) &&
         region_alloc(&img->strs, static_cast<long>(area[2] / 4) + 16);
    if (ok) {
      std::swap(g->ptStorage, img->cells);
      std::swap(g->stStorage, img->strs);
      ok = ibreadt(g, block, area[0], area[1], area[2], roots, static_cast<int>(count), &n) && n == static_cast<int>(count);
      std::swap(g->ptStorage, img->cells);
      std::swap(g->stStorage, img->strs);
      if (ok) safefree(block), block = nullptr;
      if (!ok && n != static_cast<int>(count))
        std::fprintf(stderr, "*** lexconsult: lexical file %s holds %d entries for %u keys.\n", fn.c_str(), n, count);
    }
  } else if (ok) {
    roots[0] = reinterpret_cast<term*>(block);
    img->raw = block;
    block = nullptr;
  }
  if (!ok) {
    if (img) region_free(&img->cells), region_free(&img->strs);
    safefree(block), safefree(roots), safefree(img);
    return 0;
  }
  lex->valueterms = roots;
  lex->image = img;
  lex->ownarrays = 1;
  return 1;
}

int consult_values(sgh* g, cst name, lexicon* lex, int mode) {
  std::wstring fname = lx_setname(lex, L'v');
  if ((lex->flags & LX_TERMS) && !(lex->flags & LX_COMPACT)) {
    g->err |= ERR_LEXICON;
    std::fprintf(stderr, "*** lexconsult: lexical file %s holds one term image per entry; load it keys-only.\n",
                 to_latin1(fname.c_str()).c_str());
    return 0;
  }
  FILE* f = lx_open(g, fname.c_str(), "rb");
  if (!f) {
    g->err |= ERR_FILE;
    std::fprintf(stderr, "*** lexconsult: lexical file %s not found.\n", to_latin1(fname.c_str()).c_str());
    return 0;
  }
  if (lex->flags & LX_TERMS) {
    int ok = consult_compact(g, lex, f, to_latin1(fname.c_str()), mode);
    if (!ok) g->err |= ERR_LEXICON;
    std::fclose(f);
    return ok;
  }
  unsigned char h[8];
  int ok = std::fread(h, 1, 8, f) == 8;
  if (!ok) {
    g->err |= ERR_LEXICON;
    std::fprintf(stderr, "*** lexconsult: lexical file %s is truncated (no header).\n",
                 to_latin1(fname.c_str()).c_str());
  } else if (lx_be32(h) != static_cast<uint32_t>(lex->count)) {
    ok = 0;
    g->err |= ERR_LEXICON;
    std::fprintf(stderr, "*** lexconsult: lexical file %s counts %u entries, its key file %d.\n",
                 to_latin1(fname.c_str()).c_str(), lx_be32(h), lex->count);
  } else {
    int keep = lex->count;
    ok = read_area(g, lex, f, fname, 8, lx_be32(h), lx_be32(h + 4), false);
    lex->count = lex->capacity = keep;
  }
  std::fclose(f);
  return ok;
}

// Keys-only loads read values through the index: check the value file's
// header and every index offset now, so lookups can trust them.
int check_ondemand(sgh* g, lexicon* lex, const std::wstring& iname, const std::wstring& vname) {
  long vsize = lx_fsize(lex->vfile), isize = lx_fsize(lex->ifile);
  unsigned char h[8];
  std::string vn = to_latin1(vname.c_str()), in = to_latin1(iname.c_str());
  if (vsize < 8 || std::fseek(lex->vfile, 0, SEEK_SET) != 0 || std::fread(h, 1, 8, lex->vfile) != 8) {
    std::fprintf(stderr, "*** lexload: lexical file %s is truncated (no header).\n", vn.c_str());
    return 0;
  }
  if (lx_be32(h) != static_cast<uint32_t>(lex->count) || static_cast<uint64_t>(lx_be32(h + 4)) + 8 > static_cast<uint64_t>(vsize)) {
    std::fprintf(stderr, "*** lexload: lexical file %s does not match its key file or is truncated.\n", vn.c_str());
    return 0;
  }
  if (isize < 4L * lex->count) {
    std::fprintf(stderr, "*** lexload: lexical file %s holds %ld offsets for %d entries.\n", in.c_str(), isize / 4,
                 lex->count);
    return 0;
  }
  std::vector<unsigned char> idx(4u * lex->count);
  if (std::fseek(lex->ifile, 0, SEEK_SET) != 0 || std::fread(idx.data(), 1, idx.size(), lex->ifile) != idx.size())
    return std::fprintf(stderr, "*** lexload: cannot read lexical file %s.\n", in.c_str()), 0;
  for (int i = 0; i < lex->count; ++i) {
    uint32_t off = lx_be32(&idx[4u * i]);
    if (off < 8 || off > static_cast<uint64_t>(vsize)) {  // at the end: an empty value
      std::fprintf(stderr, "*** lexload: lexical file %s: offset %u of entry %d is outside %s.\n", in.c_str(), off,
                   i, vn.c_str());
      return 0;
    }
  }
  // Offsets checked once are kept: a lookup then seeks the value file only.
  auto* offs = static_cast<uint32_t*>(safemalloc(sizeof(uint32_t) * (lex->count + 1)));
  if (!offs) return std::fprintf(stderr, "*** lexload: no memory for the index of %s.\n", in.c_str()), 0;
  for (int i = 0; i < lex->count; ++i) offs[i] = lx_be32(&idx[4u * i]);
  if (lex->ownarrays) safefree(lex->valueindex), safefree(const_cast<unsigned char*>(lex->vdata));
  lex->valueindex = offs;
  lex->vsize = vsize;
  lex->vdata = lx_readall(lex->vfile, vsize);
  return 1;
}

}  // namespace

int lexconsult(sgh* g, cst name, lexicon** lex, int mode) {
  if (mode == 2 || mode == 6) {
    if (!lexconsult(g, name, lex, 0)) return 0;
    return lexconsult(g, name, lex, mode == 2 ? 1 : 5);
  }
  if (mode != 0 && mode != 1 && mode != 5) {
    g->err |= ERR_LEXICON;
    std::fprintf(stderr, "*** lexconsult: Third argument must be 0, 1, or 2\n");
    return 0;
  }
  if (mode == 0) return consult_keys(g, name, lex);
  if (!*lex) {
    std::fprintf(stderr, "*** lexconsult:  Called for file %s with mode == %d and *lex == nil.\n",
                 to_latin1(name).c_str(), mode);
    return 0;
  }
  return consult_values(g, name, *lex, mode);
}

int lexload(sgh* g, cst name, lexicon** plex, int doit, int whole, unsigned errval) {
  if (!doit) return 1;
  if (whole) {
    if (lexconsult(g, name, plex, 2)) return 1;
    g->err |= errval;
    return 0;
  }
  if (!lexconsult(g, name, plex, 0)) {
    g->err |= errval;
    return 0;
  }
  lexicon* lex = *plex;
  if (lex->count <= 0) return 1;
  std::wstring in = lx_setname(lex, L'i'), vn = lx_setname(lex, L'v');
  if (!lex->ifile) lex->ifile = lx_open(g, in.c_str(), "rb");
  if (!lex->vfile && lex->ifile) lex->vfile = lx_open(g, vn.c_str(), "rb");
  if (!lex->ifile || !lex->vfile) {
    std::fprintf(stderr, "*** Cannot open lexical file %s.\n", to_latin1((lex->ifile ? vn : in).c_str()).c_str());
    g->err |= errval;
    return 0;
  }
  if (!check_ondemand(g, lex, in, vn)) {
    g->err |= errval | ERR_LEXICON;
    return 0;
  }
  return 1;
}

int decryptlex(sgh* g, cst name, cst outname) {
  lexicon* lex = nullptr;
  if (!lexload(g, name, &lex, 1, 1, ERR_LEXMEMORY)) return 0;
  return slextofile(g, lex, outname);
}

// Front ends of the console's compile commands.
int mkbinlex(sgh* g, int flags, int keyoffs, cst name, cst outdir) {
  lexicon* lex = nullptr;
  if (!filetolex(g, name, &lex)) return 0;
  int ok = mklexfiles(g, flags, static_cast<int>(lex->sep), keyoffs, lex, nullptr, outdir);
  freelex(lex);
  return ok;
}

int mkbinnlex(sgh* g, int sortopt, int flags, int keyoffs, cst name, cst newbase, cst outdir) {
  lexicon* lex = nullptr;
  if (!cifiletolex(g, sortopt, L'<', 0, 0, 1, name, &lex)) return 0;
  if (newbase && *newbase) lex->base = lx_pstr(newbase);
  int ok = mklexfiles(g, flags, static_cast<int>(lex->sep), keyoffs, lex, nullptr, outdir);
  freelex(lex);
  return ok;
}

namespace {

// Several text lexicons merged into one binary set; with combine, entries
// sharing a key are joined first.
int mfile_binlex(sgh* g, bool combine, int sortopt, int flags, int sep, int mwmode, int layout, int keyoffs,
                 cst names, cst resname, cst outdir) {
  lexicon* lex = nullptr;
  if (!mfiletolex(g, sortopt, sep, mwmode, layout, 1, names, resname, &lex)) return 0;
  int ok = (!combine || (lexcomb(g, lex) && stcopylex(g, lex))) &&
           mklexfiles(g, flags, static_cast<int>(lex->sep), keyoffs, lex, nullptr, outdir);
  freelex(lex);
  return ok;
}

}  // namespace

int mkcibinlex(sgh* g, int sortopt, int flags, int sep, int mwmode, int layout, int keyoffs, cst names,
               cst resname, cst outdir) {
  return mfile_binlex(g, false, sortopt, flags, sep, mwmode, layout, keyoffs, names, resname, outdir);
}

int cmkcibinlex(sgh* g, int sortopt, int flags, int sep, int mwmode, int layout, int keyoffs, cst names,
                cst resname, cst outdir) {
  return mfile_binlex(g, true, sortopt, flags, sep, mwmode, layout, keyoffs, names, resname, outdir);
}

int cryptlex(sgh* g, int sortopt, cst name, cst newbase, cst outdir) {
  lexicon* lex = nullptr;
  if (!sfiletolex(g, sortopt, name, &lex)) return 0;
  lex->base = lx_pstr(newbase && *newbase ? std::wstring(newbase) : std::wstring(lex->base) + L"sv");
  int ok = mklexfiles(g, LX_CIPHER, static_cast<int>(lex->sep), 0, lex, nullptr, outdir);
  freelex(lex);
  return ok;
}

}  // namespace qx
