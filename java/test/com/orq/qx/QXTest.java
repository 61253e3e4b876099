package com.orq.qx;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;

/**
 * The native methods of one engine library (argument: QXesen or QXenes):
 * begin, translate, byte translate with the byte-order mark, continued
 * translation with its flush, information, ids that name no session, end.
 * Each library is given text in its source language and must give back
 * the translation, markup in place and letters as the source wrote them.
 */
public class QXTest {
  private static Object lib;
  private static int failures = 0;

  private static Object call(String name, Object... args) throws Exception {
    for (Method m : lib.getClass().getMethods()) {
      if (m.getName().equals(name)) {
        try {
          return m.invoke(lib, args);
        } catch (InvocationTargetException e) {
          throw (Exception) e.getCause();
        }
      }
    }
    throw new IllegalArgumentException(name);
  }

  private static void check(boolean ok, String what) {
    if (!ok) {
      failures++;
      System.err.println("FAILED: " + what);
    }
  }

  private static void checkEq(Object want, Object got, String what) {
    boolean ok = want == null ? got == null : want.equals(got);
    check(ok, what + ": expected [" + want + "] got [" + got + "]");
  }

  private static boolean spanishSource;

  // One of two texts by the library's source language: a Spanish one for
  // QXesen (or its English translation), an English one for QXenes (or its
  // Spanish translation).
  private static String pick(String es, String en) {
    return spanishSource ? es : en;
  }

  private static byte[] be(String s) {
    return s.getBytes(StandardCharsets.UTF_16BE);
  }

