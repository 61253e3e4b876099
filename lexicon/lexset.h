// The session's lexicon set (main and addenda lists, ontology, domains,
// statistics lexicons), the cipher key slots, star lexicons and the
// once-per-process load of the shared set.
#pragma once

#include <mutex>

#include "lexicon/lexicon.h"

namespace qx {

// A key with a set of words per key, both sorted: relation tests find the
// key by hash and the word by binary search.
constexpr unsigned kStarPrefixBits = 12;
constexpr unsigned kStarPrefixWords = (1u << kStarPrefixBits) / 64;

struct starlex {
  int count;
  st* keys;
  st** words;
  int* wordcounts;
  wchar_t* text;  // block of every key and word text
  st* wordptrs;   // block of every word pointer
  int* slots;     // open-addressed key hash: key index + 1, 0 empty; null: search
  unsigned mask;  // slot count - 1 (a power of two)
  unsigned* slothash;  // each filled slot's full key hash: a miss compares no text
  // One bit per key's first three characters (starlex_maykey): most words
  // asked about are no key, and are refused without hashing them whole.
  uint64_t keyprefix[kStarPrefixWords];
};

// The key prefix bit of a word: its first three characters (fewer for a
// shorter word), folded into kStarPrefixWords * 64 bits.
inline unsigned starlex_prefixbit(cst w) {
  unsigned c0 = static_cast<unsigned>(w[0]);
  unsigned c1 = c0 ? static_cast<unsigned>(w[1]) : 0u;
  unsigned c2 = c1 ? static_cast<unsigned>(w[2]) : 0u;
  return ((c0 * 0x9E3779B1u) ^ (c1 * 0x85EBCA77u) ^ (c2 * 0xC2B2AE3Du)) >> (32 - kStarPrefixBits);
}
// False when w is surely no key of s; true when it may be one.
inline bool starlex_maykey(const starlex* s, cst w) {
  unsigned b = starlex_prefixbit(w);
  return (s->keyprefix[b >> 6] >> (b & 63)) & 1u;
}

// Cipher state of one stream: position within a key slot's key.
struct LexStream {
  const wchar_t* key;
  int len;
  int pos;
  unsigned char next() {
    unsigned char k = static_cast<unsigned char>(key[pos] & 0xff);
    if (++pos >= len) pos = 0;
    return k;
  }
};

inline constexpr int kMaxActiveUdf = 20;
inline constexpr int kAnswerBytes = 104224;

// Per-session lexicon state (sgh::lexset).
struct LexSession {
  wchar_t* key[16];
  int keylen[16];
  const char* const* lkeya;  // key pieces handed over by the special-word setup
  const char* const* lkeyb;  // key pieces handed over by the flag setup
  const char* const* auxlexkey;
  int shared;
  list* mlexes;
  list* alexes;
  st mlexnames, alexnames;
  starlex* ontology;
  st ontname;
  lexicon* ontwn;
  st ontwnname;
  lexicon* domains;
  st domname;
  lexicon* lexstat;
  lexicon* lexwstat;
  lexicon* wordont;  // word ontology by citation form; nothing loads it yet
  st lexstatname, lexwstatname;
  list* copies;  // per-session fcopylex copies, closed at session end
  list* tlexes;    // transfer lexicons of the session
  list* tsups;     // supplement lexicons
  list* ulexsrc, *ulextgt;  // the session's user lexicons (nodes on the main and transfer lists)
  st ulxnames;     // user dictionary names given to this session (heap)
  st baseulx;      // the process-wide base names this session reads (heap copy)
  int active[kMaxActiveUdf + 1];  // active user dictionaries, ended by -1
  wchar_t* answer;  // answer buffer of information queries and lookups (kAnswerBytes, heap)
  struct ValCache* valcache;  // parsed entry values (lexterm.cpp), made on first use
  struct KeyIndex* keyindex;  // the lexicons' keys hashed (lexrec.cpp), made on first use
  list* entered;   // node on the main list: the words entered by enterword
};

// The session's lexicon block, made with its defaults on first use (null
// only when memory is short).
LexSession* lexsession(sgh* g);
// Closes the session's private copies and frees the block with its names
// and answer buffer.
void end_lexsession(sgh* g);
// Frees the session's parsed entry values.
void free_valcache(LexSession* ls);
// Frees the session's key index.
void free_keyindex(LexSession* ls);

// ---- Cipher ----
// Assembles the session's key slots from the key pieces (slot 0 from three
// piece lists, 1-15 from the auxiliary list). 1, or 0 without a lexicon block.
int setlex(sgh* g);
// Sets key slot n from 8-bit bytes (a session setting; tests, tools).
int setlexkey(sgh* g, int slot, const char* key);
// A stream for key slot n at the given key position; 0 with a message
// naming the lexicon when the slot has no key.
int lexstream(sgh* g, int slot, long pos, cst lexname, LexStream* s);
int cryptfile(sgh* g, int slot, cst in, cst out);

// ---- Star lexicons ----
int lex_starlex(sgh* g, lexicon* lex, starlex** out);
int ar_starlex(sgh* g, const char* const (*pairs)[2], starlex** out);
int instarlex(cst word, starlex* s);
int relstarlex(cst w1, cst w2, starlex* s);
int sortstarlex(sgh* g, starlex* s);
int prstarlex(sgh* g, starlex* s);
int freestarlex(starlex* s);

// ---- Lexicon set ----
// The load mutex: the session start and the rule language's lexicon
// tables take it too, so shared lexicons are loaded exactly once.
std::mutex& lexload_mutex();
// Loads what the session's set lacks (main and addenda lists by name,
// ontology, domains, statistics). 1, or 0 at the first lexicon that fails.
int initlexicons(sgh* g);
// 1 when a lexicon of that name can be found along the search path, as a
// binary set or as text.
int lexfindable(sgh* g, cst name);
// Attaches the process-wide set to the session, loading it first when no
// session has (under the load mutex). 1, or 0 when the load fails.
int initelex(sgh* g);
// Points the session's lists at the process-wide set; zeroglex forgets the
// set (without freeing it) so that a later start loads it again.
void setglex(sgh* g);
void zeroglex();
// Replaces the session's lists by private copies of lexicons not held whole
// in memory (closed by end_lexsession). 1, or 0 when a copy fails.
int hinitlexicons(sgh* g);
// Frees the process-wide set; 1, or 0 when a lexicon would not close.
int closelexicons();
// Appends the lexicons named in names (blank-separated) to *out; a name
// that fails to load is reported and skipped. Answers 1.
int setlexes(sgh* g, cst names, list** out);
// Enters the word with its source-lexicon value (a definition, "n (mor_code
// 910)" or "< n ..."; a later one replaces it) into the session's own
// lexicon of entered words, looked up before the main lexicons. 1, or 0
// for an empty word or value or without memory.
int enterword(sgh* g, cst word, cst value);
// The word is a key of one of the lexicons; einlexes: a key with an empty
// value; inlexicon: in the main list, or the addenda under usealex.
int inlexes(sgh* g, cst word, list* lexes);
int einlexes(sgh* g, cst word, list* lexes);
int inlexicon(sgh* g, cst word);
// Values of a source word in search order: the first main lexicon that
// has the word, then (with usealex) every addenda lexicon that has it.
list* lookset(sgh* g, cst word);
// Number of loads of a main lexicon list so far (tests).
int lexset_loads();

// Entry points for the session start. The first session loads the shared
// set (takes the lexicon load mutex; loads only what is missing and
// publishes it); every session then attaches it, with private copies of
// lexicons read from disk. end_lexsession closes those copies.
int load_shared_lexicons(sgh* g);
int attach_shared_lexicons(sgh* g);

// ---- Rule-language lexicon tables ----
// Binds lexconsult and looklex as the lexicon access of lextables (done
// once at program start; calling it again is harmless).
int bind_sgl_lexicons();

}  // namespace qx
