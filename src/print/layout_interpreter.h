// Printing one form: its print layout (NAME.P93) read byte by byte, the selected section's texts and the
// form's values built into lines in the line buffer (sections 1 and 2) or sent straight to the print
// output (section 4), with the page starts, the page pause, the blank-page skip, the line and column
// adjustments and the printer's control codes.
#pragma once

#include <string_view>

#include "core/options.h"

namespace nj93::print {

struct Context;

// Control codes by their letter's index: A = 0 ... O = 14.
inline constexpr int kCodeA = 0, kCodeB = 1, kCodeC = 2, kCodeD = 3, kCodeE = 4, kCodeF = 5, kCodeG = 6,
                     kCodeI = 8, kCodeJ = 9, kCodeK = 10, kCodeL = 11, kCodeM = 12;

// Prints instance i of the return through its form's layout; in the blank-forms job (printJob "4")
// the argument is a form number.  27 when the layout is missing, the user pressed Esc, or the print file
// could not be written; any other result means the form was printed.
int printFormInstance(Context& s, int instanceOrForm);

// Sends one control code: in a buffered section (1 and 2) its bytes are embedded in the line at the
// column, in the direct section (4) they go to the output.
void sendControlCode(Context& s, int code);

// The line output that attached statements and reports use: the text, cut at 80 characters, then CR
// and LF; the printed-line counter counts it.
void sendLine(Context& s, std::string_view text);

// The print mode of form n ("1" to "4") by the print settings and the form's catalogue flag.
PrintMode printModeOf(const Context& s, int form);

}  // namespace nj93::print
