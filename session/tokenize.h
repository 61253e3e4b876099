// Tokenizer: reads the next token of the session's input, setting aside
// white space and markup that carries no meaning for the sentence.
#pragma once

#include "base/types.h"

namespace qx {

struct token;

// Status word of gettoken.
enum TokStatus { TS_NORMAL = 0, TS_GLUED = 1, TS_BREAK = 2 };

// Reads the next token from *pos (advanced); linestart is where columns
// count from. strflag 1: a lone string, never read further lines. ntoks:
// tokens already in the segment (set-aside text is collected into the next
// token's spword when above 0, else echoed under echosegext). *status gets
// TS_GLUED for final punctuation glued to text, TS_BREAK for a forced
// segment break. prevhook / *hookout: the previous / this call returned a
// token claimed by the session's token hook. Null when no token could be
// read (end of text or line, or a segment break).
token* gettoken(sgh* g, int strflag, int afteropen, int* status, wchar_t* linestart, wchar_t** pos,
                int ntoks, int indexflag, int prevhook, int* hookout);

// Set-aside text that a null answer of gettoken left collected but unclaimed
// (white space after the last token of a segment); null when none. Valid
// until the next gettoken call.
st gettoken_trail(sgh* g);

}  // namespace qx
