package com.orq.qx;

/** Stand-in of the page fetcher: answers what it was asked for, in order. */
public final class QXgeturl {
  private QXgeturl() {}

  public static String geturl(String url, String headers, String demand, String lang, String source, String host,
                              String append, boolean flag, String extra, String proxyhost, String proxyport,
                              String options) {
    return String.join("|", url, String.valueOf(headers), demand, lang, source, host, append,
                       Boolean.toString(flag), String.valueOf(extra), String.valueOf(proxyhost),
                       String.valueOf(proxyport), String.valueOf(options));
  }
}
