/*
 * Moves whole files and searches through the DOS layer in single calls, each read or write closing
 * the handle it opened.
 */
#include "support/dos_drives.h"

#include <gtest/gtest.h>

namespace nj93::test {

DosDrives::DosDrives() {
  EXPECT_TRUE(fs.mapDrive('C', c.path()));
  EXPECT_TRUE(fs.mapDrive('d', d.path()));
  // The handler keeps this, so the fixture must stay where it was built.
  fs.setCriticalErrorHandler([this](uint8_t code) { critical.push_back(code); });
}

std::string DosDrives::read(const std::string& path, const char* mode) {
  int h = fs.open(path, mode);
  if (h < 0) return "<fail>";
  std::string out;
  char buf[100];
  // A file of 250 bytes comes in pieces of 100, 100 and 50; a result of zero or below ends the
  // loop.
  for (long n; (n = fs.read(h, buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
  fs.close(h);
  return out;
}

long DosDrives::write(const std::string& path, const std::string& bytes, const char* mode) {
  int h = fs.open(path, mode);
  if (h < 0) return -1;
  long n = fs.writeText(h, bytes);
  fs.close(h);
  return n;
}

int DosDrives::errorOf(bool succeeded) const {
  return succeeded ? platform::doserr::kNone : fs.lastError();
}

std::vector<std::string> DosDrives::find(const std::string& pattern, uint8_t attributes) {
  std::vector<std::string> names;
  platform::FindData data;
  for (bool ok = fs.findFirst(pattern, attributes, data); ok; ok = fs.findNext(data))
    names.push_back(data.name);
  return names;
}

}  // namespace nj93::test
