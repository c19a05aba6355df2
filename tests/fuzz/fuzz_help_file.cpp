// A help file from raw bytes: every section (and the file read as one without sections) loaded into
// the slot-0 text pool, then paged through from the start of the text, from every topic it names and
// from a screen number past the topics, with every key of the viewer.
#include <cstdlib>

#include "fuzz/fuzz_machine.h"
#include "help/help_file.h"
#include "help/help_viewer.h"

namespace {

// What the viewer relies on: the text lies in the pool, ends with a zero byte, and every topic starts
// inside it.
void checkLoaded(const nj93::help::HelpText& text) {
  if (text.end < 0 || static_cast<size_t>(text.end) > text.pool.size()) std::abort();
  if (text.end > 0 && text.pool[static_cast<size_t>(text.end - 1)] != 0) std::abort();
  for (int t = 0; t < nj93::help::kTopics; ++t) {
    if (text.start(t) > text.end) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nj93;
  fuzz::writeInput("DU93.H93", data, size);
  Session& s = fuzz::freshSession();
  platform::ScriptedConsole& keys = fuzz::machine().console;
  for (int section = 0; section <= help::kSections + 1; ++section) {
    help::HelpText text;
    if (!help::loadHelp(s, section, "DU93.H93", text)) continue;
    checkLoaded(text);
    for (int topic = 0; topic <= 30; ++topic) {
      if (topic != 0 && topic != 30 && !text.named(topic)) continue;
      keys.type("PgDn PgDn Down End Down PgDn Up PgUp PgUp Home Up \"x\" Esc");
      help::viewHelp(s, text, topic);
    }
  }
  return 0;
}
