// The entry record's bounded text fields, the entry pool and form codes.
#include <cstring>

#include "gen_es/sentry.h"

namespace qx::sgen {

void set_text(char* field, const char* src) {
  size_t n = std::strlen(src);
  if (n > kTextMax - 1) n = kTextMax - 1;
  // memmove, so src may lie inside the field itself.
  std::memmove(field, src, n);
  field[n] = 0;
}

void add_text(char* field, const char* src) {
  size_t have = std::strlen(field);
  size_t n = std::strlen(src);
  // Only the room left is filled: with 95 bytes present and 10 to add, 4 are copied and the 0
  // lands on byte 99. The field must already be terminated within its size.
  if (have + n > kTextMax - 1) n = kTextMax - 1 - have;
  std::memmove(field + have, src, n);
  field[have + n] = 0;
}

entry* new_entry(EntryPool& pool) {
  // After 40 entries the first is handed out again and cleared.
  if (pool.nxt >= kPoolSize || pool.nxt < 0) pool.nxt = 0;
  entry* e = &pool.e[pool.nxt++];
  *e = entry{};
  return e;
}

int findcode(const entry& e, int kind) {
  bool pl = e.number == 'p';
  if (kind == 3) return pl ? 2 : 1;
  bool fem = e.gender == 'f';
  return (pl ? 3 : 1) + (fem ? 1 : 0);
}

}  // namespace qx::sgen