  public static void main(String[] argv) throws Exception {
    String cls = argv.length > 0 ? argv[0] : "QXesen";
    lib = Class.forName("com.orq.qx." + cls).getDeclaredConstructor().newInstance();
    String pfx = cls.equals("QXesen") ? "esen" : "enes";
    spanishSource = cls.equals("QXesen");

    String id = (String) call("jniqxBeginTranslation", "*format=html");
    check(id != null && id.matches(pfx + "[0-9a-f]+:0X[0-9a-f]+"), "session id " + id);

    String text = pick("El ni\u00f1o come pan. <b>\u00bfD\u00f3nde est\u00e1 el tren?</b>",
        "The dog eats bread. <b>The cat eats the bread?</b>");
    String result = pick("The child eats bread. <b>Where is the train?</b>",
        "El perro come pan. <b>\u00bfEl gato come el pan?</b>");
    checkEq(result, call("jniqxTranslate", id, text), "translate");
    checkEq("", call("jniqxTranslate", id, ""), "empty translate");
    checkEq(null, call("jniqxTranslate", id, null), "null text");

    // Bytes with a byte-order mark, taken from inside a larger array.
    byte[] body = be(text);
    byte[] arr = new byte[body.length + 6];
    arr[0] = 9;
    arr[1] = (byte) 0xFE;
    arr[2] = (byte) 0xFF;
    System.arraycopy(body, 0, arr, 3, body.length);
    byte[] got = (byte[]) call("jniqxbTranslate", id, arr, 1, body.length + 2);
    byte[] rbody = be(result);
    byte[] want = new byte[rbody.length + 2];
    want[0] = (byte) 0xFE;
    want[1] = (byte) 0xFF;
    System.arraycopy(rbody, 0, want, 2, rbody.length);
    check(Arrays.equals(want, got), "byte translate with the mark");
    byte[] le = text.getBytes(StandardCharsets.UTF_16LE);
    byte[] lem = new byte[le.length + 2];
    lem[0] = (byte) 0xFF;
    lem[1] = (byte) 0xFE;
    System.arraycopy(le, 0, lem, 2, le.length);
    check(Arrays.equals(want, (byte[]) call("jniqxbTranslate", id, lem, 0, lem.length)), "little-endian mark");
    check(Arrays.equals(new byte[] {(byte) 0xFE, (byte) 0xFF}, (byte[]) call("jniqxbTranslate", id, new byte[0], 0, 0)),
        "empty byte translate gives the mark alone");
    checkEq(null, call("jniqxbTranslate", id, arr, 4, arr.length), "range outside the array");

    // Continued translation: the unfinished sentence waits for the flush.
    StringBuilder joined = new StringBuilder();
    String[] pieces = spanishSource ? new String[] {"El perro duerme. La casa ", "es", " grande"}
                                    : new String[] {"The dog eats. The cat ", "eats", " the bread"};
    for (String piece : pieces) {
      String r = (String) call("jniqxExtTranslate", id, piece);
      if (r != null) joined.append(r);
    }
    String last = (String) call("jniqxExtTranslate", id, null);
    String kept = pick("The house is big", "El gato come el pan");
    check(last != null && last.endsWith(kept), "flush returns the kept part: " + last);
    if (last != null) joined.append(last);
    checkEq(pick("The dog sleeps. The house is big", "El perro come. El gato come el pan"), joined.toString(),
        "continued translation");
    checkEq(null, call("jniqxExtTranslate", id, null), "nothing left to flush");

    ByteArrayJoin bj = new ByteArrayJoin();
    String head = pick("Uno. Do", "The dog. The ca"), tail = pick("s", "t");
    bj.add((byte[]) call("jniqxbExtTranslate", id, be(head), 0, be(head).length));
    bj.add((byte[]) call("jniqxbExtTranslate", id, be(tail), 0, 2));
    bj.add((byte[]) call("jniqxbExtTranslate", id, null, 0, 0));
    checkEq(pick("One. Two", "El perro. El gato"), bj.text(), "continued byte translation");

    checkEq("*ISO-8859-1=ISO-8859-1 *UNICODE=UNICODE", call("jniqxInformation", id, "charset", null), "charset");
    checkEq(null, call("jniqxInformation", id, "subject", "medicina"), "empty answer");

    // Ids that name no session: never dereferenced.
    String[] bad = {"nocolon", pfx + "1:0X1234", pfx + "1:0Xzz", pfx + "1:", null};
    for (String b : bad) {
      checkEq(null, call("jniqxTranslate", b, "x"), "translate with id " + b);
      checkEq(null, call("jniqxbTranslate", b, be("x"), 0, 2), "byte translate with id " + b);
      checkEq(1, call("jniqxFile", b, "a", "b"), "file with id " + b);
      checkEq(null, call("jniqxInformation", b, "charset", null), "information with id " + b);
      call("jniqxEndTranslation", b);
    }
    checkEq(2, call("jniqxFile", id, null, "b"), "file with a null name");

    String id2 = (String) call("jniqxBeginTranslation", (Object) null);
    check(id2 != null && !id2.equals(id), "second session");
    call("jniqxEndTranslation", id);
    checkEq(null, call("jniqxTranslate", id, "x"), "ended id");
    checkEq(1, call("jniqxFile", id, "a", "b"), "file with an ended id");
    call("jniqxEndTranslation", id);  // twice: nothing
    checkEq(pick("The dog sleeps.", "El perro come."),
        call("jniqxTranslate", id2, pick("El perro duerme.", "The dog eats.")),
        "other session still works");
    call("jniqxEndTranslation", id2);

    try {
      call("jniqxBeginTranslation", "*sentlen=abc");
      check(false, "a failed start throws");
    } catch (RuntimeException e) {
      check(e.getMessage().startsWith("errno="), "message " + e.getMessage());
    }

    if (failures > 0) {
      System.err.println(failures + " failure(s)");
      System.exit(1);
    }
    System.out.println("QXTest " + cls + ": all passed");
  }

  private static class ByteArrayJoin {
    private final StringBuilder sb = new StringBuilder();

    void add(byte[] b) {
      if (b == null) return;
      check(b.length >= 2 && b[0] == (byte) 0xFE && b[1] == (byte) 0xFF, "result starts with the mark");
      sb.append(new String(b, 2, b.length - 2, StandardCharsets.UTF_16BE));
    }

    String text() {
      return sb.toString();
    }
  }
}
