#include "files/rescue.h"

#include <tuple>

#include "core/text.h"
#include "files/context.h"
#include "files/save_and_load.h"
#include "forms/form_numbers.h"
#include "forms/instances.h"
#include "forms/join_path.h"
#include "platform/dos_fs.h"
#include "storage/return_file.h"

namespace nj93::files {

namespace {

// The name of the rescue file of a return without a name; such a file comes back without one.
constexpr const char* kUnnamed = "RESCUE";
constexpr const char* kWorkExtension = ".RS$";

// Writes the return to NAME.RSQ in directory through NAME.RS$; the path, or "" when the directory
// cannot take it (nothing is left of the attempt).
std::string writeRescueFile(Context& s, const std::string& directory, const std::string& name) {
  platform::DosFileSystem& dos = s.pf.dos;
  const std::string path = forms::joinPath(directory, name, kRescueExtension);
  const std::string work = forms::joinPath(directory, name, kWorkExtension);
  if (storage::writeReturnFile(s, work) && dos.renameOver(work, path)) return path;
  dos.remove(work);
  return "";
}

}  // namespace

std::string rescueReturn(Context& s, const std::string& programDirectory) {
  if (!forms::isMainForm(s.ret.instances[0].formNumber) || s.ret.returnSaved) return "";
  std::string name(trimRight(cText(s.ret.returnFileName, 8)));
  if (name.empty()) name = kUnnamed;
  std::string path =
      writeRescueFile(s, std::string(cText(s.options.dataPath, sizeof s.options.dataPath)), name);
  if (path.empty()) path = writeRescueFile(s, programDirectory, name);
  return path;
}

std::string findRescuedReturn(Context& s, const std::string& programDirectory) {
  for (const std::string& directory :
       {std::string(cText(s.options.dataPath, sizeof s.options.dataPath)), programDirectory}) {
    platform::FindData found;
    std::string newest;
    std::tuple<uint16_t, uint16_t> newestTime{};
    for (bool more = s.pf.dos.findFirst(forms::joinPath(directory, "*", kRescueExtension), 0, found); more;
         more = s.pf.dos.findNext(found)) {
      const std::tuple<uint16_t, uint16_t> time{found.date, found.time};
      if (newest.empty() || time > newestTime) {
        newest = found.name;
        newestTime = time;
      }
    }
    if (!newest.empty())
      return forms::joinPath(directory, newest.substr(0, newest.find('.')), kRescueExtension);
  }
  return "";
}

bool loadRescuedReturn(Context& s, const std::string& path) {
  if (!prepareTempStore(s, '2')) return false;
  forms::clearReturn(s);
  const size_t nameStart = path.find_last_of("\\:") + 1;
  const std::string name = path.substr(nameStart, path.find('.', nameStart) - nameStart);
  setFixedText(s.ret.returnFileName, 8, equalIgnoringCase(name, kUnnamed) ? "" : name);
  if (!loadReturnForUse(s, path)) {
    forms::forgetReturn(s);
    return false;
  }
  // The rescued return holds what was never saved.
  s.ret.returnSaved = false;
  s.rescuedFrom = path;
  return true;
}

}  // namespace nj93::files
