// The virtual printer's documents: the PDF read back by poppler (pages, sheet size, the text and where
// it stands, faces), the text copy, the file or folder a run goes to and the names of its documents,
// and a sink that cannot be written.
#include "platform/virtual_printer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

#include "platform/pdf_document.h"
#include "platform/printer.h"
#include "platform/text_document.h"
#include "support/poppler.h"
#include "support/print_streams.h"
#include "support/temp_dir.h"

namespace nj93::platform {
namespace {

using test::TempDir;

// Takes a print stream through the interpreter and the PDF writer and stores the result in the
// temporary folder, because the poppler tools read files. The path returned is good only as long
// as that folder lives.
std::string pdfOf(PrinterModel model, const std::string& bytes, const TempDir& t,
                  const std::string& name = "out.pdf") {
  std::string out, error;
  EXPECT_TRUE(renderPdf(interpretPrintStream(model, bytes), "TEST", out, error)) << error;
  t.write(name, out);
  return t.file(name);
}

TEST(PdfDocument, PagesTextAndPlacesReadBackByPoppler) {
  TempDir t;
  const std::string bytes = test::esc(
      "^@^t\x01  ^E1993  NEW JERSEY^F\r\n"
      "  13  Wages^-1   65,432.10^-0\r\n"
      "\r          \xC4\xC4\xC4\xCD\xCD\r\n\f"
      "PAGE TWO\r\n\f");
  const std::string pdf = pdfOf(PrinterModel::Epson9, bytes, t);
  // The stream ends in a form feed, which closes page two and must not open an empty third.
  EXPECT_EQ(test::pdfPageCount(pdf), 2);
  // rfind with position 0 tests the beginning alone, so anything that follows the size is allowed.
  // 612 by 792 points is 8.5 by 11 inches.
  EXPECT_EQ(test::pdfPageSize(pdf).rfind("612 x 792 pts", 0), 0u) << test::pdfPageSize(pdf);
  const std::string text = test::pdfText(pdf);
  EXPECT_NE(text.find("NEW JERSEY"), std::string::npos) << text;
  EXPECT_NE(text.find("65,432.10"), std::string::npos) << text;
  // The bytes 0xC4 and 0xCD of the PC set must come back as the Unicode single and double lines.
  EXPECT_NE(text.find("\u2500\u2500\u2500\u2550\u2550"), std::string::npos) << text;
  EXPECT_NE(text.find("PAGE TWO"), std::string::npos) << text;
  // Each word stands in its character cell: column c begins at 18 + 7.2 c points, line r has its
  // baseline at 9 + 12 r.
  struct Place {
    const char* word;
    int page, column, line;
  } places[] = {{"1993", 0, 2, 0},
                {"JERSEY", 0, 12, 0},
                {"Wages", 0, 6, 1},
                {"65,432.10", 0, 14, 1},
                {"PAGE", 1, 0, 0}};
  const std::vector<test::PdfWord> words = test::pdfWords(pdf);
  for (const Place& p : places) {
    bool found = false;
    for (const test::PdfWord& w : words) {
      if (w.text != p.word || w.page != p.page) continue;
      found = true;
      EXPECT_NEAR(w.xMin, 18 + 7.2 * p.column, 1.0) << p.word;
      EXPECT_NEAR(w.xMax - w.xMin, 7.2 * std::string(p.word).size(), 1.0) << p.word;
      // Distances run down from the top of the sheet, so the baseline must lie between the upper
      // and lower edge of the word's box.
      EXPECT_LT(w.yMin, 9 + 12 * p.line) << p.word;
      EXPECT_GT(w.yMax, 9 + 12 * p.line) << p.word;
    }
    // Without this a word that is missing from the PDF would pass, since the loop above would have
    // nothing to compare.
    EXPECT_TRUE(found) << p.word;
  }
}

TEST(PdfDocument, TheFacesOfBoldAndItalicText) {
  TempDir t;
  const std::string pdf =
      pdfOf(PrinterModel::HpLaserJet, test::esc("^(s3BBOLD^(s0B ^(s1SSLANT^(s0S plain"), t);
  const std::string fonts = test::commandOutput("pdffonts " + test::shellQuoted(pdf));
  EXPECT_NE(fonts.find("DejaVuSansMono-Bold"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("DejaVuSansMono-Oblique"), std::string::npos) << fonts;
  // The blank after the name keeps the bold and oblique faces from matching, so the plain face
  // must be listed itself.
  EXPECT_NE(fonts.find("DejaVuSansMono "), std::string::npos) << fonts;
  EXPECT_EQ(test::pdfText(pdf, false).substr(0, 16), "BOLD SLANT plain");
}

TEST(TextDocument, SheetsAsUtf8WithFormFeedsBetween) {
  // The two form feeds in a row leave an empty sheet, which is kept as a form feed of its own. The
  // last sheet was never closed by one and still gets its line end.
  PrintedDocument d = interpretPrintStream(PrinterModel::Ibm9, "AB  \xC9\xCD\xBB\r\n\r\n  x\f\fLAST");
  EXPECT_EQ(renderText(d), "AB  \u2554\u2550\u2557\n\n  x\n\f\fLAST\n");
  // The cursor position is saved, the blank form is printed, the position is restored and the
  // cursor goes to column 5. "JOHN" thus lands on the four underscores, and the text shows the
  // letters in their place.
  d = interpretPrintStream(PrinterModel::HpDeskJet, test::esc("^&f0SName ____^&f1S^&a5CJOHN"));
  EXPECT_EQ(renderText(d), "Name JOHN\n");
}

class Sink : public ::testing::Test {
 protected:
  // Prints a run of bytes through a virtual printer; false when its document could not be written.
  bool run(VirtualPrinter& p, const std::string& name, const std::string& bytes,
           WrittenDocument* out = nullptr) {
    p.begin(PrintRunInfo{PrinterModel::Epson9, name});
    p.add(bytes);
    std::string error;
    WrittenDocument written;
    // A run can succeed without a document, so the path is taken from "written" only when this is
    // set; "last" is empty otherwise.
    bool wrote = false;
    bool ok = p.end(error, written, wrote);
    last = wrote ? written.path : "";
    lastError = error;
    if (out != nullptr) *out = written;
    return ok;
  }
  TempDir t;
  std::string last, lastError;
};

TEST_F(Sink, AFolderGetsOneDocumentPerRunNamedAfterTheReturn) {
  t.makeDirectory("PRINTS");
  // This file does not come from the printer, yet its name counts as taken: the run gets "-2" and
  // the old content must survive.
  t.write("PRINTS/BAKER.pdf", "kept");
  VirtualPrinter p(DocumentFormat::Pdf, t.file("PRINTS"));
  EXPECT_TRUE(p.ready());
  ASSERT_TRUE(run(p, "SMITHJ", "ONE\f"));
  EXPECT_EQ(last, t.file("PRINTS/SMITHJ.pdf"));
  ASSERT_TRUE(run(p, "SMITHJ", "TWO\f"));
  EXPECT_EQ(last, t.file("PRINTS/SMITHJ-2.pdf"));
  ASSERT_TRUE(run(p, "BAKER", "THREE\f"));
  EXPECT_EQ(last, t.file("PRINTS/BAKER-2.pdf"));
  EXPECT_EQ(t.read("PRINTS/BAKER.pdf"), "kept");
  EXPECT_EQ(test::pdfText(t.file("PRINTS/SMITHJ-2.pdf"), false).substr(0, 3), "TWO");
  // A run that prints no sheet writes nothing; nothing is left under a temporary name.
  ASSERT_TRUE(run(p, "SMITHJ", test::esc("^@\r\n")));
  // The stream holds a reset and a line end but nothing printed, so end() succeeds and no third
  // SMITHJ document appears.
  EXPECT_EQ(last, "");
  EXPECT_EQ(t.list("PRINTS"),
            (std::vector<std::string>{"BAKER-2.pdf", "BAKER.pdf", "SMITHJ-2.pdf", "SMITHJ.pdf"}));
}

TEST_F(Sink, AFileIsWrittenAgainByEveryRun) {
  VirtualPrinter p(DocumentFormat::Text, t.file("out.txt"));
  WrittenDocument d;
  // The code at the end is one the Epson does not know. It is skipped and counted, and the text
  // around it is not disturbed.
  ASSERT_TRUE(run(p, "SMITHJ", test::esc("FIRST\fSECOND^~"), &d));
  EXPECT_EQ(t.read("out.txt"), "FIRST\n\fSECOND\n");
  EXPECT_EQ(d.pages, 2);
  EXPECT_EQ(d.unknownCodes, 1);
  EXPECT_EQ(unknownCodesWarning(d), "out.txt: 1 code that the Epson 9-pin does not know was skipped");
  ASSERT_TRUE(run(p, "SMITHJ", "THIRD"));
  // The shorter second run replaces the whole file; nothing of the first may remain behind it.
  EXPECT_EQ(t.read("out.txt"), "THIRD\n");
  EXPECT_EQ(t.list(), std::vector<std::string>{"out.txt"});
  // A folder given with a slash at its end.
  t.makeDirectory("texts");
  // The slash marks the target as a folder, so the document is named after the run.
  VirtualPrinter folder(DocumentFormat::Text, t.file("texts") + "/");
  ASSERT_TRUE(run(folder, "TAX", "X"));
  EXPECT_EQ(last, t.file("texts/TAX.txt"));
}

TEST_F(Sink, ASinkThatCannotBeWrittenLeavesNoDocument) {
  // Two ways for the target to be absent: a file whose folder is missing, and a missing folder
  // itself.
  VirtualPrinter missing(DocumentFormat::Pdf, t.file("NODIR/out.pdf"));
  VirtualPrinter missingFolder(DocumentFormat::Pdf, t.file("NODIR") + "/");
  for (VirtualPrinter* p : {&missing, &missingFolder}) {
    EXPECT_FALSE(p->ready());
    EXPECT_FALSE(run(*p, "SMITHJ", "PAGE\f"));
    EXPECT_NE(lastError.find("NODIR"), std::string::npos) << lastError;
    // The run is kept: once the folder is there, ending it again writes the document.
    t.makeDirectory("NODIR");
    EXPECT_TRUE(p->ready());
    std::string error;
    WrittenDocument written;
    bool wrote = false;
    // No begin() or add() comes before this call, so the page can only come from what the printer
    // kept after the failure.
    EXPECT_TRUE(p->end(error, written, wrote)) << error;
    EXPECT_TRUE(wrote);
    EXPECT_EQ(test::pdfPageCount(written.path), 1);
    EXPECT_EQ(t.list("NODIR").size(), 1u);
    // The document and its folder are removed so that the second printer also starts with NODIR
    // missing; rmdir works only on an empty folder.
    std::remove(written.path.c_str());
    ::rmdir(t.file("NODIR").c_str());
  }
  // A folder that may not be written to.
  if (::geteuid() != 0) {
    t.makeDirectory("RO");
    t.setMode("RO", 0555);
    VirtualPrinter p(DocumentFormat::Pdf, t.file("RO"));
    EXPECT_FALSE(p.ready());
    EXPECT_FALSE(run(p, "SMITHJ", "PAGE\f"));
    EXPECT_TRUE(t.list("RO").empty());
    t.setMode("RO", 0755);
  }
}

TEST(PrinterPortsVirtual, RunsOfAPortBecomeDocuments) {
  TempDir t;
  t.makeDirectory("out");
  PrinterPorts ports;
  // The part before the first colon gives the kind and the rest the target; a kind without a
  // target counts as no sink.
  EXPECT_EQ(PrinterPorts::parseSink("pdf:" + t.file("out")).kind, PrinterSink::Kind::Pdf);
  EXPECT_EQ(PrinterPorts::parseSink("text:/x/y.txt").target, "/x/y.txt");
  EXPECT_EQ(PrinterPorts::parseSink("pdf:").kind, PrinterSink::Kind::None);
  ports.configure(0, PrinterPorts::parseSink("pdf:" + t.file("out")));
  ports.configure(1, PrinterPorts::parseSink("text:" + t.file("none/x.txt")));
  EXPECT_EQ(ports.status(0), printer_status::kReady);
  // The port reports the missing folder before any run has begun.
  EXPECT_EQ(ports.status(1), printer_status::kIoError);

  ports.beginRun(0, PrintRunInfo{PrinterModel::HpLaserJet, "SMITHJ"});
  // The port takes one byte at a time. The cast keeps codes above 127 in range where char is
  // signed.
  for (char c : test::esc("^EPAGE 1\fPAGE 2\f")) ports.writeByte(0, uint8_t(c));
  ports.flush();  // a page pause: the run goes on
  for (char c : std::string("PAGE 3\f")) ports.writeByte(0, uint8_t(c));
  std::string error;
  ASSERT_TRUE(ports.endRun(0, error)) << error;
  ASSERT_NE(ports.lastDocument(0), nullptr);
  EXPECT_EQ(ports.lastDocument(0)->path, t.file("out/SMITHJ.pdf"));
  EXPECT_EQ(ports.lastDocument(0)->model, PrinterModel::HpLaserJet);
  // All three pages are in one document, which shows that the flush after page two did not end the
  // run.
  EXPECT_EQ(test::pdfPageCount(t.file("out/SMITHJ.pdf")), 3);

  // A run that cannot be written is kept until it is given up.
  ports.beginRun(1, PrintRunInfo{PrinterModel::Epson9, "BAKER"});
  ports.writeByte(1, 'x');
  EXPECT_FALSE(ports.endRun(1, error));
  EXPECT_EQ(ports.lastDocument(1), nullptr);
  ports.abandonRun(1);
  // With the run given up there is nothing left to write, so ending it succeeds. The document list
  // still holds the one from port 0 alone.
  EXPECT_TRUE(ports.endRun(1, error));
  EXPECT_EQ(ports.documents().size(), 1u);
}

}  // namespace
}  // namespace nj93::platform
