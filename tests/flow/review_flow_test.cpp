// The review of a return (Alt-K, the editor menu's K, the help menu's 2), driven through the whole
// program on the scripted console with the shipped data: the checks of the header in their order, the
// report as the viewer shows it and as it lies on disk while it is shown, and the report's removal
// however the review ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/record.h"
#include "forms/main_record.h"
#include "help/message_file.h"
#include "support/temp_dir.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

namespace mf = forms::mf;

const char* const kReport = "DU93/NJAUDIT.RPT";

struct ReviewMachine {
  ReviewMachine() { m.installData(); }

  RecordView main() { return RecordView(m.s().forms.mainRecord()); }

  // A complete joint header that passes every check.
  void fillCompleteJointHeader() {
    RecordView r = main();
    r.set(mf::firstName, "JOHN");
    r.set(mf::lastName, "SMITH");
    r.set(mf::ssn, "111-11-1111");
    r.set(mf::spouseFirstName, "MARY");
    r.set(mf::spouseSsn, "222-22-2222");
    r.set(mf::street, "1 MAIN STREET");
    r.set(mf::city, "TRENTON");
    r.set(mf::state, "NJ");
    r.set(mf::zip, "08625");
    r.set(mf::municipalityCode, "1101");
    r.set(mf::filingStatus, '2');
  }

  // Starts a return with start ("1" or "N"), lets change set up its header, asks for the review with
  // reviewKeys and keeps the report as it lies on disk while the viewer shows it; then leaveKeys.
  void review(const std::string& start, const std::function<void()>& change,
              const std::string& reviewKeys = "AltK", const std::string& leaveKeys = "") {
    m.con().type("\"1\" \"" + start + "\"");
    m.con().then([change] {
      if (change) change();
    });
    m.con().type(reviewKeys);
    m.con().then([this] {
      shown = m.drive.read(kReport);
      firstRow = m.con().text(3, 24, 79);
    });
    m.run(leaveKeys);
  }

  // The report's lines, without their 0xFF ends.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    const std::string& r = shown.value_or("");
    for (size_t at = 0, end; (end = r.find('\xFF', at)) != std::string::npos; at = end + 1)
      out.push_back(r.substr(at, end - at));
    return out;
  }
  // The codes of the checks the report explains, in order.
  std::vector<std::string> codes() const {
    std::vector<std::string> out;
    for (const std::string& line : lines()) {
      if (line.rfind("Check ", 0) == 0) out.push_back(line.substr(6, 3));
    }
    return out;
  }

  test::TestMachine m;
  std::optional<std::string> shown;
  std::string firstRow;
};

using Codes = std::vector<std::string>;

TEST(ReviewFlow, ANewResidentReturnFailsTheAddressTheNumberAndTheMunicipalityInThatOrder) {
  ReviewMachine r;
  r.review("1", nullptr, "AltK", "Esc");
  ASSERT_TRUE(r.shown.has_value()) << "the report lies on disk while it is shown";
  EXPECT_EQ(r.codes(), (Codes{"005", "014", "015"}));
  EXPECT_EQ(r.firstRow.substr(0, 44), "Check 005: the home address is not complete.");
  // Each entry ends with a line of one blank; the report holds nothing else.
  std::vector<std::string> lines = r.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), " ");
  int blanks = 0;
  for (const std::string& line : lines) blanks += line == " ";
  EXPECT_EQ(blanks, 3);
  EXPECT_EQ(r.shown->back(), '\xFF');
  // Leaving the viewer ends the review: the report is deleted and the form is back.
  EXPECT_FALSE(r.m.drive.exists(kReport));
  EXPECT_NE(r.m.con().screen().find("PG  1 of  8"), std::string::npos);
  EXPECT_EQ(r.m.s().forms.currentScreenFile, "NJSCRN1.S93");
}

TEST(ReviewFlow, ANewNonresidentReturnFailsTheLocalityInsteadOfTheMunicipality) {
  ReviewMachine r;
  r.review("N", nullptr);
  EXPECT_EQ(r.codes(), (Codes{"005", "014", "016"}));
}

TEST(ReviewFlow, ACompleteJointHeaderHasNothingToReport) {
  ReviewMachine r;
  r.review("1", [&r] { r.fillCompleteJointHeader(); });
  EXPECT_EQ(r.shown, std::string("NOTHING TO REPORT\xFF"));
  EXPECT_EQ(r.firstRow.substr(0, 17), "NOTHING TO REPORT");
}

