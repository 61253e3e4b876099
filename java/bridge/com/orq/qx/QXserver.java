package com.orq.qx;

/** Stand-in of the server information service; also tells the tests what the bridge did. */
public final class QXserver {
  private QXserver() {}

  public static String Information(String host, String keyword) {
    switch (keyword) {
      case "attach": return JVMentry.counts();
      case "lastenv": return JVMentry.lastEnv();
      case "asked": return QXengine.asked();
      case "endcalls": return Integer.toString(QXengine.endCalls());
      case "keep": JVMentry.keepAttached(true); return "kept";
      case "nokeep": JVMentry.keepAttached(false); return "released";
      case "long": return "x".repeat(5000);
      case "fail": throw new RuntimeException("no such keyword errno=22");
      default: return host + ":" + keyword;
    }
  }
}
