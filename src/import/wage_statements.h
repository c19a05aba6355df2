// What becomes of the federal wage statements, statement forms and interest and dividend lines read by
// the import: each federal form copy, when finished, adds its values to totals by person and by state
// and leaves a line in the wage-statement list; after the whole file, the totals go into the main form
// and the box-14 contributions into the copies of form 4, the excess contributions worksheet.
#pragma once

#include <optional>
#include <string_view>

#include "core/message.h"
#include "import/import_state.h"

namespace nj93::files {
struct Context;
}

namespace nj93::import {

// True when text begins with prefix, letters compared without regard to case.
bool beginsWithIgnoringCase(std::string_view text, std::string_view prefix);

// True when a state code is "NJ" or "XX" (letters in either case).
bool isNjState(std::string_view code);

// The box-14 label kinds: unemployment and health care, and disability.  A label is of a kind when it
// begins with one of the kind's texts, letters in either case.
bool isUiHcLabel(std::string_view label);
bool isDisabilityLabel(std::string_view label);

// True for the text of a wage statement whose wages are Schedule C income ("Sched C, line 1").
bool isScheduleCText(std::string_view text);

// Adds the pending interest or dividend line to the totals its marks route it to, then empties it.
void finishIncomeLine(ImportState& st);

// Finishes the federal form copy just read: its values into the totals, a wage statement into the
// list; then empties the statement fields.
void finishFederalCopy(ImportState& st, int federalForm);

// Adds a copy of form f for the import; its instance index, or -1 with message set to the message that
// tells why no copy could be made.
int addCopyForImport(files::Context& s, int f, std::optional<Message>& message);

// After the last record: the totals into the main form, the return's copies of form 4 deleted and made
// again from the wage-statement list.  Returns the message to show when a copy of form 4 could not be
// made (empty: none).
std::optional<Message> writeImportTotals(files::Context& s, ImportState& st);

}  // namespace nj93::import
