// The translation benchmark shared by the two directions: aligned news
// text (the development text and a second one the engine is not tuned on,
// from QX_EVAL_DIR or the eval folder beside the checkout), every line
// translated on its own, as the host does, with the engine's default
// options. Reports source words per CPU-second (every thread's time)
// beside words per wall-second (until the last thread ends) for 1, 2, 4
// and 8 sessions on as many threads; the parse time of real sentences of
// 10, 20, 40 and 60 words; and the start of a first and of a second
// session. A run whose output is missing a line, passes a line through
// untranslated or differs between threads is refused, since its speed
// would mean nothing. Each direction's file names its source texts and
// registers the benchmarks (QX_TRANSLATE_BENCHMARKS).
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "session/qx.h"
#include "tools/vocab/u8.h"

namespace qxbench {

struct Line {
  std::string latin1;  // the session's default charset
  long words = 0;
};

// A text as ISO-8859-1 lines (characters beyond Latin-1 become "?"),
// empty lines left out.
struct Text {
  std::vector<Line> lines;
  long words = 0;
};

inline std::string eval_dir() {
  if (const char* d = std::getenv("QX_EVAL_DIR")) return d;
  // The checkout may be a worktree one level further down.
  for (const char* up : {"/../shared/eval/dev", "/../../shared/eval/dev"}) {
    std::string d = std::string(QX_SOURCE_DIR) + up;
    if (access(d.c_str(), R_OK) == 0) return d;
  }
  return "";
}

inline long count_words(const std::string& u8) {
  std::istringstream ws(u8);
  std::string w;
  long n = 0;
  while (ws >> w) ++n;
  return n;
}

inline Text read_text(const std::string& name) {
  Text t;
  std::ifstream f(eval_dir() + "/" + name, std::ios::binary);
  std::string u;
  while (std::getline(f, u)) {
    Line l;
    l.words = count_words(u);
    if (l.words == 0) continue;
    for (wchar_t c : qx::vocab::widen(u)) l.latin1.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    t.words += l.words;
    t.lines.push_back(std::move(l));
  }
  return t;
}

inline const Text& text(const std::string& name) {
  static std::map<std::string, Text> texts;
  auto it = texts.find(name);
  if (it == texts.end()) it = texts.emplace(name, read_text(name)).first;
  return it->second;
}

inline bool in_data_dir() { return chdir(QX_DATA_DIR) == 0; }

inline double seconds(clockid_t clock) {
  timespec ts;
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

inline std::string trimmed(const char* s, int n) {
  std::string r(s ? s : "", s ? static_cast<size_t>(n) : 0);
  size_t b = r.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return r.substr(b, r.find_last_not_of(" \t\r\n") - b + 1);
}

// One session's pass over the lines: the output of each and the number of
// lines that failed (an error, no output, or the source given back as it
// stands), and the longest line's thread CPU time.
struct Pass {
  std::vector<std::string> out;
  int bad = 0;
  std::string first_bad;
  double max_line_cpu = 0;
};

inline void translate_lines(void* s, const std::vector<const Line*>& lines, Pass* p) {
  p->out.clear();
  p->bad = 0;
  p->max_line_cpu = 0;
  for (const Line* l : lines) {
    char* res = nullptr;
    int n = 0;
    double c0 = seconds(CLOCK_THREAD_CPUTIME_ID);
    int code = qxTranslate(s, l->latin1.data(), static_cast<int>(l->latin1.size()), &res, &n);
    p->max_line_cpu = std::max(p->max_line_cpu, seconds(CLOCK_THREAD_CPUTIME_ID) - c0);
    std::string o = trimmed(res, n);
    if (code != 0 || o.empty() || o == trimmed(l->latin1.data(), static_cast<int>(l->latin1.size()))) {
      if (p->bad++ == 0) p->first_bad = l->latin1;
    }
    p->out.push_back(std::move(o));
  }
}

// Runs the lines through one session per thread, each thread the whole
// list; the iteration's time is the wall time until the last thread ends.
// Sessions start before the clock runs.
inline void run_sessions(benchmark::State& state, const std::vector<const Line*>& lines, long words) {
  int nthreads = static_cast<int>(state.range(0));
  if (lines.empty() || !in_data_dir()) {
    state.SkipWithError("no text or no data directory");
    return;
  }
  std::vector<void*> sessions;
  for (int i = 0; i < nthreads; ++i) {
    void* s = qxBeginTranslation(nullptr);
    if (!s) {
      state.SkipWithError("no session");
      for (void* t : sessions) qxEndTranslation(t);
      return;
    }
    sessions.push_back(s);
  }
  std::vector<Pass> passes(nthreads);
  double wall = 0, cpu = 0, max_line = 0;
  for (auto _ : state) {
    double w0 = seconds(CLOCK_MONOTONIC), c0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
    std::vector<std::thread> threads;
    for (int i = 0; i < nthreads; ++i)
      threads.emplace_back([&, i] { translate_lines(sessions[i], lines, &passes[i]); });
    for (auto& t : threads) t.join();
    double w = seconds(CLOCK_MONOTONIC) - w0;
    cpu += seconds(CLOCK_PROCESS_CPUTIME_ID) - c0;
    wall += w;
    state.SetIterationTime(w);
    for (const Pass& p : passes) {
      max_line = std::max(max_line, p.max_line_cpu);
      if (p.bad) {
        state.SkipWithError((std::to_string(p.bad) + " lines untranslated, the first: " + p.first_bad).c_str());
        break;
      }
      if (p.out != passes[0].out) {
        state.SkipWithError("the threads' translations differ");
        break;
      }
    }
  }
  for (void* s : sessions) qxEndTranslation(s);
  double done = static_cast<double>(words) * nthreads * static_cast<double>(state.iterations());
  state.counters["words"] = static_cast<double>(words);
  state.counters["words_per_cpu_s"] = cpu > 0 ? done / cpu : 0;
  state.counters["words_per_wall_s"] = wall > 0 ? done / wall : 0;
  state.counters["max_line_cpu_ms"] = 1e3 * max_line;
}

inline void BM_Translate(benchmark::State& state, const char* name) {
  const Text& t = text(name);
  std::vector<const Line*> lines;
  for (const Line& l : t.lines) lines.push_back(&l);
  run_sessions(state, lines, t.words);
}
// Parse time against sentence length: the lines of the development text
// within a tenth of the given word count, in one session, each iteration
// all of them once.
inline void BM_LineLength(benchmark::State& state, const char* name) {
  long len = state.range(0), slack = std::max(1L, len / 10);
  const Text& t = text(name);
  std::vector<const Line*> lines;
  long words = 0;
  for (const Line& l : t.lines)
    if (std::labs(l.words - len) <= slack) lines.push_back(&l), words += l.words;
  if (lines.empty() || !in_data_dir()) {
    state.SkipWithError("no lines of that length or no data directory");
    return;
  }
  void* s = qxBeginTranslation(nullptr);
  if (!s) {
    state.SkipWithError("no session");
    return;
  }
  Pass p;
  double cpu = 0;
  for (auto _ : state) {
    double w0 = seconds(CLOCK_MONOTONIC), c0 = seconds(CLOCK_THREAD_CPUTIME_ID);
    translate_lines(s, lines, &p);
    cpu += seconds(CLOCK_THREAD_CPUTIME_ID) - c0;
    state.SetIterationTime(seconds(CLOCK_MONOTONIC) - w0);
    if (p.bad) state.SkipWithError(("untranslated: " + p.first_bad).c_str());
  }
  qxEndTranslation(s);
  double n = static_cast<double>(state.iterations());
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["cpu_ms_per_line"] = 1e3 * cpu / (n * static_cast<double>(lines.size()));
  state.counters["words_per_cpu_s"] = cpu > 0 ? n * static_cast<double>(words) / cpu : 0;
}
// The first session of a process loads the shared data; closemtlexes
// frees it again, so every iteration is a first start.
inline void BM_FirstSessionStart(benchmark::State& state) {
  if (!in_data_dir()) {
    state.SkipWithError("no data directory");
    return;
  }
  for (auto _ : state) {
    void* s = qxBeginTranslation(nullptr);
    benchmark::DoNotOptimize(s);
    state.PauseTiming();
    if (s) qxEndTranslation(s);
    closemtlexes();
    state.ResumeTiming();
  }
}

// A second session while a first one holds the shared data.
inline void BM_SecondSessionStart(benchmark::State& state) {
  if (!in_data_dir()) {
    state.SkipWithError("no data directory");
    return;
  }
  void* first = qxBeginTranslation(nullptr);
  for (auto _ : state) {
    void* s = qxBeginTranslation(nullptr);
    benchmark::DoNotOptimize(s);
    state.PauseTiming();
    if (s) qxEndTranslation(s);
    state.ResumeTiming();
  }
  if (first) qxEndTranslation(first);
}

}  // namespace qxbench

// Registers the benchmarks over the two texts of one source language
// ("es" or "en"); the including file opens the namespace qxbench.
#define QX_TRANSLATE_BENCHMARKS(SRC)                                                               \
  BENCHMARK_CAPTURE(BM_Translate, dev, "newstest2011-dev." SRC)                                    \
      ->ArgName("sessions")->Arg(1)->Arg(2)->Arg(4)->Arg(8)                                        \
      ->UseManualTime()->MeasureProcessCPUTime()->Iterations(1)->Repetitions(3)                    \
      ->Unit(benchmark::kMillisecond);                                                             \
  BENCHMARK_CAPTURE(BM_Translate, dev2, "newstest2011-dev2." SRC)                                  \
      ->ArgName("sessions")->Arg(1)->Arg(2)->Arg(4)->Arg(8)                                        \
      ->UseManualTime()->MeasureProcessCPUTime()->Iterations(1)->Repetitions(3)                    \
      ->Unit(benchmark::kMillisecond);                                                             \
  BENCHMARK_CAPTURE(BM_LineLength, dev, "newstest2011-dev." SRC)                                   \
      ->ArgName("words")->Arg(10)->Arg(20)->Arg(40)->Arg(60)                                       \
      ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);                             \
  BENCHMARK(BM_FirstSessionStart)->Unit(benchmark::kMillisecond);                                  \
  BENCHMARK(BM_SecondSessionStart)->Unit(benchmark::kMillisecond)
