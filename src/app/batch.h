// The batch calculation: a return given as JSON (--calc-json) or a saved return (--calc) is computed
// once by recalculateAll without any screen, and the computed return is given back as JSON:
//
//   {"mainForm": 1, "fileName": "SMITH", "taxpayer": "JOHN SMITH", "members": {...},
//    "overrides": [...], "instances": [{"index": 0, "form": 1,
//    "copy": 1, "parentForm": 0, "parentCopy": 0, "parentField": 0, "parentField2": 0,
//    "members": {...}, "overrides": [...]}, ...]}
//
// "members" holds every member of the main-form record; each instance's "members" the members of its
// form's record (arrays for the members repeated per row).  Amounts, counts and percentages are
// integers (cents for amounts), chars and texts strings without trailing blanks.  "overrides" lists
// the fields of the form marked as overridden, by index.  "fileName" and "taxpayer" are the names the
// return is saved with.
//
// The input has the same shape.  Only "mainForm" and "members" are required; a member not given keeps
// the value of a new return.  Each entry of "instances" adds a supporting form, attached as the forms'
// attachment table attaches it, or to line "parentField" of copy "parentCopy" (default 1) of form
// "parentForm" when those are given (a statement, form 11, always needs them).  An "overrides" list of
// field indexes, at the top or in an instance, marks those lines of the form as overridden.  The keys
// "index", "copy" and "parentField2" that the output has are accepted and not used (so are "lines" and
// "labels"), and an entry for the main form itself (index 0) sets main-form members as the top-level
// ones do.
//
// With --labels each "members" object has two beside it: "lines", the number of the form line each
// member is on ("13", "14a", "H1"; "" for none; an array for the members repeated per row), and
// "labels", what the screen says of it, both read off the form's screens.
#pragma once

#include <string>
#include <string_view>

#include "app/text_report.h"

namespace nj93 {
class Session;
}

namespace nj93::app::batch {

struct Outcome {
  int status = 0;       // 0 computed; 1 the input or the return could not be used, or not saved
  std::string output;   // the computed return as JSON (status 0)
  std::string error;    // one line, without the program's name (status 1)
  bool inSave = false;  // the error is the save's (--save), not the input's
};

// How the computed return is given back: the JSON indented (one return), or on one line with the
// file it came from first (JSON Lines, for several returns); with each "members" the form lines and
// labels of its members (--labels); or as text to read (--text, app/text_report.h).
struct OutputStyle {
  bool oneLine = false;
  std::string file;     // "file" first in the object when not empty
  bool labels = false;  // "lines" and "labels" beside each "members"
  bool text = false;
  // With labels, the captions of the forms read for the returns before, kept for the next ones (a
  // run's own session over the same program directory); null: read for this return alone.
  ReturnCaptions* knownCaptions = nullptr;
};

// Where --save writes the computed return: name.NJ3 in the DOS directory dir ("Z:\\"), or, with no
// name, under the return's own file name ("fileName" of the JSON, the name of a saved return).  A file
// that is there already is written over only with force.
struct SaveTarget {
  std::string dir;
  std::string name;
  bool force = false;
};

// Starts a new return on main form 1 or 2 as the tax-return menu does, without opening the editor:
// a fresh temporary storage file, every form's copies forgotten, instance 0 cleared.  False (with the
// message shown) when the temporary storage or the main form cannot be had.
bool startBlankReturn(Session& s, int mainForm);

// --calc-json: computes the return described by the JSON text, and saves it when save is given.  The
// session has been started up.
Outcome calculateJson(Session& s, std::string_view jsonText, const SaveTarget* save = nullptr,
                      const OutputStyle& style = {});

// --calc: loads the saved return name.NJ3 from the DOS directory dir (which becomes the data path),
// computes it, saves it when save is given and gives it back as JSON.  A return that does not load
// gives the loader's message.
Outcome calculateSavedReturn(Session& s, const std::string& dir, const std::string& name,
                             const SaveTarget* save = nullptr, const OutputStyle& style = {});

// The return in memory as JSON.
std::string returnAsJson(Session& s, const OutputStyle& style = {});
// The line of JSON Lines that tells a return that could not be computed: {"file": ..., "error": ...}.
std::string errorLine(const std::string& file, const std::string& error);

// Closes the files of the run and removes the temporary storage file.
void finishBatch(Session& s);

}  // namespace nj93::app::batch
