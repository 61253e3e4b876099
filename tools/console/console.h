// The developer console: the interactive loop, its dot-commands, the
// edit-and-reparse loop, the argv switches of a command-line host, and the
// run report. A console session only parses and shows its parses.
#pragma once

#include <memory>
#include <string>

#include "base/sgh.h"

namespace qx {

struct term;

struct ConsoleSt {
  std::wstring saved;         // the last segment's text, for redo
  std::wstring doin, doout;   // the names of the last do command
  std::wstring editor;        // none until sgeditor or -sgeditor
  std::string auxname = "sgaux.out";
  int tofile = 0;             // do sends its output to a file
  double printlong = 0;       // slow-segment threshold (ms), 0 off
  long lastseg = 0;           // the last segment of a run's range, 0 unbounded
  term* toptest = nullptr;    // kept, read by nothing
  bool interactive = false;   // standard input is a terminal
  bool loaded = false;        // the session's data is loaded
  std::shared_ptr<void> lexrun;  // corpus statistics of the runs (lexstat.cpp)
};

// The session's console block, made on first use; null without memory.
ConsoleSt* console(sgh* g);

// Reads segments from the session input until "stop." or the end of
// standard input; answers 0.
int sggo(sgh* g);
// Carries out text (a line ending in a period) as a console command: 1, or
// 0 when it is none (the caller parses it).
int command(sgh* g, cst text);
// The edit-and-reparse loop over the file "rvkdo"; mode 0 ldo, 1 tdo.
int ldo(sgh* g, cst rest, int mode);
// Loads the session's data on first use. 1, or 0 after a message.
int console_ready(sgh* g);
// Parses text as the console does a sentence, its display to the output.
void console_parse(sgh* g, cst text);

// The argv switches: storage sizes and limits, then lexicons, flags,
// display and editor. 1 when a leading run of switches was consumed
// (removed from argv, *argc lowered), 0 when argv[1] is not one of them.
int sghcommand(sgh* g, int* argc, char** argv);
int sgcommand(sgh* g, int* argc, char** argv);

// The "SG Statistics" report of the run (doshowstat on); input may be null.
void showstat(sgh* g, cst input);
// Prints "label = N msec." with the stopwatch's time since its last start.
void timemsg(sgh* g, cstr label);

// The parser tool commands of a command-line host: 1 when argv[1] (or
// argv[2] for -parse) is one of them, also after an error message, else
// QAcommand's 0.
int syncommand(sgh* g, int argc, char** argv);
int QAcommand();
// Treebank records run (score 0: parsed under the treebank's mothers) or
// scored (1) into out; 0 when a file cannot be opened.
int sgdo_tb(sgh* g, int score, cst in, cst out);
// The best parse of text scored against the treebank arrays, the counters
// raised; 0 and nothing changed when the text has no parse.
int sgtbscore(sgh* g, cst text, int* nodes, int* goodmo, int* goodpos, int* goodboth, int* incomplete);

// Lexicon tests by translation (on a session that translates): each key
// of the first main lexicon with its translation; each value of a text
// lexicon translated back beside its key, the ones unlike the key also in
// diff. 0 when a file cannot be opened or names the main lexicon.
int srevlex(sgh* g, cst out);
int trevlex(sgh* g, cst in, cst out, cst diff);

// Entry points with nothing to do here: ref_ID and ID_LF answer "",
// Doc_LFs clears *a and *b and answers 0, reset_document and sgserver 0,
// addtlang its text, adjustfilename nothing.
cst ref_ID(sgh* g);
cst ID_LF(sgh* g);
int Doc_LFs(sgh* g, void** a, void** b);
int reset_document(sgh* g);
int sgserver(sgh* g);
cst addtlang(sgh* g, cst text);
void adjustfilename(sgh* g, st name);

}  // namespace qx
