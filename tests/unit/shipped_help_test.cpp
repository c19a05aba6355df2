// The shipped help files and message file, read by the program's readers: every screen of every form
// of the shipped form file has its help topic (and no topic names a screen the form lacks), every help
// line fits the viewer's columns 24-79 and leaves the colour as it found it, the help menu finds its
// topics, and every check of the review finds its explanation.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/embedded_data.h"
#include "forms/block_codec.h"
#include "help/help_file.h"
#include "help/help_viewer.h"
#include "help/message_file.h"
#include "njdc/form_file.h"
#include "review/review_report.h"
#include "screen/dictionary.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

std::span<const uint8_t> shippedFile(std::string_view name) {
  for (const EmbeddedFile& f : embeddedDataFiles()) {
    if (name == f.name) return {f.data, f.size};
  }
  return {};
}

// The screen numbers of a block.
std::set<int> screensOf(std::span<const uint8_t> block) {
  std::set<int> out;
  for (const forms::BlockItem& item : forms::parseBlock(block).items) {
    if (item.kind == forms::BlockItem::Kind::Screen) out.insert(item.screen);
  }
  return out;
}

// Every line of loaded help fits the viewer and leaves the colour as it found it (a page may start at
// any line and starts in the plain colour).
void expectLinesFit(const help::HelpText& text, const std::string& where) {
  screen::Dictionary dictionary;
  int n = 0;
  for (int p = 0; p < text.end; p = text.lineAfter(p), ++n) {
    bool hot = false;
    int cells = help::walkHelpLine(text.line(p), dictionary, hot, [](int, uint8_t, bool) {});
    EXPECT_LE(cells, help::kLineCells) << where << ", line " << n;
    EXPECT_FALSE(hot) << where << ", line " << n << " leaves the highlight on";
  }
  EXPECT_GT(n, 0) << where << " has no lines";
}

TEST(ShippedHelp, EveryScreenOfEveryFormHasItsTopicAndNoTopicNamesAMissingScreen) {
  std::span<const uint8_t> formFile = shippedFile("DU93.S93");
  std::span<const uint8_t> helpFile = shippedFile("DU93.H93");
  ASSERT_FALSE(formFile.empty());
  ASSERT_FALSE(helpFile.empty());
  uint32_t offsets[13];
  ASSERT_TRUE(datac::readFormFileOffsets(formFile, offsets));
  std::vector<uint8_t> pool(8800);
  int forms = 0;
  for (int form = 1; form <= 13; ++form) {
    if (offsets[form - 1] == 0) continue;
    ++forms;
    const std::set<int> screens = screensOf(formFile.subspan(offsets[form - 1]));
    help::HelpText text;
    ASSERT_TRUE(help::readHelpSection(helpFile, form, pool, text))
        << "form " << form << " has no help section";
    for (int s : screens)
      EXPECT_TRUE(text.named(s)) << "form " << form << ", screen " << s << " has no help topic";
    for (int t = 0; t < help::kTopics; ++t) {
      if (text.named(t)) {
        EXPECT_TRUE(screens.count(t)) << "form " << form << " has no screen " << t << " for its topic";
      }
    }
    expectLinesFit(text, "DU93.H93 section " + std::to_string(form));
  }
  EXPECT_GE(forms, 2) << "the shipped form file holds at least the two main forms";
}

TEST(ShippedHelp, TheHelpMenuFindsEveryTopicItShowsAndItsLinesFit) {
  std::vector<uint8_t> pool(8800);
  for (const help::MenuTopic& m : help::kMenuTopics) {
    SCOPED_TRACE(std::string(1, m.answer) + " " + m.file);
    std::span<const uint8_t> file = shippedFile(m.file);
    ASSERT_FALSE(file.empty());
    help::HelpText text;
    ASSERT_TRUE(help::readHelpSection(file, 0, pool, text));
    EXPECT_TRUE(text.named(m.topic));
    expectLinesFit(text, m.file);
  }
}

TEST(ShippedHelp, EveryCheckOfTheReviewFindsItsExplanationAndItsLinesFit) {
  test::TestMachine m;
  m.installData();
  ASSERT_TRUE(m.dos.changeDirectory("C:\\DU93"));
  for (const char* code : review::kCheckCodes) {
    SCOPED_TRACE(code);
    int h = m.dos.open("REPORT.TMP", "wb");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(help::writeMessage(m.s(), h, code, ""));
    m.dos.close(h);
    std::string report = m.drive.read("DU93/REPORT.TMP").value_or("");
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = report.find('\xFF', at)) != std::string::npos; at = end + 1)
      lines.push_back(report.substr(at, end - at));
    ASSERT_GE(lines.size(), 2u) << "no explanation";
    EXPECT_EQ(lines.back(), " ");
    EXPECT_NE(lines.front().find(code), std::string::npos) << "the explanation names its check";
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<size_t>(help::kLineCells)) << line;
      EXPECT_TRUE(line.empty() || (line[0] != '-' && line[0] != '~')) << line;
    }
  }
}

}  // namespace
}  // namespace nj93
