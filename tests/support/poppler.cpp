/*
 * Runs poppler's tools through the shell and picks the answers out of what they print. Each query
 * quotes the path, collects the whole standard output and searches it as plain text; the tools'
 * error messages are discarded, so a failure shows only as missing output. The word list relies on
 * the order of the page and word tags in the output.
 */
#include "support/poppler.h"

#include <cstdio>
#include <cstdlib>

namespace nj93::test {

std::string commandOutput(const std::string& command, int* status) {
  std::string out;
  if (status != nullptr) *status = -1;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, p)) > 0) out.append(chunk, got);
  // pclose waits for the command to end, so the output is read to its end first; a command still
  // writing to a closed pipe could be stopped early.
  const int ended = pclose(p);
  if (status != nullptr) *status = ended;
  return out;
}

std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
      // and a new one opened: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

namespace {

std::string infoLine(const std::string& pdf, const std::string& key) {
  const std::string info = commandOutput("pdfinfo " + shellQuoted(pdf) + " 2>/dev/null");
  size_t at = info.find(key + ":");
  if (at == std::string::npos) return "";
  // Skips the colon and the padding blanks, so "Pages:     3" gives "3".
  size_t start = info.find_first_not_of(' ', at + key.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

std::string unescaped(const std::string& xml) {
  std::string out;
  for (size_t i = 0; i < xml.size(); ++i) {
    if (xml[i] != '&') {
      out += xml[i];
      continue;
    }
    static const std::pair<const char*, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    bool done = false;
    for (const auto& [name, ch] : kEntities) {
      std::string e = name;
      if (xml.compare(i, e.size(), e) == 0) {
        out += ch;
        // Stops on the entity's last character, as the loop steps once more. Replaced text is not
        // looked at again: "&amp;lt;" gives "&lt;".
        i += e.size() - 1;
        done = true;
        break;
      }
    }
    if (!done) out += '&';
  }
  return out;
}

double attribute(const std::string& tag, const std::string& name) {
  size_t at = tag.find(name + "=\"");
  // atof stops at the closing quote; a missing attribute counts as 0.
  return at == std::string::npos ? 0 : std::atof(tag.c_str() + at + name.size() + 2);
}

}  // namespace

int pdfPageCount(const std::string& pdf) {
  const std::string pages = infoLine(pdf, "Pages");
  return pages.empty() ? -1 : std::atoi(pages.c_str());
}

std::string pdfPageSize(const std::string& pdf) {
  return infoLine(pdf, "Page size");
}

std::string pdfText(const std::string& pdf, bool layout) {
  return commandOutput(std::string("pdftotext ") + (layout ? "-layout " : "") + shellQuoted(pdf) +
                       " - 2>/dev/null");
}

std::vector<PdfWord> pdfWords(const std::string& pdf) {
  const std::string xml = commandOutput("pdftotext -bbox " + shellQuoted(pdf) + " - 2>/dev/null");
  std::vector<PdfWord> words;
  // The first page tag raises this to 0, so words carry page numbers counted from 0.
  int page = -1;
  for (size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
    if (xml.compare(at, 6, "<page ") == 0) {
      ++page;
    } else if (xml.compare(at, 6, "<word ") == 0) {
      size_t close = xml.find('>', at);
      size_t end = xml.find("</word>", close);
      if (close == std::string::npos || end == std::string::npos) break;
      const std::string tag = xml.substr(at, close - at);
      words.push_back(PdfWord{page, attribute(tag, "xMin"), attribute(tag, "yMin"), attribute(tag, "xMax"),
                              attribute(tag, "yMax"), unescaped(xml.substr(close + 1, end - close - 1))});
      at = end;
    }
  }
  return words;
}

}  // namespace nj93::test
