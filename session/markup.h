// Markup: tag classes chosen by the dialect flags, tag starts, skip strings,
// character entities, index-term markup, the pairing of quotes, brackets and
// highlights, the tag stack used for revision marking, and the flush of held
// output at block-level tags. State lives in the session's TokSt.
#pragma once

#include "base/nountag.h"
#include "base/types.h"
#include "session/token.h"

namespace qx {

// Tag-class tests on a lower-case name (an end tag tested without its first
// character). 1 when the name is in the list the SG flags choose
// (isnountag: base/nountag.h).
int islittag(sgh* g, cst name);
int ispntag(sgh* g, cst name);
int isd2tag(cst name);
int isnoptag(sgh* g, cst name);
int isdtag(sgh* g, cst name);
int issptag(cst name);
int isskiptag(cst name);
int isalttag(cst name);
int isindtag(cst name);
int isplstag(sgh* g, cst name);
int isstickr(sgh* g, cst name);
int isstickl(sgh* g, cst name);
int isnomtag(cst name);
int isreftag(cst name);
int ishili(sgh* g, cst name);
// An inline tag; *endname gets "/" + name in string storage.
int fontytag(sgh* g, cst name, st* endname);
// A block-level tag of the held-output flush (dhrstags).
int isdhrstag(cst name);
// An end-tag name: "/" first under sgml, "e" first under bookie.
int isetag(sgh* g, cst name);

// A start tag at the start of text: its lower-cased name (first 29
// characters, in the tag-name buffer) and the position after its ">" (".").
int taginit(sgh* g, cst text, cst* name, cst* after);
// A skip string at the start of text; *out is its canonical text.
int skipstr(sgh* g, cst text, cst* out);
// A run of "&gt;" at *pos: echoed when echo is set, *pos moved past it.
int bskipstr(sgh* g, int echo, cst* pos);
// A Latin-1 letter entity at text ("&...;"): its length and character.
int ischarentity(sgh* g, cst text, int* len, wchar_t* c);
// Index-term markup at *pos (orqiddoc): collected into string storage or
// echoed, *pos moved past "</idxterm>".
int adindex(sgh* g, cst* pos, int collect, int echo);

// Pairing of quotes, brackets and highlights within a segment.
int begmarkup(sgh* g, const token* t);
int endmarkup(sgh* g, const token* t, cst* opener, int clear);
cst endtagof(sgh* g, const token* t);

// The tag stack.
int tagpush(sgh* g, cst name, int flag);
int tagpop(sgh* g, cst* name, int* flag);  // the name is valid until the next push
int istagon(sgh* g);

// Flushes held output when s opens with a block-level tag (under holdrs).
int cdumphrs(sgh* g, cst s);

}  // namespace qx
