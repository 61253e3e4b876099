package com.orq.qx;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Stand-in of the Java engine behind the bridge: a service per language
 * pair that translates word by word from a small table, and throws the
 * errors an engine reports ("... errno=N") when a text asks for them.
 */
public final class QXengine {
  private static final String[][] WORDS = {
    {"the", "la"}, {"house", "casa"}, {"is", "es"}, {"big", "grande"}, {"white", "blanca"},
  };
  private static final List<String> asked = new ArrayList<>();
  private static int endCalls;

  private final String pair;
  private final Map<String, String> table = new HashMap<>();

  /** One open translation: its options and the text kept between pieces. */
  static final class Translation {
    final String options;
    final StringBuilder kept = new StringBuilder();
    int endThrows;

    Translation(String options) {
      this.options = options;
      int at = options.indexOf("endthrows=");
      if (at >= 0) endThrows = Integer.parseInt(options.substring(at + 10).trim());
    }
  }

  private QXengine(String pair) {
    this.pair = pair;
    for (String[] w : WORDS) {
      if (pair.equals("enes")) table.put(w[0], w[1]);
      if (pair.equals("esen")) table.put(w[1], w[0]);
    }
  }

  public static QXengine GetService(String host, String name) {
    synchronized (asked) {
      asked.add(name);
    }
    if (name.startsWith("er") && name.length() == 4) {
      throw new RuntimeException("service refused errno=" + name.substring(2));
    }
    switch (name) {
      case "enes": case "esen": case "enen": case "esfr":
        return new QXengine(name);
      default:
        throw new RuntimeException("no service " + name + " errno=9");
    }
  }

  static String asked() {
    synchronized (asked) {
      return String.join(",", asked);
    }
  }

  static synchronized int endCalls() {
    return endCalls;
  }

  public Object jqxBeginTranslation(String options) {
    String o = options == null ? "" : options;
    if (o.equals("fail")) throw new RuntimeException("cannot begin errno=5");
    if (o.equals("null")) return null;
    return new Translation(o);
  }

  private String translate(String text) {
    if (text.startsWith("#throw ")) {
      throw new RuntimeException("engine failed errno=" + text.substring(7).trim());
    }
    if (text.equals("#throwplain")) throw new IllegalStateException("engine failed");
    if (text.equals("#null")) return null;
    if (table.isEmpty()) return text;
    StringBuilder out = new StringBuilder();
    for (String w : text.split(" ", -1)) {
      if (out.length() > 0) out.append(' ');
      String p = w.endsWith(".") ? w.substring(0, w.length() - 1) : w;
      out.append(table.getOrDefault(p, p)).append(w.endsWith(".") ? "." : "");
    }
    return out.toString();
  }

  public String jqxTranslate(Object t, String text) {
    return translate(text);
  }

  /** Answers the complete sentences so far; a null text flushes the rest. */
  public String jqxExtTranslate(Object t, String text) {
    Translation tr = (Translation) t;
    if (text != null && text.startsWith("#")) return translate(text);
    String done;
    if (text == null) {
      done = tr.kept.toString();
      tr.kept.setLength(0);
    } else {
      tr.kept.append(text);
      int end = tr.kept.lastIndexOf(".") + 1;
      done = tr.kept.substring(0, end);
      tr.kept.delete(0, end);
    }
    done = done.trim();
    return done.isEmpty() ? null : translate(done);
  }

  public String jqxInformation(Object t, String key, String arg) {
    Translation tr = (Translation) t;
    switch (key) {
      case "options": return tr.options;
      case "pair": return pair;
      case "echo": return arg;
      default: return null;
    }
  }

  public int jqxFile(Object t, String in, String out) {
    try {
      String text = Files.readString(Path.of(in), StandardCharsets.UTF_8);
      Files.writeString(Path.of(out), translate(text.strip()) + "\n", StandardCharsets.UTF_8);
      return 0;
    } catch (IOException e) {
      return 2;
    }
  }

  public void jqxEndTranslation(Object t) {
    Translation tr = (Translation) t;
    synchronized (QXengine.class) {
      endCalls++;
    }
    if (tr.endThrows > 0) {
      tr.endThrows--;
      throw new RuntimeException("busy errno=16");
    }
  }

  public static byte[] jqxQuickTranslate(String first, String second, String third, byte[] text, int offset,
                                         int length) {
    if (second.equals("null")) return null;
    String s = new String(text, offset, length, StandardCharsets.UTF_8);
    String r = GetService(null, second).translate(s);
    return r == null ? null : r.getBytes(StandardCharsets.UTF_8);
  }
}
