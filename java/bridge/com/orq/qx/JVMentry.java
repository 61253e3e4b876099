package com.orq.qx;

/** Stand-in of the engine's thread hooks: counts the bridge's attaches and detaches. */
public final class JVMentry {
  private static int attaches;
  private static int detaches;
  private static String lastEnv = "";
  private static boolean keepAttached;

  private JVMentry() {}

  public static synchronized void Attach(String env) {
    attaches++;
    lastEnv = env;
  }

  /** 0 lets the bridge detach the thread; anything else keeps it attached. */
  public static synchronized int Detach(String env) {
    detaches++;
    return keepAttached ? 1 : 0;
  }

  static synchronized String counts() {
    return attaches + " " + detaches;
  }

  static synchronized String lastEnv() {
    return lastEnv;
  }

  static synchronized void keepAttached(boolean on) {
    keepAttached = on;
  }
}
