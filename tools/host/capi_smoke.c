/* The public header compiled as C, linked against a library's exports only:
 * a session translates, continues (the pieces give what one call gives),
 * answers, translates into a bounded buffer and ends. */
#include <stdio.h>
#include <string.h>

#include "session/qx.h"

static int fail(const char* what) {
  fprintf(stderr, "capi_smoke: %s\n", what);
  return 1;
}

int main(void) {
  const char* text = "Una frase. Otra <b>frase</b>";
  char* r = NULL;
  int n = 0;
  char buf[64];
  char out[128] = "";
  void* s = qxBeginTranslation("*format=html");
  if (!s) return fail("no session");
  char whole[128] = "";
  char head[16] = "";
  if (qxTranslate(s, text, (int)strlen(text), &r, &n) != 0 || !r || n <= 0 || n >= (int)sizeof whole)
    return fail("translate");
  memcpy(whole, r, (size_t)n);
  if (qxExtTranslate(s, text, 14, &r, &n) != 0) return fail("first piece");
  if (r) strncat(out, r, (size_t)n);
  if (qxExtTranslate(s, text + 14, (int)strlen(text) - 14, &r, &n) != 0) return fail("second piece");
  if (r) strncat(out, r, (size_t)n);
  if (qxExtTranslate(s, NULL, 0, &r, &n) != 0) return fail("flush");
  if (r) strncat(out, r, (size_t)n);
  if (strcmp(out, whole) != 0) return fail("continued text");
  if (qxSInformation(s, "charset", NULL, (int)sizeof buf, buf) != 39) return fail("information");
  /* Into a buffer of 6 bytes: the first two bytes of the translation and
   * four zero bytes; the answer is the whole translation's length. */
  if (qxTranslate(s, text, 4, &r, &n) != 0 || !r || n < 2 || n >= (int)sizeof head) return fail("short text");
  memcpy(head, r, (size_t)n);
  memset(buf, 'x', sizeof buf);
  if (qxRBTranslate(s, text, 4, buf, 6) != n || memcmp(buf, head, 2) || memcmp(buf + 2, "\0\0\0\0", 4) ||
      buf[6] != 'x')
    return fail("rb translate");
  qxEndTranslation(s);
  if (qxTranslate(NULL, text, 1, &r, &n) != 1) return fail("no session code");
  puts("capi_smoke: ok");
  return 0;
}
