/* Public C interface of the translation engine libraries (QXesen, QXenes).
 * Every exported symbol is declared here. */
#ifndef QX_PUBLIC_H
#define QX_PUBLIC_H

#include <stddef.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Session API ---- */
#ifndef QX_EXPORT
#define QX_EXPORT __attribute__((visibility("default")))
#endif

/* Text crosses the interface as ISO-8859-1 bytes, or, with the option
 * "*charset=unicode", as UTF-16 big-endian units without a byte-order mark.
 * Lengths are in bytes. Codes: 0 success, 1 no session, 2 bad file
 * arguments or a failed file run, 12 no memory for the input copy or the
 * result. */

/* Opens a session configured by the option string ("*key=value" items; null
 * for the defaults). The handle, or null after a message on stderr. */
QX_EXPORT void* qxBeginTranslation(const char* options);
/* Translates a complete text (anything kept by qxExtTranslate is dropped).
 * *result points into the session (NUL-ended, or ended by a zero unit) and
 * stays valid until the next translation call or the session's end; null
 * and *rlen 0 for an empty translation. */
QX_EXPORT int qxTranslate(void* session, const char* text, int len, char** result, int* rlen);
/* As qxTranslate for one piece of a longer text: an unfinished last
 * segment is kept for the next call; a null text or len 0 flushes it. */
QX_EXPORT int qxExtTranslate(void* session, const char* text, int len, char** result, int* rlen);
/* qxTranslate into the caller's buffer of size bytes (at least 4): at most
 * size - 4 bytes of the translation and four zero bytes, never more than
 * size bytes. Answers the length of the whole translation. */
QX_EXPORT int qxRBTranslate(void* session, const char* text, int len, char* buf, int size);
/* Translates the file in (a name holding '*' runs every matching file of
 * its directory) into the file out. 0, 1 or 2. */
QX_EXPORT int qxFile(void* session, const char* in, const char* out);
/* Answers the keyed request in the session's encoding, or null. The answer
 * stays in the session until the next qxInformation, qxSInformation or
 * qxLookup call. */
QX_EXPORT char* qxInformation(void* session, const char* key, const char* arg);
/* qxInformation copied into buf of size bytes: at most size - 1 bytes and
 * a NUL (the buffer is never written past size). Answers the full length of
 * the answer, 0 when there is none or size < 1. Meant for ISO-8859-1. */
QX_EXPORT int qxSInformation(void* session, const char* key, const char* arg, int size, char* buf);
/* Writes "word < source entry > target entry" into *buf (size bytes, never
 * more) when both lexicon lists hold the word; *len its length, else 0. */
QX_EXPORT void qxLookup(void* session, const char* word, int size, char** buf, int* len);
/* Ends the session and frees everything it owns. */
QX_EXPORT void qxEndTranslation(void* session);

/* Second names of the entry points above, forwarding unchanged. */
QX_EXPORT void* qxSBeginTranslation(const char* options);
QX_EXPORT int qxSTranslate(void* session, const char* text, int len, char** result, int* rlen);
QX_EXPORT int qxSExtTranslate(void* session, const char* text, int len, char** result, int* rlen);
QX_EXPORT int qxSRBTranslate(void* session, const char* text, int len, char* buf, int size);
QX_EXPORT int qxSFile(void* session, const char* in, const char* out);
QX_EXPORT void qxSEndTranslation(void* session);

/* Frees the data shared by all sessions. A later session start loads it
 * again. Answers 0, or 3 (nothing freed) while a session is open. */
QX_EXPORT int closemtlexes(void);
/* Allocates / frees the session's temporary storage regions. 1, or 0. */
QX_EXPORT int tallocate_storage(void* session);
QX_EXPORT int tfree_storage(void* session);

/* ---- Developer console ---- */
/* The console parses and shows parses; it does not translate. Its session
 * is ended with qxEndTranslation. */

/* A console session: the shared data loaded as for qxBeginTranslation,
 * the flag table's defaults with the preset of mode (0-4). Null after a
 * message on stderr. */
QX_EXPORT void* initsg(int mode);
/* A host's argv switches: storage sizes and limits, then lexicons, flags,
 * display and editor. Each removes the leading run of its own switches
 * from argv (lowering *argc) and answers 1, or 0 when argv[1] is none of
 * them. New storage sizes take effect at the next tallocate_storage. */
