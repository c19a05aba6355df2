// The review of a return: the return is recalculated, the header of the main form is tested for
// missing or contradictory entries, and every failed test is explained, with its entry of the message
// file, in the report NJAUDIT.RPT, which the help viewer shows and F2 there prints.  The report is a
// scratch file, deleted when the review ends.
#pragma once

#include <array>

namespace nj93::print {
struct Context;
}

namespace nj93::review {

inline constexpr const char* kReportFile = "NJAUDIT.RPT";
inline constexpr const char* kNothingToReport = "NOTHING TO REPORT";

// The codes of the checks, in the order they run; each names its entry of the message file.
inline constexpr std::array<const char*, 10> kCheckCodes = {"001", "002", "003", "004", "005",
                                                            "006", "013", "014", "015", "016"};

// Alt-K or 'K' of the editor's menu, and '2' of the help menu.
void reviewReturn(print::Context& s);

// Runs the checks and writes NJAUDIT.RPT in the current directory; false when the file cannot be
// created or cannot take the whole report.
bool writeReviewFile(print::Context& s);

// For each check of kCheckCodes, in order: whether the return fails it.
std::array<bool, kCheckCodes.size()> failedChecks(print::Context& s);

}  // namespace nj93::review
