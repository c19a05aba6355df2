/*
 * Copies one explanation from the message file into a report the caller has opened. The search for
 * the key line and the copying read on through the same handle, so the copy starts at the line
 * after the key and stops at the next key line or the end of the file.
 */
#include "help/message_file.h"

#include "core/text.h"
#include "forms/join_path.h"
#include "help/help_file.h"
#include "screen/context.h"

namespace nj93::help {

namespace {

// Writes text and the line end of the help format.
bool writeReportLine(platform::DosFileSystem& dos, int report, std::string_view text) {
  std::string line(text);
  line.push_back(static_cast<char>(kLineEnd));
  return dos.writeText(report, line) == long(line.size());
}

}  // namespace

int readLine(platform::DosFileSystem& dos, int handle, std::string& line) {
  bool noNewline = true;
  if (!dos.readLine(handle, line, &noNewline) || noNewline) {
    line.clear();
    return 0;
  }
  std::erase(line, '\r');
  // Carriage returns are gone by now and do not count towards the limit.
  if (line.size() > kLongestMessageLine) line.resize(kLongestMessageLine);
  return 1;
}

bool writeMessage(screen::Context& s, int report, std::string_view code, std::string_view addition) {
  platform::DosFileSystem& dos = s.pf.dos;
  int h = dos.open(kMessageFile, "rt");
  if (h < 0) h = dos.open(forms::joinPath("B:", kMessageFile, ""), "rt");
  if (h < 0) return writeReportLine(dos, report, kMessageFileMissing);
  // The whole line must equal this key: code 12 looks for "#12" and passes over "#123".
  std::string keyLine(1, kKeyMark);
  keyLine += code;
  std::string line;
  bool found = false;
  while (!found && readLine(dos, h, line) == 1) found = line == keyLine;
  bool ok = true;
  if (found) {
    // Each write stands before "&& ok", so the lines after a failed write are still tried while
    // the failure is kept for the result.
    while (readLine(dos, h, line) == 1 && (line.empty() || line[0] != kKeyMark))
      ok = writeReportLine(dos, report, line) && ok;
    if (!addition.empty())
      ok = writeReportLine(dos, report, "  (" + std::string(trimRight(addition)) + ")") && ok;
    ok = writeReportLine(dos, report, " ") && ok;
  }
  dos.close(h);
  return ok;
}

}  // namespace nj93::help
