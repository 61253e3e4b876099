// The code-point-to-byte mapping of ISO-8859-1 output.
#include "base/latin1.h"

#include "base/qxconfig.h"

namespace qx {

namespace {

struct IsoPair {
  wchar_t wide;
  unsigned char code;
};

// Characters kept in the single-byte range inside the engine, with their
// Windows-1252 codes.
#ifdef QX_SRC_ES
const IsoPair kIsoMap[] = {{0x20AC, 0x80}};
#else
const IsoPair kIsoMap[] = {
    {0x20AC, 0x80}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93},
    {0x201D, 0x94}, {0x2039, 0x8B}, {0x203A, 0x9B}, {0x2013, 0x96},
};
#endif

}  // namespace

int isomapcode(wchar_t c) {
  for (const IsoPair& m : kIsoMap)
    if (m.wide == c) return m.code;
  return -1;
}

wchar_t isomapwide(int code) {
  for (const IsoPair& m : kIsoMap)
    if (m.code == code) return m.wide;
  return 0;
}

std::string to_latin1(const wchar_t* s, size_t max) {
  std::string out;
  for (; s && *s && out.size() < max; ++s) out.push_back(static_cast<char>(isobyte(*s)));
  return out;
}

unsigned char isobyte(wchar_t c) {
  if (c >= 0 && c <= 0xFF) return static_cast<unsigned char>(c);
  int code = isomapcode(c);
  return code >= 0 ? static_cast<unsigned char>(code) : '?';
}

}  // namespace qx
