// UTF-8 at the host program's edges: input bytes become the UTF-16
// big-endian units the library takes with "*charset=unicode", and its
// answer goes back to UTF-8, both in pieces, a character cut between two
// pieces joined. Invalid input is reported with its byte offset and
// replaced by U+FFFD, never dropped. Holds no library state.
#pragma once

#include <cstdint>
#include <string>

namespace qxhost {

class Utf8In {
 public:
  // name: how the messages name the input.
  explicit Utf8In(std::string name) : name_(std::move(name)) {}
  // Appends the units of n bytes to out; a sequence cut at the end waits.
  void feed(const char* p, size_t n, std::string* out);
  // The input ended: a sequence still waiting is invalid.
  void finish(std::string* out);
  // Invalid sequences seen so far.
  long errors() const { return errors_; }

 private:
  void unit(unsigned u, std::string* out);
  void code(uint32_t c, std::string* out);
  void bad(uint64_t at, std::string* out);
  void byte(unsigned char b, std::string* out);

  std::string name_;
  uint64_t off_ = 0;       // offset of the next byte
  uint64_t leadoff_ = 0;   // offset of the waiting sequence's first byte
  uint32_t acc_ = 0;       // bits of the waiting sequence
  int need_ = 0;           // continuation bytes still to come
  unsigned char lo_ = 0x80, hi_ = 0xBF;  // range of the next continuation byte
  long errors_ = 0;
};

class Utf8Out {
 public:
  // Appends the UTF-8 of n bytes of big-endian units to out; an odd byte or
  // a high surrogate at the end waits for the next piece.
  void feed(const char* p, size_t n, std::string* out);
  // The answer ended: what still waits is a lone half, written as U+FFFD.
  void finish(std::string* out);

 private:
  void emit(uint32_t c, std::string* out);

  int odd_ = -1;      // a waiting first byte of a unit, or -1
  unsigned high_ = 0; // a waiting high surrogate, or 0
};

}  // namespace qxhost