QX_EXPORT int sghcommand(void* session, int* argc, char** argv);
QX_EXPORT int sgcommand(void* session, int* argc, char** argv);
/* Reads standard input: lines ending in a period are console commands
 * (shell commands only from a terminal), the rest is parsed and shown.
 * Answers 0 at "stop." or the end of the input. */
QX_EXPORT int sggo(void* session);
/* Runs the lexicon tool that argv[1] names ("-checklex", "-lexdiff",
 * "-compilest", ...) with the arguments after it. 1 when argv[1] was a
 * tool's switch (also after an error message), 0 when it is none; dev is
 * the developer flag. */
QX_EXPORT int lexacommand(void* session, int dev, int argc, char** argv);
/* lexacommand with the developer flag set. */
QX_EXPORT int lexcommand(void* session, int argc, char** argv);
/* "-trmclean" (terms sorted by the session's lexicons) and "-sgtest" (a
 * parse listing of a file): 1 when argv[1] is one of them, else 0. */
QX_EXPORT int lex2command(void* session, int argc, char** argv);
/* The parser tools: "-dofile", "-tokfile", "-tokcount", "-makesgtb",
 * "-dosgtb", "-tbscore", "-ldo", "-server", or a sentence followed by
 * "-parse". 1 when argv names one of them (also after an error message),
 * else 0. */
QX_EXPORT int syncommand(void* session, int argc, char** argv);
/* 1 when name is, exactly, the name of one of the session's flags. */
QX_EXPORT int issgflag(void* session, const wchar_t* name);
/* Prints the run's "SG Statistics" report when the doshowstat flag is on;
 * input names the input file (null: stdin). */
QX_EXPORT void showstat(void* session, const wchar_t* input);
/* Entry points with nothing to do in this engine. ref_ID and ID_LF answer
 * a static ""; Doc_LFs clears *a and *b and answers 0; reset_document and
 * sgserver answer 0; addtlang answers text; adjustfilename does nothing. */
QX_EXPORT const wchar_t* ref_ID(void* session);
QX_EXPORT const wchar_t* ID_LF(void* session);
QX_EXPORT int Doc_LFs(void* session, void** a, void** b);
QX_EXPORT int reset_document(void* session);
QX_EXPORT int sgserver(void* session);
QX_EXPORT const wchar_t* addtlang(void* session, const wchar_t* text);
QX_EXPORT void adjustfilename(void* session, wchar_t* name);

/* ---- File helpers ---- */
/* `session` is the handle returned at session start. Names are opened along
 * the session's data search path; bytes are read as code points 0..255 and
 * written as ISO-8859-1: a code point above 0xFF that has no single-byte
 * code (the euro sign gives 0x80) is written as "?". */

/* Size in bytes of the named file; 0 when it cannot be opened. */
QX_EXPORT long filebytes(void* session, const wchar_t* name);
/* The whole file as one new 0-terminated wide string in *text; 1, or 0.
 * The caller frees *text with free(). */
QX_EXPORT int file_st(void* session, const wchar_t* name, wchar_t** text);
/* The file's lines (newlines replaced by 0) in one new buffer, with a new
 * array of line starts ending in an empty line; *count lines. 1, or 0.
 * The caller frees (*lines)[0] and then *lines with free(). */
QX_EXPORT int file_ar(void* session, const wchar_t* name, wchar_t*** lines, int* count);
/* Writes text as ISO-8859-1 bytes (as above) to the named file (created
 * or truncated; no search), or to standard output for a null or empty name.
 * 1, or 0 when the file cannot be opened. */
QX_EXPORT int st_file(void* session, const wchar_t* text, const wchar_t* name);
/* As st_file, writing exactly the first n code points. */
QX_EXPORT int stn_file(void* session, const wchar_t* text, long n, const wchar_t* name);
/* s widened byte by byte into the session's string storage (valid until the
 * session's next segment or request); null for null. */
QX_EXPORT wchar_t* str_wst(void* session, const char* s);
/* s narrowed to ISO-8859-1 bytes (as above) into the session's scratch
 * storage (valid until the next segment or request); null for null. */
QX_EXPORT char* wst_str(void* session, const wchar_t* s);

#ifdef __cplusplus
}
#endif

#endif
