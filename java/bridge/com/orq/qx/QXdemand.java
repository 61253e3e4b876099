package com.orq.qx;

/** Stand-in of the link resolver: points relative links of the input through the demand address. */
public final class QXdemand {
  private QXdemand() {}

  public static String resolveLinks(String input, String relative, String demand, String lang, boolean flag) {
    String to = "href=\"" + demand + "?lang=" + lang + "&url=" + relative + "/";
    String out = input.replace("href=\"/", to);
    return flag ? out : out + "<!-- unflagged -->";
  }
}
