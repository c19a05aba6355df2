#include "app/batch_files.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>

#include "app/batch.h"
#include "app/return_folder.h"
#include "app/session.h"
#include "platform/dos_fs.h"
#include "platform/host.h"
#include "platform/launcher.h"
#include "platform/parallel.h"
#include "platform/printer.h"
#include "platform/scripted_console.h"
#include "startup/program.h"

namespace nj93::app {

namespace {

// One return to compute: the file as the output names it, or what is wrong before it is opened.
struct Job {
  std::string file;
  std::string error;
};

// The jobs of the arguments: each file as it is given, each folder's saved returns by name.
std::vector<Job> jobsOf(const std::vector<std::string>& files, platform::DosFileSystem& dos) {
  std::vector<Job> jobs;
  // Every folder is listed through the same drive, however many are given.
  const char letter = letterForReturns(dos);
  for (const std::string& file : files) {
    if (!platform::hostFolderExists(file)) {
      jobs.push_back({file, ""});
      continue;
    }
    std::string dir, error;
    if (!mapHostFolder(file, dos, dir, error, letter)) {
      jobs.push_back({file, error});
      continue;
    }
    std::vector<std::string> names;
    platform::FindData found;
    for (bool more = dos.findFirst(dir + "*.NJ3", 0, found); more; more = dos.findNext(found))
      names.push_back(found.name);
    std::sort(names.begin(), names.end());
    if (names.empty()) jobs.push_back({file, "no saved returns (NAME.NJ3) in the folder"});
    for (const std::string& name : names) jobs.push_back({dos.hostPath(dir + name), ""});
  }
  return jobs;
}

// The lines of the jobs as they are made, handed to the writer in the order of the jobs.
class Lines {
 public:
  explicit Lines(size_t count) : lines_(count), ready_(count, false) {}

  void put(size_t job, std::string line) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_[job] = std::move(line);
    ready_[job] = true;
    if (job == next_) changed_.notify_one();
  }

  // The lines from the next one not yet taken up to the first that is not ready (at least one line;
  // empty when every line was taken).
  std::string take() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (next_ == lines_.size()) return {};
    changed_.wait(lock, [this] { return ready_[next_]; });
    std::string out;
    while (next_ < lines_.size() && ready_[next_]) {
      out += lines_[next_];
      std::string().swap(lines_[next_]);
      ++next_;
    }
    return out;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
  std::vector<bool> ready_;
  size_t next_ = 0;
};

// A thread's machine: its own file system, with the drives of the run and one drive that reaches the
// folder of each return in turn, and the services a session needs; each return gets a console, a
// clock, conventional memory and a session of its own.
class Worker {
 public:
  Worker(platform::DosFileSystem& drives, const std::string& programFile, platform::DosDateTime now,
         bool labels)
      : programFile_(programFile), now_(now), labels_(labels) {
    for (char l = 'A'; l <= 'Z'; ++l) {
      if (drives.isMapped(l)) dos_.mapDrive(l, drives.driveFolder(l));
    }
    returnDrive_ = letterForReturns(dos_);
  }

  // The line of one return; status tells how it went (0, 1, or a fatal start-up error's).
  std::string compute(const Job& job, int& status) {
    status = 1;
    if (!job.error.empty()) return batch::errorLine(job.file, job.error);
    std::string dir, name, error;
    if (!mapSavedReturn(job.file, dos_, dir, name, error, returnDrive_))
      return batch::errorLine(job.file, error);
    platform::FixedClock clock(now_);
    platform::ScriptedConsole console(&clock);
    platform::ConventionalMemory memory;
    platform::Platform pf{console, dos_, clock, printers_, launcher_, memory};
    auto s = std::make_unique<Session>(pf);
    batch::Outcome outcome;
    try {
      startup::startUp(*s, programFile_);
      batch::OutputStyle style;
      style.oneLine = true;
      style.file = job.file;
      style.labels = labels_;
      style.knownCaptions = &captions_;
      outcome = batch::calculateSavedReturn(*s, dir, name, nullptr, style);
    } catch (const ProgramExit& e) {
      status = e.status;
      dos_.closeAll();
      const std::string& fatal = s->messages.fatalMessage;
      return batch::errorLine(
          job.file,
          !fatal.empty() ? fatal : "the program stopped with exit status " + std::to_string(e.status));
    } catch (const platform::KeysExhausted&) {
      outcome.status = 1;
      outcome.error = "the computation waited for a key";
    }
    batch::finishBatch(*s);
    status = outcome.status;
    return outcome.status == 0 ? std::move(outcome.output) : batch::errorLine(job.file, outcome.error);
  }

 private:
  platform::DosFileSystem dos_;
  platform::PrinterPorts printers_;
  platform::HostLauncher launcher_;
  const std::string& programFile_;
  platform::DosDateTime now_;
  bool labels_;
  char returnDrive_ = 0;
  ReturnCaptions captions_;  // the forms' captions read for --labels, for every return after
};

}  // namespace

bool calculatesSeveralReturns(const std::vector<std::string>& files) {
  return files.size() > 1 || (files.size() == 1 && platform::hostFolderExists(files[0]));
}

int calculateSavedReturns(const std::vector<std::string>& files, platform::DosFileSystem& dos,
                          const std::string& programFile, bool labels) {
  const std::vector<Job> jobs = jobsOf(files, dos);
  const platform::DosDateTime now = platform::HostClock().now();
  Lines lines(jobs.size());
  std::atomic<size_t> nextJob{0};
  std::atomic<int> worst{0};
  const int workers = std::max(1, std::min(platform::processorCount(), static_cast<int>(jobs.size())));
  std::string writeError;
  platform::runOnThreads(workers + 1, [&](int worker) {
    if (worker == workers) {
      // The writer: the lines in the order of the jobs, each piece written at once.
      for (std::string out = lines.take(); !out.empty(); out = lines.take()) {
        if (writeError.empty()) platform::writeStandardOutput(out, writeError);
      }
      return;
    }
    Worker machine(dos, programFile, now, labels);
    for (size_t j = nextJob++; j < jobs.size(); j = nextJob++) {
      int status = 0;
      std::string line = machine.compute(jobs[j], status);
      int seen = worst.load();
      while (status > seen && !worst.compare_exchange_weak(seen, status)) {
      }
      lines.put(j, std::move(line));
    }
  });
  if (!writeError.empty()) {
    std::fprintf(stderr, "nj93: standard output: %s\n", writeError.c_str());
    return std::max(worst.load(), 1);
  }
  return worst;
}

}  // namespace nj93::app
