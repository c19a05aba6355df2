/*
 * Copies the report to the print output byte by byte, turning each 0xFF into CR and LF and
 * breaking the text into pages. One line counter decides both when a page is ejected and when the
 * next head is printed. The printer check and the opening of the report come before the print
 * output is opened, so a failure of either returns with nothing to close.
 */
#include "print/review_print.h"

#include <array>

#include "core/text.h"
#include "forms/join_path.h"
#include "print/context.h"
#include "print/field_substitution.h"
#include "print/print_output.h"

namespace nj93::print {

namespace {

constexpr int kPageLines = 55;  // a page is full when the counter exceeds this

void newLine(Context& s) {
  outputByte(s, 13);
  outputByte(s, 10);
}

void pageHead(Context& s) {
  outputBytes(s, "(1993)          TAX RETURN REVIEW");
  newLine(s);
  outputBytes(s, s.printing.nameLine);
  newLine(s);
  newLine(s);
  newLine(s);
}

}  // namespace

void printReviewFile(Context& s) {
  buildNameLines(s);
  if (!checkPrinterReady(s)) return;
  if (allBlank(cText(s.ret.returnFileName, 8))) setFixedText(s.ret.returnFileName, 8, "TAX");
  platform::DosFileSystem& dos = s.pf.dos;
  int h = dos.open("NJAUDIT.RPT", "rb");
  if (h < 0) h = dos.open(forms::joinPath("B:", "NJAUDIT.RPT", ""), "rb");
  if (h < 0) return;
  openPrintOutput(s);
  // Starting above kPageLines makes the first pass print a head with no form feed before it.
  int lines = 99;
  std::array<uint8_t, 512> chunk{};
  long got = 0;
  long at = 0;
  for (;;) {
    if (lines > kPageLines) {
      pageHead(s);
      lines = 0;
    }
    if (at == got) {
      got = dos.read(h, chunk.data(), long(chunk.size()));
      at = 0;
      if (got <= 0) break;
    }
    uint8_t b = chunk[static_cast<size_t>(at++)];
    if (b == 0xFF) {
      newLine(s);
      ++lines;
    } else {
      outputByte(s, b);
    }
    // The 56th line end takes the counter from 55 to 56: the form feed goes out here, and the next
    // pass prints the head and resets the counter.
    if (lines > kPageLines) outputByte(s, 12);
  }
  dos.close(h);
  outputByte(s, 12);
  closePrintOutput(s);
}

}  // namespace nj93::print
