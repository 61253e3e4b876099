package com.orq.qx;

/** Native methods of the English-to-Spanish engine library (libQXenes.so). */
public class QXenes {
  static {
    System.loadLibrary("QXenes");
  }

  /** Opens a UTF-16 session; its id, or a RuntimeException "errno=N", the number the bridge library reads too. */
  public native String jniqxBeginTranslation(String options);

  public native void jniqxEndTranslation(String id);

  /** One piece of a longer text; a null text flushes the kept piece. */
  public native String jniqxExtTranslate(String id, String text);

  public native int jniqxFile(String id, String in, String out);

  public native String jniqxInformation(String id, String key, String arg);

  public native String jniqxTranslate(String id, String text);

  /** UTF-16 bytes (a leading byte-order mark is skipped); the result begins with FE FF. */
  public native byte[] jniqxbExtTranslate(String id, byte[] text, int offset, int length);

  public native byte[] jniqxbTranslate(String id, byte[] text, int offset, int length);
}
