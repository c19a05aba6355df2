#include "help/help_file.h"

#include "core/bytes.h"
#include "forms/join_path.h"
#include "screen/context.h"

namespace nj93::help {

int HelpText::lineAfter(int p) const {
  if (p >= end) return end;
  while (p < end && pool[static_cast<size_t>(p)] != 0) ++p;
  return p < end ? p + 1 : end;
}

int HelpText::lineBefore(int p) const {
  if (p <= 0) return 0;
  if (p > end) p = end;
  int q = p - 1;  // the zero that ends the line before p
  while (q > 0 && pool[static_cast<size_t>(q - 1)] != 0) --q;
  return q;
}

int HelpText::linesBefore(int p, int n) const {
  for (int k = 0; k < n && p > 0; ++k) p = lineBefore(p);
  return p;
}

void readHelpRecords(const std::function<int()>& next, std::span<uint8_t> pool, HelpText& out) {
  out.pool = pool;
  out.topicStart.fill(0);
  out.namedTopics = 0;
  out.end = 0;
  out.whole = true;
  size_t used = 0;
  for (;;) {
    int b = next();
    if (b < 0 || b == kSectionEnd) break;
    if (b == kTopicMark) {
      int topic = next();
      if (topic < 0) break;
      if (topic < kTopics) {
        out.topicStart[static_cast<size_t>(topic)] = static_cast<uint16_t>(used);
        out.namedTopics |= 1u << topic;
      }
      continue;
    }
    // A line, whose first byte is b; a line that ends right away is an empty one.
    const size_t lineStart = used;
    bool fits = true;
    for (; b >= 0 && b != kLineEnd; b = next()) {
      if (b == 0) continue;
      if (used + 1 >= pool.size()) {  // room for this byte and the zero that ends the line
        fits = false;
        continue;
      }
      pool[used++] = static_cast<uint8_t>(b);
    }
    if (!fits || used >= pool.size()) {
      used = lineStart;
      out.whole = false;
      break;
    }
    pool[used++] = 0;
    if (b < 0) break;
  }
  out.end = static_cast<int>(used);
}

uint32_t sectionOffset(std::span<const uint8_t> file, int section) {
  if (section < 1 || section > kSections || file.size() < static_cast<size_t>(kSectionTableBytes)) return 0;
  auto at = static_cast<uint32_t>(getI32(file.data() + 4 * (section - 1)));
  return at >= static_cast<uint32_t>(kSectionTableBytes) && at < file.size() ? at : 0;
}

bool readHelpSection(std::span<const uint8_t> file, int section, std::span<uint8_t> pool, HelpText& out) {
  size_t at = 0;
  if (section > 0) {
    at = sectionOffset(file, section);
    if (at == 0) return false;
  }
  readHelpRecords([&]() -> int { return at < file.size() ? file[at++] : -1; }, pool, out);
  return true;
}

bool loadHelp(screen::Context& s, int section, const std::string& fileName, HelpText& out) {
  platform::DosFileSystem& dos = s.pf.dos;
  int h = dos.open(fileName, "rb");
  if (h < 0) h = dos.open(forms::joinPath("B:", fileName, ""), "rb");
  if (h < 0) {
    s.messages.showMessage(Message::helpFileNotOnHardDrive);
    return false;
  }
  if (section > 0) {
    // The offset must name a place inside the file, past the table: anything else is no help.
    uint8_t table[kSectionTableBytes];
    uint32_t at = 0;
    if (section <= kSections && dos.read(h, table, sizeof table) == long(sizeof table))
      at = static_cast<uint32_t>(getI32(table + 4 * (section - 1)));
    const long size = dos.size(h);
    if (at < static_cast<uint32_t>(kSectionTableBytes) || size < 0 || at >= static_cast<uint32_t>(size) ||
        dos.seek(h, static_cast<long>(at), 0) < 0) {
      dos.close(h);
      s.messages.showMessage(Message::helpNotAvailable);
      return false;
    }
  }
  // The help text takes the slot-0 text pool: the form being edited is kept in the cache meanwhile.
  s.forms.cacheLoadedForm();
  s.messages.showProgress("Working. Please wait...");
  uint8_t buffer[4096];  // a section is read a few kilobytes at a time
  long have = 0;
  long taken = 0;
  auto next = [&]() -> int {
    if (taken == have) {
      have = dos.read(h, buffer, sizeof buffer);
      taken = 0;
      if (have <= 0) {
        have = 0;
        return -1;
      }
    }
    return buffer[taken++];
  };
  readHelpRecords(next, s.forms.textPoolForHelp(), out);
  dos.close(h);
  s.messages.clearProgress();
  // Part of a section would show the topics after the cut empty or as the section's start: a section
  // that does not fit is no help for the form.
  if (!out.whole) {
    s.messages.showMessage(Message::helpNotAvailable);
    return false;
  }
  return true;
}

}  // namespace nj93::help
