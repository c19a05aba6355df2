// Moving the temporary storage file to the directory a changed tempPath names.
#include <string>

#include "files/context.h"
#include "files/file_utilities.h"
#include "forms/join_path.h"
#include "setup/setup_menu.h"

namespace nj93::setup {

bool moveTempStore(files::Context& s) {
  const std::string newPath = forms::joinPath(s.options.tempPath, "TEMP!", ".S93");
  storage::TempStore& t = s.temp;
  // Another spelling of the same directory has nothing to move.
  if (!t.moveTo(newPath, t.tempStoreUsed && files::sameFile(s, t.tempStorePath, newPath))) {
    s.messages.showMessage(Message::tempStorageError);
    return false;
  }
  return true;
}

}  // namespace nj93::setup
