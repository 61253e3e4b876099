// UTF-8 to UTF-16BE and back for the host program, in pieces.
#include "tools/host/utf8pipe.h"

#include "tools/host/utf8put.h"

#include <cstdio>

namespace qxhost {

// Both converters are state machines whose fields carry a half-read character from one feed call
// to the next. Utf8In takes single bytes, gathers a code point and writes it as one or two units,
// high byte first. Utf8Out pairs bytes into units, joins surrogates and writes UTF-8. Call finish
// after the last piece, or a cut character at the end goes unreported.
void Utf8In::unit(unsigned u, std::string* out) {
  out->push_back(static_cast<char>(u >> 8));
  out->push_back(static_cast<char>(u & 0xFF));
}

void Utf8In::code(uint32_t c, std::string* out) {
  if (c < 0x10000) return unit(c, out);
  // What is left fits 20 bits, ten for each surrogate: U+1F600 leaves 0xF600 and gives D83D DE00.
  c -= 0x10000;
  unit(0xD800 | (c >> 10), out);
  unit(0xDC00 | (c & 0x3FF), out);
}

void Utf8In::bad(uint64_t at, std::string* out) {
  ++errors_;
  std::fprintf(stderr, "*** qxtrans: Invalid UTF-8 at byte offset %llu of %s; replaced by U+FFFD.\n",
               static_cast<unsigned long long>(at), name_.c_str());
  unit(0xFFFD, out);
}

// Lead bytes C2-DF, E0-EF and F0-F4 begin sequences; the second byte's
// range excludes overlong forms, surrogates and code points past U+10FFFF.
void Utf8In::byte(unsigned char b, std::string* out) {
  if (need_) {
    if (b >= lo_ && b <= hi_) {
      acc_ = (acc_ << 6) | (b & 0x3F);
      lo_ = 0x80, hi_ = 0xBF;
      if (--need_ == 0) code(acc_, out);
      return;
    }
    need_ = 0;
    lo_ = 0x80, hi_ = 0xBF;
    // E2 82 41 gives one U+FFFD, reported at the offset of E2, and then the letter A.
    bad(leadoff_, out);  // the cut sequence; b starts afresh
  }
  leadoff_ = off_;
  if (b < 0x80) return unit(b, out);
  if (b >= 0xC2 && b <= 0xDF) {
    acc_ = b & 0x1F, need_ = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    acc_ = b & 0x0F, need_ = 2;
    if (b == 0xE0) lo_ = 0xA0;
    if (b == 0xED) hi_ = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    acc_ = b & 0x07, need_ = 3;
    if (b == 0xF0) lo_ = 0x90;
    if (b == 0xF4) hi_ = 0x8F;
  } else {
    bad(off_, out);
  }
}

void Utf8In::feed(const char* p, size_t n, std::string* out) {
  // off_ moves on only after byte() returns, so that byte() sees the offset of its own byte.
  for (size_t i = 0; i < n; ++i, ++off_) byte(static_cast<unsigned char>(p[i]), out);
}

void Utf8In::finish(std::string* out) {
  if (!need_) return;
  need_ = 0;
  lo_ = 0x80, hi_ = 0xBF;
  bad(leadoff_, out);
}

void Utf8Out::emit(uint32_t c, std::string* out) { put_utf8(c, out); }

void Utf8Out::feed(const char* p, size_t n, std::string* out) {
  for (size_t i = 0; i < n; ++i) {
    unsigned b = static_cast<unsigned char>(p[i]);
    if (odd_ < 0) {
      // Zero is a valid first byte, hence -1 for none.
      odd_ = static_cast<int>(b);
      continue;
    }
    unsigned u = (static_cast<unsigned>(odd_) << 8) | b;
    odd_ = -1;
    if (high_) {
      unsigned h = high_;
      high_ = 0;
      if (u >= 0xDC00 && u <= 0xDFFF) {
        emit(0x10000 + ((h - 0xD800) << 10) + (u - 0xDC00), out);
        continue;
      }
      // The current unit is still to be handled below and may itself be a high surrogate.
      emit(0xFFFD, out);  // a high surrogate alone
    }
    if (u >= 0xD800 && u <= 0xDBFF)
      high_ = u;
    else
      emit(u >= 0xDC00 && u <= 0xDFFF ? 0xFFFD : u, out);
  }
}

void Utf8Out::finish(std::string* out) {
  if (high_ || odd_ >= 0) emit(0xFFFD, out);
  high_ = 0;
  odd_ = -1;
}

}  // namespace qxhost
