// Texts between the C side (UTF-8 bytes) and Java (UTF-16). JNI's own UTF
// calls speak modified UTF-8, which cuts at an embedded NUL and spells
// characters beyond the BMP differently, so the bridge converts itself.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bridge/bridge.h"
#include "tools/host/utf8put.h"

namespace qxb {

namespace {

// Length of the valid UTF-8 sequence at p (at most n bytes), its code point
// in *cp; 0 when the bytes are not a valid, shortest-form sequence.
size_t utf8_seq(const unsigned char* p, size_t n, char32_t* cp) {
  unsigned char b = p[0];
  size_t len;
  char32_t c;
  if (b < 0x80) {
    *cp = b;
    return 1;
  } else if (b >= 0xC2 && b <= 0xDF) {
    len = 2, c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3, c = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4, c = b & 0x07;
  } else {
    return 0;
  }
  if (len > n) return 0;
  for (size_t i = 1; i < len; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    c = (c << 6) | (p[i] & 0x3F);
  }
  static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  *cp = c;
  return len;
}

}  // namespace

jstring new_jstring(JNIEnv* env, const char* text, size_t len) {
  if (!text) return nullptr;
  std::vector<jchar> u;
  u.reserve(len);
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  for (size_t i = 0; i < len;) {
    char32_t c;
    size_t k = utf8_seq(p + i, len - i, &c);
    if (k == 0) c = p[i], k = 1;  // not UTF-8: the ISO-8859-1 character
    if (c >= 0x10000) {
      c -= 0x10000;
      u.push_back(static_cast<jchar>(0xD800 + (c >> 10)));
      u.push_back(static_cast<jchar>(0xDC00 + (c & 0x3FF)));
    } else {
      u.push_back(static_cast<jchar>(c));
    }
    i += k;
  }
  jstring s = env->NewString(u.data(), static_cast<jsize>(u.size()));
  if (!s && env->ExceptionCheck()) env->ExceptionClear();
  return s;
}

bool utf8_of(JNIEnv* env, jstring s, std::string* out) {
  out->clear();
  jsize n = env->GetStringLength(s);
  const jchar* u = env->GetStringChars(s, nullptr);
  if (!u) return false;
  out->reserve(static_cast<size_t>(n));
  for (jsize i = 0; i < n; ++i) {
    char32_t c = u[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    qxhost::put_utf8(c, out);
  }
  env->ReleaseStringChars(s, u);
  return true;
}

char* dup_bytes(const char* p, size_t n) {
  char* d = static_cast<char*>(std::malloc(n + 1));
  if (!d) return nullptr;
  if (n) std::memcpy(d, p, n);
  d[n] = 0;
  return d;
}

}  // namespace qxb
