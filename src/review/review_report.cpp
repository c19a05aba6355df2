/*
 * Recalculates the return, checks the main form's header and writes a message for each failed
 * check to a scratch report, which is then shown and, on request, printed. The checks only yield
 * flags; writeReviewFile pairs each flag with its message code by position. The report must exist
 * on disk until viewing and printing are over, since both open it by name, and so its removal
 * comes last.
 */
#include "review/review_report.h"

#include <string_view>

#include "compute/recalculation.h"
#include "core/record.h"
#include "core/text.h"
#include "forms/main_record.h"
#include "help/help_file.h"
#include "help/help_viewer.h"
#include "help/message_file.h"
#include "print/context.h"
#include "print/review_print.h"
#include "screen/keycodes.h"

namespace nj93::review {

namespace {

namespace mf = forms::mf;

constexpr int kPrintLabel = 21;
constexpr int kReturnLabel = 4;

// A text counts as blank when it is empty or holds only blanks.
bool blank(std::string_view text) {
  return allBlank(text);
}

}  // namespace

// The results are matched to kCheckCodes by position alone, so a new check needs its code at the
// same place there. A value left out at the end would still compile and read as false. As an
// example, status '2' with no spouse name or number fails 002 and 004.
std::array<bool, kCheckCodes.size()> failedChecks(print::Context& s) {
  RecordView rec(s.forms.mainRecord());
  const char status = rec.get(mf::filingStatus);
  const bool spouseName = !blank(rec.get(mf::spouseFirstName));
  const bool spouseSsn = !blank(rec.get(mf::spouseSsn));
  const bool separateName = !blank(rec.get(mf::separateSpouseName));
  // One blank part is enough to fail 005, and the message does not depend on which part it is.
  const bool address = !blank(rec.get(mf::street)) && !blank(rec.get(mf::city)) &&
                       !blank(rec.get(mf::state)) && !blank(rec.get(mf::zip));
  return {
      spouseName && status != '2',                  // 001
      !spouseName && status == '2',                 // 002
      spouseSsn && status != '2' && status != '3',  // 003
      !spouseSsn && status == '2',                  // 004
      !address,                                     // 005
      status == '3' && !separateName,               // 006
      status != '3' && separateName,                // 013
      blank(rec.get(mf::ssn)),                      // 014
      s.forms.catalogue[forms::kResidentForm].copiesInReturn != 0 &&
          blank(rec.get(mf::municipalityCode)),  // 015
      s.forms.catalogue[forms::kNonresidentForm].copiesInReturn != 0 &&
          blank(rec.get(mf::nonresidentLocality)),  // 016
  };
}

bool writeReviewFile(print::Context& s) {
  platform::DosFileSystem& dos = s.pf.dos;
  const int h = dos.open(kReportFile, "wb");
  if (h < 0) return false;
  const auto failed = failedChecks(s);
  bool ok = true;
  for (size_t k = 0; k < kCheckCodes.size(); ++k) {
    // The write stands before "&& ok" so that it is still tried after an earlier one has failed;
    // ok only remembers the failure.
    if (failed[k]) ok = help::writeMessage(s, h, kCheckCodes[k], "") && ok;
  }
  // At position 0 no message has been written, and the line added here keeps the report from being
  // empty.
  if (dos.tell(h) == 0) {
    std::string line = kNothingToReport;
    line.push_back(static_cast<char>(help::kLineEnd));
    ok = dos.writeText(h, line) == long(line.size()) && ok;
  }
  // Closing comes first in the condition, so the file is closed even when a write failed, and a
  // failed close also makes the result false.
  return dos.close(h) && ok;
}

void reviewReturn(print::Context& s) {
  screen::Keyboard& k = s.keys;
  k.clearKeyAssignments();
  s.forms.useScreenFile("NJSCRN3.S93");
  k.setLabel(2, kPrintLabel);
  k.setLabel(10, kReturnLabel);
  s.painter.paintKeyBar();
  compute::recalculateAll(s);
  if (writeReviewFile(s)) {
    help::HelpText text;
    // Printing depends on the key that ended the viewer: F2 prints, any other key just ends the
    // review.
    if (help::loadHelp(s, 0, kReportFile, text) && help::viewHelp(s, text, 0) == screen::key::kF2)
      print::printReviewFile(s);
  } else {
    s.messages.showMessage(Message::diskDriveError);  // the drive would not take the report
  }
  s.forms.useScreenFile("NJSCRN1.S93");
  // Reached after a failed write as well, so a partly written report does not stay on the disk.
  s.pf.dos.remove(kReportFile);
}

}  // namespace nj93::review
