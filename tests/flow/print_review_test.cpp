// The review report printed: pages of at most 56 report lines, each headed by the title and the name
// line of the return, a form feed after each full page and one at the end.
#include <gtest/gtest.h>

#include "forms/main_record.h"
#include "print/review_print.h"
#include "support/print_machine.h"

namespace nj93 {
namespace {

TEST(ReviewPrint, PagesOfFiftySixLinesUnderTheirHead) {
  test::PrintMachine pm;
  pm.printToFile();
  RecordView m = pm.main();
  m.set(forms::mf::firstName, "JOHN");
  m.set(forms::mf::lastName, "SMITH");
  std::string report;
  for (int k = 1; k <= 60; ++k) report += "LINE " + std::to_string(k) + "\xFF";
  pm.m.writeProgramFile("NJAUDIT.RPT", report);
  print::printReviewFile(pm.s());
  const std::string head = "(1993)          TAX RETURN REVIEW\r\nSMITH, JOHN\r\n\r\n\r\n";
  std::string expected = head;
  for (int k = 1; k <= 56; ++k) expected += "LINE " + std::to_string(k) + "\r\n";
  expected += "\f" + head;
  for (int k = 57; k <= 60; ++k) expected += "LINE " + std::to_string(k) + "\r\n";
  expected += "\f";
  EXPECT_EQ(pm.printFile(), expected);
}

TEST(ReviewPrint, NothingIsPrintedWhenCancelledOrWithoutTheReport) {
  test::PrintMachine pm;
  pm.s().options.print.printToFile = 'N';  // LPT1 has no printer: not ready
  pm.m.writeProgramFile("NJAUDIT.RPT", "NOTHING TO REPORT\xFF");
  pm.m.con().type("Esc");
  print::printReviewFile(pm.s());
  EXPECT_EQ(pm.s().messages.lastMessage, Message::printerNotReady);
  pm.printToFile();
  pm.s().pf.dos.remove("C:\\DU93\\NJAUDIT.RPT");
  print::printReviewFile(pm.s());
  EXPECT_FALSE(pm.printFileExists());
}

}  // namespace
}  // namespace nj93
