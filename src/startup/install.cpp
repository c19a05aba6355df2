#include "startup/install.h"

#include "core/embedded_data.h"
#include "platform/dos_fs.h"

namespace nj93::startup {

InstallReport installDataFiles(platform::DosFileSystem& dos, const std::string& programDir) {
  InstallReport report;
  auto fail = [&](std::string what) {
    report.ok = false;
    report.error = std::move(what);
    return report;
  };
  // Every level of the directory, as MD would make them one by one.
  for (size_t at = 3; at <= programDir.size(); ++at) {
    if (at != programDir.size() && programDir[at] != '\\') continue;
    std::string level = programDir.substr(0, at);
    if (!dos.directoryExists(level) && !dos.makeDirectory(level)) return fail("cannot create " + level);
  }
  for (const EmbeddedFile& file : embeddedDataFiles()) {
    std::string path = programDir + "\\" + file.name;
    if (dos.fileExists(path)) continue;
    int h = dos.open(path, "wb");
    if (h < 0) return fail("cannot create " + path);
    long written = dos.write(h, file.data, static_cast<long>(file.size));
    bool closed = dos.close(h);
    if (written != static_cast<long>(file.size) || !closed) {
      dos.remove(path);  // a part of a file is worse than none: the next start installs it again
      return fail("disk full writing " + path);
    }
    report.installed.push_back(file.name);
  }
  return report;
}

}  // namespace nj93::startup
