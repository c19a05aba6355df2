#include "support/form_fixtures.h"

#include "core/bytes.h"
#include "core/session.h"
#include "core/text.h"
#include "forms/binder.h"
#include "forms/instances.h"

namespace nj93::test {

bool loadScreenFile(TestMachine& m, const std::vector<forms::BlockItem>& items, const std::string& file) {
  m.writeProgramFile(file, block::bytes(items));
  if (!m.dos.changeDirectory("C:\\DU93")) return false;
  Session& s = m.s();
  s.forms.currentScreenFile = file;
  s.forms.forceScreenReload();
  return s.forms.loadForm(0);
}

std::string catalogueText(const std::vector<CatalogueLine>& lines) {
  std::string out;
  for (const CatalogueLine& l : lines)
    out += l.layout + "," + l.title + "," + l.printFlag + "," + l.maxCopies + "," + l.listText + ",\n";
  return out;
}

std::string catalogueWithCopies(const std::map<int, int>& copies) {
  std::vector<CatalogueLine> lines;
  for (int n = 0; n <= 13; ++n) {
    auto it = copies.find(n);
    int c = it == copies.end() ? 1 : it->second;
    lines.push_back({"FORM" + std::to_string(n), "Form " + std::to_string(n), "Y", std::to_string(c),
                     "List " + std::to_string(n)});
  }
  return catalogueText(lines);
}

std::string formFile(const std::map<int, std::vector<forms::BlockItem>>& blocks) {
  std::string body;
  uint8_t offsets[13 * 4];
  for (int n = 1; n <= 13; ++n) {
    putI32(offsets + 4 * (n - 1), int64_t(52 + body.size()));
    auto it = blocks.find(n);
    body += block::bytes(it == blocks.end() ? std::vector<forms::BlockItem>{} : it->second);
  }
  return std::string(reinterpret_cast<const char*>(offsets), sizeof offsets) + body;
}

std::vector<forms::BlockItem> mainFormBlock(int form, const std::map<int, std::string>& editCodes) {
  std::vector<forms::BlockItem> items;
  auto table = forms::binderTable(form);
  for (size_t i = 0; i < table.size(); ++i) {
    if (i % 18 == 0) items.push_back(block::startScreen(int(i / 18) + 1));
    const forms::MemberBinding& b = table[i];
    int width = b.letter == 'A' ? b.width : b.letter == 'B' ? 1 : b.letter == 'I' ? 3 : 10;
    auto code = editCodes.find(int(i));
    items.push_back(
        block::field(3 + int(i % 18), 40, b.letter, width, code == editCodes.end() ? "" : code->second));
  }
  return items;
}

std::vector<forms::BlockItem> packedBlock(const std::string& letters) {
  std::vector<forms::BlockItem> items{block::startScreen(1)};
  int row = 3;
  for (char c : letters) {
    int width = c == 'A' ? 6 : (c == 'B' || c == 'Y') ? 1 : c == 'I' ? 3 : 10;
    items.push_back(block::field(row++, 20, c, width));
  }
  return items;
}

void reserveFormMemory(TestMachine& m, uint32_t cacheParagraphs) {
  uint32_t paragraphs = uint32_t(forms::FormStore::formDataTotal()) / 16 + 1 + cacheParagraphs;
  uint8_t* block = m.memory.allocate(paragraphs);
  m.s().forms.assignDataAreas(block, block ? paragraphs : 0);
}

bool startReturn(TestMachine& m, int mainForm, const std::string& catalogue,
                 const std::map<int, std::vector<forms::BlockItem>>& blocks) {
  Session& s = m.s();
  m.writeProgramFile("NJFORMS.S93", catalogue);
  m.writeProgramFile("DU93.S93", formFile(blocks));
  if (!m.dos.changeDirectory("C:\\DU93") || !s.forms.loadCatalogue()) return false;
  reserveFormMemory(m);
  s.proc.tempStorePath = "C:\\DU93\\TEMP!.S93";
  copyCText(s.options.tempPath, sizeof s.options.tempPath, "C:\\DU93");
  if (s.proc.tempStoreMode == 2) {
    s.proc.tempStoreFile = m.dos.open(s.proc.tempStorePath, "w+b");
    if (s.proc.tempStoreFile < 0) return false;
  }
  s.ret.lastInstanceIndex = 0;
  forms::FormInstance& i0 = s.ret.instances[0];
  i0 = forms::FormInstance{};
  i0.formNumber = static_cast<uint8_t>(mainForm);
  i0.copyNumber = 1;
  i0.nextCopy = 0;
  if (!s.forms.loadForm(mainForm)) return false;
  forms::clearFormData(s, mainForm);
  return true;
}

}  // namespace nj93::test
