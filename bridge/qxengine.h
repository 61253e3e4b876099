/* Public C interface of the bridge library QXengine: the engine's entry
 * points answered by a Java engine in a Java virtual machine that the
 * library starts in the host process, or joins when one runs already.
 * Every exported symbol is declared here.
 *
 * Texts cross this interface as UTF-8 (a byte that does not begin a valid
 * UTF-8 sequence is taken as the ISO-8859-1 character of that value) and
 * reach Java as UTF-16. Failures answer 0, null or an error number, and set
 * errno: 9 bad service name, 10 the thread could not attach to the virtual
 * machine, 11 a Java exception with no answer, 12 a class, method, string
 * or memory failure, 13 a missing class or method or a null answer, 22 an
 * invalid argument; a number that the Java engine puts after "errno=" in
 * the message of its exception replaces these where the call says so. */
#ifndef QX_ENGINE_BRIDGE_H
#define QX_ENGINE_BRIDGE_H

#ifdef __cplusplus
extern "C" {
#endif

#ifndef QXB_EXPORT
#define QXB_EXPORT __attribute__((visibility("default")))
#endif

/* Largest answer ServerInformation copies, its terminating 0 included: the
 * caller's buffer must hold this many bytes. */
#define QXB_SERVERINFO_MAX 4096

/* ---- Services and translation handles ---- */

/* The service for a name ("enes"), or for a language-preference list
 * ("ja,en;q=0.5", "es#fr,en"), on host (null: this machine). Starts the
 * virtual machine on first use. The answer lives until the process ends;
 * the same host and name answer the same service. Null and errno on
 * failure. */
QXB_EXPORT void* GetService(const char* host, const char* service);
/* Opens a translation on a service from GetService with the option string.
 * The handle, freed by qxEndTranslation; null and errno on failure. */
QXB_EXPORT void* qxBeginTranslation(void* service, const char* options);
/* Translates len bytes of text. 0 with *result (UTF-8, 0-ended, owned by
 * the handle, valid until the next call on it) and *rlen bytes; else the
 * error number, also in errno, with *result null and *rlen 0. */
QXB_EXPORT int qxTranslate(void* handle, const char* text, int len, char** result, int* rlen);
/* As qxTranslate for a piece of a longer text; a null text flushes. A null
 * answer with no Java exception is 0 with an empty result. */
QXB_EXPORT int qxExtTranslate(void* handle, const char* text, int len, char** result, int* rlen);
/* The answer to the keyed request (arg may be null), owned by the handle
 * until the next call on it; null on failure or when there is none. */
QXB_EXPORT char* qxInformation(void* handle, const char* key, const char* arg);
/* Translates the file in into the file out: the engine's code, or 22 for a
 * name longer than 256 bytes, 12 when the call could not be made. */
QXB_EXPORT int qxFile(void* handle, const char* in, const char* out);
/* Ends the translation and frees the handle. */
QXB_EXPORT void qxEndTranslation(void* handle);
/* Frees the handle's last result (the next call would free it anyway). */
QXB_EXPORT void freemem(void* handle);

/* ---- Other services ---- */

/* The server's answer to keyword, copied into buf, which must hold
 * QXB_SERVERINFO_MAX bytes. 0; 22 when the answer is longer (buf then
 * holds its first characters that fit); else an error number. */
QXB_EXPORT int ServerInformation(const char* host, const char* keyword, char* buf);
/* The input with its links resolved; a new text freed with freeresolve,
 * or null and errno. */
QXB_EXPORT char* resolveLinks(const char* input, const char* relative, const char* demand,
                              const char* lang, int flag);
/* A page fetched through the Java engine; a new text freed with
 * freeresolve, or null and errno. headers, extra, proxyhost, proxyport and
 * options may be null. */
QXB_EXPORT char* geturl(const char* url, const char* headers, const char* demand, const char* lang,
                        const char* source, const char* host, const char* append, int flag,
                        const char* extra, const char* proxyhost, const char* proxyport,
                        const char* options);
/* Frees a text answered by resolveLinks or geturl. */
QXB_EXPORT void freeresolve(char* text);
/* The text's bytes in charset (null: Java's default) in *out (new memory,
 * 0-ended, freed with freeresolve), their number in *olen. 0, or an error
 * number. The third argument is not read. */
QXB_EXPORT int UTFto(const char* charset, const char* text, int unused, char** out, int* olen);
/* len bytes in charset as UTF-8 text in *out (new memory, 0-ended, freed
 * with freeresolve), its length in *olen. 0, or an error number. */
QXB_EXPORT int toUTF(const char* charset, const char* bytes, int len, char** out, int* olen);
/* One-shot translation of len bytes; second must be given. *out (new
 * memory, 0-ended, freed with freeresolve) and *olen. 0, or an error
 * number. */
QXB_EXPORT int qxQuickTranslate(const char* first, const char* second, const char* third,
                                const char* bytes, int len, char** out, int* olen);

/* ---- The virtual machine and the host's properties ---- */

/* Destroys the virtual machine the bridge uses; every later call fails
 * (a process cannot start a second one). Answers the destroy call's code,
 * 0 when there is none. */
QXB_EXPORT int destroyJVM(void);
/* Reads the property file named by the environment variable QVD (once;
 * at most 100 "name=value" lines are kept). */
QXB_EXPORT void loadproperties(void);
/* The value of the property with exactly this name, or null. The text
 * lives until the process ends. */
QXB_EXPORT const char* getproperty(const char* name);

#ifdef __cplusplus
}
#endif

#endif
