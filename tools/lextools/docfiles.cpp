// Documents and evaluation files: HTML to plain text, rewrapping, the
// numbers of a rebuild trailer, PDF detection, and the evaluations a
// person writes into a comparison file, stored and averaged.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/latin1.h"
#include "base/output.h"
#include "tools/lextools/lextools.h"
#include "tools/lextools/outfile.h"
#include "tools/lextools/toolio.h"

namespace qx {

namespace {

constexpr int kEvalSlots = 49999;  // evaluation lines kept
constexpr size_t kLineMax = 99999;

bool blank(wchar_t c) { return tool_blank(c); }

}  // namespace

int htmltxt(sgh* g, cst in, cst out) {
  FILE* f = nullptr;
  if (!msgopen(g, in, "rb", &f, "htmltxt")) return 0;
  OutFile o("htmltxt", out, {in});
  if (!o.ok()) {
    std::fclose(f);
    return 0;
  }
  // The three flags live outside the line loop, so a comment, tag or script that runs over several
  // lines is still being skipped when the next line begins.
  bool comment = false, tag = false, script = false;
  std::wstring line;
  while (read_line(f, &line, kLineMax)) {
    bool wrote = false;
    cst p = line.c_str();
    while (*p) {
      if (comment) {
        if (!std::wcsncmp(p, L"-->", 3)) comment = false, p += 3;
        else ++p;
        continue;
      }
      if (script) {
        // Only the lower-case closing tag ends a script.
        if (!std::wcsncmp(p, L"</script>", 9)) script = tag = false, p += 9;
        else ++p;
        continue;
      }
      if (at_ci(p, "<p>")) {
        std::fputs("\n\n    ", o.f());
        wrote = true;
        p += 3;
      } else if (tag) {
        if (*p == L'>') tag = false;
        ++p;
      } else if (at_ci(p, "<!--")) {
        comment = true;
        p += 4;
      } else if (at_ci(p, "<script")) {
        // Setting tag here has no effect while script is on, since the script test comes first.
        // The closing script tag clears both flags, so text right after it is written again.
        tag = script = true;
        p += 7;
      } else if (*p == L'<') {
        tag = true;
        ++p;
      } else {
        // Blanks are dropped until the line has written something. "  <b>Hi</b>" therefore gives
        // "Hi", and a line holding just markup and blanks gives no output line at all.
        if (!(wrote == false && blank(*p))) {
          std::fputc(static_cast<int>(*p & 0xFF), o.f());
          wrote = true;
        }
        ++p;
      }
    }
    if (wrote) std::fputc('\n', o.f());
  }
  std::fclose(f);
  return o.commit() ? 1 : 0;
}

int wrapfile(sgh* g, cst in, cst out, int width, int linesep, int brk) {
  FILE* f = nullptr;
  if (!msgopen(g, in, "rb", &f, "wrapfile")) return 0;
  OutFile o("wrapfile", out, {in});
  if (!o.ok()) {
    std::fclose(f);
    return 0;
  }
  std::wstring line;
  while (read_line(f, &line, kLineMax)) {
    line += L'\n';
    wrpstring(line.c_str(), width, brk, o.f());
    if (linesep) std::fputc('\n', o.f());
  }
  std::fclose(f);
  return o.commit() ? 1 : 0;
}

// Reads a number stored with its lowest digit first and each digit as its complement to 9. "742"
// gives 9-7=2, then (9-4)*10=50, then (9-2)*100=700, so 752. Anything before the first digit is
// skipped, and the character that ends the number is consumed. At end of file without a digit it
// returns 0 and leaves *out alone.
int getnum(FILE* f, int* out) {
  int c;
  do {
    c = std::fgetc(f);
    if (c == EOF) return 0;
  } while (c < '0' || c > '9');
  long value = 9 - (c - '0'), weight = 1;
  while ((c = std::fgetc(f)) >= '0' && c <= '9') {
    weight *= 10;
    value += (9 - (c - '0')) * weight;
  }
  *out = static_cast<int>(value);
  return 1;
}

int skipdoc(sgh*, cst text) { return text && !std::wcsncmp(text, L"%PDF-", 5) ? 1 : 0; }

int evalsave(sgh* g, cst comp, cst evalfile) {
  // Slot n holds the evaluation of result n. Numbering starts at 1, hence the extra element.
  std::vector<std::wstring> slots(kEvalSlots + 1);
  int count = 0;
  // An evaluation file that cannot be opened is no error: the slots then start out empty.
  if (FILE* e = std::fopen(fname(evalfile).c_str(), "rb")) {
    std::wstring line;
    while (count < kEvalSlots && read_line(e, &line, 49999)) slots[static_cast<size_t>(++count)] = first_word(line);
    std::fclose(e);
  }
  FILE* c = nullptr;
  if (!msgopen(g, comp, "rb", &c, "evalsave")) return 0;
  std::wstring line;
  while (read_line(c, &line, 49999)) {
    if (line.compare(0, 11, L"New result ") != 0) continue;
    size_t i = 11, d = i;
    while (d < line.size() && line[d] >= L'0' && line[d] <= L'9') ++d;
    // At most nine digits are accepted, which keeps std::stoi within the range of int. For "New
    // result 12: 3.5", i is 11 and d is 13, so slot 12 receives "3.5".
    if (d == i || d >= line.size() || line[d] != L':' || d - i > 9) continue;
    int n = std::stoi(line.substr(i, d - i));
    if (n < 1 || n > kEvalSlots) continue;
    slots[static_cast<size_t>(n)] = first_word(line.substr(d + 1));
    // Slots skipped below the highest number stay empty and are written as empty lines, so line n
    // of the file still belongs to result n.
    if (n > count) count = n;
  }
  std::fclose(c);
  // The old evaluations were read in full and that file closed before the same name is opened for
  // output.
  OutFile o("evalsave", evalfile, {comp});
  if (!o.ok()) return 0;
  for (int k = 1; k <= count; ++k) {
    fputststr(slots[static_cast<size_t>(k)].c_str(), o.f());
    std::fputc('\n', o.f());
  }
  return o.commit() ? 1 : 0;
}

int evalaverage(sgh* g, cst name) {
  FILE* f = nullptr;
  if (!msgopen(g, name, "rb", &f, "evalaverage")) return 0;
  double sum = 0;
  int n = 0, lines = 0;
  std::wstring line;
  while (lines < 50000 && read_line(f, &line, 4999)) {
    ++lines;
    std::wstring w = first_word(line);
    // A segment without an evaluation is not a zero.
    if (w.empty()) continue;
    sum += std::wcstod(w.c_str(), nullptr);
    ++n;
  }
  std::fclose(f);
  // This also prevents a division by zero. A file without evaluations still returns 1; 0 is kept
  // for a file that could not be opened.
  if (n == 0) {
    std::printf("\nNo evaluation to average in file %s.\n\n", to_latin1(name).c_str());
    return 1;
  }
  std::printf("\nAverage evaluation in file %s is %.2f.\n\n", to_latin1(name).c_str(), sum / n);
  return 1;
}

}  // namespace qx
