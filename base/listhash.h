// Word lists looked up by hash: the grammars test words against their
// constant lists (rows ended by "" or a null) hundreds of thousands of
// times a text. Each thread keeps the lists it has met hashed, read only
// by that thread, so no session waits for another. Private to base.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "base/types.h"

namespace qx {

// K gives hash(s), eq(s, row) (0 when equal) and fold(c) of one
// comparison: exact or by lower case; rows equal only when their first two
// characters fold alike. A list is known by its address and its first two row
// pointers, so that another list made later at the same address (a local
// array) is hashed anew.
template <class K>
class ListHash {
 public:
  // Lists this short are scanned: the hash would cost more.
  static constexpr size_t kScanRows = 4;

  static int member(cst s, const wchar_t* const* a) {
    constexpr unsigned kLists = 256;  // by address, per thread
    thread_local std::unique_ptr<ListHash> lists[kLists];
    auto& e = lists[((reinterpret_cast<uintptr_t>(a) >> 3) * 0x9E3779B97F4A7C15ull) >> 56 & (kLists - 1)];
    if (!e || !e->same(a)) e.reset(new (std::nothrow) ListHash(a));
    if (!e || e->n_ <= kScanRows) return scan(s, a);
    if (!e->may_hold(s)) return 0;  // most words asked are in no list
    return e->find(s);
  }

 private:
  static bool end(const wchar_t* r) { return !r || !*r; }

  static int scan(cst s, const wchar_t* const* a) {
    for (; !end(*a); ++a)
      if (K::eq(s, *a) == 0) return 1;
    return 0;
  }

  explicit ListHash(const wchar_t* const* a) {
    for (; !end(a[n_]); ++n_) rows_.push_back(a[n_]);
    first_[0] = a[0];
    if (n_) first_[1] = a[1];
    unsigned size = 16;
    while (size < 2 * n_) size *= 2;
    slots_.assign(size, 0);
    mask_ = size - 1;
    for (size_t i = 0; i < n_; ++i) {
      unsigned b = lead(rows_[i]);
      leads_[b / 64] |= uint64_t{1} << (b % 64);
    }
    for (size_t i = 0; i < n_; ++i) {
      unsigned h = K::hash(rows_[i]) & mask_;
      while (slots_[h]) h = (h + 1) & mask_;
      slots_[h] = static_cast<int>(i) + 1;
    }
  }

  // a[1] is read only when a[0] is a row, so never past the list's end.
  bool same(const wchar_t* const* a) const { return a[0] == first_[0] && (!n_ || a[1] == first_[1]); }

  // The bit of a string's first two characters as K folds them.
  static unsigned lead(cst s) {
    unsigned c0 = static_cast<unsigned>(K::fold(s[0]));
    unsigned c1 = c0 ? static_cast<unsigned>(K::fold(s[1])) : 0;
    return (c0 * 31u + c1) % kLeadBits;
  }
  bool may_hold(cst s) const {
    unsigned b = lead(s);
    return (leads_[b / 64] >> (b % 64)) & 1;
  }

  int find(cst s) const {
    for (unsigned h = K::hash(s) & mask_; slots_[h]; h = (h + 1) & mask_)
      if (K::eq(s, rows_[static_cast<size_t>(slots_[h] - 1)]) == 0) return 1;
    return 0;
  }

  size_t n_ = 0;  // rows before the end
  const wchar_t* first_[2] = {};
  std::vector<const wchar_t*> rows_;
  std::vector<int> slots_;  // row index + 1, 0 empty
  unsigned mask_ = 0;
  static constexpr unsigned kLeadBits = 1024;
  uint64_t leads_[kLeadBits / 64] = {};  // lead bits of the rows
};

}  // namespace qx