TEST(ReviewFlow, TheChecksOfTheFilingStatusAndTheSpouse) {
  struct Case {
    const char* what;
    std::function<void(RecordView)> change;
    Codes codes;
  };
  const Case cases[] = {
      {"status 4 with a spouse number", [](RecordView r) { r.set(mf::filingStatus, '4'); }, {"001", "003"}},
      {"status 5 with a spouse number", [](RecordView r) { r.set(mf::filingStatus, '5'); }, {"001", "003"}},
      {"status 1 with a spouse number", [](RecordView r) { r.set(mf::filingStatus, '1'); }, {"001", "003"}},
      {"status 3 with a spouse number",
       [](RecordView r) {
         r.set(mf::filingStatus, '3');
         r.set(mf::spouseFirstName, "");
         r.set(mf::separateSpouseName, "MARY SMITH");
       },
       {}},
      {"status 3 without the separate spouse's name",
       [](RecordView r) {
         r.set(mf::filingStatus, '3');
         r.set(mf::spouseFirstName, "");
       },
       {"006"}},
      {"a spouse first name of blanks on a joint return",
       [](RecordView r) { r.set(mf::spouseFirstName, "          "); },
       {"002"}},
      {"no spouse number on a joint return", [](RecordView r) { r.set(mf::spouseSsn, ""); }, {"004"}},
      {"a separate spouse's name on a joint return",
       [](RecordView r) { r.set(mf::separateSpouseName, "MARY SMITH"); },
       {"013"}},
      {"a blank street", [](RecordView r) { r.set(mf::street, ""); }, {"005"}},
      {"a ZIP code of blanks", [](RecordView r) { r.set(mf::zip, "     "); }, {"005"}},
      {"no social security number", [](RecordView r) { r.set(mf::ssn, ""); }, {"014"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReviewMachine r;
    r.review("1", [&r, &c] {
      r.fillCompleteJointHeader();
      c.change(r.main());
    });
    ASSERT_TRUE(r.shown.has_value());
    EXPECT_EQ(r.codes(), c.codes);
    if (c.codes.empty()) {
      EXPECT_EQ(r.lines(), (std::vector<std::string>{"NOTHING TO REPORT"}));
    }
  }
}

TEST(ReviewFlow, TheReportIsDeletedHoweverTheViewerIsLeftAndF10PrintsNothing) {
  for (const char* leave : {"Esc", "F10", "F2"}) {
    SCOPED_TRACE(leave);
    ReviewMachine r;
    test::TempDir printer;
    r.m.printers.configure(0, {platform::PrinterSink::Kind::File, printer.file("LPT1.PRN")});
    r.review("1", nullptr, "AltK", leave);
    ASSERT_TRUE(r.shown.has_value());
    EXPECT_FALSE(r.m.drive.exists(kReport));
    EXPECT_NE(r.m.con().screen().find("NJ-1040 RESIDENT RETURN"), std::string::npos);
    if (std::string(leave) != "F2") {
      EXPECT_FALSE(printer.exists("LPT1.PRN")) << "nothing was printed";
      for (const std::string& f : r.m.drive.list("DU93")) EXPECT_EQ(f.find(".LDT"), std::string::npos) << f;
    }
  }
}

TEST(ReviewFlow, TheEditorMenuAndTheHelpMenuReviewAsAltKDoes) {
  for (const char* keys : {"F5 \"K\"", "F1 \"2\""}) {
    SCOPED_TRACE(keys);
    ReviewMachine r;
    r.review("1", nullptr, keys, "Esc");
    EXPECT_EQ(r.codes(), (Codes{"005", "014", "015"}));
    EXPECT_FALSE(r.m.drive.exists(kReport));
    EXPECT_NE(r.m.con().screen().find("PG  1 of  8"), std::string::npos);
    EXPECT_EQ(r.m.s().forms.currentScreenFile, "NJSCRN1.S93");
  }
}

TEST(ReviewFlow, TheReviewRecalculatesTheReturnFirst) {
  // The spouse's exemption box is set by the recalculation of a joint return: the review sees it.
  ReviewMachine r;
  r.review("1", [&r] {
    r.fillCompleteJointHeader();
    r.main().set(mf::spouseBox, ' ');
  });
  EXPECT_EQ(r.main().get(mf::spouseBox), 'X');
}

TEST(ReviewFlow, WithoutTheMessageFileEachFailedCheckSaysSo) {
  ReviewMachine r;
  ASSERT_TRUE(r.m.dos.remove("C:\\DU93\\DU93.MSG"));
  r.review("1", nullptr);
  const std::string missing = help::kMessageFileMissing;
  EXPECT_EQ(r.lines(), (std::vector<std::string>{missing, missing, missing}));
  EXPECT_EQ(r.firstRow.substr(0, missing.size()), missing);
}

TEST(ReviewFlow, AReportThatCannotBeWrittenShowsNothingAndTellsIt) {
  ReviewMachine r;
  r.m.con().type("\"1\" \"1\"");
  r.m.con().then(
      [&r] { r.m.dos.setDriveFault('C', platform::critical::kWriteProtect, /*writesOnly=*/true); });
  r.m.run("AltK");
  EXPECT_EQ(r.m.con().text(24, 3, 18), "Disk drive error");
  EXPECT_NE(r.m.con().screen().find("PG  1 of  8"), std::string::npos);
  EXPECT_EQ(r.m.con().screen().find("END OF HELP TOPIC"), std::string::npos);
  EXPECT_FALSE(r.m.drive.exists(kReport));
  EXPECT_EQ(r.m.s().forms.currentScreenFile, "NJSCRN1.S93");
}

}  // namespace
}  // namespace nj93
