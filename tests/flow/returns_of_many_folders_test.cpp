// --calc and --print over many returns: returns in more folders than DOS has drive letters, each
// folder reached through the one drive the run keeps for the returns, so that no return is refused for
// want of a letter, whatever the number of processors the run computes on; and --labels, whose
// captions of a form, read once for all the returns a run computes, are those each return's own run
// gives.
#include <gtest/gtest.h>

#include <sched.h>

#include <optional>
#include <string>
#include <vector>

#include "flow/batch_checks.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace nj93::test {
namespace {

constexpr int kFolders = 30;  // more than the 23 letters from D: to Z:

// The process, and so the program it starts, on one processor while it lives: the run computes every
// return on the same thread, through the same file system.
class OneProcessor {
 public:
  OneProcessor() {
    have_ = sched_getaffinity(0, sizeof saved_, &saved_) == 0;
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c) {
      if (have_ && CPU_ISSET(c, &saved_)) {
        CPU_SET(c, &one);
        break;
      }
    }
    if (have_) sched_setaffinity(0, sizeof one, &one);
  }
  ~OneProcessor() {
    if (have_) sched_setaffinity(0, sizeof saved_, &saved_);
  }

 private:
  cpu_set_t saved_{};
  bool have_ = false;
};

// A drive whose program directory the program fills with its data files, and folders F00 ... F29 with
// a saved return each (R00.NJ3 ...).
struct ManyFolders {
  ManyFolders() {
    // The return saved by the program itself, on the data files it installs.
    drive.write(
        "ANN.json",
        R"({"mainForm": 1, "members": {"firstName": "ANN", "lastName": "FOLDER", "wages": 1234500}})");
    const ProgramRun saving = run({"--calc-json", drive.file("ANN.json"), "--save", drive.file("ANN.NJ3")});
    EXPECT_EQ(saving.status, 0) << saving.err;
    const std::string saved = drive.read("ANN.NJ3").value_or("");
    EXPECT_FALSE(saved.empty());
    drive.makeDirectory("PRINTS");
    for (int k = 0; k < kFolders; ++k) {
      const std::string folder = std::string("F") + char('0' + k / 10) + char('0' + k % 10);
      drive.makeDirectory(folder);
      const std::string name = std::string("R") + char('0' + k / 10) + char('0' + k % 10);
      drive.write(folder + "/" + name + ".NJ3", saved);
      folders.push_back(drive.file(folder));
      returns.push_back(drive.file(folder + "/" + name + ".NJ3"));
    }
  }
  ProgramRun run(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--drive", "C=" + drive.path()});
    return runProgram(drive, args);
  }
  TempDir drive;
  std::vector<std::string> folders, returns;
};

void expectEveryReturnComputed(const ProgramRun& r, const std::vector<std::string>& files) {
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), files.size());
  for (size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(lines[k].substr(0, 100));
    const Value line = parsed(lines[k]);
    EXPECT_EQ(at(line, "file").text, files[k]);
    EXPECT_EQ(line.find("error"), nullptr);
    EXPECT_EQ(at(at(line, "members"), "wages").integer, 1234500);
  }
}

TEST(ReturnsOfManyFolders, EveryReturnIsComputedOnOneProcessorAsOnMany) {
  ManyFolders m;
  // The saved returns named one by one, and their folders, on one processor and on all of them.
  for (const bool one : {true, false}) {
    SCOPED_TRACE(one ? "one processor" : "every processor");
    std::optional<OneProcessor> pinned;
    if (one) pinned.emplace();
    std::vector<std::string> args = {"--calc"};
    args.insert(args.end(), m.returns.begin(), m.returns.end());
    expectEveryReturnComputed(m.run(args), m.returns);
    args = {"--calc"};
    args.insert(args.end(), m.folders.begin(), m.folders.end());
    expectEveryReturnComputed(m.run(args), m.returns);
  }
}

TEST(ReturnsOfManyFolders, EveryReturnIsPrinted) {
  ManyFolders m;
  const std::string out = m.drive.file("PRINTS") + "/";
  std::vector<std::string> args = {"--lpt", "1=text:" + out, "--print"};
  args.insert(args.end(), m.returns.begin(), m.returns.end());
  const ProgramRun r = m.run(args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), static_cast<size_t>(kFolders));
  for (int k = 0; k < kFolders; ++k) {
    const std::string name = std::string("R") + char('0' + k / 10) + char('0' + k % 10);
    EXPECT_EQ(lines[static_cast<size_t>(k)].rfind("printed " + out + name + ".txt (", 0), 0u)
        << lines[static_cast<size_t>(k)];
    EXPECT_NE(m.drive.read("PRINTS/" + name + ".txt").value_or("").find("FOLDER"), std::string::npos) << name;
  }
}

TEST(ReturnsOfManyFolders, EachReturnHasTheLinesAndLabelsItsOwnRunGives) {
  ManyFolders m;
  const std::pair<const char*, const char*> kinds[] = {
      {"RES", R"({"mainForm": 1, "members": {"wages": 500000}, "instances": [{"form": 6}, {"form": 3}]})"},
      {"NON",
       R"({"mainForm": 2, "members": {"wagesAll": 700000, "wagesNj": 300000}, "instances": [{"form": 7}]})"},
      {"RES2", R"({"mainForm": 1, "members": {"wages": 100}, "instances": [{"form": 6}, {"form": 7}]})"},
  };
  std::vector<std::string> files;
  for (const auto& [name, json] : kinds) {
    m.drive.write(std::string(name) + ".json", json);
    const std::string file = m.drive.file(std::string("F00/") + name + ".NJ3");
    const ProgramRun saving =
        m.run({"--calc-json", m.drive.file(std::string(name) + ".json"), "--save", file});
    ASSERT_EQ(saving.status, 0) << saving.err;
    files.push_back(file);
  }
  files.push_back(m.returns[1]);
  files.push_back(files[0]);
  // On one processor, every return after the first is told with the captions read before.
  OneProcessor pinned;
  std::vector<std::string> args = {"--calc"};
  args.insert(args.end(), files.begin(), files.end());
  args.push_back("--labels");
  const ProgramRun r = m.run(args);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), files.size());
  for (size_t k = 0; k < files.size(); ++k) {
    SCOPED_TRACE(files[k]);
    const ProgramRun alone = m.run({"--calc", files[k], "--labels"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    const Value line = parsed(lines[k]), expected = parsed(alone.out);
    EXPECT_EQ(line.keys.size(), expected.keys.size() + 1);
    expectHolds(line, expected, "line");
    const Value& instances = at(line, "instances");
    ASSERT_EQ(instances.items.size(), at(expected, "instances").items.size());
    for (const Value& instance : instances.items) {
      EXPECT_NE(instance.find("lines"), nullptr);
      EXPECT_NE(instance.find("labels"), nullptr);
    }
  }
}

}  // namespace
}  // namespace nj93::test
