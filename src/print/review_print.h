// The review report NJAUDIT.RPT printed through the print output: pages of at most 56 report lines,
// each headed by the review's title and the return's name line.
#pragma once

namespace nj93::print {

struct Context;

// Prints NJAUDIT.RPT (from the current directory, else from B:).  Nothing is printed when the user
// cancels at the printer check or the report cannot be opened.
void printReviewFile(Context& s);

}  // namespace nj93::print
