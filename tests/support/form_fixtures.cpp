/*
 * Writes definition files into the program's folder and lets the program's own loaders work on
 * them. A test can take one layer, such as a menu screen file or the memory for form data, or the
 * whole way to a new return.
 */
#include "support/form_fixtures.h"

#include "app/session.h"
#include "files/save_and_load.h"
#include "forms/binder.h"
#include "forms/instances.h"
#include "startup/program.h"

namespace nj93::test {

bool loadScreenFile(TestMachine& m, const std::vector<forms::BlockItem>& items, const std::string& file) {
  m.writeProgramFile(file, block::bytes(items));
  if (!m.dos.changeDirectory("C:\\DU93")) return false;
  Session& s = m.s();
  // Name and forced reload come before the load, so that slot 0 is filled from this file even when
  // another was loaded before.
  s.forms.currentScreenFile = file;
  s.forms.forceScreenReload();
  return s.forms.loadForm(0);
}

std::string formFile(const std::map<int, std::vector<forms::BlockItem>>& blocks) {
  std::map<int, std::vector<forms::BlockItem>> all = blocks;
  // try_emplace keeps the blocks given and adds empty ones only for the missing numbers.
  for (int n = 1; n <= 13; ++n) all.try_emplace(n);
  return formFileBytes(all);
}

std::vector<forms::BlockItem> mainFormBlock(int form, const std::map<int, std::string>& editCodes) {
  std::vector<forms::BlockItem> items = fieldsFromBinder(form, int(forms::binderTable(form).size()));
  // Counts fields only. With 18 fields to a screen, edit code key 18 lands on the first field of
  // the second screen.
  int index = 0;
  for (forms::BlockItem& item : items) {
    if (item.kind != forms::BlockItem::Kind::Field) continue;
    if (auto code = editCodes.find(index); code != editCodes.end()) {
      item.hasSupportByte = true;
      item.editCode = code->second;
    }
    ++index;
  }
  return items;
}

void reserveFormMemory(TestMachine& m, uint32_t cacheParagraphs) {
  // The extra paragraph covers the remainder of the division: 1000 bytes give 62 + 1 = 63
  // paragraphs of 16.
  uint32_t paragraphs = uint32_t(forms::FormStore::formDataTotal()) / 16 + 1 + cacheParagraphs;
  uint8_t* block = m.memory.allocate(paragraphs);
  m.s().forms.assignDataAreas(block, block ? paragraphs : 0);
}

bool startReturn(TestMachine& m, int mainForm, int tempStoreMode, const std::string& catalogue,
                 const std::map<int, std::vector<forms::BlockItem>>& blocks) {
  using namespace block;
  Session& s = m.s();
  m.writeProgramFile("NJFORMS.S93", catalogue);
  m.writeProgramFile("DU93.S93", formFile(blocks));
  m.writeProgramFile("NJSCRN1.S93", bytes({startScreen(1), startScreen(6), text(11, 30, "?"),
                                           item(12, 36, "Yes"), item(12, 42, "No")}));
  m.startUp();
  // The mode must be set before the temporary store is prepared in it.
  s.temp.tempStoreMode = static_cast<uint8_t>(tempStoreMode);
  if (!files::prepareTempStore(s, '1')) return false;
  forms::clearReturn(s);
  startup::createNewReturn(s, mainForm);
  return s.ret.instances[0].formNumber == mainForm && s.forms.loadedForm() == mainForm;
}

}  // namespace nj93::test
