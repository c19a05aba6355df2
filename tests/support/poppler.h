// Reading a PDF back with poppler's command-line tools (pdfinfo, pdftotext), the independent check of
// what the virtual printer writes: the number of pages, the text as laid out, and where each word
// stands on its page.
#pragma once

#include <string>
#include <vector>

namespace nj93::test {

struct PdfWord {
  int page = 0;  // counted from 0
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;
};

// The standard output of a command (run by the shell); empty when it could not run.  status, when
// given, gets the command's wait status (as pclose gives it), or -1 when it could not run.
std::string commandOutput(const std::string& command, int* status = nullptr);
// Quotes a path for the shell.
std::string shellQuoted(const std::string& text);

// The page count pdfinfo gives; -1 when it cannot read the file.
int pdfPageCount(const std::string& pdf);
// The "Page size" line of pdfinfo, e.g. "612 x 792 pts (letter)".
std::string pdfPageSize(const std::string& pdf);
// pdftotext's text of the document: with -layout, pages separated by form feeds.
std::string pdfText(const std::string& pdf, bool layout = true);
// pdftotext -bbox: every word with its box, in points from the page's top left.
std::vector<PdfWord> pdfWords(const std::string& pdf);

}  // namespace nj93::test
